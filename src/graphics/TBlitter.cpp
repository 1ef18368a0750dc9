/*
 * Keeps screen pixels in a memory context that holds a top-down 32-bit DIB section. SetSize makes
 * it, Capture copies the screen into it and records where, Restore copies the pixels back, and
 * Release frees it.
 */
#include "graphics/TBlitter.h"

#include "graphics/TTavroGDI.h"
#include "platform/win32/WinGDI.h"

TBlitter::~TBlitter() {
  Release();
}

void TBlitter::Release() {
  fRect = QDRect();
  if (fDC) {
    // The original bitmap goes back first, so the section is no longer selected when the context
    // and the section are deleted.
    SelectObject(fDC, fOldBitmap);
    DeleteDC(fDC);
  }
  if (fBitmap) DeleteObject(fBitmap);
  fDC = nullptr;
  fBitmap = nullptr;
  fOldBitmap = nullptr;
}

void TBlitter::SetSize(SInt32 size) {
  Release();
  // For example, 0x00200040 gives width 64 and height 32.
  fWidth = static_cast<SInt16>(size & 0xFFFF);
  fHeight = static_cast<SInt16>((size >> 16) & 0xFFFF);
  if (fWidth <= 0 || fHeight <= 0) return;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = fWidth;
  info.bmiHeader.biHeight = -fHeight;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  fDC = CreateCompatibleDC(gGDI.GetHDC());
  void* bits = nullptr;
  fBitmap = CreateDIBSection(fDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // If either step fails, everything made is released, so IsInvalid answers true.
  if (!fDC || !fBitmap) {
    Release();
    return;
  }
  fOldBitmap = SelectObject(fDC, fBitmap);
}

void TBlitter::Capture(SInt16 v, SInt16 h) {
  HDC screen = gGDI.GetHDC();
  if (IsInvalid() || !screen) return;
  gGDI.GetPort();
  const QDPoint o = gGDI.GetPortOrigin();
  // Port coordinates minus the port origin give the device position.
  BitBlt(fDC, 0, 0, fWidth, fHeight, screen, h - o.h, v - o.v, SRCCOPY);
  fRect = QDRect(h, v, static_cast<SInt16>(h + fWidth), static_cast<SInt16>(v + fHeight));
}

void TBlitter::Restore() {
  HDC screen = gGDI.GetHDC();
  // An empty rectangle means nothing has been captured since Release.
  if (IsInvalid() || !screen || fRect.IsEmpty()) return;
  gGDI.GetPort();
  const QDPoint o = gGDI.GetPortOrigin();
  BitBlt(screen, fRect.left - o.h, fRect.top - o.v, fWidth, fHeight, fDC, 0, 0, SRCCOPY);
}
