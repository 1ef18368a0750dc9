/*
 * Backs an interface texture with a 32-bit bottom-up DIB section whose bits serve as the texture's
 * pixel buffer, so an image is drawn straight from the section with AlphaBlend, BitBlt or
 * StretchBlt. LoadImage decodes in two passes: it reads the header first to size the section, then
 * decodes into the section's bits. SetPixels and the HBITMAP constructor fill the pixels by other
 * routes. Every draw is recorded in fDraws before any device is reached. Device contexts come from
 * the facade, or are borrowed from its window when it has none current; a borrowed context is
 * released by the same method that got it.
 */
#include "graphics/TUITexture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinMemory.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"

namespace {

// The facade's current context, else one of its window's (borrowed, released by the caller
// when `borrowed` is set).
HDC FacadeContext(bool& borrowed) {
  borrowed = false;
  if (HDC dc = gGDI.GetHDC()) return dc;
  // With no current context a window DC is taken; borrowed is set only when GetDC succeeds, so a
  // null context is never released.
  HDC dc = GetDC(gGDI.GetHWND());
  borrowed = dc != nullptr;
  return dc;
}

void ReleaseFacadeContext(HDC dc, bool borrowed) {
  if (borrowed) ReleaseDC(gGDI.GetHWND(), dc);
}

// Describes a width by height 32-bit BI_RGB image with no colour table; biSizeImage is width times
// height times 4, e.g. 10 by 5 gives 200 bytes.
BITMAPINFO SectionHeader(SInt32 width, SInt32 height) {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: rows run bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = DWORD(width) * DWORD(height) * 4;
  return info;
}

}  // namespace

TUITexture::TUITexture() {
  TUITexture::Reset();
}

TUITexture::TUITexture(HBITMAP bitmap) {
  TUITexture::Reset();
  // The bitmap becomes the section even when its bits cannot be read, so Unload deletes it either
  // way; without the copied buffer IsLoaded stays false.
  fSection = bitmap;
  if (!bitmap) return;
  bool borrowed = false;
  HDC dc = FacadeContext(borrowed);
  if (!dc) return;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // The first GetDIBits call, with no buffer, only fills the header with the bitmap's size and
  // format; the second call copies every row into the buffer.
  if (GetDIBits(dc, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) &&
      info.bmiHeader.biSizeImage > 0 && info.bmiHeader.biHeight > 0 && info.bmiHeader.biWidth > 0) {
    const DWORD size = info.bmiHeader.biSizeImage;
    auto* buffer = static_cast<UInt8*>(std::calloc(1, size));
    if (buffer) {
      const int rows =
          GetDIBits(dc, bitmap, 0, UINT(info.bmiHeader.biHeight), buffer, &info, DIB_RGB_COLORS);
      if (rows == info.bmiHeader.biHeight) {
        fWidth = info.bmiHeader.biWidth;
        fHeight = info.bmiHeader.biHeight;
        fPixelBuffer = buffer;
        fBufferLength = static_cast<SInt32>(size);
        // Bytes per pixel come from the reported size: a 32 by 32 bitmap of 4096 bytes gives 4,
        // which makes DrawRect use AlphaBlend.
        fChannels = static_cast<UInt8>(size / (DWORD(fWidth) * DWORD(fHeight)));
        fOwnsBuffer = true;
      } else {
        std::free(buffer);
      }
    }
  }
  ReleaseFacadeContext(dc, borrowed);
}

TUITexture::~TUITexture() {
  TUITexture::Unload();
}

bool TUITexture::IsLoaded() const {
  // Both are required, because a buffer without a section cannot be drawn.
  return fPixelBuffer && fSection;
}

void TUITexture::Unload() {
  // Deletes the section, including a bitmap taken over by the constructor, and frees the buffer
  // only when this object made the copy.
  if (fSection && DeleteObject(fSection)) fSection = nullptr;
  if (fOwnsBuffer) {
    std::free(fPixelBuffer);
    fOwnsBuffer = false;
  }
  // The section's bits were the buffer: nothing more to release.
  fPixelBuffer = nullptr;
  fBufferLength = 0;
  fPixelBufferBorrowed = false;
  TTexture::Unload();
}

