// The texture readers and writers: format detection, PNG, JPEG, DDS and RAW files, and damaged
// files, each failing with its status and log line.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>

#include "TextureTestFiles.h"
#include "graphics/TOpenGLTexture.h"
#include "graphics/TTexture.h"
#include "support/TestSupport.h"

namespace {

using TexTest::LogHolds;
using TexTest::MarkLog;
using TexTest::WriteTemp;

// A texture that reads a file by its name.
struct Reader : TTexture {
  // extraFlags are OR-ed onto the flags present after SetImageFile, so none of those are dropped;
  // kTextureBottomUp is passed this way.
  explicit Reader(const std::string& path, UInt32 extraFlags = 0) {
    SetImageFile(LFile(path));
    SetFlags(GetFlags() | extraFlags);
  }
  // The tests read four bytes per pixel in blue, green, red, alpha order, whatever the file's
  // channel count; pixel (3, 1) of an 8-wide image starts at byte (1 * 8 + 3) * 4 = 44.
  const UInt8* Pixel(int x, int y) const {
    return GetPixelBuffer() + (size_t(y) * GetWidth() + x) * 4;
  }
};

// Used for the DDS and damaged-file tests, whose expected log lines carry TOpenGLTexture as the
// class.
struct DDSReader : TOpenGLTexture {
  explicit DDSReader(const std::string& path) { SetImageFile(LFile(path)); }
};

// Opaque colour: red grows by 40 per column and green by 60 per row, each wrapping at 256, with
// blue fixed at 0x33. For x = 7, red is 280 & 0xFF = 24.
uint32_t Gradient(int x, int y) {
  return 0xFF000000u | uint32_t((x * 40) & 0xFF) << 16 | uint32_t((y * 60) & 0xFF) << 8 | 0x33;
}

// Builds the expected line as class::method(): text: path. The method names passed in already
// carry their class, so a line reads TTexture::TTexture::LoadJPG(): ... .
std::string Line(const char* cls, const char* method, const std::string& text,
                 const std::string& path) {
  return std::string(cls) + "::" + method + "(): " + text + ": " + path;
}

TEST(TextureReaders, PNGKindsDecodeToFourBytePixels) {
  // pixel feeds PNGBytes, and expected gives the four buffer bytes the reader should produce for
  // column x of row 0.
  struct Case {
    const char* name;
    int colourType, bitDepth;
    UInt8 channels;
    TexTest::PixelFunction pixel;
    // Expected blue, green, red, alpha of pixel (x, 0).
    std::function<std::array<int, 4>(int x)> expected;
  };
  // Grey 4-bit keeps the top four bits of red, so 0x80 becomes 8 and 0xF0 becomes 15. The reader
  // widens each by 17, giving 136 and 255. The palette case has alphas below 255, so a tRNS chunk
  // is written; for k = 2 the colour 0x204060 is red 0x20, green 0x40, blue 0x60. In the 16-bit
  // case each sample has the low byte 0x7F, and only the high byte x * 16 is expected.
  const Case cases[] = {
      {"grey 4-bit", 0, 4, 1, [](int x, int) { return x % 2 ? 0xFF808080u : 0xFFF0F0F0u; },
       [](int x) {
         return x % 2 ? std::array<int, 4>{136, 136, 136, 255}
                      : std::array<int, 4>{255, 255, 255, 255};
       }},
      {"palette with tRNS", 3, 8, 1,
       [](int x, int) {
         const uint32_t alphas[4] = {0x00, 0x80, 0xFF, 0x40};
         return alphas[x % 4] << 24 | 0x102030u * uint32_t(x % 4 + 1);
       },
       [](int x) {
         const int alphas[4] = {0x00, 0x80, 0xFF, 0x40};
         const int k = x % 4 + 1;
         return std::array<int, 4>{0x30 * k, 0x20 * k, 0x10 * k, alphas[x % 4]};
       }},
      {"16-bit RGB", 2, 16, 3,
       [](int x, int) { return 0xFF000000u | uint32_t(x * 16) << 16 | 0x2040u; },
       [](int x) {
         return std::array<int, 4>{0x40, 0x20, x * 16, 255};
       }},
  };
  // Each case writes a fresh 8 x 3 file and checks only the first four columns of row 0.
  for (const Case& c : cases) {
    const std::string path =
        WriteTemp("k.png", TexTest::PNGBytes(8, 3, c.colourType, c.bitDepth, c.pixel));
    Reader texture(path);
    ASSERT_EQ(texture.GetFormatCode(), kImageFormatPNG) << c.name;
    ASSERT_TRUE(texture.Load(false)) << c.name;
    EXPECT_EQ(texture.GetChannels(), c.channels) << c.name;
    // 8 x 3 pixels at four bytes each is 96 bytes, even for the one-channel kinds.
    EXPECT_EQ(texture.GetBufferLength(), 8 * 3 * 4) << c.name;
    // The attempt flag is expected after a successful load here, as it is after the failures
    // below.
    EXPECT_TRUE(texture.GetFlags() & kTextureLoadAttempted) << c.name;
    for (int x = 0; x < 4; ++x) {
      const UInt8* p = texture.Pixel(x, 0);
      const auto want = c.expected(x);
      EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), want) << c.name << " x=" << x;
    }
  }
}

