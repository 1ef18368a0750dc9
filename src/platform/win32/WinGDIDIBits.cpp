// Device-independent bitmap rows into and out of bitmaps.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/win32/WinGDI.h"
#include "platform/win32/WinGDIPrivate.h"

using namespace gdi;

namespace {

// The value of a masked field scaled to 8 bits.
uint32_t MaskedChannel(uint32_t pixel, uint32_t mask) {
  // A zero mask yields 0. Otherwise it finds the mask's lowest set bit and scales the field to
  // 0..255. For mask 0x7C00 the shift is 10 and max is 31, so a field of 16 becomes 16 × 255 / 31
  // = 131.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const uint32_t max = mask >> shift;
  return ((pixel & mask) >> shift) * 255 / max;
}

}  // namespace

// Rows are padded to whole 4-byte words. A width of 3 at 24 bits is 72 bits; (72 + 31) / 32 = 3
// words, or 12 bytes.
DWORD DIBRowBytes(LONG width, WORD bitCount) {
  return static_cast<DWORD>(((int64_t(width) * bitCount + 31) / 32) * 4);
}

// Accepts uncompressed data, or bitfields at 16 or 32 bits. Scan lines are counted from start. The
// return value counts lines consumed, including lines that fall below the bitmap's height.
int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT) {
  Bitmap* b = As<Bitmap>(bitmap, Kind::Bitmap);
  if (!b || !bits || !info) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const WORD bpp = h.biBitCount;
  // INT32_MIN is refused because std::abs cannot represent its magnitude.
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return 0;
  const bool bitfields = h.biCompression == BI_BITFIELDS;
  if (h.biCompression != BI_RGB && !(bitfields && (bpp == 16 || bpp == 32))) return 0;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
  const LONG height = std::abs(h.biHeight);
  const bool topDown = h.biHeight < 0;
  const uint32_t* masks = reinterpret_cast<const uint32_t*>(info->bmiColors);
  // Without bitfields, 16-bit data is read as 5-5-5 and 32-bit data as 8-8-8.
  uint32_t rMask = 0x7C00, gMask = 0x03E0, bMask = 0x001F;
  if (bpp == 32) rMask = 0xFF0000, gMask = 0xFF00, bMask = 0xFF;
  if (bitfields) rMask = masks[0], gMask = masks[1], bMask = masks[2];
  // biClrUsed is capped at 1 << bpp, and zero means the full palette.
  const int paletteSize = bpp <= 8 ? (h.biClrUsed ? int(std::min<DWORD>(h.biClrUsed, 1u << bpp))
                                                  : 1 << bpp)
                                   : 0;
  const DWORD rowBytes = DIBRowBytes(h.biWidth, bpp);
  const auto* base = static_cast<const uint8_t*>(bits);
  const Surface& s = b->surface;
  const int width = std::min<int>(h.biWidth, s.width);
  int copied = 0;
  for (UINT i = 0; i < lines; ++i) {
    const int64_t scan = int64_t(start) + i;  // from the bottom
    if (scan >= height) break;
    // The image row, from the top: memory rows of a top-down DIB run from the top.
    const int y = static_cast<int>(topDown ? scan : height - 1 - scan);
    // Buffer row i holds scan line start + i.
    const uint8_t* row = base + size_t(i) * rowBytes;
    if (y < s.height) {
      for (int x = 0; x < width; ++x) {
        uint32_t rgb = 0;
        if (bpp <= 8) {
          const int perByte = 8 / bpp;
          // The leftmost pixel sits in the high bits of its byte. For bpp = 4 and x = 1, perByte
          // is 2 and the shift is 8 - 4 × 2 = 0, so the low nibble is used.
          const int index =
              (row[x / perByte] >> (8 - bpp * (x % perByte + 1))) & ((1 << bpp) - 1);
          // An index past the palette leaves the pixel black.
          if (index < paletteSize) {
            const RGBQUAD& q = info->bmiColors[index];
            rgb = (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
          }
        } else if (bpp == 24) {
          const uint8_t* p = row + 3 * x;
          // The bytes are stored in blue, green, red order.
          rgb = (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        } else {
          uint32_t v = 0;
          if (bpp == 16)
            v = uint32_t(row[2 * x]) | (uint32_t(row[2 * x + 1]) << 8);
          else
            std::memcpy(&v, row + 4 * x, 4);
          rgb = (MaskedChannel(v, rMask) << 16) | (MaskedChannel(v, gMask) << 8) |
                MaskedChannel(v, bMask);
        }
        // Alpha is forced to 255 whatever the source format.
        s.SetARGB(x, y, 0xFF000000u | rgb);
      }
    }
    ++copied;
  }
  return copied;
}

// With no buffer, the header is filled in to describe a bottom-up 32-bit image of the bitmap's
// size, and the height is returned without copying.
int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT) {
  Bitmap* b = As<Bitmap>(bitmap, Kind::Bitmap);
  if (!b || !info) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  const Surface& s = b->surface;
  if (!bits) {
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = s.width;
    h.biHeight = s.height;
    h.biPlanes = 1;
    h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = DIBRowBytes(s.width, 32) * DWORD(s.height);
    h.biClrUsed = h.biClrImportant = 0;
    return s.height;
  }
  // Output is written only as 24-bit or 32-bit rows.
  if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 || h.biHeight == 0 ||
      h.biHeight == INT32_MIN)
    return 0;
  const LONG height = std::abs(h.biHeight);
  const bool topDown = h.biHeight < 0;
  const DWORD rowBytes = DIBRowBytes(h.biWidth, h.biBitCount);
  auto* out = static_cast<uint8_t*>(bits);
  int copied = 0;
  for (UINT i = 0; i < lines; ++i) {
    const int64_t scan = int64_t(start) + i;
    if (scan >= height) break;
    const int y = static_cast<int>(topDown ? scan : height - 1 - scan);
    uint8_t* row = out + size_t(i) * rowBytes;
    // Padding is zeroed. Pixels beyond the bitmap's width or height come out as 0.
    std::memset(row, 0, rowBytes);
    for (int x = 0; x < h.biWidth; ++x) {
      const uint32_t argb = x < s.width && y < s.height ? s.GetARGB(x, y) : 0;
      uint8_t* p = row + x * (h.biBitCount / 8);
      p[0] = static_cast<uint8_t>(argb);
      p[1] = static_cast<uint8_t>(argb >> 8);
      p[2] = static_cast<uint8_t>(argb >> 16);
      // 32-bit output keeps the surface's alpha byte.
      if (h.biBitCount == 32) p[3] = static_cast<uint8_t>(argb >> 24);
    }
    ++copied;
  }
  return copied;
}
