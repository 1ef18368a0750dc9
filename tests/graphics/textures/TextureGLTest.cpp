// Textures on OpenGL: the sizes they are uploaded at, the load rules, the upload and the
// video-memory budget.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TextureGLFixture.h"
#include "TextureTestFiles.h"
#include "graphics/TOpenGLTexture.h"
#include "graphics/TScreenEnvironment.h"
#include "graphics/TTextureMemoryBudget.h"
#include "platform/quicktime/QTImageCodecs.h"

namespace {

using TexTest::GLFixture;
using TexTest::LogHolds;
using TexTest::MarkLog;
using TexTest::WriteTemp;
class TextureOnGL : public GLFixture {};

// An opaque colour that shows where a source pixel came from. Red is (x % 7) * 36, green is (y %
// 5) * 50 and blue is 0x10. For example, (8, 6) gives red 36 and green 50.
uint32_t Pattern(int x, int y) {
  return 0xFF000000u | uint32_t((x % 7) * 36) << 16 | uint32_t((y % 5) * 50) << 8 | 0x10;
}

std::string PNGFile(int width, int height, TexTest::PixelFunction f = Pattern) {
  return WriteTemp("image.png", TexTest::PNGBytes(width, height, 6, 8, f));
}

// A texture made with its file; the test can reach the fields the upload and the budget use.
struct Texture : TOpenGLTexture {
  Texture() = default;
  explicit Texture(const std::string& path) { SetImageFile(LFile(path)); }
  // fVideoMemory is kept in bytes.
  void SetVideoMemoryMB(double mb) { fVideoMemory = mb * 1048576; }
  // Hands a prepared DDS image to the upload path. After SendImageBufferToGPU the texture is
  // expected to hold no DDS image.
  void SetDDS(DDS_IMAGE_DATA* image) {
    fFormatCode = kImageFormatDDS;
    fDDSImage = image;
  }
  // The uploaded level 0, read back as blue, green, red, alpha.
  std::vector<UInt8> ReadBack(GLint level = 0) {
    BindGLTexture(fTextureID, false);
    const GLint w = GLFixture_Level(GL_TEXTURE_WIDTH, level),
                h = GLFixture_Level(GL_TEXTURE_HEIGHT, level);
    std::vector<UInt8> pixels(size_t(w) * size_t(h) * 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }
  // Same query as the fixture's LevelParameter, but fixed to GL_TEXTURE_2D and static so the
  // struct can use it without a fixture.
  static GLint GLFixture_Level(GLenum parameter, GLint level) {
    GLint value = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
    return value;
  }
};

size_t CountLines(const TexTest::LogMark& mark, const std::string& start) {
  size_t n = 0;
  // rfind(start, 0) == 0 is a starts-with test.
  for (const std::string& line : TexTest::LinesSince(mark)) n += line.rfind(start, 0) == 0;
  return n;
}
const char* const kUploadLine =
    "TOpenGLTexture::TOpenGLTexture::SendImageBufferToGPU(): Generating";

// ---- Sizes

TEST(TextureSizes, AdjustedToPowersOfTwoWithinTheMaximum) {
  struct Case {
    SInt32 width, height;
    UInt32 flags;
    SInt32 maxSize;
    SInt32 detail;
    SInt32 wantWidth, wantHeight;
  };
  // Each case gives the expected sides after adjustment. 300 x 100 becomes 256 x 128, and 96
  // becomes 64. 4096 x 1024 over a 2048 maximum becomes 2048 x 512, keeping its 4:1 shape. Detail
  // 0 brings 1000 x 1000 down to 256 x 256, and the rectangle flag keeps 300 x 100 as it is.
  const Case cases[] = {
      {300, 100, 0, 2048, 2, 256, 128},   {300, 100, kTextureRectangle, 2048, 2, 300, 100},
      {96, 100, 0, 2048, 2, 64, 128},     {4096, 1024, 0, 2048, 2, 2048, 512},
      {1000, 1000, 0, 2048, 0, 256, 256}, {256, 64, 0, 2048, 2, 256, 64},
  };
  // sMaxSize is shared by all textures. It is restored so later tests see the real GL maximum,
  // which one of them checks.
  const SInt32 savedMax = TTexture::sMaxSize;
  for (const Case& c : cases) {
    Texture texture;
    texture.SetFlags(texture.GetFlags() | c.flags);
    texture.SetDetailLevel(c.detail);
    TTexture::sMaxSize = c.maxSize;
    SInt32 height = c.height, width = c.width;
    // Height is passed first.
    const bool changed = texture.AdjustImageSize(height, width);
    EXPECT_EQ(width, c.wantWidth) << c.width << " x " << c.height;
    EXPECT_EQ(height, c.wantHeight) << c.width << " x " << c.height;
    EXPECT_EQ(changed, c.width != c.wantWidth || c.height != c.wantHeight);
  }
  TTexture::sMaxSize = savedMax;
}

TEST_F(TextureOnGL, PNGUploadedAtItsAdjustedSizeAndOnTheRectangleTarget) {
  const std::string path = PNGFile(300, 100);
  Texture plain(path);
  ASSERT_TRUE(plain.Load(false));
  EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 256);
  EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 128);
  // After the upload the texture no longer holds its decoded pixels.
  EXPECT_EQ(plain.GetPixelBuffer(), nullptr);

