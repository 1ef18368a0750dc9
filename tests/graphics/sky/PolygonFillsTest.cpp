// Polygon fills, graded fans and strips, stencil clips and destination alpha, read back as pixels.
#include <gtest/gtest.h>

#include <initializer_list>

#include "SkyGLFixture.h"
#include "graphics/TPolygon.h"
#include "graphics/TTavroGDI.h"

namespace {

// Opaque state with texturing off, so fills show the plain vertex colour.
class PolygonFills : public SkyTest::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    fDrawer.SwitchState(kOpaque);
    DisableGLTexturing();
  }
};

// A closed polygon of the points (white until it is filled in another colour).
TPolygon* MakePolygon(std::initializer_list<FPoint> points) {
  // The caller owns the returned polygon and must delete it.
  auto* p = new TPolygon;
  for (const FPoint& q : points) p->AddPoint(q);
  p->Close();
  return p;
}

TPolygon* Square(float left, float top, float right, float bottom) {
  return MakePolygon(
      {FPoint(left, top), FPoint(right, top), FPoint(right, bottom), FPoint(left, bottom)});
}

TEST_F(PolygonFills, AnInnerPolygonIsLeftUnfilled) {
  TPolygon* outer = Square(20, 20, 200, 200);
  TPolygon* inner = Square(80, 80, 140, 140);
  TArray<TPolygon*> list;
  list.Append(outer);
  list.Append(inner);
  glColor4f(1, 1, 1, 1);
  fDrawer.TessellatePolygons(list);
  // The maximum brightness is 3 × 255 = 765, so above 700 means nearly white. The second contour
  // becomes a hole, giving 0 at its centre.
  EXPECT_GT(Brightness(40, 40), 700);
  EXPECT_GT(Brightness(170, 110), 700);
  EXPECT_EQ(Brightness(110, 110), 0) << "the hole";
  EXPECT_EQ(Brightness(250, 110), 0);
  // The second contour was built in reverse.
  EXPECT_EQ(outer->GetTessVertices()[0].index, 1);
  // The outer square starts at index 1. The inner square starts at its last point, index 4,
  // because it is walked in reverse.
  EXPECT_EQ(inner->GetTessVertices()[0].index, 4);
  delete outer;
  delete inner;
}

TEST_F(PolygonFills, AnEmptyFirstItemStillFlipsTheDirection) {
  TPolygon* square = Square(20, 20, 100, 100);
  TPolygon empty;
  empty.Close();
  // A null or empty first entry still counts as a contour for the alternating direction. The
  // square in second place therefore starts at index 4 and is still filled.
  for (TPolygon* first : {static_cast<TPolygon*>(nullptr), &empty}) {
    TArray<TPolygon*> list;
    list.Append(first);
    list.Append(square);
    fDrawer.TessellatePolygons(list);
    EXPECT_EQ(square->GetTessVertices()[0].index, 4);
    EXPECT_GT(Brightness(60, 60), 0);
  }
  delete square;
}

TEST_F(PolygonFills, ASelfIntersectingFillKeepsNoCombineRecords) {
  // A bow tie of a left and a right lobe: the crossing at (110, 110) is made by the combine step.
  TPolygon* tie = MakePolygon({FPoint(20, 20), FPoint(200, 200), FPoint(200, 20), FPoint(20, 200)});
  TArray<TPolygon*> list;
  list.Append(tie);
  // Repeated frames must free every record made for the crossing, so the live count is back to 0.
  for (int frame = 0; frame < 3; ++frame) fDrawer.TessellatePolygons(list);
  EXPECT_EQ(TOpenGLDrawer::GetLiveCombineRecords(), 0);
  EXPECT_GT(Brightness(40, 110), 0) << "left lobe";
  EXPECT_GT(Brightness(180, 110), 0) << "right lobe";
  // These points lie above and below the crossing, outside both lobes.
  EXPECT_EQ(Brightness(110, 40), 0);
  EXPECT_EQ(Brightness(110, 180), 0);
  delete tie;
}

TEST_F(PolygonFills, AFanClosesOnItsFirstPoint) {
  TPolygon* triangle = MakePolygon({FPoint(40, 40), FPoint(200, 40), FPoint(120, 200)});
  triangle->SetReferencePoint(FPoint(120, 90));
  triangle->Fill(FColour(0, 0, 1, 1));  // sets the fill colour
  fDrawer.ClearToColour(FColour(0, 0, 0, 0));
  fDrawer.SwitchState(kOpaque);
  glShadeModel(GL_SMOOTH);
  // The reference point is the fan's centre and takes the red given here. The outline points take
  // the blue fill colour, and smooth shading blends between them.
  fDrawer.FillPolygonFan(triangle, FColour(1, 0, 0, 1));
  unsigned char p[4];
  Pixel(120, 92, p);
  EXPECT_GT(p[0], 200) << "the centre colour at the reference point";
  // Inside the last triangle (reference, point 3, point 1): drawn only with the closing vertex.
  Pixel(75, 90, p);
  // The point (75, 90) lies in the triangle from the reference to (120, 200) and (40, 40), so it
  // is lit only if the fan closes on its first point.
  EXPECT_GT(p[0] + p[2], 200);
  Pixel(122, 45, p);
  EXPECT_GT(p[2], 150) << "the outline colour at the edge";
  EXPECT_EQ(Brightness(30, 150), 0);
  // A null polygon must just return.
  fDrawer.FillPolygonFan(nullptr, FColour(1, 0, 0, 1));
  delete triangle;
}

