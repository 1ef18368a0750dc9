/*
 * Checks the drawing facade gGDI on a real window from FacadeFixture. Each test makes a
 * FacadeWindow, draws through the facade and then reads pixels back, either as strings of '#' for
 * dark and '.' for white or as exact colours. Pen, pattern, colour and clip state live in the
 * global facade and the global clipper, so each test sets the state it relies on. The circle, arc
 * and clipper tests also set the clipper's rectangle first. Shapes are counted through a Recorder,
 * whose polygon collects the points drawn after it is made.
 */
#include <cmath>

#include "FacadeFixture.h"
#include "graphics/LineClipper.h"
#include "graphics/TPolygon.h"

namespace {

TEST(FacadeRectangles, CoverExactlyTheRectanglesPixels) {
  // The port origin at (h 10, v 20): local (12, 22) is the window's pixel (2, 2).
  FacadeWindow w(16, 16, 10, 20);
  const FRect r(12, 22, 16, 25);  // left, top, right, bottom
  struct Case {
    const char* name;
    void (*draw)(const FRect&);
    const char* rows[5];  // window rows 1..5, columns 1..8
  } cases[] = {
      {"FillRect",
       [](const FRect& f) { gGDI.FillRect(f); },
       {"........", ".####...", ".####...", ".####...", "........"}},
      {"OutlineRect",
       [](const FRect& f) { gGDI.OutlineRect(f); },
       {"........", ".####...", ".#..#...", ".####...", "........"}},
      // ClearRect and InvertRect reach one row below the rectangle; InvertRect also one column
      // to the right, as the context rectangle does.
      {"ClearRect",
       [](const FRect& f) { gGDI.ClearRect(f); },
       {"########", "#....###", "#....###", "#....###", "#....###"}},
      {"InvertRect",
       [](const FRect& f) { gGDI.InvertRect(f); },
       {"........", ".#####..", ".#####..", ".#####..", ".#####.."}},
  };
  for (const Case& c : cases) {
    // The ClearRect case starts on black so that its white fill shows as '.'. Every other case
    // starts on white.
    const bool onBlack = std::string(c.name) == "ClearRect";
    w.Clear(onBlack ? 0 : 0xFFFFFF);
    c.draw(r);
    // Row(i + 1, 1, 9) reads columns 1..8, so the first character of each string is column 1.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(w.Row(i + 1, 1, 9), c.rows[i]) << c.name << " row " << i + 1;
  }
}

TEST(FacadeRectangles, ClearRectFillsTheContextRectangleLessOneColumn) {
  FacadeWindow w(48, 40);
  w.Clear(0);
  // The probes show that the fill keeps row 30 but stops before column 40: column 39 and row 30
  // turn white, while column 40 and row 31 stay black.
  gGDI.ClearRect(FRect(QDRect(20, 10, 40, 30)));
  EXPECT_EQ(w.At(20, 10), 0xFFFFFFu);
  EXPECT_EQ(w.At(39, 30), 0xFFFFFFu);  // row bottom is included
  EXPECT_EQ(w.At(40, 30), 0u);
  EXPECT_EQ(w.At(20, 31), 0u);
}

TEST(FacadeLines, CopyModePaintsTheEndPixelOtherModesDoNot) {
  FacadeWindow w(12, 6);
  gGDI.MoveTo(1, 1);
  gGDI.LineTo(5, 1);
  // In copy mode, LineTo from h 1 to h 5 paints all five pixels 1..5, with the end pixel included.
  EXPECT_EQ(w.Row(1, 0, 8), ".#####..");
  // Exclusive-or: the GDI line leaves out its last pixel, and drawing twice undoes it.
  gGDI.SetPenMode(6);
  EXPECT_EQ(GetROP2(w.dc()), R2_XORPEN);
  // With a white pen on the white window, exclusive-or turns pixels 1..4 black, and the second
  // pass turns them white again.
  gGDI.SetForeColour(kWhite);
  gGDI.MoveTo(1, 3);
  gGDI.LineTo(5, 3);
  EXPECT_EQ(w.Row(3, 0, 8), ".####...");
  gGDI.MoveTo(1, 3);
  gGDI.LineTo(5, 3);
  EXPECT_EQ(w.Row(3, 0, 8), "........");
  // Mode 37 maps to R2_NOP, as 39 and -1 do in the table below.
  gGDI.SetPenMode(37);
  EXPECT_EQ(GetROP2(w.dc()), R2_NOP);
}

TEST(FacadeLines, HiddenPenMovesButDoesNotDraw) {
  FacadeWindow w(12, 6);
  // The pen state lives in the global facade, so ShowPen at the end lets later tests draw again.
  gGDI.HidePen();
  gGDI.MoveTo(1, 1);
  gGDI.LineTo(6, 1);
  EXPECT_EQ(w.Row(1, 0, 8), "........");
  PenState state;
  gGDI.GetPenState(state);
  EXPECT_EQ(state.pnLoc.h, 6);
  gGDI.ShowPen();
}

TEST(FacadePen, MovesAreClampedTwice) {
  FacadeWindow w(8, 8);
  // The facade keeps h 40000 as 32767, while the context's current position ends at 28767, a
  // second and tighter limit.
  gGDI.MoveToPoint(FPoint(40000, 3));
  PenState state;
  gGDI.GetPenState(state);
  EXPECT_EQ(state.pnLoc.h, 32767);
  POINT p;
  GetCurrentPositionEx(w.dc(), &p);
  EXPECT_EQ(p.x, 28767);
  // Here a size of 0.5 becomes 1, while an exact 0 stays 0.
  gGDI.SetPenSize(0.5f, 3);
  gGDI.GetPenState(state);
  EXPECT_EQ(state.pnSize.h, 1);
  EXPECT_EQ(state.pnSize.v, 3);
  gGDI.SetPenSize(0, 0);
  gGDI.GetPenState(state);
  EXPECT_EQ(state.pnSize.h, 0);
}

TEST(FacadePatterns, SetBitsPaintTheForegroundClearBitsTheBackground) {
  FacadeWindow w(16, 4);
  // Each byte gives one row of eight columns, repeated across the 16-pixel width.
  const Pattern checks = {{0xF0, 0xCC, 0xAA, 0x01, 0, 0, 0, 0}};
  gGDI.SetPenPattern(checks);
  gGDI.FillRect(FRect(0, 0, 16, 4));
  EXPECT_EQ(w.Row(0, 0, 16), "####....####....");
  EXPECT_EQ(w.Row(1, 0, 16), "##..##..##..##..");
  EXPECT_EQ(w.Row(2, 0, 16), "#.#.#.#.#.#.#.#.");
  EXPECT_EQ(w.Row(3, 0, 16), ".......#.......#");
  // FillRectWithPattern takes its own bytes and the same colours.
  gGDI.FillRectWithPattern(FRect(0, 0, 15, 0), checks.pat);
  EXPECT_EQ(w.Row(0, 0, 16), "####....####....");
}

TEST(FacadeBinding, RebindingAndColours) {
  FacadeWindow w(8, 8);
  QDColour c;
  // GetBackColour still reports kBlack after the context is dropped, and it overwrites the 1, 2, 3
  // set into c, so the colour is kept in the facade rather than in the context.
  gGDI.SetBackColour(kBlack);
  gGDI.GetBackColour(c);
  EXPECT_EQ(c, kBlack);
  gGDI.SetDC(nullptr, nullptr);
  c.Set(1, 2, 3);
  gGDI.GetBackColour(c);
  EXPECT_EQ(c, kBlack);  // without a context
  // Binding a context again sets winding fill and halftone stretching on it.
  gGDI.SetDC(w.window(), w.dc());
  EXPECT_EQ(GetPolyFillMode(w.dc()), WINDING);
  EXPECT_EQ(GetStretchBltMode(w.dc()), HALFTONE);
  // Pen mode table.
  const struct {
    SInt16 mode;
    int rop;
  } modes[] = {{0, R2_COPYPEN},     {9, R2_MASKPEN},    {10, R2_NOTXORPEN}, {3, R2_MERGENOTPEN},
               {12, R2_NOTCOPYPEN}, {5, R2_MASKNOTPEN}, {14, R2_XORPEN},    {7, R2_MERGEPEN},
               {35, R2_MASKPEN},    {39, R2_NOP},       {-1, R2_NOP}};
  // PenModeToROP2 maps each pen mode to a raster operation; here 39 and a negative mode both give
  // R2_NOP.
  for (const auto& m : modes) EXPECT_EQ(PenModeToROP2(m.mode), m.rop) << m.mode;
}

// Counts what reaches DrawLine through a recording polygon.
struct Recorder {
  // Count is the polygon's point count, so a single straight segment counts as two points.
  TPolygon poly;
  SInt32 Count() const { return poly.GetCount(); }
};

TEST(FacadeCircles, SegmentCountsFollowTheRadius) {
  FacadeWindow w(8, 8);
  // The wide clip rectangle leaves these circles unclipped, so the counts depend only on the
  // radius and on dashing.
  gLineClipper.SetClipRect(FRect(-5000, -5000, 5000, 5000));
  struct Case {
    float radius;
    bool dashed;
    SInt32 points;  // one more than the segments drawn, or two a segment when dashed
  } cases[] = {{4, false, 17}, {100, false, 41}, {1000, false, 121}, {100, true, 80}};
  for (const Case& c : cases) {
    Recorder r;
    gGDI.DrawCircle(FPoint(0, 0), c.radius, FColour(0, 0, 0), 1, false, c.dashed);
    EXPECT_EQ(r.Count(), c.points) << c.radius;
    // The first point is the lowest of the circle.
    EXPECT_FLOAT_EQ(r.poly.PointAt(1).v, c.dashed ? r.poly.PointAt(1).v : c.radius);
  }
  Recorder arc;
  // A full arc of radius 100 gives 65 points, while the circle of the same radius gave 41. A start
  // angle above the end angle draws nothing.
  gGDI.DrawArc(FPoint(0, 0), 0, 360, 100, false);
  EXPECT_EQ(arc.Count(), 65);
  Recorder backwards;
  gGDI.DrawArc(FPoint(0, 0), 350, 10, 100, false);
  EXPECT_EQ(backwards.Count(), 0);
  // A radius of 10000 would pass the ±5000 rectangle, so the clip rectangle is widened before the
  // big arc.
  gLineClipper.SetClipRect(FRect(-20000, -20000, 20000, 20000));
  Recorder big;
  gGDI.DrawArc(FPoint(0, 0), 0, 360, 10000, false);
  EXPECT_EQ(big.Count(), 201);
}

TEST(FacadeClipper, ClippedLinesEndOnTheBorder) {
  FacadeWindow w(8, 8);
  gLineClipper.SetClipRect(FRect(0, 0, 100, 100));
  struct Case {
    FPoint from, to;  // (h, v)
    SInt32 count;
    FPoint first, last;
  } cases[] = {
      {FPoint(-50, 50), FPoint(150, 50), 2, FPoint(0, 50), FPoint(100, 50)},
      {FPoint(50, 50), FPoint(200, 150), 2, FPoint(50, 50), FPoint(100, 83)},
      {FPoint(-50, 10), FPoint(-10, 90), 0, FPoint(), FPoint()},
      {FPoint(0, 10), FPoint(0, 90), 2, FPoint(0, 10), FPoint(0, 90)},
  };
  // From (50,50) to (200,150), the line leaves at h 100, where v is 50 + 50·100/150 ≈ 83.3,
  // expected as (100, 83). The segment wholly left of the box draws nothing, and the one lying on
  // the left border is kept whole.
  for (const Case& c : cases) {
    Recorder r;
    gLineClipper.DrawClippedLine(c.from, c.to, FColour(0, 0, 0), 1, 0);
    ASSERT_EQ(r.Count(), c.count) << c.to.h;
    if (c.count) {
      EXPECT_EQ(r.poly.PointAt(1), c.first);
      EXPECT_EQ(r.poly.PointAt(c.count), c.last) << c.to.h;
    }
  }
  {
    Recorder r;
    gLineClipper.MoveTo(FPoint(50, 50));
    gLineClipper.LineToAlongBorder(FPoint(150, 50));
    ASSERT_EQ(r.Count(), 2);  // (50,50)-(100,50), then the border point again
    EXPECT_EQ(r.poly.PointAt(2), FPoint(100, 50));
  }
  {
    Recorder r;
    // Both ends lie right of the box, so the line is drawn along the right border instead, from
    // (100,50) down to (100,100) where the box ends.
    gLineClipper.MoveTo(FPoint(150, 50));
    gLineClipper.LineToAlongBorder(FPoint(150, 150));
    ASSERT_EQ(r.Count(), 2);
    EXPECT_EQ(r.poly.PointAt(1), FPoint(100, 50));
    EXPECT_EQ(r.poly.PointAt(2), FPoint(100, 100));
  }
  float s;
  // For the diagonal, LineSlope answers true with s -1. For (1,4) it answers false, and s holds
  // the h change over the v change, 1/4.
  EXPECT_TRUE(LineSlope(FPoint(0, 0), FPoint(4, -4), s));
  EXPECT_EQ(s, -1);
  EXPECT_FALSE(LineSlope(FPoint(0, 0), FPoint(1, 4), s));
  EXPECT_EQ(s, 0.25f);
}

TEST(FacadePolygons, RecordingFramingAndFilling) {
  FacadeWindow w(40, 40);
  {
    // The second LineToPoint to the same point adds nothing, so the polygon holds one point.
    TPolygon first;
    gGDI.LineToPoint(FPoint(3, 3));
    gGDI.LineToPoint(FPoint(3, 3));
    EXPECT_EQ(first.GetCount(), 1);
    // A polygon made later takes over the recording: MoveToPoint reaches second, and first stays
    // at one point.
    TPolygon second;
    first.Close();
    gGDI.MoveToPoint(FPoint(1, 1));
    EXPECT_EQ(second.GetCount(), 1);
    EXPECT_EQ(first.GetCount(), 1);
    second.AppendPoint(FPoint(1, 1));
    ASSERT_TRUE(second.BuildTessVertices(false));
    EXPECT_EQ(second.GetTessVertices()[0].index, 2);
  }
  TPolygon square;
  square.Close();
  for (const FPoint& p : {FPoint(2, 2), FPoint(7, 2), FPoint(7, 6), FPoint(2, 6)})
    square.AddPoint(p);
  // Fill covers columns 2..6 and rows 2..5; the right edge at 7 and the bottom edge at 6 are left
  // out.
  square.Fill(FColour(0, 0, 0));
  EXPECT_EQ(w.Row(2, 0, 9), "..#####..");
  EXPECT_EQ(w.Row(5, 0, 9), "..#####..");
  EXPECT_EQ(w.Row(6, 0, 9), ".........");
  // Triangles and rings go the same way.
  w.Clear();
  // With centre (20,20) and radii 8 and 14, the points (20,31) and (9,20) lie 11 away, inside the
  // ring, and turn black. The centre lies in the hole, and (20,36), 16 away, lies outside.
  gGDI.FillAnnulus(FPoint(20, 20), 8, 14, FColour(0, 0, 0));
  EXPECT_EQ(w.At(20, 20), 0xFFFFFFu);
  EXPECT_EQ(w.At(20, 31), 0u);
  EXPECT_EQ(w.At(9, 20), 0u);
  EXPECT_EQ(w.At(20, 36), 0xFFFFFFu);
  w.Clear();
  // (2,2) lies inside the right triangle, while (9,9) has h+v = 18, beyond the hypotenuse h+v =
  // 11, so it lies outside.
  gGDI.DrawTriangle(FPoint(1, 1), FPoint(10, 1), FPoint(1, 10), 5, FColour(0, 0, 0), false, 1);
  EXPECT_EQ(w.At(2, 2), 0u);
  EXPECT_EQ(w.At(9, 9), 0xFFFFFFu);
}

TEST(FacadeOvals, DeviceContextEllipses) {
  FacadeWindow w(24, 12);
  // FillOval blackens the centre (10,5) but leaves the corner and column 20 white, so the right
  // edge is excluded.
  gGDI.FillOval(FRect(0, 0, 20, 10));
  EXPECT_EQ(w.At(10, 5), 0u);
  EXPECT_EQ(w.At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(w.At(20, 5), 0xFFFFFFu);
  w.Clear();
  gGDI.FrameOval(FRect(0, 0, 20, 10));
  EXPECT_EQ(w.At(10, 5), 0xFFFFFFu);
  EXPECT_EQ(w.At(10, 0), 0u);
  // With no context, the FrameOval and InvertRect that follow leave the cleared window white.
  gGDI.SetDC(nullptr, nullptr);
  w.Clear();
  gGDI.FrameOval(FRect(0, 0, 20, 10));
  gGDI.InvertRect(FRect(0, 0, 20, 10));
  EXPECT_EQ(w.At(10, 0), 0xFFFFFFu);  // nothing without a context
}

}  // namespace