  Texture rectangle(path);
  ASSERT_TRUE(HasTextureRectangle());
  // A rectangle texture drops the mipmap flag and refuses mipmaps. It is uploaded at its own 300 x
  // 100 on the rectangle target.
  ASSERT_TRUE(rectangle.SetRectangle(true));
  EXPECT_FALSE(rectangle.GetFlags() & kTextureBuildMipmaps);
  EXPECT_FALSE(rectangle.SetMipmaps(true));
  ASSERT_TRUE(rectangle.Load(false));
  EXPECT_EQ(LevelParameter(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_WIDTH), 300);
  EXPECT_EQ(LevelParameter(GL_TEXTURE_RECTANGLE_ARB, 0, GL_TEXTURE_HEIGHT), 100);
}

TEST_F(TextureOnGL, ReducedPreviewIsResampledByNearestNeighbour) {
  Texture preview(PNGFile(1000, 1000));
  preview.SetDetailLevel(0);
  preview.SetMipmaps(false);
  ASSERT_TRUE(preview.Load(false));
  ASSERT_EQ(preview.GetWidth(), 256);
  const std::vector<UInt8> pixels = preview.ReadBack();
  ASSERT_EQ(pixels.size(), 256u * 256 * 4);
  for (int i : {0, 1, 17, 255})
    for (int j : {0, 3, 100, 255}) {
      // Texel (column j, row i) must come from source pixel (1000 * j / 256, 1000 * i / 256). For
      // i = 17 and j = 100 that is (390, 66): red 390 % 7 * 36 = 180 and green 66 % 5 * 50 = 50.
      const uint32_t want = Pattern(1000 * j / 256, 1000 * i / 256);
      const UInt8* p = &pixels[(size_t(i) * 256 + size_t(j)) * 4];
      EXPECT_EQ(p[2], (want >> 16) & 0xFF) << i << "," << j;
      EXPECT_EQ(p[1], (want >> 8) & 0xFF) << i << "," << j;
    }
}

TEST(TextureSizes, OtherFormatReaderRoundsToPowersOfTwoAndKeepsToAGivenBuffer) {
  if (!QtCanWriteImageFormat("bmp")) GTEST_SKIP() << "no BMP writer";
  QTImage image;
  image.Allocate(100, 50, 0xFF3060C0u);
  std::vector<uint8_t> bmp;
  ASSERT_EQ(QtEncodeImage(image, "bmp", 100, bmp), noErr);
  const std::string path = WriteTemp("picture.bmp", std::string(bmp.begin(), bmp.end()));

  TTexture plain;
  plain.SetImageFile(LFile(path));
  // A BMP goes through the QuickTime-format reader. It rounds 100 x 50 up to 128 x 64, reports
  // three channels and sets the alpha-from-colour flag.
  ASSERT_EQ(plain.GetFormatCode(), kImageFormatQuickTime);
  ASSERT_EQ(plain.LoadImage(false), 0);
  EXPECT_EQ(plain.GetWidth(), 128);
  EXPECT_EQ(plain.GetHeight(), 64);
  EXPECT_EQ(plain.GetChannels(), 3);
  EXPECT_TRUE(plain.GetFlags() & kTextureAlphaFromColour);
  // Rows in the buffer are 128 pixels of four bytes, so this is pixel (60, 30).
  const UInt8* p = plain.GetPixelBuffer() + (size_t(30) * 128 + 60) * 4;
  EXPECT_EQ(p[0], 0xC0);
  EXPECT_EQ(p[2], 0x30);
  EXPECT_EQ(p[3], 255);

  TTexture rectangle;
  rectangle.SetFlags(kTextureRectangle);
  rectangle.SetImageFile(LFile(path));
  ASSERT_EQ(rectangle.LoadImage(false), 0);
  EXPECT_EQ(rectangle.GetWidth(), 100);
  EXPECT_EQ(rectangle.GetHeight(), 50);

  // A buffer the texture already holds that is too small for the image is not written past.
  const std::string raw = WriteTemp("small.raw", std::string(16, '\x7F'));
  TTexture given;
  given.SetImageFile(LFile(raw));
  given.SetImageSize(2, 2);
  ASSERT_EQ(given.LoadImage(false), 0);
  given.SetImageFile(LFile(path));
  const auto mark = MarkLog();
  EXPECT_EQ(given.LoadQT(), -1);
  EXPECT_TRUE(
      LogHolds(mark, "TTexture::TTexture::LoadQT(): Unable to allocate image buffer: " + path));
  EXPECT_EQ(given.GetPixelBuffer(), nullptr);
}

