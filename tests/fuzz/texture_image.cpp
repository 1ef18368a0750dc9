// Fuzz target: PNG, JPEG, RAW and other picture files read through the texture readers, as a GL
// texture decodes them before upload (sizes adjusted, pixels resampled, average colour and black
// level applied) and as a header-only read. The first byte chooses the file's extension (and
// the JPEG decode scale and the preview level); the rest is the file.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "framework/core/LException.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TOpenGLTexture.h"
#include "platform/quicktime/QTImageCodecs.h"

namespace {

const char* const kExtensions[] = {".png", ".jpg", ".raw", ".bmp", ".gif", ".tif"};
constexpr size_t kExtensionCount = sizeof kExtensions / sizeof kExtensions[0];

// A texture that decodes without uploading.
struct Texture : TOpenGLTexture {
  explicit Texture(UInt8 selector) {
    SetComputeAverageColour(true);
    SetDecodeScale(1 << ((selector >> 4) & 3));
    SetDetailLevel(selector & 0x40 ? 0 : 2);
    SetBlackLevel(selector & 0x80 ? 12 : 0);
  }
};

QTImage Sample(SInt32 w, SInt32 h, bool alpha) {
  QTImage image;
  image.Allocate(w, h);
  for (SInt32 y = 0; y < h; ++y)
    for (SInt32 x = 0; x < w; ++x)
      image.pixels[size_t(y) * size_t(w) + size_t(x)] =
          (alpha ? uint32_t(x * 50) << 24 : 0xFF000000u) | uint32_t(x * 37 & 0xFF) << 16 |
          uint32_t(y * 29 & 0xFF) << 8 | 0x60;
  return image;
}

void Init() {
  static const bool done = [] {
    OrvaneFuzz::InitProcess();
    OrvaneFuzz::InitWindowLayer();
    // The readers log every failure; the log of a long run would only grow.
    TOpenGLDrawer::sTraceFilePath = "/dev/null";
    // A 5 x 3 PNG of the encoder's gives its size from the header and decodes whole.
    OrvaneFuzz::RequireReaderReached("texture_image", [] {
      std::vector<uint8_t> png;
      const std::string path = OrvaneFuzz::HomeDir() + "/proof.png";
      if (EncodePNG(Sample(5, 3, false), png) != noErr ||
          !OrvaneFuzz::WriteInputFile(path, png.data(), png.size()))
        return false;
      Texture header(0x40);
      header.SetImageFile(LFile(path));
      VPoint size;
      if (!header.GetImageSize(size) || size.h != 5 || size.v != 3) return false;
      Texture full(0x40);
      full.SetImageFile(LFile(path));
      return full.DecodeImage() == 0;
    });
    return true;
  }();
  (void)done;
}

std::string Bytes(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size < 1) return 0;
  const UInt8 selector = data[0];
  const std::string path =
      OrvaneFuzz::HomeDir() + "/input" + kExtensions[(selector & 0xF) % kExtensionCount];
  if (!OrvaneFuzz::WriteInputFile(path, data + 1, size - 1)) return 0;
  try {
    Texture header(selector);
    header.SetImageFile(LFile(path));
    VPoint imageSize;
    header.GetImageSize(imageSize);
    Texture full(selector);
    full.SetImageFile(LFile(path));
    if (full.GetFormatCode() == kImageFormatRAW) full.SetImageSize(4, 4);
    full.DecodeImage();
    TTexture square;
    full.ExtractSquare(1, square);
  } catch (const LException&) {
  }
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  using OrvaneFuzz::WriteSeed;
  auto seed = [&](UInt8 selector, const std::string& name, const std::string& file) {
    WriteSeed(dir, name, std::string(1, char(selector)) + file);
  };
  // PNG and RAW through the texture writers: a RAW dump read back, saved as PNG and as RAW.
  const QTImage image = Sample(12, 4, true);
  std::string raw;
  for (uint32_t p : image.pixels)
    for (int k = 0; k < 4; ++k) raw += char((p >> (8 * k)) & 0xFF);
  const std::string folder = OrvaneFuzz::HomeDir();
  OrvaneFuzz::WriteInputFile(folder + "/seed.raw", raw.data(), raw.size());
  TTexture texture;
  texture.SetImageFile(LFile(folder + "/seed.raw"));
  texture.SetImageSize(4, 12);
  if (texture.LoadImage(false) == 0) {
    if (texture.Save(LFile(folder + "/seed.png")))
      seed(0, "strip.png", OrvaneFuzz::ReadWholeFile(folder + "/seed.png"));
    if (texture.Save(LFile(folder + "/copy.raw")))
      seed(2, "strip.raw", OrvaneFuzz::ReadWholeFile(folder + "/copy.raw"));
  }
  std::vector<uint8_t> out;
  if (EncodePNG(Sample(5, 3, false), out) == noErr) seed(0x40, "opaque-preview.png", Bytes(out));
  if (EncodeJPEG(Sample(16, 8, false), 80, out) == noErr) seed(1, "pot.jpg", Bytes(out));
  if (EncodeJPEG(Sample(32, 16, false), 80, out) == noErr) seed(0x11, "half.jpg", Bytes(out));
  if (EncodeJPEG(Sample(30, 20, false), 80, out) == noErr) seed(0x81, "not-pot.jpg", Bytes(out));
  if (QtCanWriteImageFormat("bmp") && QtEncodeImage(Sample(10, 5, false), "bmp", 100, out) == noErr)
    seed(3, "picture.bmp", Bytes(out));
  if (QtCanWriteImageFormat("tiff") && QtEncodeImage(Sample(6, 6, true), "tiff", 100, out) == noErr)
    seed(5, "picture.tif", Bytes(out));
  seed(4, "dot.gif",
       std::string("GIF89a\x01\0\x01\0\x80\0\0\xFF\xFF\xFF\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02"
                   "\x02"
                   "D\x01\0;",
                   35));
}