void TUITexture::Reset() {
  Unload();
  TTexture::Reset();
  fSection = nullptr;
  // The flags are set after the base reset, so each texture starts bottom-up like its section and
  // premultiplied by PostProcessImage.
  fFlags |= kTextureBottomUp | kTexturePremultiply;
}

SInt16 TUITexture::LoadImage(bool async) {
  // The header pass only learns the size, because the section must exist before any pixels are
  // decoded into it.
  SetHeaderOnly(true);
  const SInt16 header = TTexture::LoadImage(async);
  SetHeaderOnly(false);
  if (header != 0) return header;
  const SInt32 width = fWidth, height = fHeight;
  // Capping the image at 0x1FFFFFFF pixels keeps width times height times 4 at most 0x7FFFFFFC,
  // which fits the SInt32 fBufferLength.
  if (width <= 0 || height <= 0 || int64_t(width) * height > 0x1FFFFFFF) return -41;
  bool borrowed = false;
  HDC dc = FacadeContext(borrowed);
  if (!dc) return header;
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) {
    ReleaseFacadeContext(dc, borrowed);
    return header;
  }
  const BITMAPINFO info = SectionHeader(width, height);
  void* bits = nullptr;
  if (fSection) DeleteObject(fSection);
  fSection = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Stays -41 when the section or its bits cannot be made.
  SInt16 result = -41;
  if (fSection && bits) {
    // Any buffer left by the header pass is released before the section's bits take its place; the
    // bits are marked borrowed because the section owns them.
    ReleasePixelBuffer();
    fPixelBuffer = static_cast<UInt8*>(bits);
    fPixelBufferBorrowed = true;
    fBufferLength = static_cast<SInt32>(info.bmiHeader.biSizeImage);
    // The section is selected into the memory context only while the second pass decodes; the
    // previous object is then restored so the context can be deleted.
    HGDIOBJ old = SelectObject(memory, fSection);
    result = TTexture::LoadImage(async);
    SelectObject(memory, old);
    // A reader that changed the size or put the pixels elsewhere did not fill the section.
    if (result == 0 && (fPixelBuffer != bits || fWidth != width || fHeight != height)) result = -1;
  }
  if (result != 0) {
    // A buffer that the reader put in place of the bits is released here; the section's own bits
    // are freed together with the section.
    if (fPixelBuffer != bits) ReleasePixelBuffer();
    fPixelBuffer = nullptr;
    fBufferLength = 0;
    fPixelBufferBorrowed = false;
    if (fSection) DeleteObject(fSection);
    fSection = nullptr;
  }
  DeleteDC(memory);
  ReleaseFacadeContext(dc, borrowed);
  return result;
}

void TUITexture::PostProcessImage() {
  TTexture::PostProcessImage();
  if (!(fFlags & kTexturePremultiply) || !fPixelBuffer) return;
  // The first three bytes of each four-byte pixel are scaled by the fourth, alpha; e.g. 200, 100,
  // 50 with alpha 128 become 100, 50, 25 under integer division. The i + 3 bound skips a trailing
  // partial pixel.
  for (SInt32 i = 0; i + 3 < fBufferLength; i += 4) {
    UInt8* p = fPixelBuffer + i;
    const unsigned alpha = p[3];
    for (int k = 0; k < 3; ++k) p[k] = static_cast<UInt8>(p[k] * alpha / 255);
  }
}

void TUITexture::SetPixels(SInt32 width, SInt32 height, const std::vector<UInt32>& pixels) {
  Unload();
  fDraws.clear();
  // Earlier draws are forgotten first. A non-positive size or too few pixels leaves the texture
  // empty; extra pixels are ignored.
  if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height)) return;
  const BITMAPINFO info = SectionHeader(width, height);
  void* bits = nullptr;
  fSection = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!fSection || !bits) {
    if (fSection) DeleteObject(fSection);
    fSection = nullptr;
    return;
  }
  fWidth = width;
  fHeight = height;
  fChannels = 4;
  fPixelBuffer = static_cast<UInt8*>(bits);
  fPixelBufferBorrowed = true;
  fBufferLength = static_cast<SInt32>(info.bmiHeader.biSizeImage);
  for (SInt32 y = 0; y < height; ++y) {
    // Input rows run from the top while the section is bottom-up, so row y goes to memory row
    // height minus 1 minus y; with height 3, row 0 lands in memory row 2.
    UInt8* row = fPixelBuffer + size_t(height - 1 - y) * size_t(width) * 4;
    for (SInt32 x = 0; x < width; ++x) {
      const UInt32 c = pixels[size_t(y) * size_t(width) + size_t(x)];
      // The low to high bytes of 0xAARRGGBB are blue, green, red and alpha, the order of a 32-bit
      // DIB pixel.
      row[x * 4 + 0] = UInt8(c);
      row[x * 4 + 1] = UInt8(c >> 8);
      row[x * 4 + 2] = UInt8(c >> 16);
      row[x * 4 + 3] = UInt8(c >> 24);
    }
  }
  // Premultiplies the new pixels when the premultiply flag is set, as would happen for a decoded
  // image.
  PostProcessImage();
}