TEST(TextureSizes, SquaresAndPixelsOfAStrip) {
  // Each square of a strip is one grey level.
  auto strip = [](int square) {
    // Squares are 64 pixels, side by side or stacked. Square n has grey level 40 + 80n (40, 120,
    // 200), repeated into red, green and blue by the 0x010101 multiplier.
    return [square](int x, int y) {
      const int n = square ? x / 64 : y / 64;
      return 0xFF000000u | uint32_t(40 + 80 * n) * 0x010101u;
    };
  };
  for (int sideBySide : {1, 0}) {
    const int w = sideBySide ? 192 : 64, h = sideBySide ? 64 : 192;
    TTexture texture;
    texture.SetImageFile(LFile(PNGFile(w, h, strip(sideBySide))));
    ASSERT_TRUE(texture.Load(false));
    TTexture square;
    // Squares are counted from 1. Square 3 is wholly level 200, and 0 or 4 is out of range.
    ASSERT_TRUE(texture.ExtractSquare(3, square)) << sideBySide;
    EXPECT_EQ(square.GetWidth(), 64);
    EXPECT_EQ(square.GetHeight(), 64);
    EXPECT_EQ(square.GetFormatCode(), kImageFormatPNG);
    EXPECT_EQ(square.GetPixelBuffer()[0], 200) << sideBySide;
    EXPECT_EQ(square.GetPixelBuffer()[64 * 64 * 4 - 4], 200) << sideBySide;
    EXPECT_FALSE(texture.ExtractSquare(4, square));
    EXPECT_FALSE(texture.ExtractSquare(0, square));

    // UV (1, 1) maps to the last pixel, not one past it.
    const VPoint last = texture.UVToPixel(FPoint(1.0f, 1.0f));
    EXPECT_EQ(last.h, w - 1);
    EXPECT_EQ(last.v, h - 1);
    FColour colour;
    ASSERT_TRUE(texture.GetColourAtUV(FPoint(1.0f, 1.0f), colour));
    EXPECT_NEAR(colour.red, 200 / 255.0f, 1e-6);
  }
  // Not loaded: no side to divide by.
  TTexture empty, target;
  EXPECT_FALSE(empty.ExtractSquare(1, target));
  EXPECT_EQ(target.GetPixelBuffer(), nullptr);
}

// ---- Load rules

