#include "platform/quicktime/QTPictures.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinGDI.h"

namespace {

// Opcodes of the extended picture layout.
enum : UInt16 {
  kOpNop = 0x0000,
  kOpClip = 0x0001,
  kOpVersion = 0x0011,
  kOpDefHilite = 0x001E,
  kOpShortComment = 0x00A0,
  kOpLongComment = 0x00A1,
  kOpDirectBitsRect = 0x009A,
  kOpDirectBitsRgn = 0x009B,
  kOpEnd = 0x00FF,
  kOpHeader = 0x0C00,
  // Our own long opcode (the reserved range whose data carries its length, so that other
  // readers skip it): a JPEG image and where it is drawn.
  kOpJPEGImage = 0x8E00,
};

// Direct-pixel images are written in strips at most this wide, so that a row's byte count fits
// the 14 bits of the pixel map's row-bytes field.
constexpr SInt32 kStripWidth = 2048;

// Opcodes that only set state: their data sizes.
int FixedDataSize(UInt16 op) {
  switch (op) {
    case 0x0004:  // text face
      return 1;
    case 0x0003:  // text font
    case 0x0005:  // text mode
    case 0x0008:  // pen mode
    case 0x000D:  // text size
    case 0x0015:  // pen location mode
    case 0x0016:  // char extra
    case kOpShortComment:
      return 2;
    case 0x0006:  // space extra
    case 0x0007:  // pen size
    case 0x000B:  // oval size
    case 0x000C:  // origin
    case 0x000E:  // fore colour
    case 0x000F:  // back colour
      return 4;
    case 0x001A:  // RGB fore colour
    case 0x001B:  // RGB back colour
    case 0x001F:  // op colour
      return 6;
    case 0x0002:  // back pattern
    case 0x0009:  // pen pattern
    case 0x000A:  // fill pattern
    case 0x0010:  // text ratio
      return 8;
    case kOpHeader:
      return 24;
    case kOpNop:
    case kOpDefHilite:
      return 0;
    default:
      return -1;
  }
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : fData(data), fSize(size) {}
  bool Ok() const { return fOk; }
  size_t Position() const { return fPos; }
  bool Has(size_t n) const { return fOk && fSize - fPos >= n; }
  uint8_t U8() { return Has(1) ? fData[fPos++] : Fail(); }
  UInt16 U16() {
    if (!Has(2)) return Fail();
    const UInt16 v = static_cast<UInt16>((fData[fPos] << 8) | fData[fPos + 1]);
    fPos += 2;
    return v;
  }
  UInt32 U32() {
    const UInt32 high = U16();
    return (high << 16) | U16();
  }
  Rect ReadRect() {
    Rect r;
    r.top = static_cast<SInt16>(U16());
    r.left = static_cast<SInt16>(U16());
    r.bottom = static_cast<SInt16>(U16());
    r.right = static_cast<SInt16>(U16());
    return r;
  }
  const uint8_t* Take(size_t n) {
    if (!Has(n)) {
      Fail();
      return nullptr;
    }
    const uint8_t* p = fData + fPos;
    fPos += n;
    return p;
  }
  void Skip(size_t n) { Take(n); }
  void AlignEven() {
    if (fPos & 1) Skip(1);
  }

 private:
  uint8_t Fail() {
    fOk = false;
    return 0;
  }
  const uint8_t* fData;
  size_t fSize;
  size_t fPos = 0;
  bool fOk = true;
};

class Writer {
 public:
  void U8(uint8_t v) { fBytes.push_back(v); }
  void U16(UInt16 v) {
    U8(static_cast<uint8_t>(v >> 8));
    U8(static_cast<uint8_t>(v));
  }
  void U32(UInt32 v) {
    U16(static_cast<UInt16>(v >> 16));
    U16(static_cast<UInt16>(v));
  }
  void WriteRect(const Rect& r) {
    U16(static_cast<UInt16>(r.top));
    U16(static_cast<UInt16>(r.left));
    U16(static_cast<UInt16>(r.bottom));
    U16(static_cast<UInt16>(r.right));
  }
  void Bytes(const uint8_t* p, size_t n) { fBytes.insert(fBytes.end(), p, p + n); }
  void AlignEven() {
    if (fBytes.size() & 1) U8(0);
  }
  std::vector<uint8_t>& Data() { return fBytes; }

