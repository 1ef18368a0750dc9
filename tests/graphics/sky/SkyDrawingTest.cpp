// One GL view with everything the sky layers draw beyond lines: labels at several angles, stars
// of every class (batched and immediate), a polygon with a hole, a stencil-clipped fill, a picture
// laid across a strongly curved sky quad and a sky patch, rounded outlines and the facade's text.
// Saved as /tmp/orvane-sky.png for a person to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "SkyGLFixture.h"
#include "graphics/RoundedRing.h"
#include "graphics/TOpenGLFonts.h"
#include "graphics/TOpenGLTexture.h"
#include "graphics/TPolygon.h"
#include "graphics/TStarSprites.h"
#include "graphics/TTavroGDI.h"
#include "support/TestSupport.h"
#include "utilities/TCartesian.h"

namespace {

class SkyDrawing : public SkyTest::GLFixture {
 protected:
  void TearDown() override {
    fScene.SetProjector(nullptr);
    ReleaseStarTextures();
    ResetFontTableForTesting();
    GLFixture::TearDown();
  }
};

// A picture of coloured quarters with a white grid, so that bending shows.
std::string WritePicture() {
  QImage image(64, 64, QImage::Format_ARGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      QRgb c = x < 32 ? (y < 32 ? qRgb(220, 60, 60) : qRgb(60, 200, 60))
                      : (y < 32 ? qRgb(60, 90, 230) : qRgb(230, 200, 50));
      if (x % 8 == 0 || y % 8 == 0) c = qRgb(255, 255, 255);
      image.setPixel(x, y, c);
    }
  const std::string path = OrvaneTest::MakeTempDir("picture") + "/quarters.png";
  image.save(QString::fromStdString(path));
  return path;
}

TCartesian Sky(double longitude, double latitude) {
  return TCartesian(std::cos(latitude) * std::sin(longitude), std::sin(latitude),
                    std::cos(latitude) * std::cos(longitude));
}

TEST_F(SkyDrawing, EverythingLooksRight) {
  SkyTest::StereographicProjector projector(160, 120, 150);
  fScene.SetProjector(&projector);
  TOpenGLTexture picture;
  picture.SetImageFile(LFile(WritePicture()));
  QuadTexCoords full;
  full.coords[0] = FPoint(0, 0);
  full.coords[2] = FPoint(1, 0);
  full.coords[3] = FPoint(1, 1);
  full.coords[1] = FPoint(0, 1);

  // A picture across a wide, strongly curved stretch of sky (left), and a sky patch (right).
  gGDI.DrawProjectedTexturedQuadAuto(&picture, kOpaque, 1, Sky(-1.45, 0.6), Sky(-0.55, 0.6),
                                     Sky(-0.55, -0.2), Sky(-1.45, -0.2), 0, full, nullptr, &fScene,
                                     1);
  const FPoint patch[5] = {FPoint(275, 190), FPoint(240, 160), FPoint(310, 160), FPoint(240, 225),
                           FPoint(310, 225)};
  gGDI.DrawTexturedSkyPatch(&fScene, &picture, FRect(0, 0, 1, 1), kOpaque, 1, 1, FPoint(70, 65),
                            patch);

  // A polygon with a hole, and a fill clipped to the outside of a triangle.
  DisableGLTexturing();
  fDrawer.SwitchState(kOpaque);
  auto polygon = [](std::initializer_list<FPoint> points) {
    auto* p = new TPolygon;
    for (const FPoint& q : points) p->AddPoint(q);
    p->Close();
    return p;
  };
  TPolygon* outer = polygon({FPoint(120, 10), FPoint(200, 10), FPoint(200, 70), FPoint(120, 70)});
  TPolygon* hole = polygon({FPoint(145, 25), FPoint(175, 25), FPoint(175, 55), FPoint(145, 55)});
  TArray<TPolygon*> list;
  list.Append(outer);
  list.Append(hole);
  glColor4f(0.9f, 0.5f, 0.1f, 1);
  fDrawer.TessellatePolygons(list);
  delete outer;
  delete hole;
  TPolygon* mask = polygon({FPoint(230, 15), FPoint(300, 15), FPoint(265, 75)});
  fDrawer.BeginStencilClip(mask, true);
  fDrawer.FillRect(FRect(215, 10, 315, 80), FColour(0.2f, 0.6f, 0.9f, 1));
  fDrawer.EndStencilClip();

  // Rounded outlines: one filled and framed, one only framed.
  DrawRoundedQuad(true, QDColour(0xFFFF, 0xFFFF, 0), true, QDColour(0x4000, 0, 0x8000),
                  FPoint(130, 95), FPoint(215, 100), FPoint(210, 150), FPoint(125, 145),
                  FPoint(170, 122), 0.8);
  DrawRoundedQuad(true, QDColour(0, 0xFFFF, 0xFFFF), false, QDColour(), FPoint(225, 95),
                  FPoint(300, 95), FPoint(300, 140), FPoint(225, 140), FPoint(262, 118), 1);

  // Stars of every class: the top row batched, the bottom row drawn at once.
  LoadStarTextures(&fScene);
  ASSERT_TRUE(TStarVertexArray::sStarTexturesLoaded);
  const float sizes[] = {0.8f, 1.5f, 2.4f, 4, 6, 9, 14};
  const FColour blue(0.7f, 0.8f, 1, 1);
  for (int i = 0; i < 7; ++i)
    DrawStar(FPoint(20 + 15.0f * i, 180), sizes[i], nullptr, false, false);
  FlushStarArrays();
  for (int i = 0; i < 7; ++i)
    DrawStarImmediate(FPoint(20 + 15.0f * i, 205), sizes[i], &blue, false, false, 0);

  // Labels at several angles, and the facade's text.
  for (int i = 0; i < 3; ++i)
    fDrawer.DrawTextAtAngle(LStr255("Betelgeuse"), LStr255("Arial"), 13, 0, 12, 3, 70,
                            FPoint(135 + 5.0f * i, 170 + 22.0f * i), FColour(1, 1, 1, 1),
                            -0.35 * i);
  gGDI.SetFontName(LStr255("Arial"));
  gGDI.SetTextSize(14);
  gGDI.SetForeColour(QDColour(0xFFFF, 0x8000, 0x8000));
  gGDI.MoveTo(10, 232);
  gGDI.DrawString(LStr255("Orion Nebula"));

  const QImage shot = Grab();
  // The colour planes only: the alpha plane is not what the window shows.
  ASSERT_TRUE(shot.convertToFormat(QImage::Format_RGB888).save("/tmp/orvane-sky.png"));
  // A few spots that must hold what was drawn.
  EXPECT_EQ(qRed(shot.pixel(160, 40)), 0) << "the hole";
  EXPECT_GT(qRed(shot.pixel(130, 40)), 200) << "the polygon";
  EXPECT_EQ(qBlue(shot.pixel(265, 30)), 0) << "inside the clip triangle";
  EXPECT_GT(qBlue(shot.pixel(222, 70)), 150) << "outside it";
  EXPECT_GT(qGray(shot.pixel(20 + 15 * 6, 180)), 100) << "a large star";
}

}  // namespace