TEST_F(TextureOnGL, LoadsOnceUntilTheSettingsChange) {
  Texture texture(PNGFile(64, 64, [](int, int) { return 0xFF808080u; }));
  // A second Load with unchanged settings reuses the upload. Plain uploads write no mipmap log
  // line, so the count here stays 0.
  texture.SetMipmaps(false);
  const auto mark = MarkLog();
  ASSERT_TRUE(texture.Load(false));
  ASSERT_TRUE(texture.Load(false));
  EXPECT_EQ(CountLines(mark, kUploadLine), 0u);  // plain textures log no mipmap line
  const GLuint first = texture.GetTextureID();
  ASSERT_NE(first, 0u);
  EXPECT_EQ(texture.ReadBack()[0], 0x80);

  texture.SetBlackLevel(0x30);
  ASSERT_TRUE(texture.Load(false));
  // The black level is taken off each channel: 0x80 - 0x30 = 0x50. The change forces a fresh
  // decode and upload.
  EXPECT_EQ(texture.ReadBack()[0], 0x50);
  // Unloaded and loaded again with the same settings: the same pixels.
  texture.Unload();
  ASSERT_TRUE(texture.Load(false));
  EXPECT_EQ(texture.ReadBack()[0], 0x50);

  // Mipmapped: each decode uploads once, with its log line.
  Texture mipmapped(PNGFile(64, 64));
  const auto mark2 = MarkLog();
  ASSERT_TRUE(mipmapped.Load(false));
  ASSERT_TRUE(mipmapped.Load(false));
  EXPECT_EQ(CountLines(mark2, kUploadLine), 1u);
  mipmapped.SetBlackLevel(3);
  ASSERT_TRUE(mipmapped.Load(false));
  EXPECT_EQ(CountLines(mark2, kUploadLine), 2u);
}

TEST_F(TextureOnGL, AverageColourSkipsBlackAndTintStartsFromTheFile) {
  // sMaxSize must match the GL context's maximum texture size.
  EXPECT_EQ(TTexture::sMaxSize, [] {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
  }());
  const std::string path =
      PNGFile(16, 16, [](int x, int) { return x < 8 ? 0xFF000000u : 0xFF8040FFu; });
  Texture texture(path);
  texture.SetComputeAverageColour(true);
  ASSERT_TRUE(texture.Load(false));
  // Only the 8 x 16 non-black pixels are sampled, so the average equals the colour (0x80, 0x40,
  // 0xFF) itself.
  EXPECT_EQ(texture.GetColourSampleCount(), 8 * 16);
  FColour average;
  texture.GetAverageColour(average);
  EXPECT_NEAR(average.red, 0x80 / 255.0, 1e-6);
  EXPECT_NEAR(average.green, 0x40 / 255.0, 1e-6);
  EXPECT_NEAR(average.blue, 1.0, 1e-6);

  // Pixels brighter than the threshold take the colour scaled by their brightness.
  TTexture tinted;
  tinted.SetImageFile(LFile(path));
  tinted.TintBrightPixels(FColour(1, 0, 0), 0.4f);
  tinted.TintBrightPixels(FColour(0, 1, 0), 0.4f);
  const UInt8* bright = tinted.GetPixelBuffer() + 12 * 4;
  const float brightness = (0x80 + 0x40 + 0xFF) / (3.0f * 255);
  EXPECT_EQ(bright[1], UInt8(brightness * 255));
  EXPECT_EQ(bright[2], 0);
  EXPECT_EQ(tinted.GetPixelBuffer()[3], 255);  // black pixels keep their colour and alpha
  EXPECT_EQ(tinted.GetPixelBuffer()[2], 0);
}

TEST_F(TextureOnGL, RenderTargetTextureIsAnEmptyImageOfItsSize) {
  // The render target makes its GL name and 64 x 32 RGBA8 storage when constructed. A Load without
  // an image file fails but keeps that name.
  TFBOTexture target(64, 32, false);
  const GLuint name = target.GetTextureID();
  ASSERT_NE(name, 0u);
  EXPECT_FALSE(target.Load(false));  // no image file
  EXPECT_EQ(target.GetTextureID(), name);
  EXPECT_EQ(target.GetWidth(), 64);
  glBindTexture(GL_TEXTURE_2D, name);
  EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 64);
  EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT), 32);
  EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
}

TEST_F(TextureOnGL, AFailedReaderIsNotRetriedUntilUnload) {
  // The PNG is cut to 60 bytes so its reader fails. Three loads log the failure once, and only
  // Unload lets the reader try again.
  const std::string path =
      WriteTemp("bad.png", TexTest::PNGBytes(16, 16, 2, 8, Pattern).substr(0, 60));
  Texture texture(path);
  const auto mark = MarkLog();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(texture.Load(false));
  EXPECT_EQ(texture.GetTextureID(), 0u);
  const std::string line = "TOpenGLTexture::TTexture::LoadPNG(): Can't load PNG file: " + path;
  EXPECT_EQ(CountLines(mark, line), 1u);
  texture.Unload();
  EXPECT_FALSE(texture.Load(false));
  EXPECT_EQ(CountLines(mark, line), 2u);
}

