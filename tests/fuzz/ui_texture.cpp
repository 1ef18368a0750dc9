// Fuzz target: PNG, JPEG and other picture files loaded as interface textures, which decode
// into a DIB section sized by the header pass, then drawn and copied to the clipboard. The first
// byte chooses the file's extension; the rest is the file.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "framework/core/LException.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TUITexture.h"
#include "platform/quicktime/QTImageCodecs.h"
#include "platform/win32/WinGDI.h"

namespace {

// The first input byte modulo kExtensionCount picks one of these names, so a first byte of 5 gives
// ".jpg" (5 % 4 = 1), and the extension decides how the file is read.
const char* const kExtensions[] = {".png", ".jpg", ".bmp", ".gif"};
constexpr size_t kExtensionCount = sizeof kExtensions / sizeof kExtensions[0];

// Builds a w x h image whose channels vary with column and row, so each pixel differs; without
// alpha, pixel (x 2, y 1) is 0xFF000000 | 74 << 16 | 29 << 8 | 0x60 = 0xFF4A1D60, and with alpha
// the top byte is x * 50, so column 0 is fully transparent.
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

// The setup and the check that a known PNG loads at its size run once per process, through a
// static initialised by a lambda, before any input is tried.
void Init() {
  static const bool done = [] {
    OrvaneFuzz::InitProcess();
    OrvaneFuzz::InitWindowLayer();
    TOpenGLDrawer::sTraceFilePath = "/dev/null";
    // A 5 x 3 PNG with alpha loads at its size.
    OrvaneFuzz::RequireReaderReached("ui_texture", [] {
      std::vector<uint8_t> png;
      const std::string path = OrvaneFuzz::HomeDir() + "/proof.png";
      // A failure to encode or to write the file makes the check answer false instead of loading
      // anything.
      if (EncodePNG(Sample(5, 3, true), png) != noErr ||
          !OrvaneFuzz::WriteInputFile(path, png.data(), png.size()))
        return false;
      TUITexture texture;
      return texture.LoadFromFile(LFile(path), false) && texture.GetWidth() == 5 &&
             texture.GetHeight() == 3;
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
  // Empty input has no selector byte, so nothing is written or loaded.
  if (size < 1) return 0;
  const std::string path =
      OrvaneFuzz::HomeDir() + "/input" + kExtensions[data[0] % kExtensionCount];
  // The file holds only the bytes after the selector; if it cannot be written the run ends without
  // a load.
  if (!OrvaneFuzz::WriteInputFile(path, data + 1, size - 1)) return 0;
  try {
    TUITexture texture;
    if (!texture.LoadFromFile(LFile(path), false)) return 0;
    // Drawn into a small section of its own.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = 16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    // The facade draws into the section's DC until SetDC is called again with nulls below.
    gGDI.SetDC(nullptr, dc);
    texture.DrawAt(VRect(0, 0, 16, 16), 0.5f);
    // The second draw uses the texture's own size offset by 2, so a texture wider or taller than
    // 14 pixels reaches past the section's edges.
    texture.DrawAt(VRect(2, 2, 2 + texture.GetWidth(), 2 + texture.GetHeight()), 1.0f);
    gGDI.SetDC(nullptr, nullptr);
    // The old bitmap is selected back first, so the section is no longer selected into the DC when
    // it is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(target);
    // The clipboard copy runs after the section is gone, so it depends only on the texture.
    texture.CopyToClipboard();
  } catch (const LException&) {
  }
  return 0;
}

// Each seed is a selector byte followed by an encoded file; selectors 0, 1 and 2 pick ".png",
// ".jpg" and ".bmp" from kExtensions, and the BMP seed is written only when the codecs can write
// that format.
void FuzzWriteSeeds(const std::string& dir) {
  Init();
  using OrvaneFuzz::WriteSeed;
  auto seed = [&](UInt8 selector, const std::string& name, const std::string& file) {
    WriteSeed(dir, name, std::string(1, char(selector)) + file);
  };
  std::vector<uint8_t> out;
  if (EncodePNG(Sample(5, 3, true), out) == noErr) seed(0, "alpha.png", Bytes(out));
  if (EncodeJPEG(Sample(30, 20, false), 80, out) == noErr) seed(1, "odd.jpg", Bytes(out));
  if (QtCanWriteImageFormat("bmp") && QtEncodeImage(Sample(10, 5, false), "bmp", 100, out) == noErr)
    seed(2, "picture.bmp", Bytes(out));
}
