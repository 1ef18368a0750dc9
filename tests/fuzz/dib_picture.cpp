// Fuzz target: a packed device-independent bitmap in a global block (the clipboard's CF_DIB)
// converted to a picture, the picture rendered at the size of its frame, everything freed.
#include <QImage>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "framework/core/LException.h"
#include "platform/quicktime/QTPictures.h"
#include "platform/win32/WinDIB.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinMemory.h"
#include "utilities/UPictureImport.h"

namespace {

// A packed DIB built from its header: the table (colours or bit-field masks) as given, then
// rows whose bytes count up, so every pixel differs from its neighbours.
std::string BuildDIB(LONG width, LONG height, WORD bitCount, DWORD compression,
                     const std::vector<uint32_t>& table, bool countTable = true) {
  BITMAPINFOHEADER h = {};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = height;
  h.biPlanes = 1;
  h.biBitCount = bitCount;
  h.biCompression = compression;
  h.biClrUsed = countTable && compression == BI_RGB ? DWORD(table.size()) : 0;
  const DWORD rowBytes = DIBRowBytes(width, bitCount);
  h.biSizeImage = rowBytes * DWORD(height < 0 ? -height : height);
  std::string out(reinterpret_cast<const char*>(&h), sizeof h);
  out.append(reinterpret_cast<const char*>(table.data()), table.size() * 4);
  for (DWORD i = 0; i < h.biSizeImage; ++i) out.push_back(static_cast<char>(i * 7 + 3));
  return out;
}

std::string FromBytes(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// The 5 x 3 picture of 24 bits the layer's own writer packs.
std::string Rgb24() {
  QImage rgb(5, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) rgb.setPixel(x, y, qRgb(x * 50, y * 80, 128));
  return FromBytes(PackedDIBFromImage(rgb));
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitWindowLayer();
  OrvaneFuzz::RequireReaderReached("dib_picture", [] {
    const std::string bytes = Rgb24();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return false;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    PicHandle picture = PictureFromDIB(block);
    QTImage image;
    const bool read = picture && QTRenderPicture(picture, image) == noErr && image.width == 5 &&
                      image.height == 3;
    KillPicture(picture);
    GlobalFree(block);
    return read;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return 0;
  if (size) {
    void* bytes = GlobalLock(block);
    if (bytes) std::memcpy(bytes, data, size);
    GlobalUnlock(block);
  }
  PicHandle picture = nullptr;
  try {
    picture = PictureFromDIB(block);
    QTImage image;
    if (picture) QTRenderPicture(picture, image);
  } catch (const LException&) {
  }
  KillPicture(picture);
  GlobalFree(block);
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  using OrvaneFuzz::WriteSeed;
  // The layer's own writers: 24 and 32 bits (with alpha) and 8 bits with a palette.
  QImage argb(4, 2, QImage::Format_ARGB32);
  argb.fill(qRgba(10, 200, 30, 128));
  WriteSeed(dir, "rgb24.dib", Rgb24());
  WriteSeed(dir, "argb32.dib", FromBytes(PackedDIBFromImage(argb)));
  WriteSeed(dir, "palette8.dib",
            FromBytes(BuildPaletteDIB(3, 2, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
                                      {0, 1, 2, 3, 2, 1})));
  // The other depths and compressions the reader takes, from the header's definition.
  WriteSeed(dir, "mono1.dib", BuildDIB(9, 3, 1, BI_RGB, {0x000000, 0xFFFFFF}));
  WriteSeed(dir, "palette4-full-table.dib",
            BuildDIB(5, 2, 4, BI_RGB, std::vector<uint32_t>(16, 0x336699), false));
  WriteSeed(dir, "rgb555.dib", BuildDIB(3, 3, 16, BI_RGB, {}));
  WriteSeed(dir, "rgb565-bitfields.dib",
            BuildDIB(3, 2, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}));
  WriteSeed(dir, "rgb32-bitfields.dib",
            BuildDIB(2, 2, 32, BI_BITFIELDS, {0xFF0000, 0x00FF00, 0x0000FF}));
  WriteSeed(dir, "rgb24-top-down.dib", BuildDIB(3, -2, 24, BI_RGB, {}));
}