TEST_F(TextureOnGL, UnloadEndsLoadingOnDemandAndDrawInRectReloads) {
  Texture texture(PNGFile(32, 32));
  // Textures load on demand from the start. Unload drops the GL name, and the next DrawInRect
  // loads them again.
  EXPECT_TRUE(texture.GetFlags() & kTextureLoadOnDemand);
  const GLuint onDemand = texture.GetTextureID();
  EXPECT_NE(onDemand, 0u);
  texture.Unload();
  EXPECT_EQ(texture.GetTextureID(), 0u);
  EXPECT_FALSE(texture.IsLoaded());
  texture.DrawInRect(&fDrawer, FRect(0, 0, 32, 32), kOpaque, 1, 1, nullptr);
  EXPECT_TRUE(texture.IsLoaded());
  EXPECT_NE(texture.GetTextureID(), 0u);
}

TEST_F(TextureOnGL, PurgedTextureWaitsForDrawInRectAndIsRegisteredAnew) {
  // 64 x 64 x 4 bytes is 1/64 MB, about 0.0156, which is over 0.01. Loading the second texture
  // therefore purges the first, which has the older last use.
  gTextureMemoryBudget.SetBudget(0.01);  // a 64 x 64 texture (1/64 MB) passes the limit
  Texture first(PNGFile(64, 64)), second(PNGFile(64, 64));
  first.SetMipmaps(false);
  second.SetMipmaps(false);
  first.SetLastUse(1);
  ASSERT_TRUE(first.Load(false));
  ASSERT_EQ(gTextureMemoryBudget.GetCount(), 1);
  ASSERT_TRUE(second.Load(false));
  EXPECT_FALSE(first.IsLoaded());
  EXPECT_EQ(first.GetTextureID(), 0u);
  // A purged texture no longer loads on demand. Its reload in DrawInRect is then counted as fixed
  // memory instead of becoming a purgeable entry.
  EXPECT_FALSE(first.GetFlags() & kTextureLoadOnDemand);
  ASSERT_EQ(gTextureMemoryBudget.GetCount(), 1);
  EXPECT_EQ(gTextureMemoryBudget.GetEntry(0), &second);

  ASSERT_NEAR(gTextureMemoryBudget.GetFixed(), 0, 1e-12);
  first.DrawInRect(&fDrawer, FRect(0, 0, 64, 64), kOpaque, 1, 1, nullptr);
  EXPECT_NE(first.GetTextureID(), 0u);
  // Registered anew; no longer loading on demand, it is counted as fixed and never purged.
  EXPECT_FALSE(first.IsPurgeable());
  EXPECT_NEAR(gTextureMemoryBudget.GetFixed(), 1.0 / 64, 1e-9);
  EXPECT_EQ(gTextureMemoryBudget.GetCount(), 1);
}

TEST_F(TextureOnGL, AsynchronousLoadHasUploadedBeforeItReturns) {
  Texture texture(PNGFile(16, 16));
  // An asynchronous load clears its queued flag and has uploaded and freed its pixels by the time
  // Load returns.
  ASSERT_TRUE(texture.Load(true));
  EXPECT_TRUE(texture.GetFlags() & kTextureAsynchronous);
  EXPECT_FALSE(texture.GetFlags() & kTextureQueued);
  EXPECT_TRUE(texture.IsLoaded());
  EXPECT_EQ(texture.GetPixelBuffer(), nullptr);
  EXPECT_NE(texture.GetTextureID(), 0u);
}

// ---- Upload

TEST_F(TextureOnGL, MipmappedTextureCountsEveryLevel) {
  // A 256 x 64 mipmap chain has nine levels of 4 bytes per texel. That is 21771 texels, or 87084
  // bytes, and the last level is 1 x 1.
  Texture texture(PNGFile(256, 64));
  ASSERT_TRUE(texture.Load(false));
  EXPECT_TRUE(texture.GetFlags() & kTextureHasMipmaps);
  // 256x64, 128x32, 64x16, 32x8, 16x4, 8x2, 4x1, 2x1, 1x1.
  EXPECT_EQ(texture.GetVideoMemory(), 4.0 * (16384 + 4096 + 1024 + 256 + 64 + 16 + 4 + 2 + 1));
  EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 8, GL_TEXTURE_WIDTH), 1);
  EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 8, GL_TEXTURE_HEIGHT), 1);
  EXPECT_EQ(gTextureMemoryBudget.GetCount(), 1);
}

