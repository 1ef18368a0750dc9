/*
 * Tests pin the behaviour of the 16-bit QDRect and QDPoint, the 32-bit VRect and VPoint, the float
 * FRect and FPoint and a few scalar helpers. Constructors take the horizontal coordinate first,
 * while DebugText prints the vertical one first, so expected strings read top, left, bottom,
 * right. SameRect checks QDRect edges by name, so its expectations do not depend on that order.
 * Each test builds its own values and shares no state with the others.
 */
#include <gtest/gtest.h>

#include "utilities/FGeometry.h"
#include "utilities/QDGeometry.h"
#include "utilities/UGeometryMath.h"
#include "utilities/VGeometry.h"

namespace {

::testing::AssertionResult SameRect(const QDRect& r, int left, int top, int right, int bottom) {
  // Compares every edge by name and, on a mismatch, prints the actual rect through DebugText
  // beside the expected edges, so a failure shows which edge differs.
  if (r.left == left && r.top == top && r.right == right && r.bottom == bottom)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << r.DebugText() << ", expected left " << left << " top " << top << " right "
         << right << " bottom " << bottom;
}

TEST(Geometry2D, ConstructorsTakeHorizontalFirstAndStoreVerticalFirst) {
  QDRect q(1, 2, 3, 4);
  EXPECT_EQ(q.DebugText(), "QDRect(2, 1, 4, 3)");
  EXPECT_EQ(QDPoint(5, 6).DebugText(), "QDPoint(6, 5)");
  EXPECT_EQ(VRect(1, 2, 3, 4).DebugText(), "VRect(2, 1, 4, 3)");
  EXPECT_EQ(FRect(FPoint(1, 2), FPoint(3, 4)).DebugText(), "FRect(2, 1, 4, 3)");
  // DebugText truncates toward zero: -8.9 prints as -8 and 7.9 as 7.
  EXPECT_EQ(FPoint(7.9f, -8.9f).DebugText(), "FPoint(-8, 7)");
}

TEST(Geometry2D, IntersectionKeepsTouchingEdgesAndZeroesDisjointRects) {
  QDRect out(9, 9, 9, 9);
  // Rects sharing the edge at h 10 give a zero-width rect that keeps its coordinates; with a
  // one-unit gap the output is set to all zeros.
  QDRect(0, 0, 10, 10).Intersection(QDRect(10, 0, 20, 10), out);
  EXPECT_TRUE(SameRect(out, 10, 0, 10, 10));  // zero width, but valid
  EXPECT_TRUE(out.IsEmpty());
  QDRect(0, 0, 10, 10).Intersection(QDRect(11, 0, 20, 10), out);
  EXPECT_TRUE(SameRect(out, 0, 0, 0, 0));

  VRect v;
  VRect(0, 0, 10, 10).Intersection(VRect(0, 10, 10, 20), v);
  EXPECT_EQ(v, VRect(0, 10, 10, 10));
  VRect(0, 0, 10, 10).Intersection(VRect(20, 20, 30, 30), v);
  EXPECT_EQ(v, VRect());

  FRect f;
  // The larger left and top and the smaller right and bottom win: left 5, top 5, right 6, bottom
  // 10, printed as 5, 5, 10, 6.
  FRect(0, 0, 10, 10).Intersection(FRect(5, 5, 6, 20), f);
  EXPECT_EQ(f.DebugText(), "FRect(5, 5, 10, 6)");
  FRect(0, 0, 10, 10).Intersection(FRect(-5, 11, 5, 20), f);
  EXPECT_EQ(f.DebugText(), "FRect(0, 0, 0, 0)");
}

TEST(Geometry2D, UnionIsWidenedByAnEmptyOperand) {
  QDRect out;
  // The default rect sits at the origin, and union is a plain min and max, so its 0, 0 corner
  // widens the result instead of being skipped.
  QDRect().Union(QDRect(10, 10, 20, 20), out);
  EXPECT_TRUE(SameRect(out, 0, 0, 20, 20));
  FRect f;
  FRect(10, 10, 20, 20).Union(FRect(), f);
  EXPECT_EQ(f.DebugText(), "FRect(0, 0, 20, 20)");
}

TEST(Geometry2D, ConversionsToSixteenBitsClampThenTruncate) {
  // Each edge is clamped to -32768..32767 and then truncated toward zero, so 0.9 and -0.9 both
  // become 0.
  EXPECT_TRUE(SameRect(FRect(-1e9f, 0.9f, 70000.0f, -0.9f).ToQDRect(), -32768, 0, 32767, 0));
  EXPECT_TRUE(
      SameRect(VRect(-40000, 32768, 40000, -32769).ToQDRect(), -32768, 32767, 32767, -32768));
  EXPECT_TRUE(SameRect(VRect(-5, 6, 7, 8).ToQDRect(), -5, 6, 7, 8));
  QDPoint p = FPoint(-40000.5f, 1.7f).ToQDPoint();
  EXPECT_EQ(p.h, -32768);
  EXPECT_EQ(p.v, 1);
  p = FPoint(-1.7f, 40000.0f).ToQDPoint();
  EXPECT_EQ(p.h, -1);
  EXPECT_EQ(p.v, 32767);
  p = VPoint(70000, -70000).ToQDPoint();
  EXPECT_EQ(p.h, 32767);
  EXPECT_EQ(p.v, -32768);
  // Float to 32-bit truncates toward zero too.
  EXPECT_EQ(VRect(FRect(-1.9f, 1.9f, 2.5f, -2.5f)), VRect(-1, 1, 2, -2));
  EXPECT_EQ(VPoint(FPoint(-1.9f, 2.9f)), VPoint(-1, 2));
  // 1.0 maps to 2147483647 and -0.5 to -1073741823.5 cut toward zero; 2.0 saturates at the
  // maximum.
  EXPECT_EQ(FractionToFixed31(1.0), 2147483647);
  EXPECT_EQ(FractionToFixed31(-0.5), -1073741823);
  EXPECT_EQ(FractionToFixed31(2.0), 2147483647);
}

// Point containment is half-open: left and top belong to the rect, right and bottom do not.
// Outcode treats all four edges as inside, and bits from the two axes add.
TEST(Geometry2D, ContainmentExcludesBottomAndRightButOutcodeDoesNot) {
  FRect r(0, 0, 10, 10);
  EXPECT_TRUE(r.Contains(FPoint(0, 0)));
  EXPECT_FALSE(r.Contains(FPoint(10, 5)));
  EXPECT_FALSE(r.Contains(FPoint(5, 10)));
  EXPECT_EQ(r.Outcode(5, 10), 0);
  EXPECT_EQ(r.Outcode(10, 10), 0);
  EXPECT_EQ(r.Outcode(11, 5), 8);
  EXPECT_EQ(r.Outcode(-1, 11), 4 + 2);
  EXPECT_EQ(r.Outcode(11, -1), 8 + 1);
  // ContainsRect accepts a rect equal to itself, but one unit wider on the right fails.
  EXPECT_TRUE(QDRect(0, 0, 10, 10).ContainsRect(QDRect(0, 0, 10, 10)));
  EXPECT_FALSE(QDRect(0, 0, 10, 10).ContainsRect(QDRect(0, 0, 11, 10)));
  EXPECT_FALSE(VRect(0, 0, 10, 10).Contains(VPoint(10, 0)));
}

TEST(Geometry2D, ValidityEmptinessAndNormalising) {
  EXPECT_TRUE(QDRect(5, 5, 5, 9).IsValid());
  EXPECT_TRUE(QDRect(5, 5, 5, 9).IsEmpty());
  // Left 10 exceeds right 0 and top 20 exceeds bottom 5; Normalise swaps each pair, giving left 0,
  // top 5, right 10, bottom 20.
  FRect f(10, 20, 0, 5);
  EXPECT_FALSE(f.IsValid());
  f.Normalise();
  EXPECT_EQ(f.DebugText(), "FRect(5, 0, 20, 10)");
  QDRect q(10, 20, 0, 5);
  q.Normalise();
  EXPECT_TRUE(SameRect(q, 0, 5, 10, 20));
}

TEST(Geometry2D, CornersCentresAndExtents) {
  // Corner 0 is top-left, 1 bottom-right, 2 top-right and 3 bottom-left; index 7 also yields
  // bottom-right.
  VRect r(1, 2, 11, 22);
  EXPECT_EQ(r.GetCorner(0), VPoint(1, 2));
  EXPECT_EQ(r.GetCorner(1), VPoint(11, 22));
  EXPECT_EQ(r.GetCorner(2), VPoint(11, 2));
  EXPECT_EQ(r.GetCorner(3), VPoint(1, 22));
  EXPECT_EQ(r.GetCorner(7), VPoint(11, 22));
  EXPECT_EQ(r.GetExtent(true), 10);
  EXPECT_EQ(r.GetExtent(false), 20);
  // The centre rounds toward negative infinity: -1.5 gives -2 and 2.5 gives 2.
  EXPECT_EQ(VRect(-3, 0, 0, 0).GetCentreCoordinate(true), -2);
  EXPECT_EQ(VRect(0, 1, 0, 4).GetCentreCoordinate(false), 2);
  FPoint c = FRect(0, 0, 3, 5).GetCentre();
  EXPECT_FLOAT_EQ(c.h, 1.5f);
  EXPECT_FLOAT_EQ(c.v, 2.5f);
}

TEST(Geometry2D, InsetAndOffsetMoveEdges) {
  QDRect q(0, 0, 10, 10);
  // Inset moves left and right in by h and top and bottom by v; Offset adds h and v to both edges
  // of their axis, and OffsetInverse subtracts them.
  q.Inset(QDPoint(1, 2));
  EXPECT_TRUE(SameRect(q, 1, 2, 9, 8));
  q.Offset(QDPoint(5, -5));
  EXPECT_TRUE(SameRect(q, 6, -3, 14, 3));
  q.OffsetInverse(QDPoint(5, -5));
  EXPECT_TRUE(SameRect(q, 1, 2, 9, 8));
  // Addition wraps in 16 bits instead of clamping.
  QDPoint w = QDPoint(32767, 0) + QDPoint(1, 0);
  EXPECT_EQ(w.h, -32768);
}

TEST(Geometry2D, FitInsideShrinksKeepingAspectAndGrowsOnlyWhenAsked) {
  // Scaling 200 by 100 by 0.5 fits it into 100 by 100, and it stays at its top-left: right 100,
  // bottom 50.
  FRect wide(0, 0, 200, 100);
  wide.FitInside(FRect(0, 0, 100, 100), false, false);
  EXPECT_EQ(wide.DebugText(), "FRect(0, 0, 50, 100)");

  FRect small(0, 0, 50, 50);
  small.FitInside(FRect(0, 0, 100, 100), false, false);
  EXPECT_EQ(small.DebugText(), "FRect(0, 0, 50, 50)");
  // A rect that already fits stays unchanged until the last flag allows it to grow and fill the
  // target.
  small.FitInside(FRect(0, 0, 100, 100), false, true);
  EXPECT_EQ(small.DebugText(), "FRect(0, 0, 100, 100)");

  FRect tall(0, 0, 10, 40);
  // 10 by 40 scales by 0.5 to 5 by 20, and the first flag centres it on the target centre 110,
  // 110.
  tall.FitInside(FRect(100, 100, 120, 120), true, false);
  EXPECT_FLOAT_EQ(tall.Width(), 5);
  EXPECT_FLOAT_EQ(tall.Height(), 20);
  EXPECT_FLOAT_EQ(tall.GetCentre().h, 110);
  EXPECT_FLOAT_EQ(tall.GetCentre().v, 110);
}

TEST(Geometry2D, ConstrainToSlidesBackInside) {
  // The rect is slid, not shrunk: right by 5 so that left is 0, and up by 10 so that bottom is
  // 100.
  FRect r(-5, 90, 15, 110);  // fits in size, sticks out left and below
  r.ConstrainTo(FRect(0, 0, 100, 100), false);
  EXPECT_EQ(r.DebugText(), "FRect(80, 0, 100, 20)");
  FRect s(95, -10, 115, 10);
  s.ConstrainTo(FRect(0, 0, 100, 100), false);
  EXPECT_EQ(s.DebugText(), "FRect(0, 80, 20, 100)");
}

TEST(Geometry2D, ScaleAboutCentreOrCorner) {
  // Without centring, the top-left stays fixed while width 10 and height 20 double, giving right
  // 30 and bottom 50.
  FRect r(10, 10, 20, 30);
  r.Scale(2, false);
  EXPECT_EQ(r.DebugText(), "FRect(10, 10, 50, 30)");
  FRect c(10, 10, 20, 30);
  // About the centre h 15, v 20, halving gives left 12.5, right 17.5, top 15, bottom 25.
  c.Scale(0.5f, true);
  EXPECT_EQ(c.DebugText(), "FRect(15, 12, 25, 17)");  // 12.5 .. 17.5 shown truncated
  EXPECT_FLOAT_EQ(c.left, 12.5f);
}

// Each endpoint is given v before h, the order IntersectSegment takes; -1 marks an output point
// that is expected to stay unwritten.
struct SegmentCase {
  const char* what;
  float vA, hA, vB, hB;
  bool inside;
  int count;
  float v1, h1, v2, h2;
};

TEST(Geometry2D, SegmentCrossingTable) {
  const FRect r(0, 0, 10, 10);
  // With the inside flag set, a segment lying wholly inside counts 2 but writes neither point. A
  // segment starting inside crosses one edge and leaves the second point alone.
  const SegmentCase cases[] = {
      {"wholly inside, reported", 2, 2, 8, 8, true, 2, -1, -1, -1, -1},
      {"wholly inside, not reported", 2, 2, 8, 8, false, 0, -1, -1, -1, -1},
      {"both ends above", -5, 1, -3, 9, true, 0, -1, -1, -1, -1},
      {"bounding box misses", 20, 20, 30, 40, true, 0, -1, -1, -1, -1},
      {"horizontal across", 5, -5, 5, 15, false, 2, 5, 0, 5, 10},
      {"vertical across", -5, 4, 15, 4, false, 2, 0, 4, 10, 4},
      {"vertical outside", -5, 12, 15, 12, false, 0, -1, -1, -1, -1},
      {"from inside to the right", 5, 5, 5, 20, false, 1, 5, 10, -1, -1},
      // Every candidate on the rectangle counts: the corners are found on two edges each.
      {"diagonal corner to corner", -5, -5, 15, 15, false, 4, 0, 0, 10, 10},
  };
  for (const SegmentCase& c : cases) {
    FPoint first(-1, -1), second(-1, -1);
    SInt16 n = r.IntersectSegment(c.vA, c.hA, c.vB, c.hB, first, second, c.inside);
    EXPECT_EQ(n, c.count) << c.what;
    EXPECT_FLOAT_EQ(first.v, c.v1) << c.what;
    EXPECT_FLOAT_EQ(first.h, c.h1) << c.what;
    EXPECT_FLOAT_EQ(second.v, c.v2) << c.what;
    EXPECT_FLOAT_EQ(second.h, c.h2) << c.what;
  }
}

// Crossings are computed exactly and then truncated: a slope of 3 in v over 15 in h gives v 0.6 at
// h 0 and v 2.6 at h 10.
TEST(Geometry2D, IntegerSegmentCrossingTruncates) {
  VRect r(0, 0, 10, 10);
  VPoint first(-1, -1), second(-1, -1);
  // From (v 0, h -3) to (v 3, h 12): crosses the left edge at v 1 and the right edge at v 3.
  EXPECT_EQ(r.IntersectSegment(0, -3, 3, 12, first, second, false), 2);
  EXPECT_EQ(first, VPoint(0, 0));    // v = 0.6 truncated
  EXPECT_EQ(second, VPoint(10, 2));  // v = 2.6 truncated
  EXPECT_EQ(r.IntersectSegment(2, 2, 3, 3, first, second, true), 2);
}

TEST(Geometry2D, PointArithmetic) {
  // Normalising a zero vector leaves it zero; (3, 4) is divided by its length 5.
  FPoint zero;
  zero.Normalise();
  EXPECT_EQ(zero, FPoint(0, 0));
  FPoint p(3, 4);
  p.Normalise();
  EXPECT_FLOAT_EQ(p.h, 0.6f);
  EXPECT_FLOAT_EQ(p.v, 0.8f);
  EXPECT_DOUBLE_EQ(FPoint::Distance(FPoint(0, 0), FPoint(3, 4)), 5.0);
  FPoint a(1, 2);
  a += FPoint(3, 4);
  EXPECT_EQ(a, FPoint(4, 6));
  EXPECT_TRUE(FPoint(1, 1).IsTopLeftOf(FPoint(1, 2)));
  EXPECT_FALSE(FPoint(2, 1).IsTopLeftOf(FPoint(1, 2)));
}

TEST(Geometry2D, ScalarHelpersFollowTheirOperandOrder) {
  // The clamp helpers take min, value, max: 15 clamped to 0..10 gives 10.
  EXPECT_EQ(ClampIntValue(0, 15, 10), 10);
  EXPECT_EQ(ClampIntValue(0, -5, 10), 0);
  EXPECT_FLOAT_EQ(ClampFloatValue(-1, 0.5f, 1), 0.5f);
  EXPECT_EQ(MinShort(3, -4), -4);
  EXPECT_EQ(MaxShort(3, -4), 3);
}

}  // namespace