TEST(TextureReaders, BottomUpReadAndSaveKeepTheOrientation) {
  // Row y has red y * 80, so rows 0, 1 and 2 read 0, 80 and 160, and any pixel shows which row it
  // came from.
  auto rows = [](int, int y) { return 0xFF000000u | uint32_t(y * 80) << 16; };
  const std::string path = WriteTemp("rows.png", TexTest::PNGBytes(2, 3, 2, 8, rows));
  Reader bottomUp(path, kTextureBottomUp);
  ASSERT_TRUE(bottomUp.Load(false));
  EXPECT_EQ(bottomUp.Pixel(0, 0)[2], 160);  // buffer row 0 is the image's bottom row
  const std::string kept = OrvaneTest::MakeTempDir("save") + "/kept.png";
  // With the bottom-up flag still set, the save writes rows top first, so a plain reader sees red
  // 0 at row 0 and 160 at row 2.
  ASSERT_TRUE(bottomUp.Save(LFile(kept)));
  Reader reread(kept);
  ASSERT_TRUE(reread.Load(false));
  EXPECT_EQ(reread.Pixel(0, 0)[2], 0);  // top row again at the top
  EXPECT_EQ(reread.Pixel(0, 2)[2], 160);

  // The same bottom-up buffer saved without the flag comes out upside down.
  bottomUp.SetFlags(bottomUp.GetFlags() & ~kTextureBottomUp);
  const std::string flipped = OrvaneTest::MakeTempDir("save") + "/flipped.png";
  ASSERT_TRUE(bottomUp.Save(LFile(flipped)));
  Reader upsideDown(flipped);
  ASSERT_TRUE(upsideDown.Load(false));
  // Without the flag, buffer row 0 (the image's bottom row) is written first and lands at the top.
  EXPECT_EQ(upsideDown.Pixel(0, 0)[2], 160);
}

