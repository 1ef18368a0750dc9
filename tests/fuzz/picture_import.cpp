// Fuzz target: image files imported as the program imports them (the importer chosen by the
// contents: PNG, JPEG, our picture form, or one of Qt's formats), the picture rendered at the
// size of its frame, and everything given back. The bytes reach the importer through a handle
// data reference, so no file is written per input.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "FuzzSupport.h"
#include "framework/core/LException.h"
#include "platform/quicktime/QTCompression.h"
#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTPictures.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "utilities/UPictureImport.h"

namespace {

// Answers the size of the picture rendered, 0 x 0 when none was.
std::pair<SInt32, SInt32> ImportAndRender(Handle bytes) {
  std::pair<SInt32, SInt32> rendered{0, 0};
  Handle dataRef = nullptr;
  if (PtrToHand(&bytes, &dataRef, SInt32(sizeof bytes)) != noErr) return rendered;
  GraphicsImportComponent importer = nullptr;
  PicHandle picture = nullptr;
  try {
    if (GetGraphicsImporterForDataRef(dataRef, HandleDataHandlerSubType, &importer) == noErr &&
        GraphicsImportGetAsPicture(importer, &picture) == noErr) {
      QTImage image;
      if (QTRenderPicture(picture, image) == noErr) rendered = {image.width, image.height};
    }
  } catch (const LException&) {
  }
  KillPicture(picture);
  if (importer) CloseComponent(importer);
  DisposeHandle(dataRef);
  return rendered;
}

// A small image of distinct pixels.
QTImage Sample(SInt32 w, SInt32 h) {
  QTImage image;
  image.Allocate(w, h);
  for (SInt32 y = 0; y < h; ++y)
    for (SInt32 x = 0; x < w; ++x)
      image.pixels[size_t(y) * w + x] =
          0xFF000000u | (uint32_t(x * 37 & 0xFF) << 16) | (uint32_t(y * 29 & 0xFF) << 8) | 0x60;
  return image;
}

std::string HandleBytes(Handle h) {
  return h && *h ? std::string(*h, size_t(GetHandleSize(h))) : std::string();
}

// The picture file form (512-byte header, then the picture); consumes the picture.
std::string PictureFile(PicHandle picture) {
  Handle file = PictureToFileData(picture);
  const std::string bytes = HandleBytes(file);
  DisposeHandle(file);
  return bytes;
}

// A picture recorded on a world: its pixels copied scaled into part of the frame.
PicHandle RecordedCopyBits() {
  const Rect bounds{0, 0, 6, 8};
  GWorldPtr world = nullptr;
  if (QTNewGWorld(&world, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0) != noErr)
    return nullptr;
  CGrafPtr savedPort = nullptr;
  GDHandle savedDevice = nullptr;
  GetGWorld(&savedPort, &savedDevice);
  SetGWorld(world, nullptr);
  const RGBColor red{0xFFFF, 0, 0};
  RGBForeColor(&red);
  const Rect corner{0, 0, 3, 4};
  PaintRect(&corner);
  PicHandle picture = OpenPicture(&bounds);
  const BitMap* pixels = GetPortBitMapForCopyBits(world);
  const Rect source{0, 0, 3, 4}, destination{2, 1, 6, 7};
  CopyBits(pixels, pixels, &source, &destination, srcCopy, nullptr);
  ClosePicture();
  SetGWorld(savedPort, savedDevice);
  DisposeGWorld(world);
  return picture;
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitWindowLayer();
  // Our picture file form of a 7 x 5 image imports and renders at its size.
  OrvaneFuzz::RequireReaderReached("picture_import", [] {
    const std::string file = PictureFile(QTNewPictureFromImage(Sample(7, 5)));
    Handle bytes = nullptr;
    if (file.empty() || PtrToHand(file.data(), &bytes, SInt32(file.size())) != noErr) return false;
    const std::pair<SInt32, SInt32> rendered = ImportAndRender(bytes);
    DisposeHandle(bytes);
    return rendered == std::pair<SInt32, SInt32>{7, 5};
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  Handle bytes = nullptr;
  if (size > 0x7FFFFFFFu || PtrToHand(data, &bytes, SInt32(size)) != noErr) return 0;
  ImportAndRender(bytes);
  DisposeHandle(bytes);
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  using OrvaneFuzz::WriteSeed;
  // Every format the exporters write, from one small picture.
  PicHandle sample = QTNewPictureFromImage(Sample(7, 5));
  const std::string sampleBytes = HandleBytes(reinterpret_cast<Handle>(sample));
  const std::vector<uint8_t> picture(sampleBytes.begin(), sampleBytes.end());
  for (const QTExportFormat& format : QTAvailableExportFormats()) {
    if (format.type == kQTFileTypePicture) continue;  // the picture form comes below
    const std::string path = OrvaneFuzz::HomeDir() + "/seed." + format.extension;
    if (QTExportPictureBytes(picture, format.type, codecNormalQuality, false, path, nullptr) !=
        noErr)
      continue;
    const std::string out = OrvaneFuzz::ReadWholeFile(path);
    std::remove(path.c_str());
    WriteSeed(dir, std::string("export.") + format.extension, out);
  }
  // Our picture form: with and without the file header, one pixel wide (rows stored unpacked),
  // wider than one strip, JPEG-compressed, and recorded from CopyBits into part of the frame.
  WriteSeed(dir, "picture-file.pct", PictureFile(sample));
  WriteSeed(dir, "picture-bare.pct", sampleBytes);
  WriteSeed(dir, "picture-one-column.pct", PictureFile(QTNewPictureFromImage(Sample(1, 3))));
  WriteSeed(dir, "picture-two-strips.pct", PictureFile(QTNewPictureFromImage(Sample(2050, 1))));
  PicHandle source = QTNewPictureFromImage(Sample(9, 6));
  Handle compressed = NewHandle(0);
  if (CompressPicture(source, reinterpret_cast<PicHandle>(compressed), codecNormalQuality,
                      kJPEGCodecType) == noErr) {
    PicHandle jpeg = reinterpret_cast<PicHandle>(compressed);
    WriteSeed(dir, "picture-jpeg.pct", PictureFile(jpeg));
  } else {
    DisposeHandle(compressed);
  }
  KillPicture(source);
  WriteSeed(dir, "picture-copybits.pct", PictureFile(RecordedCopyBits()));
  // Qt writes no GIF: a white 1 x 1 GIF by hand (header, two-colour table, image, end).
  WriteSeed(dir, "dot.gif",
            std::string("GIF89a\x01\0\x01\0\x80\0\0\xFF\xFF\xFF\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02"
                        "\x02"
                        "D\x01\0;",
                        35));
}