void TUITexture::DrawRect(const FRect& destination, const FRect& source, float opacity) {
  // Opacity is clamped before it becomes the constant alpha; 0.5 gives 127.
  opacity = std::clamp(opacity, 0.0f, 1.0f);
  if (!IsLoaded() || !fSection) return;
  const QDPoint origin = gGDI.GetPortOrigin();
  // Coordinates are shifted by the port origin: a left edge of 100 with an origin of 20 draws at x
  // 80.
  const int x = int(destination.left) - origin.h, y = int(destination.top) - origin.v;
  const int width = int(destination.GetExtent(true)), height = int(destination.GetExtent(false));
  const int sx = int(source.left), sy = int(source.top);
  const int sw = int(source.GetExtent(true)), sh = int(source.GetExtent(false));
  // Two- and four-channel images blend per pixel with the constant alpha. Other images are copied,
  // unscaled when the destination and source extents match and stretched when they do not.
  const bool alpha = fChannels == 2 || fChannels == 4;
  SDraw draw{source, destination, kAlphaBlendDraw, 0};
  if (alpha)
    draw.constantAlpha = static_cast<UInt8>(opacity * 255.0f);
  else
    draw.kind = width == sw && height == sh ? kBitBltDraw : kStretchBltDraw;
  // The record notes every draw of a loaded texture, also one without a device to reach.
  fDraws.push_back(draw);
  HDC target = gGDI.GetHDC();
  if (!target) return;
  HDC memory = CreateCompatibleDC(target);
  if (!memory) return;
  HGDIOBJ old = SelectObject(memory, fSection);
  if (alpha) {
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, draw.constantAlpha, AC_SRC_ALPHA};
    AlphaBlend(target, x, y, width, height, memory, sx, sy, sw, sh, blend);
  } else if (draw.kind == kBitBltDraw) {
    BitBlt(target, x, y, width, height, memory, sx, sy, SRCCOPY);
  } else {
    StretchBlt(target, x, y, width, height, memory, sx, sy, sw, sh, SRCCOPY);
  }
  SelectObject(memory, old);
  DeleteDC(memory);
}

void TUITexture::DrawAt(const VRect& destination, float opacity) {
  DrawRect(FRect(destination), FRect(0, 0, float(fWidth), float(fHeight)), opacity);
}

void TUITexture::CopyToClipboard() const {
  if (!OpenClipboard(GetDesktopWindow())) {
    SysBeep(1);
    return;
  }
  EmptyClipboard();
  const size_t length = fBufferLength > 0 && fPixelBuffer ? size_t(fBufferLength) : 0;
  // The CF_DIB block is the header followed directly by the pixels; a 32-bit BI_RGB image needs no
  // colour table. Without pixels, only the header is put.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + length);
  if (block) {
    auto* bytes = static_cast<UInt8*>(GlobalLock(block));
    const BITMAPINFO info = SectionHeader(fWidth, fHeight);
    std::memcpy(bytes, &info.bmiHeader, sizeof(BITMAPINFOHEADER));
    if (length) std::memcpy(bytes + sizeof(BITMAPINFOHEADER), fPixelBuffer, length);
    GlobalUnlock(block);
    // Once SetClipboardData accepts the block the clipboard owns it, so only a refused block is
    // freed here.
    if (!SetClipboardData(CF_DIB, block)) GlobalFree(block);
  }
  CloseClipboard();
}
