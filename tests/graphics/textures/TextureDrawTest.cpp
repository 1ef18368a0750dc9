// A PNG, a JPEG and a DDS texture drawn with DrawInRect into a GL view, checked by pixel and
// saved as a screenshot (/tmp/orvane-textures.png) for a person to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "TextureGLFixture.h"
#include "TextureTestFiles.h"
#include "graphics/TOpenGLTexture.h"

namespace {

using TexTest::WriteTemp;
class TextureDrawing : public TexTest::GLFixture {};

bool Near(const FColour& c, float r, float g, float b) {
  return std::fabs(c.red - r) < 0.08f && std::fabs(c.green - g) < 0.08f &&
         std::fabs(c.blue - b) < 0.08f;
}

struct Texture : TOpenGLTexture {
  explicit Texture(const std::string& path) { SetImageFile(LFile(path)); }
};

TEST_F(TextureDrawing, PNGJPEGAndDDSLookRight) {
  // PNG: red on the left half, blue on the right; JPEG: green top, white bottom; DDS: yellow.
  Texture png(WriteTemp("halves.png", TexTest::PNGBytes(64, 64, 6, 8, [](int x, int) {
                          return x < 32 ? 0xFFFF0000u : 0xFF0000FFu;
                        })));
  Texture jpeg(WriteTemp("bands.jpg", TexTest::JPEGBytes(64, 64, [](int, int y) {
                           return y < 32 ? 0xFF00C000u : 0xFFFFFFFFu;
                         })));
  Texture dds(WriteTemp("yellow.dds", TexTest::DDSBytes(8, 8, 0, 4, 0xFFFF00)));

  fDrawer.ClearToColour(FColour(0, 0, 0));
  const FRect rects[3] = {FRect(10, 20, 110, 120), FRect(115, 20, 215, 120),
                          FRect(220, 20, 310, 120)};
  EXPECT_EQ(png.DrawInRect(&fDrawer, rects[0], kOpaque, 1, 1, nullptr), 0);
  EXPECT_EQ(jpeg.DrawInRect(&fDrawer, rects[1], kOpaque, 1, 1, nullptr), 0);
  EXPECT_EQ(dds.DrawInRect(&fDrawer, rects[2], kOpaque, 1, 1, nullptr), 0);
  // A tinted, dimmed copy of the PNG below: brightness 0.5 halves the colour.
  const FColour white(1, 1, 1);
  EXPECT_EQ(png.DrawInRect(&fDrawer, FRect(10, 130, 110, 230), kOpaque, 1, 0.5f, &white), 0);
  glFinish();
  EXPECT_TRUE(png.IsLoaded());
  EXPECT_TRUE(jpeg.IsLoaded());
  EXPECT_TRUE(dds.IsLoaded());

  FColour c;
  ASSERT_TRUE(fDrawer.ReadPixelColour(30, 70, c));
  EXPECT_TRUE(Near(c, 1, 0, 0)) << c.red << " " << c.green << " " << c.blue;
  ASSERT_TRUE(fDrawer.ReadPixelColour(90, 70, c));
  EXPECT_TRUE(Near(c, 0, 0, 1));
  ASSERT_TRUE(fDrawer.ReadPixelColour(165, 35, c));
  EXPECT_TRUE(Near(c, 0, 0.75f, 0));
  ASSERT_TRUE(fDrawer.ReadPixelColour(165, 110, c));
  EXPECT_TRUE(Near(c, 1, 1, 1));
  ASSERT_TRUE(fDrawer.ReadPixelColour(265, 70, c));
  EXPECT_TRUE(Near(c, 1, 1, 0));
  ASSERT_TRUE(fDrawer.ReadPixelColour(30, 180, c));
  EXPECT_TRUE(Near(c, 0.5f, 0, 0));
  ASSERT_TRUE(fDrawer.ReadPixelColour(5, 5, c));
  EXPECT_TRUE(Near(c, 0, 0, 0));

  // The screenshot: the back buffer, top row first.
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  QImage shot(viewport[2], viewport[3], QImage::Format_RGBA8888);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, shot.bits());
  EXPECT_TRUE(shot.mirrored().save("/tmp/orvane-textures.png"));
}

}  // namespace
