/*
 * Implements the operating-system facade for Win32 through the global gOS. It reads the mouse and
 * modifier keys asynchronously, sizes heap blocks and pixel-map rows, and hands quitting to
 * OSHost. The free helpers below offset, inset and hit-test QuickDraw and V rectangles and query
 * the screen depth.
 */
#include "graphics/TTavroOS.h"

#include <cstdlib>

#include "graphics/TTavroOSHost.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinKeyboard.h"

TWindowsOS gOS;

TTavroOS::~TTavroOS() = default;

bool TTavroOS::HasAlphaBlend() {
  return true;
}

void* TTavroOS::Allocate(SInt32 size) {
  if (size < 0) return nullptr;
  // A size of 0 still asks for one byte, so a zero-size request gets its own block rather than
  // whatever malloc(0) answers.
  return std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
}

SInt16 TWindowsOS::GetMouse(LPane* pane, QDPoint& point, SInt16& button) {
  // fBusy brackets the query, so IsBusy reports true while the pane is asked for the mouse.
  fBusy = true;
  point = OSHost::MouseInPane(pane);
  button = IsMouseButtonDown() ? 9 : 2;
  fBusy = false;
  return 0;
}

bool TWindowsOS::IsMouseButtonDown() {
  // GetAsyncKeyState reads the physical buttons, so the primary button is the right one when the
  // user has swapped them; bit 0x8000 means the button is down now.
  const int key = OSHost::ButtonsSwapped() ? VK_RBUTTON : VK_LBUTTON;
  return (GetAsyncKeyState(key) & 0x8000) != 0;
}

SInt32 TWindowsOS::GetRowBytes(PixMapHandle pixels) {
  // The mask keeps the low 14 bits of rowBytes: 0x8400 gives 0x0400, which is 1024.
  return pixels && *pixels ? ((*pixels)->rowBytes & 0x3FFF) : 0;
}

void TWindowsOS::QuitApplication() {
  OSHost::QuitApplication();
}

bool TWindowsOS::HasAlphaBlend() {
  // Blending is part of this platform's GDI: the entry point is always there.
  if (!fLookedUp) {
    fLookedUp = true;
    fAlphaBlend = reinterpret_cast<void*>(&AlphaBlend);
  }
  return fAlphaBlend != nullptr;
}

UInt16 CurrentModifiers() {
  UInt16 m = 0;
  if (GetAsyncKeyState(VK_MENU) & 0x8000) m |= 0x0100;
  if (GetAsyncKeyState(VK_SHIFT) & 0x8000) m |= 0x0200;
  if (GetAsyncKeyState(VK_CONTROL) & 0x8000) m |= 0x0800 | 0x1000;
  return m;
}

void OffsetQDRect(QDRect& r, SInt16 dh, SInt16 dv) {
  r.left = static_cast<SInt16>(r.left + dh);
  r.right = static_cast<SInt16>(r.right + dh);
  r.top = static_cast<SInt16>(r.top + dv);
  r.bottom = static_cast<SInt16>(r.bottom + dv);
}

void InsetQDRect(QDRect& r, SInt16 dh, SInt16 dv) {
  r.left = static_cast<SInt16>(r.left + dh);
  r.right = static_cast<SInt16>(r.right - dh);
  r.top = static_cast<SInt16>(r.top + dv);
  r.bottom = static_cast<SInt16>(r.bottom - dv);
}

bool PointInQDRect(const QDPoint& p, const QDRect& r) {
  return r.left <= p.h && p.h < r.right && r.top <= p.v && p.v < r.bottom;
}

bool PointInVRect(SInt32 h, SInt32 v, const VRect& r) {
  return r.left <= h && h < r.right && r.top <= v && v < r.bottom;
}

void GetPortRect(GrafPtr port, QDRect& rect) {
  Rect r{0, 0, 0, 0};
  GetPortBounds(port, &r);
  rect = QDRect(r.left, r.top, r.right, r.bottom);
}

SInt16 GetDisplayBitsPerPixel() {
  return static_cast<SInt16>(GetDeviceCaps(PlatformScreenDC(), BITSPIXEL));
}