TEST_F(TextureOnGL, InternalFormatFollowsTheScreenDepth) {
  const std::string path = PNGFile(8, 8);
  for (SInt32 depth : {16, 32}) {
    // A 16-bit screen gives the unsized GL_RGBA format and a 32-bit screen GL_RGBA8. A probe depth
    // of 0 after the loop ends the override.
    SetScreenProbeDepth(depth);
    EXPECT_EQ(GetScreenPixelDepth(), depth);
    Texture texture(path);
    texture.SetMipmaps(false);
    ASSERT_TRUE(texture.Load(false));
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT),
              depth == 16 ? GL_RGBA : GL_RGBA8);
  }
  SetScreenProbeDepth(0);
}

TEST_F(TextureOnGL, DDSLevelsUploadTheirBlocks) {
  if (!strstr(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
              "GL_EXT_texture_compression_s3tc"))
    GTEST_SKIP() << "no S3TC";
  Texture texture;
  // DXT1 stores 8 bytes per 4 x 4 block. Level 0 (1 x 8) takes two blocks, 16 bytes, and levels 1
  // and 2 take one block each. The total is 32 bytes, which a zeroed 32-byte buffer holds.
  auto* image = new DDS_IMAGE_DATA;
  image->width = 1;
  image->height = 8;
  image->blockSize = 8;
  image->format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
  image->numMipMaps = 3;
  image->pixels = new UInt8[4 * 8]();
  texture.SetFlags(texture.GetFlags() | kTextureHasMipmaps);
  texture.SetDDS(image);
  ASSERT_TRUE(texture.SendImageBufferToGPU());
  EXPECT_EQ(texture.GetDDSImage(), nullptr);
  const GLint expected[3][3] = {{1, 8, 16}, {1, 4, 8}, {1, 2, 8}};  // width, height, bytes
  for (GLint level = 0; level < 3; ++level) {
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH), expected[level][0]);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT), expected[level][1]);
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB),
              expected[level][2]);
  }
  EXPECT_EQ(texture.GetVideoMemory(), 32.0);
}

TEST_F(TextureOnGL, SecondUploadReplacesPlainAndRespecifiesMipmapped) {
  const std::string big = PNGFile(64, 64), small = PNGFile(32, 32);
  for (bool mipmaps : {false, true}) {
    // The GL name is kept either way. A plain texture is updated in place at its first size, while
    // a mipmapped one is specified anew at 32.
    Texture texture(big);
    texture.SetMipmaps(mipmaps);
    ASSERT_TRUE(texture.Load(false));
    const GLuint name = texture.GetTextureID();
    texture.SetImageFile(LFile(small));
    ASSERT_EQ(texture.DecodeImage(), 0);
    ASSERT_TRUE(texture.SendImageBufferToGPU());
    EXPECT_EQ(texture.GetTextureID(), name);
    // glTexSubImage2D leaves the first size; glTexImage2D gives the new one.
    EXPECT_EQ(LevelParameter(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), mipmaps ? 32 : 64) << mipmaps;
  }
}

TEST_F(TextureOnGL, GLErrorInAnUploadDeletesTheNameAndKeepsThePixels) {
  Texture texture(PNGFile(16, 16));
  // An invalid wrap mode makes the upload raise GL_INVALID_ENUM, code 1280. The load then fails,
  // the GL name is deleted and the decoded pixels stay. No budget entry is made.
  texture.SetWrapMode(0x1234);  // not a wrap mode: GL_INVALID_ENUM
  const auto mark = MarkLog();
  EXPECT_FALSE(texture.Load(false));
  EXPECT_FALSE(texture.IsLoaded());
  EXPECT_NE(texture.GetPixelBuffer(), nullptr);
  bool logged = false;
  for (const std::string& line : TexTest::LinesSince(mark))
    logged = logged || (line.find("SendImageBufferToGPU(): OpenGL error loading textureID=") !=
                            std::string::npos &&
                        line.find("Error code: 1280") != std::string::npos);
  EXPECT_TRUE(logged);
  EXPECT_EQ(gTextureMemoryBudget.GetCount(), 0);
}

// ---- Budget

