/*
 * Tests pin the behaviour of TCartesian vectors and the direction functions on them, rotation
 * matrices, quaternions, view quads, fixed-point packed vectors and a bounded vector stack, and
 * also their text, value-list and stream forms. Near and NearMatrix compare component by component
 * against an absolute tolerance and print the values on failure. Spherical triples hold longitude,
 * latitude and length in x, y and z, with angles in radians. Only the value-list test touches
 * program-wide state: it opens the program resource file first and closes it at its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "utilities/TCartesian.h"
#include "utilities/TCartesianStack.h"
#include "utilities/TMatrix3.h"
#include "utilities/TPackedVector.h"
#include "utilities/TQuaternion.h"
#include "utilities/TViewQuad.h"

namespace {

constexpr double kPi = 3.141592653589793;

::testing::AssertionResult Near(const TCartesian& v, double x, double y, double z,
                                double tolerance = 1e-12) {
  // Each component must lie within the tolerance; callers loosen the default 1e-12 where results
  // are far from unit size.
  if (std::fabs(v.x - x) <= tolerance && std::fabs(v.y - y) <= tolerance &&
      std::fabs(v.z - z) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << v.x << ", " << v.y << ", " << v.z << "), expected (" << x << ", " << y
         << ", " << z << ") within " << tolerance;
}

::testing::AssertionResult NearMatrix(const TMatrix3& a, const TMatrix3& b, double tolerance) {
  // Stops at the first entry outside the tolerance and prints its row and column digits run
  // together, so entry 12 is row 1, column 2.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (std::fabs(a.m[r][c] - b.m[r][c]) > tolerance)
        return ::testing::AssertionFailure()
               << "entry " << r << c << ": " << a.m[r][c] << " vs " << b.m[r][c];
  return ::testing::AssertionSuccess();
}

TEST(Vectors, SphericalConversionsAndDegenerateLengths) {
  TCartesian s;
  // (0, 0, 5) lies on the +z pole at latitude pi/2; (0, -1, 0) gives longitude 3pi/2, so
  // longitudes come out in 0..2pi; the zero vector gives all zeros.
  CartesianToSpherical(TCartesian(0, 0, 5), s);
  EXPECT_TRUE(Near(s, 0, kPi / 2, 5));
  CartesianToSpherical(TCartesian(0, -1, 0), s);
  EXPECT_TRUE(Near(s, 3 * kPi / 2, 0, 1));
  CartesianToSpherical(TCartesian(), s);
  EXPECT_TRUE(Near(s, 0, 0, 0));

  TCartesian v;
  // x = 2 cos(pi/6) cos(pi/2) = 0, y = 2 cos(pi/6) sin(pi/2) = sqrt 3, z = 2 sin(pi/6) = 1.
  v.FromSpherical(TCartesian(kPi / 2, kPi / 6, 2));
  EXPECT_TRUE(Near(v, 0, std::sqrt(3.0), 1));
  CartesianToSpherical(v, s);
  EXPECT_TRUE(Near(s, kPi / 2, kPi / 6, 2));

  TCartesian zero;
  // A zero vector has no direction, so SetLength and Normalise both fall back to +z.
  zero.SetLength(3);
  EXPECT_TRUE(Near(zero, 0, 0, 3));
  zero.SetZero().Normalise();
  EXPECT_TRUE(Near(zero, 0, 0, 1));
  TCartesian q(1, 2, 3);
  // A quarter turn about x maps z to y and y to -z: (1, 2, 3) becomes (1, 3, -2).
  q.RotateQuarterAboutX();
  EXPECT_TRUE(Near(q, 1, 3, -2));
  TCartesian spherical(NAN, NAN, 7);
  spherical.MakeUnitSpherical();
  EXPECT_TRUE(Near(spherical, 0, 0, 1));
}

TEST(Vectors, AxisFacesTurnsAndNearEquality) {
  // -x gives face 2, -y face 4, and +z exactly at the 0.5 threshold gives face 5; no component
  // reaching the threshold gives 0, as does the tie (0.9, -0.9, 0).
  EXPECT_EQ(GetAxisFace(TCartesian(0.9, -0.9, 0), 0.5), 0);
  EXPECT_EQ(GetAxisFace(TCartesian(0.1, -0.9, 0.2), 0.5), 4);
  EXPECT_EQ(GetAxisFace(TCartesian(-0.6, 0, 0), 0.5), 2);
  EXPECT_EQ(GetAxisFace(TCartesian(0, 0, 0.5), 0.5), 5);
  EXPECT_EQ(GetAxisFace(TCartesian(0.1, 0.1, 0.1), 0.5), 0);
  // A difference of 1e-15 passes and one of 1e-12 fails; two zero vectors count as equal.
  EXPECT_TRUE(TCartesian(1, 2, 3).IsNearlyEqual(TCartesian(1, 2, 3 + 1e-15)));
  EXPECT_FALSE(TCartesian(1, 2, 3).IsNearlyEqual(TCartesian(1, 2, 3 + 1e-12)));
  EXPECT_TRUE(TCartesian().IsNearlyEqual(TCartesian()));
  // Seen from outside along +x, p above q, the turn direction flips when they swap.
  TCartesian a(1, 0, 0), p(1, 0.1, 0), q(1, -0.1, 0.1);
  EXPECT_NE(TurnDirection(a, p, q), TurnDirection(a, q, p));
}

TEST(Vectors, PerpendicularIsUnitAndOrthogonalEvenOnAxes) {
  // Inputs along each axis and one almost along y must all give a unit result orthogonal within a
  // tolerance scaled by the input's length.
  const TCartesian inputs[] = {{1, 0, 0}, {0, 0, 2}, {0, 3, 0}, {1, 2, 3}, {-1e-3, 5, 1e-4}};
  for (const TCartesian& v : inputs) {
    TCartesian p;
    PerpendicularVector(v, p);
    EXPECT_NEAR(p.GetLength(), 1, 1e-12);
    EXPECT_NEAR(p.Dot(v), 0, 1e-12 * v.GetLength());
  }
}

TEST(Vectors, AnglesBetweenDirections) {
  // VectorAngle is unsigned; with the flag set, AngleBetweenVectors is signed and flips sign when
  // the two vectors swap.
  EXPECT_NEAR(VectorAngle(TCartesian(1, 0, 0), TCartesian(0, 2, 0)), kPi / 2, 1e-15);
  EXPECT_NEAR(AngleBetweenVectors(TCartesian(0, 1, 0), TCartesian(1, 0, 0), true), -kPi / 2, 1e-15);
  EXPECT_NEAR(AngleBetweenVectors(TCartesian(1, 0, 0), TCartesian(0, 1, 0), true), kPi / 2, 1e-15);
  // Position angles from the direction towards +z through the direction of increasing
  // longitude, also for a point exactly on the equator.
  struct {
    TCartesian a, b;
    double expected;
  } cases[] = {
      {{1, 0, 0}, {1, 0, 0.1}, 0},           {{1, 0, 0}, {1, 0.1, 0}, kPi / 2},
      {{1, 0, 0}, {1, 0, -0.1}, kPi},        {{1, 0, 0}, {1, -0.1, 0}, 3 * kPi / 2},
      {{1, 0, 0.2}, {1, 0.1, 0.2}, kPi / 2}, {{1, 0, -0.2}, {1, 0.1, -0.2}, kPi / 2},
      {{1, 0, 0.2}, {1, 0, 0.3}, 0},         {{1, 0, -0.2}, {1, -0.1, -0.2}, 3 * kPi / 2},
  };
  for (const auto& c : cases) {
    double angle = PositionAngle(c.a, c.b);
    EXPECT_NEAR(angle, c.expected, 0.02)
        << "a.z " << c.a.z << " b (" << c.b.y << ", " << c.b.z << ")";
    EXPECT_LT(angle, 2 * kPi);
  }
}

TEST(Vectors, InterpolationAlongGreatCircles) {
  TCartesian a(1, 0, 0), b(0, 1, 0), out;
  // The short arc's midpoint is (√½, √½, 0); the flag takes the long way round, reaching the
  // opposite direction halfway.
  InterpolateDirection(out, 0.5, a, b, false);
  EXPECT_TRUE(Near(out, std::sqrt(0.5), std::sqrt(0.5), 0));
  InterpolateDirection(out, 0.5, a, b, true);
  EXPECT_TRUE(Near(out, -std::sqrt(0.5), -std::sqrt(0.5), 0));
  // A fraction above 1 is clamped, and input length does not matter: (2, 0, 0) at fraction 0 comes
  // back as the unit (1, 0, 0).
  InterpolateDirection(out, 7, a, b, false);  // clamped to 1
  EXPECT_TRUE(Near(out, 0, 1, 0));
  InterpolateDirection(out, 0, TCartesian(2, 0, 0), b, false);
  EXPECT_TRUE(Near(out, 1, 0, 0));

  TCartesian centre;
  // The four corners lie symmetrically about +x, so the normalised midpoint is (1, 0, 0).
  BilerpDirection(TCartesian(1, 1, 1), TCartesian(1, -1, 1), TCartesian(1, 1, -1),
                  TCartesian(1, -1, -1), 0.5, 0.5, centre);
  EXPECT_TRUE(Near(centre, 1, 0, 0));
}

TEST(Vectors, RaySphereRootsInsideAheadAndBehind) {
  TCartesian out;
  const TCartesian centre(10, 0, 0);
  // Results are relative to the sphere centre: the +x ray meets the sphere at x 8 and 12, returned
  // as -2 for root 0 and 2 for root 1.
  EXPECT_TRUE(IntersectRaySphere(TCartesian(), TCartesian(1, 0, 0), 2, centre, out, 0));
  EXPECT_TRUE(Near(out, -2, 0, 0));
  EXPECT_TRUE(IntersectRaySphere(TCartesian(), TCartesian(1, 0, 0), 2, centre, out, 1));
  EXPECT_TRUE(Near(out, 2, 0, 0));
  // From inside, the far root lies ahead.
  EXPECT_TRUE(IntersectRaySphere(centre, TCartesian(0, 1, 0), 2, centre, out, 1));
  EXPECT_TRUE(Near(out, 0, 2, 0));
  // Pointing away: both roots behind.
  EXPECT_FALSE(IntersectRaySphere(TCartesian(), TCartesian(-1, 0, 0), 2, centre, out, 0));
  EXPECT_FALSE(IntersectRaySphere(TCartesian(), TCartesian(-1, 0, 0), 2, centre, out, 1));
  // A miss.
  EXPECT_FALSE(IntersectRaySphere(TCartesian(), TCartesian(0, 0, 1), 2, centre, out, 1));
  // Far away: the step towards the sphere keeps the answer exact.
  EXPECT_TRUE(
      IntersectRaySphere(TCartesian(-1e9, 0, 0), TCartesian(1, 0, 0), 1, TCartesian(), out, 0));
  EXPECT_TRUE(Near(out, -1, 0, 0, 1e-6));
}

TEST(Vectors, RandomUnitSequence) {
  UInt32 seed = 0;
  // The seed advances as seed × 1664525 + 1013904223 in 32-bit arithmetic, and the result is the
  // new seed divided by 4294967295.
  EXPECT_DOUBLE_EQ(RandomUnit(seed), 1013904223 / 4294967295.0);
  EXPECT_EQ(seed, 1013904223u);
  RandomUnit(seed);
  EXPECT_EQ(seed, static_cast<UInt32>(1013904223u * 1664525u + 1013904223u));
}

TEST(Matrices, AxisRotationsFollowTheFrameForm) {
  TCartesian out;
  // A quarter turn with code 1 takes +x to -z, with code 0 +x to -y and with code 2 +y to -z; the
  // vector form about +y takes +x to +z, the opposite sense to code 1.
  MultiplyMatrixVector(out, TMatrix3::MakeAxisRotation(kPi / 2, 1), TCartesian(1, 0, 0));
  EXPECT_TRUE(Near(out, 0, 0, -1));
  MultiplyMatrixVector(out, TMatrix3::MakeRotationAboutVector(TCartesian(0, 1, 0), kPi / 2),
                       TCartesian(1, 0, 0));
  EXPECT_TRUE(Near(out, 0, 0, 1));
  MultiplyMatrixVector(out, TMatrix3::MakeAxisRotation(kPi / 2, 0), TCartesian(1, 0, 0));
  EXPECT_TRUE(Near(out, 0, -1, 0));
  MultiplyMatrixVector(out, TMatrix3::MakeAxisRotation(kPi / 2, 2), TCartesian(0, 1, 0));
  EXPECT_TRUE(Near(out, 0, 0, -1));
  // About +z the vector form equals axis code 0; a zero axis stands for +z.
  EXPECT_TRUE(NearMatrix(TMatrix3::MakeRotationAboutVector(TCartesian(0, 0, 3), 0.3),
                         TMatrix3::MakeAxisRotation(0.3, 0), 1e-15));
  EXPECT_TRUE(NearMatrix(TMatrix3::MakeRotationAboutVector(TCartesian(), 0.3),
                         TMatrix3::MakeAxisRotation(0.3, 0), 1e-15));
  TMatrix3 unchanged = TMatrix3::MakeAxisRotation(0.3, 2);
  // An axis code of 3 leaves the matrix as it was.
  unchanged.SetAxisRotation(1.0, 3);
  EXPECT_EQ(unchanged, TMatrix3::MakeAxisRotation(0.3, 2));
}

TEST(Matrices, ProductsTransposesAndAliasing) {
  TMatrix3 a = TMatrix3::MakeRotationAboutVector(TCartesian(1, 2, 3), 0.7);
  TMatrix3 t;
  t.SetTransposeOf(a);
  TMatrix3 p;
  // The default TMatrix3 is the identity; a rotation times its transpose must equal it.
  p.SetProduct(a, t);
  EXPECT_TRUE(NearMatrix(p, TMatrix3(), 1e-15));
  TMatrix3 alias = a;
  // The output aliases the first input, and the result must still be the identity.
  MultiplyMatrices(alias, alias, t);
  EXPECT_TRUE(NearMatrix(alias, TMatrix3(), 1e-15));

  TCartesian v(0.3, -0.4, 0.5), back;
  TCartesian w = v;
  // w is both input and output; the transposed multiply must undo the rotation.
  MultiplyMatrixVector(w, a, w);
  MultiplyTransposedMatrixVector(back, a, w);
  EXPECT_TRUE(Near(back, v.x, v.y, v.z));

  TMatrix3 c;
  // SetColumns fills columns, so m[0][1] is the second column's x; ToFloats writes row by row,
  // putting m[0][1] at f[1] and m[2][0] at f[6].
  c.SetColumns(TCartesian(1, 2, 3), TCartesian(4, 5, 6), TCartesian(7, 8, 9));
  EXPECT_EQ(c.m[0][1], 4);
  EXPECT_EQ(c.m[2][0], 3);
  float f[9];
  c.ToFloats(f);
  EXPECT_EQ(f[1], 4.0f);
  EXPECT_EQ(f[6], 3.0f);

  TMatrix3 zero;
  zero.Set(0, 0, 0, 0, 0, 0, 0, 0, 0);
  EXPECT_FALSE(zero.IsNearlyEqual(zero));
  // A change of 1e-12 in one entry is still nearly equal; a further 1e-6 is not.
  TMatrix3 nudged = a;
  nudged.m[1][1] += 1e-12;
  EXPECT_TRUE(a.IsNearlyEqual(nudged));
  nudged.m[1][1] += 1e-6;
  EXPECT_FALSE(a.IsNearlyEqual(nudged));

  TMatrix3 parallel;
  // Parallel vectors give the identity; +x and +y give a rotation about -z by the angle.
  RotationAboutPerpendicular(parallel, TCartesian(1, 0, 0), TCartesian(2, 0, 0), 1.0);
  EXPECT_EQ(parallel, TMatrix3());
  TMatrix3 perpendicular;
  RotationAboutPerpendicular(perpendicular, TCartesian(1, 0, 0), TCartesian(0, 1, 0), 0.5);
  EXPECT_TRUE(NearMatrix(perpendicular,
                         TMatrix3::MakeRotationAboutVector(TCartesian(0, 0, -1), 0.5), 1e-15));
}

TEST(Quaternions, MatrixRoundTripsThroughAxisAndAngle) {
  // Rotations of every size, including the trace-negative branches and near half turns.
  const TCartesian axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}, {-3, 1, 0.5}, {0, -1, -1}};
  const double angles[] = {1e-9, 0.1, 1.0, 2.0, 3.0, kPi - 1e-6, -0.4, -2.5};
  for (const TCartesian& axis : axes)
    for (double angle : angles) {
      TMatrix3 m = TMatrix3::MakeRotationAboutVector(axis, angle);
      TQuaternion q;
      q.FromMatrix(m);
      TCartesian backAxis;
      double backAngle = q.ToAxisAngle(backAxis);
      EXPECT_TRUE(NearMatrix(TMatrix3::MakeRotationAboutVector(backAxis, backAngle), m, 1e-9))
          << "axis (" << axis.x << ", " << axis.y << ", " << axis.z << ") angle " << angle;
    }
}

TEST(Quaternions, AxisAngleAtTheExtremes) {
  TQuaternion q;
  TCartesian axis;
  q.FromMatrix(TMatrix3());
  EXPECT_EQ(q.ToAxisAngle(axis), 0);
  EXPECT_TRUE(Near(axis, 0, 0, 1));  // no rotation: the axis defaults to +z

  TMatrix3 halfX;
  // A half turn about x has trace -1, so w is 0; the result is (1, 0, 0, 0), reported as an angle
  // of -pi about +x.
  halfX.Set(1, 0, 0, 0, -1, 0, 0, 0, -1);
  q.FromMatrix(halfX);
  EXPECT_DOUBLE_EQ(q.x, 1);
  EXPECT_DOUBLE_EQ(q.y, 0);
  EXPECT_DOUBLE_EQ(q.z, 0);
  EXPECT_DOUBLE_EQ(q.w, 0);
  EXPECT_DOUBLE_EQ(q.ToAxisAngle(axis), -kPi);
  EXPECT_TRUE(Near(axis, 1, 0, 0));

  TMatrix3 halfY;
  halfY.Set(-1, 0, 0, 0, 1, 0, 0, 0, -1);
  q.FromMatrix(halfY);
  EXPECT_TRUE(Near(TCartesian(q.x, q.y, q.z), 0, 1, 0));
  TMatrix3 halfZ;
  halfZ.Set(-1, 0, 0, 0, -1, 0, 0, 0, 1);
  q.FromMatrix(halfZ);
  EXPECT_TRUE(Near(TCartesian(q.x, q.y, q.z), 0, 0, 1));
  // A w pushed past 1 by rounding is clamped, never NaN.
  EXPECT_EQ(TQuaternion(0, 0, 0, 1 + 1e-15).ToAxisAngle(axis), 0);
}

TEST(Quaternions, RotateTowardsLimitsTheTurn) {
  // b is a followed by a 0.5 rad turn. With a limit of 0.1, out lies 0.1 from a, measured through
  // transpose(a) × out, and the call returns false; with 0.6 it reaches b and returns true.
  TMatrix3 a = TMatrix3::MakeRotationAboutVector(TCartesian(0.2, 0.1, 1), 0.3);
  TMatrix3 step = TMatrix3::MakeRotationAboutVector(TCartesian(1, -1, 0.5), 0.5);
  TMatrix3 b;
  b.SetProduct(a, step);
  TMatrix3 out;
  EXPECT_FALSE(RotateTowards(a, b, 0.1, out));
  TMatrix3 relative, transposed;
  transposed.SetTransposeOf(a);
  relative.SetProduct(transposed, out);
  TQuaternion q;
  q.FromMatrix(relative);
  TCartesian axis;
  EXPECT_NEAR(std::fabs(q.ToAxisAngle(axis)), 0.1, 1e-12);
  EXPECT_TRUE(RotateTowards(a, b, 0.6, out));
  EXPECT_TRUE(NearMatrix(out, b, 1e-12));
}

TEST(ViewQuads, AnglesAreLimitedToAQuarterTurnKeepingTheAspect) {
  // The larger side is capped at pi/2 and the other is scaled by the same factor: 3 by 1 becomes
  // pi/2 by pi/6, and 1 by 4 becomes pi/8 by pi/2.
  TViewQuad quad(TCartesian(1, 0, 0), 3, 1, 0);
  EXPECT_DOUBLE_EQ(quad.width, kPi / 2);
  EXPECT_DOUBLE_EQ(quad.height, kPi / 6);
  TViewQuad tall(TCartesian(1, 0, 0), 1, 4, 0);
  EXPECT_DOUBLE_EQ(tall.height, kPi / 2);
  EXPECT_DOUBLE_EQ(tall.width, kPi / 8);
}

TEST(ViewQuads, CornersSurroundTheGazeAndRebuildFromCorners) {
  TCartesian gaze;
  // Half extents of 0.2 and 0.1 put each corner at asin(hypot(sin 0.2, sin 0.1)) from the gaze.
  gaze.FromSpherical(TCartesian(1.0, 0.4, 1));
  TViewQuad quad(gaze, 0.4, 0.2, 0);
  TCartesian up, side;
  GetViewUpAndSide(gaze, 0, up, side);
  for (const TCartesian& c : quad.corners) {
    EXPECT_NEAR(c.GetLength(), 1, 1e-12);
    EXPECT_NEAR(VectorAngle(c, gaze), std::asin(std::hypot(std::sin(0.2), std::sin(0.1))), 1e-9);
  }
  // Top corners lie up from the gaze, bottom corners down.
  EXPECT_GT(quad.corners[0].Dot(up), 0);
  EXPECT_GT(quad.corners[1].Dot(up), 0);
  EXPECT_LT(quad.corners[2].Dot(up), 0);
  EXPECT_LT(quad.corners[3].Dot(up), 0);
  EXPECT_NEAR(up.Dot(gaze), 0, 1e-6);
  EXPECT_NEAR(side.Dot(up), 0, 1e-6);

  // Rebuilt from its corners, the quad reports width and height as 2 sin 0.2 and 2 sin 0.1, not
  // the angles 0.4 and 0.2 that the first constructor took.
  TViewQuad rebuilt(gaze, quad.corners[0], quad.corners[1], quad.corners[2], quad.corners[3]);
  EXPECT_NEAR(rebuilt.width, 2 * std::sin(0.2), 1e-9);
  EXPECT_NEAR(rebuilt.height, 2 * std::sin(0.1), 1e-9);
  EXPECT_NEAR(rebuilt.roll, 0, 1e-9);  // towards +z exactly: 0, not a full turn

  TViewQuad rolled(gaze, 0.4, 0.2, 0.3);
  TViewQuad fromRolled(gaze, rolled.corners[0], rolled.corners[1], rolled.corners[2],
                       rolled.corners[3]);
  // Only the size of the roll is checked; it may come back as 0.3 or as 2pi - 0.3.
  EXPECT_NEAR(std::min(fromRolled.roll, 2 * kPi - fromRolled.roll), 0.3, 1e-6);
}

TEST(ViewQuads, OrientationSwapsLeftAndRight) {
  TViewQuad quad(TCartesian(1, 0, 0), 0.4, 0.2, 0);
  // SetOrientation with the current turn or with 0 leaves the corners alone, while the other value
  // reverses their order and moves corner 0 into slot 1.
  SInt16 turn = TurnDirection(quad.centre, quad.corners[0], quad.corners[1]);
  TCartesian c0 = quad.corners[0];
  quad.SetOrientation(turn);
  EXPECT_TRUE(quad.corners[0] == c0);
  quad.SetOrientation(0);
  EXPECT_TRUE(quad.corners[0] == c0);
  quad.SetOrientation(turn == 1 ? 2 : 1);
  EXPECT_TRUE(quad.corners[1] == c0);
  EXPECT_EQ(TurnDirection(quad.centre, quad.corners[0], quad.corners[1]), turn == 1 ? 2 : 1);
}

TEST(PackedVectors, FixedPointRoundTrip) {
  TPackedVector p;
  // -1 maps to -2147483647, not to the most negative 32-bit value.
  p.FromCartesian(TCartesian(1, -1, 0.3));
  EXPECT_EQ(p.x, 2147483647);
  EXPECT_EQ(p.y, -2147483647);
  EXPECT_TRUE(Near(p.ToCartesian(), 1, -1, 0.3, 1e-9));
}

TEST(ValueTexts, VectorsAndMatricesWriteAndReadBack) {
  TCartesian v(1.5, -2.25e-10, 3);
  // Fifteen digits after the point give an exact round trip. A short or empty text fails, but
  // values read before the failure stay stored, and spaces around the numbers are accepted.
  EXPECT_EQ(CartesianToValueText(v),
            "1.500000000000000e+00, -2.250000000000000e-10, 3.000000000000000e+00");
  TCartesian back;
  EXPECT_TRUE(CartesianFromValueText(CartesianToValueText(v), back));
  EXPECT_EQ(back, v);
  TCartesian partial(7, 8, 9);
  EXPECT_FALSE(CartesianFromValueText("1, 2", partial));
  EXPECT_EQ(partial, TCartesian(1, 2, 9));  // the components read stay set
  EXPECT_FALSE(CartesianFromValueText("", partial));
  EXPECT_TRUE(CartesianFromValueText(" 4 ,5,  6", partial));
  EXPECT_EQ(partial, TCartesian(4, 5, 6));

  TPackedVector p{1, -2, 2147483647};
  EXPECT_EQ(PackedVectorToValueText(p), "1,-2,2147483647");
  TPackedVector q;
  EXPECT_TRUE(PackedVectorFromValueText("1,-2,2147483647", q));
  EXPECT_EQ(q.z, 2147483647);

  TMatrix3 m = TMatrix3::MakeRotationAboutVector(TCartesian(1, 2, 3), 0.7);
  // Matrices print with twelve digits after the point, so the round trip is checked within 1e-12.
  EXPECT_EQ(MatrixToValueText(TMatrix3()).substr(0, 40),
            "1.000000000000e+00, 0.000000000000e+00, ");
  std::string text = MatrixToValueText(m);
  TMatrix3 readBack;
  readBack.Set(0, 0, 0, 0, 0, 0, 0, 0, 0);
  MatrixFromValueText(text, readBack);
  EXPECT_TRUE(NearMatrix(readBack, m, 1e-12));
  TMatrix3 short3;
  // Values fill the matrix row by row; three values set only the first row and leave the rest of
  // the default identity.
  MatrixFromValueText("5, 6, 7", short3);
  EXPECT_EQ(short3.m[0][2], 7);
  EXPECT_EQ(short3.m[1][1], 1);  // untouched
}

TEST(ConstellationFrame, IsARotation) {
  TMatrix3 t, p;
  t.SetTransposeOf(gConstellationFrameMatrix);
  p.SetProduct(gConstellationFrameMatrix, t);
  EXPECT_TRUE(NearMatrix(p, TMatrix3(), 1e-9));
  EXPECT_DOUBLE_EQ(gConstellationFrameMatrix.m[2][2], 0.999926201999153);
}

TEST(CartesianStacks, BoundedPushAndPop) {
  TCartesianStack stack;
  // An oversized request fails. After Allocate(2), Pop returns the last value pushed, and after
  // Clear it returns false and leaves out unchanged.
  EXPECT_FALSE(stack.Allocate(178956971));
  EXPECT_TRUE(stack.Allocate(2));
  stack.Push(TCartesian(1, 0, 0));
  stack.Push(TCartesian(2, 0, 0));
  stack.Push(TCartesian(3, 0, 0));  // full: ignored
  EXPECT_EQ(stack.Count(), 2);
  TCartesian out;
  EXPECT_TRUE(stack.Pop(out));
  EXPECT_EQ(out.x, 2);
  stack.Clear();
  out.Set(9, 9, 9);
  EXPECT_FALSE(stack.Pop(out));
  EXPECT_EQ(out.x, 9);
}

}  // namespace

#include "framework/core/LString.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"
#include "utilities/TValueList.h"
#include "utilities/UPictureFrame.h"

namespace {

TEST(ValueTexts, EntriesOfAValueList) {
  // Keys from a string list: any list item serves. Opened first: the list's own words come
  // from the same file and are cached program-wide.
  const SInt16 ref =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  ASSERT_NE(ref, -1);
  TValueList list;
  TCartesian v(0.25, -1e-20, 3);
  // The stored string equals CartesianToValueText, so reads go through the text parser: a missing
  // key fails, and a short text keeps the components it did read.
  v.WriteToValueList(list, LStr255("Gaze"), true);
  LStr255 stored;
  ASSERT_TRUE(list.GetString(LStr255("Gaze"), stored));
  EXPECT_EQ(stored.ToStdString(), CartesianToValueText(v));
  TCartesian back;
  EXPECT_TRUE(back.ReadFromValueList(list, LStr255("Gaze")));
  EXPECT_EQ(back, v);
  EXPECT_FALSE(back.ReadFromValueList(list, LStr255("Missing")));

  TPackedVector p{5, -6, 7};
  p.WriteToValueList(list, LStr255("Packed"), false);
  TPackedVector q;
  EXPECT_TRUE(q.ReadFromValueList(list, LStr255("Packed")));
  EXPECT_EQ(q.y, -6);

  list.SetString(LStr255("Short"), LStr255("1, 2"), true);
  TCartesian partial(9, 9, 9);
  EXPECT_FALSE(partial.ReadFromValueList(list, LStr255("Short")));
  EXPECT_EQ(partial, TCartesian(1, 2, 9));

  TMatrix3 m = TMatrix3::MakeAxisRotation(0.4, 2);
  // Matrix entries are keyed by a string list number and an index, and the test checks the key
  // LStr255 builds from the same pair.
  m.WriteToValueList(list, 10093, 18, true);
  EXPECT_TRUE(list.FindPair(LStr255(10093, 18)) != nullptr);
  TMatrix3 read;
  read.Set(0, 0, 0, 0, 0, 0, 0, 0, 0);
  read.ReadFromValueList(list, 10093, 18);
  EXPECT_TRUE(NearMatrix(read, m, 1e-12));
  v.WriteToValueListAt(list, 5001, 2, true);
  EXPECT_TRUE(back.ReadFromValueListAt(list, 5001, 2));
  CloseResFile(ref);
}

TEST(Pictures, FrameIsReadBigEndianAfterTheSizeWord) {
  const unsigned char bytes[] = {0, 12, 0xFF, 0xFE, 0, 5, 1, 0, 0x12, 0x34, 0x11, 0xFF};
  Handle h = NewHandle(sizeof bytes);
  BlockMoveData(bytes, *h, sizeof bytes);
  QDRect frame;
  ASSERT_TRUE(GetPICTFrame(h, frame));
  EXPECT_EQ(frame.top, -2);
  EXPECT_EQ(frame.left, 5);
  EXPECT_EQ(frame.bottom, 256);
  EXPECT_EQ(frame.right, 0x1234);
  // Nine bytes are fewer than the size word plus four 16-bit edges, so the read fails and leaves
  // frame empty; a null handle fails as well.
  SetHandleSize(h, 9);
  EXPECT_FALSE(GetPICTFrame(h, frame));
  EXPECT_TRUE(frame.IsEmpty());
  DisposeHandle(h);
  EXPECT_FALSE(GetPICTFrame(nullptr, frame));
}

}  // namespace

#include "framework/core/LHandleStream.h"

namespace {

TEST(PackedVectors, StreamFormIsThreeBigEndianWords) {
  LHandleStream stream;
  TPackedVector p{1, -2, 0x12345678};
  // Write emits x, y and z as 32-bit big-endian words, 12 bytes in all, and Read takes them back
  // in the same order.
  p.Write(stream);
  ASSERT_EQ(stream.GetLength(), 12);
  Handle h = stream.GetDataHandle();
  const auto* bytes = reinterpret_cast<const unsigned char*>(*h);
  EXPECT_EQ(bytes[3], 1);
  EXPECT_EQ(bytes[4], 0xFF);
  EXPECT_EQ(bytes[7], 0xFE);
  EXPECT_EQ(bytes[8], 0x12);
  stream.Seek(0, kStreamFromStart);
  TPackedVector q;
  q.Read(stream);
  EXPECT_EQ(q.x, 1);
  EXPECT_EQ(q.y, -2);
  EXPECT_EQ(q.z, 0x12345678);
  // As every typed stream read, bytes past the end read as zero.
  stream.Seek(4, kStreamFromStart);
  // From offset 4, x takes the stored y, y takes the stored z, and z runs past the end.
  q.Read(stream);
  EXPECT_EQ(q.x, -2);
  EXPECT_EQ(q.z, 0);
}

}  // namespace
