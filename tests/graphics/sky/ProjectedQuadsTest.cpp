// Textures laid onto the sky through a projector, and the rounded outlines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SkyGLFixture.h"
#include "graphics/RoundedRing.h"
#include "graphics/TOpenGLTexture.h"
#include "graphics/TTavroGDI.h"
#include "utilities/TCartesian.h"

namespace {

class ProjectedQuads : public SkyTest::GLFixture {
 protected:
  void TearDown() override {
    // The projectors live on each test's stack, so the scene must drop its pointer before they go.
    fScene.SetProjector(nullptr);
    GLFixture::TearDown();
  }
};

TCartesian Unit(double x, double y, double z) {
  TCartesian v(x, y, z);
  v.Normalise();
  return v;
}

// The texture corners are stored out of index order: 0 is (0, 0), 2 is (1, 0), 3 is (1, 1) and 1
// is (0, 1).
QuadTexCoords FullTexture() {
  QuadTexCoords q;
  q.coords[0] = FPoint(0, 0);
  q.coords[2] = FPoint(1, 0);
  q.coords[3] = FPoint(1, 1);
  q.coords[1] = FPoint(0, 1);
  return q;
}

TEST_F(ProjectedQuads, AQuadBehindTheObserverDrawsNothing) {
  SkyTest::StereographicProjector projector(160, 120, 100);
  fScene.SetProjector(&projector);
  const SInt32 before = TexturedQuadsDrawn();
  // Every corner has z < 0, where the stereographic projector reports failure. No quad is drawn at
  // any starting depth.
  for (SInt32 depth : {-1, 1, 3})
    gGDI.DrawProjectedTexturedQuad(depth, nullptr, kOpaque, 1, Unit(-1, 1, -1), Unit(1, 1, -1),
                                   Unit(1, -1, -1), Unit(-1, -1, -1), 0, FullTexture(), nullptr,
                                   &fScene, 1);
  EXPECT_EQ(TexturedQuadsDrawn(), before);
}

TEST_F(ProjectedQuads, TheStartingDepthFollowsTheBulge) {
  // With corners (-a, b), (a, b), (a, -b), (-a, -b) at a = b = 0.5 in the bent projector only the
  // diagonal bends: bulge = k a^2 / sqrt 2; the two projected lengths add to 2.414 x the scale.
  struct Case {
    double bulge, scale;
    SInt32 depth, pieces;
  } cases[] = {{15, 100, 1, 16},
               {25, 100, 0, 64},
               {5, 100, 2, 4},
               {0.5, 300 / 2.41421356, 2, 4},
               {0.5, 60, 3, 1}};
  const TCartesian c0 = Unit(-0.5, 0.5, 1), c1 = Unit(0.5, 0.5, 1), c2 = Unit(0.5, -0.5, 1),
                   c3 = Unit(-0.5, -0.5, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "bulge " << c.bulge << ", scale " << c.scale);
    // With a = 0.5, k = bulge × √2 / 0.25 makes k a² / √2 equal the bulge. For example, a bulge of
    // 15 gives k ≈ 84.85.
    SkyTest::BentProjector projector(c.scale, c.bulge * std::sqrt(2.0) / 0.25);
    fScene.SetProjector(&projector);
    EXPECT_EQ(gGDI.ProjectedQuadDepth(c0, c1, c2, 0, &fScene), c.depth);
    const SInt32 before = TexturedQuadsDrawn();
    gGDI.DrawProjectedTexturedQuadAuto(nullptr, kOpaque, 1, c0, c1, c2, c3, 0, FullTexture(),
                                       nullptr, &fScene, 1);
    // The pieces follow 4^(3 − depth): depth 0 gives 64, 1 gives 16, 2 gives 4 and 3 gives 1.
    EXPECT_EQ(TexturedQuadsDrawn() - before, c.pieces);
  }
}

