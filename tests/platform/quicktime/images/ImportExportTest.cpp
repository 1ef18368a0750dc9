// Codecs, importers and exporters of the media layer.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMedia.h"
#include "platform/quicktime/QTMemory.h"
#include "support/TestSupport.h"

namespace {

QTImage Gradient(SInt32 w, SInt32 h) {
  QTImage image;
  image.Allocate(w, h);
  for (SInt32 y = 0; y < h; ++y)
    for (SInt32 x = 0; x < w; ++x)
      image.pixels[size_t(y) * w + x] =
          0xFF000000u | (uint32_t(x * 255 / w) << 16) | (uint32_t(y * 255 / h) << 8) | 0x40;
  return image;
}

std::string Bytes(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

Handle DataRef(const std::string& path) {
  Handle h = nullptr;
  PtrToHand(path.c_str(), &h, SInt32(path.size() + 1));
  return h;
}

TEST(ImageCodecs, DamagedOrOversizedDataIsAnError) {
  std::vector<uint8_t> png, jpeg;
  ASSERT_EQ(EncodePNG(Gradient(20, 10), png), noErr);
  ASSERT_EQ(EncodeJPEG(Gradient(20, 10), 75, jpeg), noErr);
  std::vector<uint8_t> pngBadCRC = png;
  pngBadCRC[30] ^= 0x55;  // inside the header chunk
  std::vector<uint8_t> jpegScrambled = jpeg;
  for (size_t i = jpeg.size() / 2; i < jpeg.size() - 2; ++i) jpegScrambled[i] = 0xFF;
  // A PNG header chunk and a JPEG frame header announcing 60000 x 60000 pixels.
  std::vector<uint8_t> pngHuge = png;
  pngHuge[16] = 0, pngHuge[17] = 0, pngHuge[18] = 0xEA, pngHuge[19] = 0x60;
  pngHuge[20] = 0, pngHuge[21] = 0, pngHuge[22] = 0xEA, pngHuge[23] = 0x60;
  const uLong crc = crc32(0, pngHuge.data() + 12, 17);  // chunk type and data, then its checksum
  for (int i = 0; i < 4; ++i) pngHuge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  // A second scan where the end of the image belongs: libjpeg's error jump while reading rows.
  std::vector<uint8_t> jpegSecondScan = jpeg;
  for (size_t i = 2; i + 4 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
      const size_t length = size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
      jpegSecondScan.insert(jpegSecondScan.end() - 2, jpeg.begin() + i,
                            jpeg.begin() + i + 2 + length);
      break;
    }
  std::vector<uint8_t> jpegHuge = jpeg;
  for (size_t i = 2; i + 8 < jpegHuge.size(); ++i)
    if (jpegHuge[i] == 0xFF && jpegHuge[i + 1] == 0xC0) {
      jpegHuge[i + 5] = 0xEA, jpegHuge[i + 6] = 0x60, jpegHuge[i + 7] = 0xEA,
                   jpegHuge[i + 8] = 0x60;
      break;
    }
  struct Case {
    const char* what;
    bool isPNG;
    std::vector<uint8_t> data;
    OSErr expected;
  };
  const std::vector<Case> cases = {
      {"png cut short", true, std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2),
       codecErr},
      {"png bad checksum", true, pngBadCRC, codecErr},
      {"png huge", true, pngHuge, codecSizeErr},
      {"png empty", true, {}, codecErr},
      {"jpeg cut short", false, std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2),
       codecErr},
      {"jpeg scrambled", false, jpegScrambled, codecErr},
      {"jpeg second scan", false, jpegSecondScan, codecErr},
      {"jpeg huge", false, jpegHuge, codecSizeErr},
      {"jpeg only its start", false, {0xFF, 0xD8, 0xFF}, codecErr},
  };
  for (const Case& c : cases) {
    QTImage image;
    const OSErr err = c.isPNG ? DecodePNG(c.data.data(), c.data.size(), image)
                              : DecodeJPEG(c.data.data(), c.data.size(), image);
    EXPECT_EQ(err, c.expected) << c.what;
    EXPECT_TRUE(image.Empty()) << c.what;
  }
  QTImage image;
  EXPECT_EQ(DecodePNG(png.data(), png.size(), image), noErr);
  EXPECT_EQ(image.pixels, Gradient(20, 10).pixels);
}

long PeakResidentMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutLE16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

// Headers that declare a size, followed by next to no image data.
std::vector<uint8_t> PNGDeclaring(uint32_t w, uint32_t h) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    PutBE32(out, uint32_t(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBE32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
  };
  std::vector<uint8_t> header;
  PutBE32(header, w);
  PutBE32(header, h);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB
  chunk("IHDR", header);
  chunk("IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
  chunk("IEND", {});
  return out;
}

std::vector<uint8_t> JPEGDeclaring(uint16_t w, uint16_t h) {
  std::vector<uint8_t> jpeg;
  EncodeJPEG(Gradient(8, 8), 75, jpeg);
  for (size_t i = 2; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 5] = uint8_t(h >> 8), jpeg[i + 6] = uint8_t(h);
      jpeg[i + 7] = uint8_t(w >> 8), jpeg[i + 8] = uint8_t(w);
      break;
    }
  return jpeg;
}

std::vector<uint8_t> GIFDeclaring(uint16_t w, uint16_t h) {
  std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
  PutLE16(out, w);
  PutLE16(out, h);
  out.insert(out.end(), {0, 0, 0, ',', 0, 0, 0, 0});
  PutLE16(out, w);
  PutLE16(out, h);
  out.insert(out.end(), {0, 2, 2, 0x44, 0x01, 0, ';'});
  return out;
}

std::vector<uint8_t> BMPDeclaring(uint16_t w, uint16_t h) {
  std::vector<uint8_t> out = {'B', 'M', 54, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0};
  PutLE16(out, w);
  PutLE16(out, 0);
  PutLE16(out, h);
  PutLE16(out, 0);
  out.insert(out.end(), {1, 0, 24, 0});
  out.resize(54, 0);
  return out;
}

// A picture of that frame and nothing else.
std::vector<uint8_t> PictureFraming(uint16_t w, uint16_t h) {
  return {0,          14,   0,    0,    0,   0, uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8),
          uint8_t(w), 0x00, 0x11, 0x02, 0xFF};
}

// The bytes imported as the program imports a file (the importer chosen by the contents),
// then the picture rendered: the first error.
OSErr ImportAndRender(const std::vector<uint8_t>& bytes, OSType& type) {
  Handle data = nullptr, ref = nullptr;
  PtrToHand(bytes.data(), &data, SInt32(bytes.size()));
  PtrToHand(&data, &ref, SInt32(sizeof data));
  GraphicsImportComponent importer = nullptr;
  PicHandle picture = nullptr;
  OSErr err = GetGraphicsImporterForDataRef(ref, HandleDataHandlerSubType, &importer);
  type = GetComponentSubType(importer);
  if (!err) err = OSErr(GraphicsImportGetAsPicture(importer, &picture));
  QTImage image;
  if (!err) err = QTRenderPicture(picture, image);
  KillPicture(picture);
  if (importer) CloseComponent(importer);
  DisposeHandle(ref);
  DisposeHandle(data);
  return err;
}