TEST(TextureReaders, JPEGNeedsPowerOfTwoOutputAndScalesByTheDecodeScale) {
  // 300 x 200 is not a power of two on either side. LoadImage refuses it with kTextureJPEGNotPOT,
  // logs under the class TTexture, leaves no buffer and still marks the load as attempted.
  const std::string odd = WriteTemp("odd.jpg", TexTest::JPEGBytes(300, 200, Gradient));
  Reader notPOT(odd);
  const auto mark = MarkLog();
  EXPECT_EQ(notPOT.LoadImage(false), kTextureJPEGNotPOT);
  EXPECT_TRUE(LogHolds(
      mark, Line("TTexture", "TTexture::LoadJPG", "JPEG file does not have POT dimensions", odd)));
  EXPECT_EQ(notPOT.GetPixelBuffer(), nullptr);
  EXPECT_TRUE(notPOT.GetFlags() & kTextureLoadAttempted);

  const std::string big = WriteTemp("big.jpg", TexTest::JPEGBytes(512, 256, Gradient));
  Reader half(big);
  // A decode scale of 2 halves each side of the 512 x 256 file to 256 x 128. The JPEG has three
  // channels, yet the buffer's alpha byte reads 255.
  half.SetDecodeScale(2);
  ASSERT_EQ(half.LoadImage(false), 0);
  EXPECT_EQ(half.GetWidth(), 256);
  EXPECT_EQ(half.GetHeight(), 128);
  EXPECT_EQ(half.GetChannels(), 3);
  EXPECT_EQ(half.Pixel(0, 0)[3], 255);
}

TEST(TextureReaders, DDSShortChainReadsOneLevelAndHeaderOnlyAllocatesNothing) {
  // 256 x 256 has a full chain of 9 levels; the file says 5.
  const std::string path = WriteTemp("short.dds", TexTest::DDSBytes(256, 256, 5, 64 * 64 + 40));
  DDSReader texture(path);
  ASSERT_EQ(texture.GetFormatCode(), kImageFormatDDS);
  // Mipmap building is already requested once a DDS file is set. After decoding, both it and
  // kTextureHasMipmaps are expected clear, and the texture can no longer be reduced.
  ASSERT_TRUE(texture.GetFlags() & kTextureBuildMipmaps);
  ASSERT_EQ(texture.DecodeImage(), 0);
  ASSERT_NE(texture.GetDDSImage(), nullptr);
  EXPECT_EQ(texture.GetDDSImage()->numMipMaps, 1);
  EXPECT_EQ(texture.GetDDSImage()->blockSize, 8);
  EXPECT_EQ(texture.GetFlags() & (kTextureBuildMipmaps | kTextureHasMipmaps), 0u);
  EXPECT_FALSE(texture.IsReducible());

  DDSReader header(path);
  // Header-only decoding fills in width and height but keeps no DDS image and does not count as a
  // load attempt.
  header.SetHeaderOnly(true);
  EXPECT_EQ(header.DecodeImage(), 0);
  EXPECT_EQ(header.GetWidth(), 256);
  EXPECT_EQ(header.GetHeight(), 256);
  EXPECT_EQ(header.GetDDSImage(), nullptr);
  EXPECT_FALSE(header.GetFlags() & kTextureLoadAttempted);
}

TEST(TextureReaders, RAWRoundTripAndEmptyFile) {
  // A 4 x 2 RGBA source. Saving under a .raw name switches the format code to RAW and writes the
  // bare 32 pixel bytes with no header.
  const std::string png = WriteTemp("src.png", TexTest::PNGBytes(4, 2, 6, 8, Gradient));
  Reader source(png);
  ASSERT_TRUE(source.Load(false));
  const std::string raw = OrvaneTest::MakeTempDir("raw") + "/dump.raw";
  ASSERT_TRUE(source.Save(LFile(raw)));
  EXPECT_EQ(source.GetFormatCode(), kImageFormatRAW);
  EXPECT_EQ(std::filesystem::file_size(raw), 4u * 2 * 4);

  Reader back(raw);
  // The RAW file carries no size, so it is set on the reader before loading. The bytes must then
  // match the source's exactly.
  back.SetImageSize(2, 4);
  ASSERT_EQ(back.LoadImage(false), 0);
  ASSERT_EQ(back.GetBufferLength(), source.GetBufferLength());
  EXPECT_EQ(std::memcmp(back.GetPixelBuffer(), source.GetPixelBuffer(), 32), 0);
  EXPECT_EQ(back.GetChannels(), 4);

  // An empty RAW file fails with -43 and logs that the file could not be opened.
  const std::string empty = WriteTemp("empty.raw", "");
  Reader nothing(empty);
  const auto mark = MarkLog();
  EXPECT_EQ(nothing.LoadImage(false), -43);
  EXPECT_TRUE(
      LogHolds(mark, Line("TTexture", "TTexture::LoadRAW", "Failed to open the file", empty)));
}