TEST_F(ProjectedQuads, AFlatQuadSetsItsColourFromBrightnessAndAlpha) {
  gGDI.DrawTexturedQuad(nullptr, kAlphaBlend, 0.5f, FPoint(10, 10), FPoint(50, 10), FPoint(50, 50),
                        FPoint(10, 50), FullTexture(), nullptr, 0.8f);
  GLfloat colour[4] = {0, 0, 0, 0};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  // The colour is 0.5 × 0.8 = 0.4 and the alpha is 0.8, so the last argument enters both.
  EXPECT_NEAR(colour[0], 0.4f, 1e-6);
  EXPECT_NEAR(colour[1], 0.4f, 1e-6);
  EXPECT_NEAR(colour[2], 0.4f, 1e-6);
  EXPECT_NEAR(colour[3], 0.8f, 1e-6);
}

TEST(RoundedRing, TheLevelAndPointsFollowTheSize) {
  struct Case {
    FPoint p0, p1, p2, p3;
    SInt32 level, points;
  } cases[] = {
      {FPoint(0, 0), FPoint(5, 0), FPoint(5, 5), FPoint(0, 5), 0, 4},
      {FPoint(0, 0), FPoint(100, 0), FPoint(100, 100), FPoint(0, 100), 4, 64},
      {FPoint(0, 0), FPoint(900, 0), FPoint(900, 700), FPoint(0, 700), 5, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    RoundedRing ring;
    ASSERT_TRUE(ring.Build(c.p0, c.p1, c.p2, c.p3));
    EXPECT_EQ(ring.GetLevel(), c.level);
    // The points follow 4 × 2^level: level 0 gives 4, level 4 gives 64 and level 5 gives 128.
    EXPECT_EQ(ring.CountPoints(), c.points);
  }
  // Level 0 keeps the corners as they are.
  RoundedRing small;
  small.Build(FPoint(0, 0), FPoint(5, 0), FPoint(5, 5), FPoint(0, 5));
  // At level 0 the second point is the corner (5, 0), unchanged.
  EXPECT_EQ(small.GetFirst()->next->h, 5);
  EXPECT_EQ(small.GetFirst()->next->v, 0);
}

TEST(RoundedRing, OnePassCutsEveryCorner) {
  // (v, h) corners (0, 0), (0, 10), (10, 10), (10, 0): d = 15, one pass.
  RoundedRing ring;
  ASSERT_TRUE(ring.Build(FPoint(0, 0), FPoint(10, 0), FPoint(10, 10), FPoint(0, 10)));
  ASSERT_EQ(ring.GetLevel(), 1);
  const float a = 2.9289322f, b = 7.0710678f;
  // Each side of 10 is cut at 10 − 10/√2 ≈ 2.93 and 10/√2 ≈ 7.07.
  const float want[8][2] = {{0, a}, {0, b}, {a, 10}, {b, 10}, {10, b}, {10, a}, {b, 0}, {a, 0}};
  const RoundedRing::Point* p = ring.GetFirst();
  for (const auto& w : want) {
    EXPECT_NEAR(p->v, w[0], 1e-5);
    EXPECT_NEAR(p->h, w[1], 1e-5);
    p = p->next;
  }
  // After eight steps the ring is back at its first point.
  EXPECT_EQ(p, ring.GetFirst());
  ring.Clear();
  EXPECT_EQ(ring.CountPoints(), 0);
}

TEST_F(ProjectedQuads, ARoundedOutlineFillsAndFramesOnOpenGL) {
  DrawRoundedQuad(true, QDColour(0xFFFF, 0, 0), true, QDColour(0, 0, 0xFFFF), FPoint(60, 40),
                  FPoint(260, 40), FPoint(260, 200), FPoint(60, 200), FPoint(160, 120), 1);
  unsigned char p[4];
  Pixel(160, 120, p);
  EXPECT_GT(p[2], 200) << "filled";
  // The colour checks show that the first colour goes on the frame and the second inside.
  EXPECT_EQ(Brightness(62, 42), 0) << "the corner is cut off";
  int red = 0;
  // The frame is checked on the rows around the top edge, y = 40, taking the reddest pixel found.
  for (int y = 39; y <= 41; ++y) {
    Pixel(160, y, p);
    red = std::max(red, int(p[0]));
  }
  EXPECT_GT(red, 100) << "framed";
}

}  // namespace