TEST_F(PolygonFills, AStripRunsBetweenTwoOutlines) {
  TPolygon* inner = Square(100, 100, 140, 140);
  TPolygon* outer = Square(60, 60, 180, 180);
  // The strip covers the band between the 100–140 square and the 60–180 square.
  fDrawer.FillBetweenPolygons(inner, outer);
  EXPECT_GT(Brightness(80, 120), 0);
  EXPECT_EQ(Brightness(120, 120), 0) << "the inside of the inner outline";
  // A first outline with fewer points repeats its last one; one with none draws nothing.
  TPolygon* two = MakePolygon({FPoint(120, 20), FPoint(150, 20)});
  fDrawer.FillBetweenPolygons(two, outer);
  TPolygon empty;
  empty.Close();
  fDrawer.ClearToColour(FColour(0, 0, 0, 0));
  // A snapshot is taken before the calls with an empty or null outline, and the image must be
  // unchanged after them.
  const QImage before = Grab();
  fDrawer.FillBetweenPolygons(&empty, outer);
  fDrawer.FillBetweenPolygons(outer, nullptr);
  EXPECT_EQ(Grab(), before);
  delete inner;
  delete outer;
  delete two;
}

TEST_F(PolygonFills, AStencilClipKeepsThePolygonsInsideUntouched) {
  GLint stencilBits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
  if (stencilBits == 0) GTEST_SKIP() << "the pixel format has no stencil buffer";
  for (bool outside : {true, false}) {
    SCOPED_TRACE(outside);
    fDrawer.ClearToColour(FColour(0, 0, 0, 0));
    TPolygon* mask = Square(100, 80, 200, 160);
    fDrawer.BeginStencilClip(mask, outside);
    // The call sets the caller's pointer to null, and the test never deletes the mask itself.
    EXPECT_EQ(mask, nullptr);
    fDrawer.FillRect(FRect(0, 0, SkyTest::kWidth, SkyTest::kHeight), FColour(0, 1, 0, 1));
    fDrawer.EndStencilClip();
    // With outside set, the masked square stays dark and the corner is green. Without it, the
    // reverse holds.
    EXPECT_EQ(Brightness(150, 120) == 0, outside);
    EXPECT_EQ(Brightness(20, 20) == 0, !outside);
  }
  TPolygon* none = nullptr;
  fDrawer.BeginStencilClip(none, true);
  // A null mask leaves the stencil test off.
  EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(PolygonFills, DestinationAlphaIsMarkedAndClearedOnlyWhereThereIsAlpha) {
  GLint alphaBits = 0;
  glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
  if (alphaBits == 0) GTEST_SKIP() << "the pixel format has no alpha";
  fDrawer.ClearToColour(FColour(0.5f, 0.25f, 0, 0));
  unsigned char p[4];
  const SInt32 saved = TOpenGLDrawer::sAlphaBits;
  // sAlphaBits is changed to test both paths, then restored at the end.
  TOpenGLDrawer::sAlphaBits = 0;
  fDrawer.MarkAlphaOpaque(FRect(10, 10, 100, 100));
  Pixel(50, 50, p);
  EXPECT_EQ(p[3], 0) << "without destination alpha nothing happens";
  TOpenGLDrawer::sAlphaBits = 8;
  fDrawer.MarkAlphaOpaque(FRect(10, 10, 100, 100));
  Pixel(50, 50, p);
  EXPECT_EQ(p[3], 255);
  // Only alpha is marked. The colour clear to 0.5 and 0.25 reads back as about 128 and 64.
  EXPECT_NEAR(p[0], 128, 1);
  EXPECT_NEAR(p[1], 64, 1);
  Pixel(150, 50, p);
  EXPECT_EQ(p[3], 0);
  // Texturing is switched on here to check that ClearDestinationAlpha switches it off.
  glEnable(GL_TEXTURE_2D);
  fDrawer.ClearDestinationAlpha();
  Pixel(50, 50, p);
  EXPECT_EQ(p[3], 0);
  EXPECT_NEAR(p[0], 128, 1);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  TOpenGLDrawer::sAlphaBits = saved;
}

}  // namespace