TEST(TextureReaders, FormatsByNameAndSavesOnlyPNGOrRAW) {
  const std::string folder = OrvaneTest::MakeTempDir("names");
  // Only sky.png exists; asking for sky with no extension finds it and answers the resolved path.
  OrvaneTest::WriteFile(folder + "/sky.png", TexTest::PNGBytes(2, 2, 2, 8, Gradient));
  LFile resolved;
  EXPECT_EQ(DetectImageFileFormat(LFile(folder + "/sky"), &resolved, nullptr), kImageFormatPNG);
  std::string path;
  resolved.GetPath(path);
  EXPECT_EQ(path, folder + "/sky.png");
  // Extension matching ignores case. x.JPG is named JPEG though no such file exists, so here the
  // format comes from the name alone; .txt and an empty LFile give kImageFormatNone.
  EXPECT_EQ(DetectImageFileFormat(LFile(folder + "/SKY.PnG"), nullptr, nullptr), kImageFormatPNG);
  EXPECT_EQ(DetectImageFileFormat(LFile(folder + "/x.JPG"), nullptr, nullptr), kImageFormatJPEG);
  EXPECT_EQ(DetectImageFileFormat(LFile(folder + "/x.txt"), nullptr, nullptr), kImageFormatNone);
  EXPECT_EQ(DetectImageFileFormat(LFile(), nullptr, nullptr), kImageFormatNone);

  const auto mark = MarkLog();
  // A name with no extension and no file behind it gets no format, fails to load and logs that
  // nothing matched.
  Reader missing(folder + "/nothing");
  EXPECT_EQ(missing.GetFormatCode(), kImageFormatNone);
  EXPECT_FALSE(missing.Load(false));
  EXPECT_TRUE(LogHolds(mark, "TTexture::TTexture::SetImageFile(): Unable to match " + folder +
                                 "/nothing with a supported image format."));

  // The size from the header alone, leaving no flag behind.
  Reader image(folder + "/sky");
  const UInt32 flags = image.GetFlags();
  VPoint size;
  ASSERT_TRUE(image.GetImageSize(size));
  EXPECT_EQ(size.h, 2);
  EXPECT_EQ(size.v, 2);
  EXPECT_EQ(image.GetPixelBuffer(), nullptr);
  EXPECT_EQ(image.GetFlags(), flags);
  ASSERT_TRUE(image.Load(false));
  // Saving under a .jpg name fails and creates no file, yet the format code has switched to JPEG
  // afterwards.
  EXPECT_FALSE(image.Save(LFile(folder + "/out.jpg")));
  EXPECT_EQ(image.GetFormatCode(), kImageFormatJPEG);
  EXPECT_FALSE(std::filesystem::exists(folder + "/out.jpg"));
}

// A PNG whose header is rewritten to another size, with its checksum mended.
std::string WithHeaderSize(std::string png, uint32_t width, uint32_t height) {
  // Writes v big-endian, most significant byte first, as PNG stores its numbers.
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + size_t(i)] = char(v >> (24 - 8 * i));
  };
  // After the 8-byte signature come IHDR's length at offset 8 and its type at 12, so width sits at
  // 16 and height at 20.
  put(16, width);
  put(20, height);
  // The CRC covers the chunk type and its 13 data bytes, 17 bytes from offset 12. It is stored
  // right after them at 29, so the rewritten header still checks out.
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
  put(29, uint32_t(crc));
  return png;
}