TEST(ImageCodecs, SizesBeyondTheLimitsAreRefusedBeforeAnythingIsAllocated) {
  std::vector<uint8_t> widestPNG, widestJPEG;
  ASSERT_EQ(EncodePNG(Gradient(kMaxImageSide, 1), widestPNG), noErr);
  ASSERT_EQ(EncodeJPEG(Gradient(1, kMaxImageSide), 75, widestJPEG), noErr);
  // One pixel too wide, and sides within the limit whose product is not (8193 x 8193 pixels
  // would take 256 MB).
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    OSType type;
    OSErr expected;
  };
  const std::vector<Case> cases = {
      {"png widest", widestPNG, kQTFileTypePNG, noErr},
      {"png too wide", PNGDeclaring(16385, 1), kQTFileTypePNG, codecSizeErr},
      {"png too many pixels", PNGDeclaring(8193, 8193), kQTFileTypePNG, codecSizeErr},
      {"jpeg tallest", widestJPEG, kQTFileTypeJPEG, noErr},
      {"jpeg too tall", JPEGDeclaring(1, 16385), kQTFileTypeJPEG, codecSizeErr},
      {"jpeg too many pixels", JPEGDeclaring(8193, 8193), kQTFileTypeJPEG, codecSizeErr},
      {"gif too wide", GIFDeclaring(16385, 1), kQTFileTypeGIF, codecSizeErr},
      {"gif too many pixels", GIFDeclaring(8193, 8193), kQTFileTypeGIF, codecSizeErr},
      {"bmp too many pixels", BMPDeclaring(8193, 8193), kQTFileTypeBMP, codecSizeErr},
      {"picture frame too wide", PictureFraming(16385, 1), kQTFileTypePicture, codecSizeErr},
      {"picture frame too large", PictureFraming(16384, 16384), kQTFileTypePicture, codecSizeErr},
  };
  for (const Case& c : cases) {
    const long before = PeakResidentMB();
    OSType type = 0;
    EXPECT_EQ(ImportAndRender(c.data, type), c.expected) << c.what;
    EXPECT_EQ(type, c.type) << c.what;
    EXPECT_LT(PeakResidentMB() - before, 64) << c.what << ": megabytes more at the peak";
  }
}

// A picture that declares a large canvas but holds no image data is refused before a decoder
// makes that canvas (a few bytes cost seconds and hundreds of megabytes); with data it decodes.
TEST(ImageCodecs, PicturesThatHoldNoImageDataAreRefusedBeforeTheirCanvasIsMade) {
  std::vector<uint8_t> noData = GIFDeclaring(2586, 12076);
  noData.resize(noData.size() - 5);  // the image's data sub-block, its end and the trailer go
  noData.insert(noData.end(), {0, ';'});
  std::vector<uint8_t> emptyFrame = {'G', 'I', 'F', '8', '9', 'a'};
  PutLE16(emptyFrame, 2586);
  PutLE16(emptyFrame, 12076);
  emptyFrame.insert(emptyFrame.end(), {0, 0, 0, 0x21, 0xF9, 4, 1, 0, 0, 0, 0,  // control
                                       ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 0,    // 1 x 1, no data
                                       0x21, 0xFE, 0, ';'});                     // a comment
  std::vector<uint8_t> endedPNG = PNGDeclaring(2586, 12076);
  const std::vector<uint8_t> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_TRUE(std::equal(signature.begin(), signature.end(), endedPNG.begin()));
  endedPNG.resize(8 + 25);  // the signature and the header chunk, then nothing
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    OSErr expected;
  };
  const std::vector<Case> cases = {
      {"gif image block without data", noData, codecErr},
      {"gif 1 x 1 frame without data", emptyFrame, codecErr},
      {"png header then the end", endedPNG, codecErr},
      {"gif with its data", GIFDeclaring(2, 2), noErr},
  };
  for (const Case& c : cases) {
    const long before = PeakResidentMB();
    OSType type = 0;
    EXPECT_EQ(ImportAndRender(c.data, type), c.expected) << c.what;
    EXPECT_LT(PeakResidentMB() - before, 64) << c.what << ": megabytes more at the peak";
  }
}

TEST(ImageCodecs, CodecQualityBecomesJPEGQuality) {
  EXPECT_EQ(JPEGQualityFromCodecQuality(768), 75);
  EXPECT_EQ(JPEGQualityFromCodecQuality(1024), 100);
  EXPECT_EQ(JPEGQualityFromCodecQuality(0), 1);
  std::vector<uint8_t> low, high;
  EncodeJPEG(Gradient(64, 64), JPEGQualityFromCodecQuality(256), low);
  EncodeJPEG(Gradient(64, 64), JPEGQualityFromCodecQuality(1000), high);
  EXPECT_LT(low.size(), high.size());
}