 private:
  std::vector<uint8_t> fBytes;
};

// One image a picture draws.
struct PictureImage {
  bool isJPEG = false;
  SInt32 width = 0, height = 0;
  std::vector<uint32_t> pixels;  // direct pixels, rows top-down
  std::vector<uint8_t> jpeg;
  Rect source = {0, 0, 0, 0};  // within the image, origin at its top-left
  Rect destination = {0, 0, 0, 0};
  SInt16 mode = srcCopy;
};

struct ParsedPicture {
  Rect frame = {0, 0, 0, 0};
  std::vector<PictureImage> images;
};

bool UnpackBits(Reader& in, size_t packedCount, uint8_t* out, size_t outCount) {
  const uint8_t* p = in.Take(packedCount);
  if (!p) return false;
  size_t i = 0, o = 0;
  while (i < packedCount && o < outCount) {
    const int8_t flag = static_cast<int8_t>(p[i++]);
    if (flag >= 0) {
      const size_t n = size_t(flag) + 1;
      if (i + n > packedCount || o + n > outCount) return false;
      std::memcpy(out + o, p + i, n);
      i += n;
      o += n;
    } else if (flag != -128) {
      const size_t n = size_t(1 - flag);
      if (i >= packedCount || o + n > outCount) return false;
      std::memset(out + o, p[i++], n);
      o += n;
    }
  }
  return o == outCount;
}

void PackBits(const uint8_t* p, size_t n, std::vector<uint8_t>& out) {
  size_t i = 0;
  while (i < n) {
    size_t run = 1;
    while (i + run < n && run < 128 && p[i + run] == p[i]) ++run;
    if (run >= 2) {
      out.push_back(static_cast<uint8_t>(1 - int(run)));
      out.push_back(p[i]);
      i += run;
      continue;
    }
    size_t literal = 1;
    while (i + literal < n && literal < 128 &&
           !(i + literal + 1 < n && p[i + literal] == p[i + literal + 1]))
      ++literal;
    out.push_back(static_cast<uint8_t>(literal - 1));
    out.insert(out.end(), p + i, p + i + literal);
    i += literal;
  }
}

bool ReadDirectBits(Reader& in, UInt16 op, PictureImage& image) {
  if (op == kOpDirectBitsRect) in.Skip(4);  // the base address placeholder
  const SInt32 rowBytes = in.U16() & 0x3FFF;
  const Rect bounds = in.ReadRect();
  in.U16();  // version
  UInt16 packType = in.U16();
  in.Skip(4 + 4 + 4 + 2);  // pack size, resolutions, pixel type
  const UInt16 pixelSize = in.U16();
  const UInt16 cmpCount = in.U16();
  in.Skip(2 + 4 + 4 + 4);  // component size, plane bytes, table, reserved
  const Rect src = in.ReadRect();
  image.destination = in.ReadRect();
  image.mode = static_cast<SInt16>(in.U16());
  if (op == kOpDirectBitsRgn) {
    const UInt16 regionSize = in.U16();
    if (regionSize < 10) return false;
    in.Skip(regionSize - 2u);
  }
  if (!in.Ok() || pixelSize != 32) return false;
  const SInt32 w = bounds.right - bounds.left, h = bounds.bottom - bounds.top;
  if (!ImageSizeAllowed(w, h) || rowBytes < 4 * w) return false;
  if (rowBytes < 8) packType = 1;
  // The least data the rows take (a packed row is at least its count and one two-byte run per
  // 128 bytes), checked before the pixels are allocated.
  uint64_t leastRowBytes;
  if (packType == 0 || packType == 1)
    leastRowBytes = uint64_t(rowBytes);
  else if (packType == 2)
    leastRowBytes = uint64_t(w) * 3;
  else if (packType == 4 && (cmpCount == 3 || cmpCount == 4))
    leastRowBytes = (rowBytes > 250 ? 2 : 1) + 2 * ((uint64_t(w) * cmpCount + 127) / 128);
  else
    return false;
  if (!in.Has(size_t(leastRowBytes * uint64_t(h)))) return false;
  image.width = w;
  image.height = h;
  image.source = Rect{SInt16(src.top - bounds.top), SInt16(src.left - bounds.left),
                      SInt16(src.bottom - bounds.top), SInt16(src.right - bounds.left)};
  image.pixels.assign(size_t(w) * size_t(h), 0xFFFFFFFFu);
  std::vector<uint8_t> row;
  for (SInt32 y = 0; y < h; ++y) {
    uint32_t* dst = image.pixels.data() + size_t(y) * size_t(w);
    if (packType == 0 || packType == 1) {
      const uint8_t* p = in.Take(size_t(rowBytes));
      if (!p) return false;
      for (SInt32 x = 0; x < w; ++x)
        dst[x] = 0xFF000000u | (uint32_t(p[4 * x + 1]) << 16) | (uint32_t(p[4 * x + 2]) << 8) |
                 p[4 * x + 3];
    } else if (packType == 2) {
      const uint8_t* p = in.Take(size_t(w) * 3);
      if (!p) return false;
      for (SInt32 x = 0; x < w; ++x)
        dst[x] =
            0xFF000000u | (uint32_t(p[3 * x]) << 16) | (uint32_t(p[3 * x + 1]) << 8) | p[3 * x + 2];
    } else if (packType == 4 && (cmpCount == 3 || cmpCount == 4)) {
      const size_t packed = rowBytes > 250 ? in.U16() : in.U8();
      row.resize(size_t(w) * cmpCount);
      if (!UnpackBits(in, packed, row.data(), row.size())) return false;
      const size_t planeOffset = cmpCount == 4 ? size_t(w) : 0;  // the alpha plane comes first
      const uint8_t* r = row.data() + planeOffset;
      for (SInt32 x = 0; x < w; ++x)
        dst[x] = 0xFF000000u | (uint32_t(r[x]) << 16) | (uint32_t(r[w + x]) << 8) | r[2 * w + x];
    } else {
      return false;
    }
  }
  return in.Ok();
}

bool ReadJPEGImage(Reader& in, UInt32 length, PictureImage& image) {
  if (length < 22) return false;
  const UInt32 tag = in.U32();
  image.isJPEG = true;
  image.width = static_cast<SInt32>(in.U32());
  image.height = static_cast<SInt32>(in.U32());
  image.destination = in.ReadRect();
  image.mode = static_cast<SInt16>(in.U16());
  const uint8_t* p = in.Take(length - 22);
  if (!p || tag != 'jpeg' || !ImageSizeAllowed(image.width, image.height)) return false;
  image.source = Rect{0, 0, SInt16(image.height), SInt16(image.width)};
  image.jpeg.assign(p, p + (length - 22));
  return true;
}

// Reads the picture's images up to its end opcode or to the first opcode it cannot draw.
// False when the data is no extended picture at all.
bool Parse(const uint8_t* data, size_t size, ParsedPicture& out) {
  Reader in(data, size);
  in.U16();
  out.frame = in.ReadRect();
  if (in.U16() != kOpVersion || in.U16() != 0x02FF || !in.Ok()) return false;
  while (in.Ok()) {
    in.AlignEven();
    const UInt16 op = in.U16();
    if (!in.Ok() || op == kOpEnd) break;
    const int fixed = FixedDataSize(op);
    if (fixed >= 0) {
      in.Skip(size_t(fixed));
    } else if (op == kOpClip) {
      const UInt16 regionSize = in.U16();
      if (regionSize < 10) break;
      in.Skip(regionSize - 2u);
    } else if (op == kOpLongComment) {
      in.U16();
      in.Skip(in.U16());
    } else if (op == kOpDirectBitsRect || op == kOpDirectBitsRgn) {
      PictureImage image;
      if (!ReadDirectBits(in, op, image)) break;
      out.images.push_back(std::move(image));
    } else if (op >= 0x8100) {
      const UInt32 length = in.U32();
      if (op == kOpJPEGImage) {
        PictureImage image;
        if (!ReadJPEGImage(in, length, image)) break;
        out.images.push_back(std::move(image));
      } else {
        in.Skip(length);
      }
    } else if (op >= 0x8000) {
      // Reserved, without data.
    } else if (op >= 0x0100) {
      in.Skip(size_t(op >> 8) * 2);  // reserved, two bytes of data per unit of the high byte
    } else {
      break;  // a drawing opcode this layer does not draw
    }
  }
  return true;
}

bool ParseHandle(PicHandle picture, ParsedPicture& out) {
  if (!picture || !*picture) return false;
  const SInt32 size = GetHandleSize(reinterpret_cast<Handle>(picture));
  if (size < 14) return false;
  return Parse(reinterpret_cast<const uint8_t*>(*picture), size_t(size), out);
}

void BeginPicture(Writer& w, const Rect& frame) {
  w.U16(0);  // the size word, filled at the end
  w.WriteRect(frame);
  w.U16(kOpVersion);
  w.U16(0x02FF);
  w.U16(kOpHeader);
  w.U16(0xFFFE);  // extended version 2 header
  w.U16(0);
  w.U32(72 << 16);
  w.U32(72 << 16);
  w.WriteRect(frame);
  w.U32(0);
  w.U16(kOpDefHilite);
}

void WriteDirectBits(Writer& w, const uint32_t* pixels, SInt32 width, SInt32 height,
                     const Rect& destination, SInt16 mode) {
  const SInt32 dw = destination.right - destination.left;
  for (SInt32 x0 = 0; x0 < width; x0 += kStripWidth) {
    const SInt32 x1 = std::min(width, x0 + kStripWidth), sw = x1 - x0;
    const Rect bounds{0, 0, SInt16(height), SInt16(sw)};
    const Rect dst{destination.top, SInt16(destination.left + int64_t(x0) * dw / width),
                   destination.bottom, SInt16(destination.left + int64_t(x1) * dw / width)};
    const SInt32 rowBytes = sw * 4;
    w.AlignEven();
    w.U16(kOpDirectBitsRect);
    w.U32(0x000000FF);
    w.U16(static_cast<UInt16>(0x8000 | rowBytes));
    w.WriteRect(bounds);
    w.U16(0);             // version
    w.U16(4);             // rows packed by components
    w.U32(0);             // pack size
    w.U32(72 << 16);      // horizontal resolution
    w.U32(72 << 16);      // vertical resolution
    w.U16(16);            // direct pixels
    w.U16(32);            // pixel size
    w.U16(3);             // components
    w.U16(8);             // component size
    w.U32(0);             // plane bytes
    w.U32(0);             // colour table
    w.U32(0);             // reserved
    w.WriteRect(bounds);  // source
    w.WriteRect(dst);
    w.U16(static_cast<UInt16>(mode));
    std::vector<uint8_t> planes(size_t(sw) * 3), packed;
    for (SInt32 y = 0; y < height; ++y) {
      const uint32_t* row = pixels + size_t(y) * size_t(width) + size_t(x0);
      for (SInt32 x = 0; x < sw; ++x) {
        planes[x] = static_cast<uint8_t>(row[x] >> 16);
        planes[sw + x] = static_cast<uint8_t>(row[x] >> 8);
        planes[2 * sw + x] = static_cast<uint8_t>(row[x]);
      }
      packed.clear();
      if (rowBytes < 8) {
        for (SInt32 x = 0; x < sw; ++x) {
          w.U8(0);
          w.U8(planes[x]);
          w.U8(planes[sw + x]);
          w.U8(planes[2 * sw + x]);
        }
        continue;
      }
      PackBits(planes.data(), planes.size(), packed);
      if (rowBytes > 250)
        w.U16(static_cast<UInt16>(packed.size()));
      else
        w.U8(static_cast<uint8_t>(packed.size()));
      w.Bytes(packed.data(), packed.size());
    }
  }
}

PicHandle FinishPicture(Writer& w, PicHandle into) {
  w.AlignEven();
  w.U16(kOpEnd);
  std::vector<uint8_t>& bytes = w.Data();
  bytes[0] = static_cast<uint8_t>(bytes.size() >> 8);
  bytes[1] = static_cast<uint8_t>(bytes.size());
  Handle h = reinterpret_cast<Handle>(into);
  if (!h) {
    h = NewHandle(static_cast<SInt32>(bytes.size()));
    if (!h) return nullptr;
  } else {
    SetHandleSize(h, static_cast<SInt32>(bytes.size()));
    if (MemError() != noErr) return nullptr;
  }
  std::memcpy(*h, bytes.data(), bytes.size());
  return reinterpret_cast<PicHandle>(h);
}

struct Recording {
  Rect frame;
  Writer writer;
  PicHandle handle;
};

std::map<GrafPtr, Recording>& Recordings() {
  static std::map<GrafPtr, Recording> recordings;
  return recordings;
}

SInt16 Scale(SInt32 value, SInt32 from0, SInt32 fromSize, SInt32 to0, SInt32 toSize) {
  return static_cast<SInt16>(
      std::clamp<int64_t>(to0 + int64_t(value - from0) * toSize / fromSize, -32767, 32767));
}

Rect Intersection(const Rect& a, const Rect& b) {
  return Rect{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
              std::min(a.right, b.right)};
}

bool IsEmpty(const Rect& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

// Disposes of a world however the drawing ends.
struct StWorld {
  StWorld() = default;
  ~StWorld() { DisposeGWorld(world); }
  StWorld(const StWorld&) = delete;
  StWorld& operator=(const StWorld&) = delete;
  GWorldPtr world = nullptr;
};

// Draws one image into the current port at the destination rectangle. Only the part of the
// rectangle inside the port is drawn, and nothing is allocated for the rest: CopyBits clips to
// a world's pixels; a port over a device context gets the visible part scaled in a world of
// its own size, then copied.
void DrawImage(const PictureImage& image, const uint32_t* pixels, const Rect& destination) {
  GrafPtr port = nullptr;
  GetPort(&port);
  Rect portRect;
  GetPortBounds(port, &portRect);
  const BitMap* portPixels = GetPortBitMapForCopyBits(port);
  HDC dc = portPixels ? nullptr : GetPortHDC(port);
  const Rect visible = Intersection(destination, portRect);
  if (!portPixels && (!dc || IsEmpty(visible))) return;
  const Rect bounds{0, 0, SInt16(image.height), SInt16(image.width)};
  const bool whole = visible.top == destination.top && visible.left == destination.left &&
                     visible.bottom == destination.bottom && visible.right == destination.right;
  // CopyBits reads the image's own pixels through a pixel map over them, when its rows fit the
  // map's row field; a device context is drawn from a world holding a copy.
  PixMap own = {};
  StWorld temp;
  const BitMap* source = nullptr;
  if ((portPixels || !whole) && image.width * 4 <= 0x3FFF) {
    own.baseAddr = reinterpret_cast<Ptr>(const_cast<uint32_t*>(pixels));
    own.rowBytes = static_cast<SInt16>(0x8000 | (image.width * 4));
    own.bounds = bounds;
    own.pixelType = 16;
    own.pixelSize = 32;
    own.cmpCount = 3;
    own.cmpSize = 8;
    own.pixelFormat = k32BGRAPixelFormat;
    source = reinterpret_cast<const BitMap*>(&own);
  } else {
    if (QTNewGWorld(&temp.world, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0) != noErr) return;
    PixMapHandle pm = GetGWorldPixMap(temp.world);
    auto* base = reinterpret_cast<uint8_t*>(GetPixBaseAddr(pm));
    const SInt32 rowBytes = GetPixRowBytes(pm);
    for (SInt32 y = 0; y < image.height; ++y)
      std::memcpy(base + size_t(y) * size_t(rowBytes), pixels + size_t(y) * size_t(image.width),
                  size_t(image.width) * 4);
    source = GetPortBitMapForCopyBits(temp.world);
  }
  if (portPixels) {
    CopyBits(source, portPixels, &image.source, &destination, image.mode, nullptr);
  } else if (whole) {
    StretchBlt(dc, destination.left - portRect.left, destination.top - portRect.top,
               destination.right - destination.left, destination.bottom - destination.top,
               GetPortHDC(temp.world), image.source.left, image.source.top,
               image.source.right - image.source.left, image.source.bottom - image.source.top,
               SRCCOPY);
  } else {
    StWorld part;
    if (QTNewGWorld(&part.world, k32BGRAPixelFormat, &visible, nullptr, nullptr, 0) == noErr) {
      CopyBits(source, GetPortBitMapForCopyBits(part.world), &image.source, &destination, srcCopy,
               nullptr);
      BitBlt(dc, visible.left - portRect.left, visible.top - portRect.top,
             visible.right - visible.left, visible.bottom - visible.top, GetPortHDC(part.world), 0,
             0, SRCCOPY);
    }
  }
}

// Draws the parsed picture's images scaled from its frame into the rectangle of the current
// port. Memory that cannot be had ends the drawing with std::bad_alloc.
void DrawParsed(const ParsedPicture& parsed, const Rect& rect) {
  const Rect& f = parsed.frame;
  const SInt32 fw = f.right - f.left, fh = f.bottom - f.top;
  const SInt32 tw = rect.right - rect.left, th = rect.bottom - rect.top;
  if (fw <= 0 || fh <= 0 || tw <= 0 || th <= 0) return;
  for (const PictureImage& image : parsed.images) {
    const Rect& d = image.destination;
    const Rect mapped{
        Scale(d.top, f.top, fh, rect.top, th), Scale(d.left, f.left, fw, rect.left, tw),
        Scale(d.bottom, f.top, fh, rect.top, th), Scale(d.right, f.left, fw, rect.left, tw)};
    if (!image.isJPEG) {
      DrawImage(image, image.pixels.data(), mapped);
      continue;
    }
    QTImage decoded;
    if (DecodeJPEG(image.jpeg.data(), image.jpeg.size(), decoded) != noErr) continue;
    PictureImage sized;
    sized.width = decoded.width;
    sized.height = decoded.height;
    sized.source = Rect{0, 0, SInt16(decoded.height), SInt16(decoded.width)};
    sized.mode = image.mode;
    DrawImage(sized, decoded.pixels.data(), mapped);
  }
}

// Gives back a world and the port that was current, however the drawing ends.
class StDrawingWorld {
 public:
  StDrawingWorld() { GetGWorld(&fSavedPort, &fSavedDevice); }
  ~StDrawingWorld() { SetGWorld(fSavedPort, fSavedDevice); }
  StDrawingWorld(const StDrawingWorld&) = delete;
  StDrawingWorld& operator=(const StDrawingWorld&) = delete;
  GWorldPtr& World() { return fWorld.world; }

 private:
  StWorld fWorld;
  CGrafPtr fSavedPort = nullptr;
  GDHandle fSavedDevice = nullptr;
};

}  // namespace

PicHandle GetPicture(SInt16 id) {
  return reinterpret_cast<PicHandle>(GetResource('PICT', id));
}

bool QTGetPictureFrame(PicHandle picture, Rect& frame) {
  frame = Rect{0, 0, 0, 0};
  if (!picture || !*picture || GetHandleSize(reinterpret_cast<Handle>(picture)) < 10) return false;
  Reader in(reinterpret_cast<const uint8_t*>(*picture), 10);
  in.U16();
  frame = in.ReadRect();
  return true;
}

void DrawPicture(PicHandle picture, const Rect* rect) {
  try {
    ParsedPicture parsed;
    if (rect && ParseHandle(picture, parsed)) DrawParsed(parsed, *rect);
  } catch (const std::bad_alloc&) {
    // What was drawn before memory ran out stays.
  }
}

void KillPicture(PicHandle picture) {
  Handle h = reinterpret_cast<Handle>(picture);
  if (!h || (HGetState(h) & kHandleResourceBit)) return;
  for (auto& [port, recording] : Recordings())
    if (recording.handle == picture) recording.handle = nullptr;
  DisposeHandle(h);
}

PicHandle OpenPicture(const Rect* frame) {
  if (!frame) return nullptr;
  GrafPtr port = nullptr;
  GetPort(&port);
  auto& recordings = Recordings();
  recordings.erase(port);
  Handle h = NewHandle(0);
  if (!h) return nullptr;
  Recording& r = recordings[port];
  r.frame = *frame;
  r.handle = reinterpret_cast<PicHandle>(h);
  BeginPicture(r.writer, *frame);
  return r.handle;
}

void ClosePicture() {
  GrafPtr port = nullptr;
  GetPort(&port);
  auto found = Recordings().find(port);
  if (found == Recordings().end()) return;
  if (found->second.handle) FinishPicture(found->second.writer, found->second.handle);
  Recordings().erase(found);
}

bool QTIsRecordingPicture(GrafPtr port) {
  return Recordings().count(port) != 0;
}

void QTRecordPicturePixels(GrafPtr port, const uint32_t* pixels, SInt32 width, SInt32 height,
                           const Rect& destination, SInt16 mode) {
  auto found = Recordings().find(port);
  if (found == Recordings().end() || !pixels || !ImageSizeAllowed(width, height)) return;
  WriteDirectBits(found->second.writer, pixels, width, height, destination, mode);
}

OSErr QTRenderPicture(PicHandle picture, QTImage& image) {
  image = QTImage();
  Rect frame;
  if (!QTGetPictureFrame(picture, frame)) return paramErr;
  const SInt32 w = frame.right - frame.left, h = frame.bottom - frame.top;
  if (!ImageSizeAllowed(w, h)) return codecSizeErr;
  try {
    ParsedPicture parsed;
    // A picture that draws nothing is its white background: no world to draw in.
    if (!ParseHandle(picture, parsed) || parsed.images.empty()) return image.Allocate(w, h);
    StDrawingWorld drawing;
    if (OSErr err = QTNewGWorld(&drawing.World(), k32BGRAPixelFormat, &frame, nullptr, nullptr, 0))
      return err;
    SetGWorld(drawing.World(), nullptr);
    DrawParsed(parsed, frame);
    if (OSErr err = image.Allocate(w, h)) return err;
    PixMapHandle pm = GetGWorldPixMap(drawing.World());
    const auto* base = reinterpret_cast<const uint8_t*>(GetPixBaseAddr(pm));
    const SInt32 rowBytes = GetPixRowBytes(pm);
    for (SInt32 y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(base + size_t(y) * size_t(rowBytes));
      for (SInt32 x = 0; x < w; ++x) image.pixels[size_t(y) * w + x] = row[x] | 0xFF000000u;
    }
    return noErr;
  } catch (const std::bad_alloc&) {
    image = QTImage();
    return memFullErr;
  }
}

PicHandle QTNewPictureFromImage(const QTImage& image) {
  if (image.Empty() || !ImageSizeAllowed(image.width, image.height)) return nullptr;
  const Rect frame{0, 0, SInt16(image.height), SInt16(image.width)};
  try {
    Writer w;
    BeginPicture(w, frame);
    WriteDirectBits(w, image.pixels.data(), image.width, image.height, frame, srcCopy);
    return FinishPicture(w, nullptr);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

PicHandle QTNewJPEGPicture(const std::vector<uint8_t>& jpeg, SInt32 width, SInt32 height,
                           const Rect& frame) {
  if (!ImageSizeAllowed(width, height) || jpeg.empty() || jpeg.size() > 0x7FFFFF00u ||
      frame.right <= frame.left || frame.bottom <= frame.top)
    return nullptr;
  Writer w;
  BeginPicture(w, frame);
  w.AlignEven();
  w.U16(kOpJPEGImage);
  w.U32(static_cast<UInt32>(22 + jpeg.size()));
  w.U32('jpeg');
  w.U32(static_cast<UInt32>(width));
  w.U32(static_cast<UInt32>(height));
  w.WriteRect(frame);
  w.U16(srcCopy);
  w.Bytes(jpeg.data(), jpeg.size());
  return FinishPicture(w, nullptr);
}

bool QTGetPictureJPEGData(PicHandle picture, std::vector<uint8_t>& jpeg) {
  jpeg.clear();
  ParsedPicture parsed;
  if (!ParseHandle(picture, parsed) || parsed.images.size() != 1) return false;
  const PictureImage& image = parsed.images.front();
  const Rect& d = image.destination;
  const Rect& f = parsed.frame;
  if (!image.isJPEG || d.top != f.top || d.left != f.left || d.bottom != f.bottom ||
      d.right != f.right)
    return false;
  jpeg = image.jpeg;
  return true;
}

PicHandle QTPictureFromFileBytes(const uint8_t* data, size_t size) {
  if (!data) return nullptr;
  // The version opcode after the size word and frame is what makes an extended picture.
  const auto isPicture = [&](size_t at) {
    return size >= at + 14 && data[at + 10] == 0x00 && data[at + 11] == 0x11 &&
           data[at + 12] == 0x02 && data[at + 13] == 0xFF;
  };
  size_t start;
  if (isPicture(kPictureFileHeaderSize))
    start = kPictureFileHeaderSize;
  else if (isPicture(0))
    start = 0;
  else
    return nullptr;
  if (size - start > 0x7FFFFFFFu) return nullptr;
  Handle h = nullptr;
  if (PtrToHand(data + start, &h, static_cast<SInt32>(size - start)) != noErr) return nullptr;
  return reinterpret_cast<PicHandle>(h);
}

// The colour icons are in QTColorIcons.cpp.