TEST(TextureReaders, DamagedFilesFailWithTheirStatusAndLine) {
  const std::string png = TexTest::PNGBytes(16, 16, 2, 8, Gradient);
  const std::string jpegWhole = TexTest::JPEGBytes(64, 64, Gradient);
  std::string jpeg = jpegWhole;
  // Corrupt entropy-coded data: overwrite the bytes after the start of scan with markers.
  const size_t sos = jpeg.find("\xFF\xDA");
  ASSERT_NE(sos, std::string::npos);
  // From 20 to 200 bytes past the start-of-scan marker, each byte pair becomes 0xFF 0xD5. The loop
  // stops before the last two bytes, so the file's closing marker survives.
  for (size_t i = sos + 20; i < jpeg.size() - 2 && i < sos + 200; i += 2)
    jpeg[i] = char(0xFF), jpeg[i + 1] = char(0xD5);
  struct Case {
    const char* name;
    const char* file;
    std::string bytes;
    SInt16 status;
    const char* cls;
    const char* method;
    const char* text;
  };
  // Every case goes through DDSReader, so each line carries TOpenGLTexture as its class. The 65535
  // x 65535 header parses but asks for a buffer that cannot be allocated. The lying DDS promises
  // 1024 x 1024 yet carries 3 blocks. The short DDS header ends after the magic and the size
  // field.
  const Case cases[] = {
      {"truncated PNG", "cut.png", png.substr(0, png.size() / 2), -1, "TOpenGLTexture",
       "TTexture::LoadPNG", "Can't load PNG file"},
      {"PNG of 65535 x 65535", "huge.png", WithHeaderSize(png, 65535, 65535), -41, "TOpenGLTexture",
       "TTexture::LoadPNG", "Unable to allocate image buffer"},
      {"not a PNG", "text.png", "plain text, not an image", kTextureNotPNG, "TOpenGLTexture",
       "TTexture::LoadPNG", "Not a valid PNG file"},
      {"corrupt JPEG", "bad.jpg", jpeg, -1, "TOpenGLTexture", "TTexture::LoadJPG",
       "Not a valid JPEG file"},
      {"truncated JPEG", "cut.jpg", jpegWhole.substr(0, jpegWhole.size() - 200), -1,
       "TOpenGLTexture", "TTexture::LoadJPG", "Not a valid JPEG file"},
      {"not a JPEG", "text.jpg", "plain text, not an image", kTextureNotJPEG, "TOpenGLTexture",
       "TTexture::LoadJPG", "Not a valid JPEG file"},
      {"DDS whose header lies", "lie.dds", TexTest::DDSBytes(1024, 1024, 0, 3), -1,
       "TOpenGLTexture", "TOpenGLTexture::EstablishImageBuffer_DDS",
       "Unable to read all data from DDS file"},
      {"DDS of DXT2", "dxt2.dds", TexTest::DDSBytes(4, 4, 0, 1, 0, "DXT2"), kTextureDDSNotDXT,
       "TOpenGLTexture", "TOpenGLTexture::EstablishImageBuffer_DDS",
       "File does not appear to be compressed using DXT1, DXT3, or DXT5"},
      {"short DDS header", "short.dds", std::string("DDS \x7C\0\0\0", 8), kTextureNotDDS,
       "TOpenGLTexture", "TOpenGLTexture::EstablishImageBuffer_DDS",
       "Error reading DDS surface descriptor data"},
  };
  // Whatever the status, every failure must leave no pixel buffer and no DDS image and still mark
  // the load as attempted.
  for (const Case& c : cases) {
    const std::string path = WriteTemp(c.file, c.bytes);
    const auto mark = MarkLog();
    DDSReader texture(path);
    const SInt16 status = texture.DecodeImage();
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_TRUE(LogHolds(mark, Line(c.cls, c.method, c.text, path))) << c.name;
    EXPECT_EQ(texture.GetPixelBuffer(), nullptr) << c.name;
    EXPECT_EQ(texture.GetDDSImage(), nullptr) << c.name;
    EXPECT_TRUE(texture.GetFlags() & kTextureLoadAttempted) << c.name;
  }
}

}  // namespace
