#include "platform/win32/WinDIB.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

DWORD DIBColourEntries(const BITMAPINFOHEADER& h) {
  // Bit-field masks, three of them, come first; a colour table that follows them is counted
  // by biClrUsed (short of the most a DWORD counts).
  const DWORD masks =
      h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32) ? 3 : 0;
  if (h.biClrUsed) return masks + std::min<DWORD>(h.biClrUsed, 0xFFFFFFFFu - masks);
  switch (h.biBitCount) {
    case 1:
      return 2;
    case 2:
      return 4;
    case 4:
      return 16;
    case 8:
      return 256;
    case 16:
    case 32:
      return h.biCompression == BI_BITFIELDS ? 3 : 0;
    default:
      return 0;
  }
}

uint64_t PackedDIBSize(const BITMAPINFOHEADER& h) {
  const WORD bpp = h.biBitCount;
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 ||
      h.biHeight == INT32_MIN)
    return 0;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return 0;
  if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bpp == 16 || bpp == 32)))
    return 0;
  const DWORD entries = DIBColourEntries(h);
  if (bpp <= 8 && entries > (1u << bpp)) return 0;
  const uint64_t rows = uint64_t(std::abs(int64_t(h.biHeight)));
  return uint64_t(h.biSize) + uint64_t(entries) * 4 + uint64_t(DIBRowBytes(h.biWidth, bpp)) * rows;
}

QImage ImageFromPackedDIB(const uint8_t* bytes, size_t size) {
  if (!bytes || size < sizeof(BITMAPINFOHEADER)) return {};
  BITMAPINFOHEADER h;
  std::memcpy(&h, bytes, sizeof h);
  const uint64_t needed = PackedDIBSize(h);
  if (needed == 0 || needed > size) return {};
  const int width = h.biWidth, height = std::abs(h.biHeight);
  if (int64_t(width) * height > (int64_t(1) << 28)) return {};
  // Decoded through a bitmap of the GDI layer, which knows every row layout.
  std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * 4, 0);
  std::memcpy(info.data(), bytes, sizeof h);
  reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSize = sizeof(BITMAPINFOHEADER);
  // Decoding reads at most the masks or 256 colours.
  const DWORD entries = DIBColourEntries(h);
  std::memcpy(info.data() + sizeof h, bytes + h.biSize, std::min<size_t>(entries, 256) * 4);
  BITMAPINFO target = {};
  target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  target.bmiHeader.biWidth = width;
  target.bmiHeader.biHeight = -height;
  target.bmiHeader.biPlanes = 1;
  target.bmiHeader.biBitCount = 32;
  void* pixels = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!section) return {};
  SetDIBits(nullptr, section, 0, UINT(height), bytes + h.biSize + size_t(entries) * 4,
            reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    std::memcpy(image.scanLine(y), static_cast<uint8_t*>(pixels) + size_t(y) * width * 4,
                size_t(width) * 4);
  DeleteObject(section);
  return image;
}

std::vector<uint8_t> PackedDIBFromImage(const QImage& image) {
  if (image.isNull()) return {};
  const bool alpha = image.hasAlphaChannel();
  const QImage source = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  BITMAPINFOHEADER h = {};
  h.biSize = sizeof h;
  h.biWidth = source.width();
  h.biHeight = source.height();
  h.biPlanes = 1;
  h.biBitCount = alpha ? 32 : 24;
  h.biCompression = BI_RGB;
  const DWORD rowBytes = DIBRowBytes(h.biWidth, h.biBitCount);
  h.biSizeImage = rowBytes * DWORD(h.biHeight);
  std::vector<uint8_t> out(sizeof h + size_t(h.biSizeImage), 0);
  std::memcpy(out.data(), &h, sizeof h);
  for (int y = 0; y < source.height(); ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(source.constScanLine(y));
    uint8_t* row = out.data() + sizeof h + size_t(source.height() - 1 - y) * rowBytes;
    for (int x = 0; x < source.width(); ++x) {
      uint8_t* p = row + x * (h.biBitCount / 8);
      p[0] = static_cast<uint8_t>(in[x]);
      p[1] = static_cast<uint8_t>(in[x] >> 8);
      p[2] = static_cast<uint8_t>(in[x] >> 16);
      if (alpha) p[3] = static_cast<uint8_t>(in[x] >> 24);
    }
  }
  return out;
}

std::vector<uint8_t> BuildPaletteDIB(int width, int height, const std::vector<uint32_t>& colours,
                                     const std::vector<uint8_t>& pixels) {
  if (width <= 0 || height <= 0 || colours.empty() || colours.size() > 256 ||
      pixels.size() != size_t(width) * size_t(height))
    return {};
  BITMAPINFOHEADER h = {};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = 8;
  h.biCompression = BI_RGB;
  h.biClrUsed = DWORD(colours.size());
  const DWORD rowBytes = DIBRowBytes(width, 8);
  h.biSizeImage = rowBytes * DWORD(height);
  std::vector<uint8_t> out(sizeof h + colours.size() * 4 + h.biSizeImage, 0);
  std::memcpy(out.data(), &h, sizeof h);
  uint8_t* table = out.data() + sizeof h;
  for (size_t i = 0; i < colours.size(); ++i) {
    table[i * 4 + 0] = uint8_t(colours[i]);        // blue
    table[i * 4 + 1] = uint8_t(colours[i] >> 8);   // green
    table[i * 4 + 2] = uint8_t(colours[i] >> 16);  // red
  }
  uint8_t* rows = table + colours.size() * 4;
  for (int y = 0; y < height; ++y)
    std::memcpy(rows + size_t(height - 1 - y) * rowBytes, pixels.data() + size_t(y) * width,
                size_t(width));
  return out;
}