TEST(TextureMemoryBudget, BudgetsFromVideoMemoryAndTheDrawer) {
  TTextureMemoryBudget budget;
  // Video memory in MB maps to a budget: 512 gives 192, while 200 and 0 both give 42. After
  // SetBudgetFromVRAM the purge limit equals the budget.
  const double cases[][2] = {{512, 192}, {200, 42}, {0, 42}};
  for (const auto& c : cases) {
    budget.SetBudgetFromVRAM(c[0]);
    EXPECT_DOUBLE_EQ(budget.GetBudget(), c[1]) << c[0];
    EXPECT_DOUBLE_EQ(budget.GetPurgeLimit(), c[1]) << c[0];
  }
  InitTextureMemoryBudget();
  EXPECT_GE(gTextureMemoryBudget.GetBudget(), 42);
  budget.SetBudget(64);
  EXPECT_DOUBLE_EQ(budget.GetBudget(), 64);
  // After SetBudget the purge limit is 0.95 of the budget: 64 * 0.95 = 60.8.
  EXPECT_DOUBLE_EQ(budget.GetPurgeLimit(), 60.8);
}

// A texture with no image. It has only a video-memory size, a last use and whether it may be
// purged.
struct Fake : Texture {
  Fake(double mb, double lastUse, bool purgeable) {
    SetVideoMemoryMB(mb);
    SetLastUse(lastUse);
    SetLoadOnDemand(purgeable);
  }
};

TEST(TextureMemoryBudget, PurgeUnloadsTheLeastRecentlyDrawn) {
  gTextureMemoryBudget.Clear();
  // With the 0.95 factor this makes the purge limit exactly 30 MB.
  gTextureMemoryBudget.SetBudget(30 / 0.95);
  Fake t1(10, 1, true), t2(10, 2, true), t3(10, 3, true);
  // Registered out of order: the sort decides.
  gTextureMemoryBudget.Register(&t3);
  gTextureMemoryBudget.Register(&t1);
  gTextureMemoryBudget.Register(&t2);
  ASSERT_NEAR(gTextureMemoryBudget.GetUsed(), 30, 1e-9);
  ASSERT_EQ(gTextureMemoryBudget.GetCount(), 3);
  Fake t4(10, 4, true);
  // The fourth 10 MB texture goes over the limit. Entries are sorted by last use, and the two
  // oldest, t1 and t2, are unloaded, leaving 20 MB.
  gTextureMemoryBudget.Register(&t4);
  EXPECT_FALSE(t1.IsPurgeable());  // unloaded
  EXPECT_FALSE(t2.IsPurgeable());
  EXPECT_TRUE(t3.IsPurgeable());
  EXPECT_NEAR(gTextureMemoryBudget.GetUsed(), 20, 1e-9);
  ASSERT_EQ(gTextureMemoryBudget.GetCount(), 2);
  EXPECT_EQ(gTextureMemoryBudget.GetEntry(0), &t3);
  EXPECT_EQ(gTextureMemoryBudget.GetEntry(1), &t4);

  // Not purgeable: only counted.
  Fake fixed(5, 9, false);
  // A texture that is not purgeable adds to used and fixed memory but gets no entry, so it can
  // never be purged.
  gTextureMemoryBudget.Register(&fixed);
  EXPECT_NEAR(gTextureMemoryBudget.GetUsed(), 25, 1e-9);
  EXPECT_NEAR(gTextureMemoryBudget.GetFixed(), 5, 1e-9);
  EXPECT_EQ(gTextureMemoryBudget.GetCount(), 2);
  gTextureMemoryBudget.Clear();
}

TEST(TextureMemoryBudget, TextureRegisteredTwiceLeavesNoEntryWhenDestroyed) {
  gTextureMemoryBudget.Clear();
  gTextureMemoryBudget.SetBudget(1000);
  Fake kept(1, 5, true);
  {
    // Registered twice, it has two entries. Its destruction must remove both, leaving only kept.
    Fake twice(1, 1, true);
    gTextureMemoryBudget.Register(&twice);
    gTextureMemoryBudget.Register(&kept);
    gTextureMemoryBudget.Register(&twice);
    ASSERT_EQ(gTextureMemoryBudget.GetCount(), 3);
  }
  ASSERT_EQ(gTextureMemoryBudget.GetCount(), 1);
  EXPECT_EQ(gTextureMemoryBudget.GetEntry(0), &kept);
  gTextureMemoryBudget.Clear();
}

}  // namespace
