// Codecs, importers and exporters of the media layer.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "platform/quicktime/QTImportExport.h"
#include "platform/quicktime/QTMedia.h"
#include "platform/quicktime/QTMemory.h"

namespace {

QTImage Gradient(SInt32 w, SInt32 h) {
  QTImage image;
  image.Allocate(w, h);
  for (SInt32 y = 0; y < h; ++y)
    for (SInt32 x = 0; x < w; ++x)
      image.pixels[size_t(y) * w + x] = 0xFF000000u | (uint32_t(x * 255 / w) << 16) |
                                        (uint32_t(y * 255 / h) << 8) | 0x40;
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
  std::vector<uint8_t> jpegHuge = jpeg;
  for (size_t i = 2; i + 8 < jpegHuge.size(); ++i)
    if (jpegHuge[i] == 0xFF && jpegHuge[i + 1] == 0xC0) {
      jpegHuge[i + 5] = 0xEA, jpegHuge[i + 6] = 0x60, jpegHuge[i + 7] = 0xEA, jpegHuge[i + 8] = 0x60;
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