TEST(ImportExport, ImporterFollowsTheContentsAndExportersTheirType) {
  const std::string dir = OrvaneTest::MakeTempDir();
  std::vector<uint8_t> png;
  EncodePNG(Gradient(5, 4), png);
  // A PNG named like a JPEG is still read as PNG; text is no image.
  OrvaneTest::WriteFile(dir + "/misnamed.jpg", Bytes(png));
  OrvaneTest::WriteFile(dir + "/notes.png", "plain text, no image");
  Handle ref = DataRef(dir + "/misnamed.jpg");
  GraphicsImportComponent importer = nullptr;
  ASSERT_EQ(GetGraphicsImporterForDataRef(ref, AliasDataHandlerSubType, &importer), noErr);
  EXPECT_EQ(GetComponentSubType(importer), kQTFileTypePNG);
  Rect bounds;
  ASSERT_EQ(GraphicsImportGetNaturalBounds(importer, &bounds), noErr);
  EXPECT_EQ(bounds.right, 5);
  EXPECT_EQ(bounds.bottom, 4);
  CloseComponent(importer);
  DisposeHandle(ref);

  ref = DataRef(dir + "/notes.png");
  EXPECT_EQ(GetGraphicsImporterForDataRef(ref, AliasDataHandlerSubType, &importer),
            cantFindHandler);
  EXPECT_EQ(importer, nullptr);
  DisposeHandle(ref);

  GraphicsExportComponent exporter = nullptr;
  EXPECT_EQ(OpenADefaultComponent(GraphicsExporterComponentType, 'zzzz', &exporter),
            badComponentType);
  EXPECT_EQ(exporter, nullptr);
  ASSERT_EQ(OpenADefaultComponent(GraphicsExporterComponentType, kQTFileTypeJPEG, &exporter),
            noErr);
  UInt32 written = 0;
  EXPECT_EQ(GraphicsExportDoExport(exporter, &written), paramErr);  // no input yet
  EXPECT_EQ(GraphicsExportSetInputPicture(exporter, nullptr), paramErr);
  CloseComponent(exporter);
  EXPECT_EQ(CloseComponent(exporter), invalidComponentID);
}

TEST(ImportExport, UnrecompressedJPEGIsWrittenAsItStands) {
  const std::string dir = OrvaneTest::MakeTempDir();
  std::vector<uint8_t> jpeg;
  ASSERT_EQ(EncodeJPEG(Gradient(30, 20), 40, jpeg), noErr);
  PicHandle picture = QTNewJPEGPicture(jpeg, 30, 20, Rect{0, 0, 20, 30});
  ASSERT_NE(picture, nullptr);
  for (bool keep : {true, false}) {
    GraphicsExportComponent exporter = nullptr;
    ASSERT_EQ(OpenADefaultComponent(GraphicsExporterComponentType, kQTFileTypeJPEG, &exporter),
              noErr);
    const std::string path = dir + (keep ? "/kept.jpg" : "/again.jpg");
    Handle ref = DataRef(path);
    GraphicsExportSetInputPicture(exporter, picture);
    GraphicsExportSetCompressionQuality(exporter, codecMaxQuality);
    GraphicsExportSetDontRecompress(exporter, keep);
    GraphicsExportSetOutputDataReference(exporter, ref, AliasDataHandlerSubType);
    UInt32 written = 0;
    ASSERT_EQ(GraphicsExportDoExport(exporter, &written), noErr);
    const std::string file = OrvaneTest::ReadFile(path);
    EXPECT_EQ(written, file.size());
    EXPECT_EQ(file == Bytes(jpeg), keep);
    DisposeHandle(ref);
    CloseComponent(exporter);
  }
  KillPicture(picture);
}

}  // namespace
