#include "platform/quicktime/QTColorIcons.h"

#include <algorithm>

#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinRects.h"
#include "platform/win32/WinRegions.h"

namespace {

constexpr SInt32 kHeaderSize = 50 + 14 + 14 + 4;

UInt16 Word(const UInt8* p) {
  return UInt16(p[0] << 8 | p[1]);
}
void PutWord(std::vector<UInt8>& out, UInt16 v) {
  out.push_back(UInt8(v >> 8));
  out.push_back(UInt8(v));
}
void PutLong(std::vector<UInt8>& out, UInt32 v) {
  PutWord(out, UInt16(v >> 16));
  PutWord(out, UInt16(v));
}
void PutBounds(std::vector<UInt8>& out, SInt16 width, SInt16 height) {
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, UInt16(height));
  PutWord(out, UInt16(width));
}

int BitRowBytes(int width) {
  return (width + 15) / 16 * 2;
}

}  // namespace

bool ReadColourIcon(const UInt8* bytes, SInt32 size, SColourIcon& out) {
  out = SColourIcon();
  if (!bytes || size < kHeaderSize) return false;
  const int pixRowBytes = Word(bytes + 4) & 0x3FFF;
  const int top = SInt16(Word(bytes + 6)), left = SInt16(Word(bytes + 8));
  const int height = SInt16(Word(bytes + 10)) - top, width = SInt16(Word(bytes + 12)) - left;
  const int depth = Word(bytes + 32);
  const int maskRowBytes = Word(bytes + 54);
  const int bitRowBytes = Word(bytes + 68);
  if (width < 1 || height < 1 || width > 256 || height > 256) return false;
  if (depth != 1 && depth != 2 && depth != 4 && depth != 8) return false;
  if (pixRowBytes * 8 < width * depth || maskRowBytes * 8 < width || bitRowBytes < 0) return false;
  SInt64 at = kHeaderSize;
  const UInt8* maskBits = bytes + at;
  at += SInt64(maskRowBytes) * height + SInt64(bitRowBytes) * height;
  if (at + 8 > size) return false;
  const int entries = Word(bytes + at + 6) + 1;
  at += 8;
  if (entries > 256 || at + SInt64(entries) * 8 > size) return false;
  SColourIcon icon;
  icon.width = SInt16(width);
  icon.height = SInt16(height);
  icon.colours.assign(size_t(1) << depth, RGBColor{0, 0, 0});
  for (int i = 0; i < entries; ++i, at += 8) {
    const int value = Word(bytes + at);
    if (value < int(icon.colours.size()))
      icon.colours[value] =
          RGBColor{Word(bytes + at + 2), Word(bytes + at + 4), Word(bytes + at + 6)};
  }
  if (at + SInt64(pixRowBytes) * height > size) return false;
  const UInt8* pixels = bytes + at;
  icon.pixels.resize(size_t(width) * height);
  icon.mask.resize(size_t(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int bit = x * depth;
      const UInt8 byte = pixels[y * pixRowBytes + bit / 8];
      icon.pixels[y * width + x] = UInt8((byte >> (8 - depth - bit % 8)) & ((1 << depth) - 1));
      icon.mask[y * width + x] = (maskBits[y * maskRowBytes + x / 8] >> (7 - x % 8)) & 1;
    }
  out = std::move(icon);
  return true;
}

std::vector<UInt8> BuildColourIcon(const SColourIcon& icon) {
  const int w = icon.width, h = icon.height;
  const int pixRowBytes = (w + 1) & ~1, bitRowBytes = BitRowBytes(w);
  std::vector<UInt8> out;
  PutLong(out, 0);
  PutWord(out, UInt16(0x8000 | pixRowBytes));
  PutBounds(out, icon.width, icon.height);
  PutWord(out, 0);          // version
  PutWord(out, 0);          // packing
  PutLong(out, 0);          // packed size
  PutLong(out, 72u << 16);  // resolutions
  PutLong(out, 72u << 16);
  PutWord(out, 0);  // indexed
  PutWord(out, 8);  // pixel size
  PutWord(out, 1);  // one component
  PutWord(out, 8);
  PutLong(out, 0);  // plane bytes
  PutLong(out, 0);  // table
  PutLong(out, 0);  // reserved
  for (int bitmap = 0; bitmap < 2; ++bitmap) {
    PutLong(out, 0);
    PutWord(out, UInt16(bitRowBytes));
    PutBounds(out, icon.width, icon.height);
  }
  PutLong(out, 0);  // the icon data handle
  auto at = [&](const std::vector<UInt8>& v, int x, int y) -> UInt8 {
    const size_t i = size_t(y) * w + x;
    return i < v.size() ? v[i] : 0;
  };
  auto dark = [&](int x, int y) {
    const UInt8 p = at(icon.pixels, x, y);
    if (p >= icon.colours.size()) return true;
    const RGBColor& c = icon.colours[p];
    return (int(c.red) + c.green + c.blue) / 3 < 0x8000;
  };
  for (int pass = 0; pass < 2; ++pass)
    for (int y = 0; y < h; ++y) {
      std::vector<UInt8> row(bitRowBytes, 0);
      for (int x = 0; x < w; ++x)
        if (at(icon.mask, x, y) && (pass == 0 || dark(x, y))) row[x / 8] |= UInt8(0x80 >> (x % 8));
      out.insert(out.end(), row.begin(), row.end());
    }
  const size_t count = std::min<size_t>(std::max<size_t>(icon.colours.size(), 1), 256);
  PutLong(out, 0);
  PutWord(out, 0);
  PutWord(out, UInt16(count - 1));
  for (size_t i = 0; i < count; ++i) {
    const RGBColor c = i < icon.colours.size() ? icon.colours[i] : RGBColor{0, 0, 0};
    PutWord(out, UInt16(i));
    PutWord(out, c.red);
    PutWord(out, c.green);
    PutWord(out, c.blue);
  }
  for (int y = 0; y < h; ++y) {
    std::vector<UInt8> row(pixRowBytes, 0);
    for (int x = 0; x < w; ++x) row[x] = at(icon.pixels, x, y);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

bool ReadIconList(const UInt8* bytes, SInt32 size, SColourIcon& out) {
  out = SColourIcon();
  if (!bytes || size < 256) return false;
  out.width = out.height = 32;
  out.colours = {RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, RGBColor{0, 0, 0}};
  out.pixels.resize(32 * 32);
  out.mask.resize(32 * 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const int byte = y * 4 + x / 8, bit = 7 - x % 8;
      out.pixels[y * 32 + x] = (bytes[byte] >> bit) & 1;
      out.mask[y * 32 + x] = (bytes[128 + byte] >> bit) & 1;
    }
  return true;
}

std::vector<UInt8> BuildIconList(const SColourIcon& icon) {
  std::vector<UInt8> out(256, 0);
  for (int y = 0; y < 32 && y < icon.height; ++y)
    for (int x = 0; x < 32 && x < icon.width; ++x) {
      const size_t i = size_t(y) * icon.width + x;
      const int byte = y * 4 + x / 8;
      const UInt8 bit = UInt8(0x80 >> (x % 8));
      if (i < icon.pixels.size() && icon.pixels[i] == 1) out[byte] |= bit;
      if (i < icon.mask.size() && icon.mask[i]) out[128 + byte] |= bit;
    }
  return out;
}

CIconHandle GetIconFamily(SInt16 id) {
  if (CIconHandle icon = GetCIcon(id)) return icon;
  Handle resource = GetResource(kIconListType, id);
  if (!resource) return nullptr;
  SColourIcon decoded;
  const bool ok =
      ReadIconList(reinterpret_cast<const UInt8*>(*resource), GetHandleSize(resource), decoded);
  ReleaseResource(resource);
  if (!ok) return nullptr;
  const std::vector<UInt8> record = BuildColourIcon(decoded);
  Handle copy = nullptr;
  PtrToHand(record.data(), &copy, SInt32(record.size()));
  return reinterpret_cast<CIconHandle>(copy);
}

CIconHandle GetCIcon(SInt16 id) {
  Handle resource = GetResource(kColourIconType, id);
  if (!resource) return nullptr;
  SColourIcon check;
  const bool ok =
      ReadColourIcon(reinterpret_cast<const UInt8*>(*resource), GetHandleSize(resource), check);
  Handle copy = nullptr;
  if (ok) PtrToHand(*resource, &copy, GetHandleSize(resource));
  ReleaseResource(resource);
  return reinterpret_cast<CIconHandle>(copy);
}

void DisposeCIcon(CIconHandle icon) {
  if (icon) DisposeHandle(reinterpret_cast<Handle>(icon));
}

void PlotCIcon(const Rect* rect, CIconHandle icon) {
  PlotCIconHandle(rect, 0, kTransformNone, icon);
}

void PlotCIconHandle(const Rect* rect, SInt16, SInt16 transform, CIconHandle icon) {
  if (!rect || !icon) return;
  Handle h = reinterpret_cast<Handle>(icon);
  SColourIcon decoded;
  if (!ReadColourIcon(reinterpret_cast<const UInt8*>(*h), GetHandleSize(h), decoded)) return;
  const int w = rect->right - rect->left, hgt = rect->bottom - rect->top;
  GrafPtr port = nullptr;
  GetPort(&port);
  HDC target = port ? GetPortHDC(port) : nullptr;
  if (w <= 0 || hgt <= 0 || !target) return;
  Rect bounds{0, 0, 0, 0};
  GetPortBounds(port, &bounds);
  // Only the part of the rectangle that the context can show is scaled: a huge rectangle costs
  // no more than the port.
  const RECT whole{rect->left - bounds.left, rect->top - bounds.top, rect->left - bounds.left + w,
                   rect->top - bounds.top + hgt};
  RECT clip{}, shown{};
  if (GetClipBox(target, &clip) == RGN_ERROR || !IntersectRect(&shown, &whole, &clip)) return;
  const int shownW = shown.right - shown.left, shownH = shown.bottom - shown.top;
  const int fromX = shown.left - whole.left, fromY = shown.top - whole.top;

  // The icon scaled to the rectangle, premultiplied, transparent outside its mask.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = shownW;
  info.bmiHeader.biHeight = -shownH;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits) {
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(dc);
    return;
  }
  HGDIOBJ old = SelectObject(dc, bitmap);
  auto* pixels = static_cast<UInt32*>(bits);
  for (int y = fromY; y < fromY + shownH; ++y)
    for (int x = fromX; x < fromX + shownW; ++x) {
      const int sx = x * decoded.width / w, sy = y * decoded.height / hgt;
      const size_t i = size_t(sy) * decoded.width + sx;
      UInt32 px = 0;
      if (decoded.mask[i]) {
        RGBColor c = decoded.colours[decoded.pixels[i]];
        if (transform == kTransformDisabled)
          c = RGBColor{UInt16((c.red + 0xFFFFu) / 2), UInt16((c.green + 0xFFFFu) / 2),
                       UInt16((c.blue + 0xFFFFu) / 2)};
        px = 0xFF000000u | UInt32(c.red >> 8) << 16 | UInt32(c.green >> 8) << 8 | (c.blue >> 8);
      }
      pixels[size_t(y - fromY) * shownW + (x - fromX)] = px;
    }
  GdiFlush();
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  AlphaBlend(target, shown.left, shown.top, shownW, shownH, dc, 0, 0, shownW, shownH, blend);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
