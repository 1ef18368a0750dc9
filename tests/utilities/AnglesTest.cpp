/*
 * Checks the angle helpers: wrapping into fixed ranges, a full-circle arctangent, a clamped linear
 * ramp, polynomial evaluation in both coefficient orders, and sines and cosines of multiples of an
 * angle. It also checks how radians split into degree or hour fields with their sign and rounding
 * carries. A second group checks TBitMap's word-padded rows, its high-bit-first layout and the
 * exception raised for a size that cannot be allocated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "utilities/UAngles.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kRadiansPerDegree = kPi / 180;

// WrapAngleSigned maps π to −π, so its range is [−π, π). WrapAngle gives [0, 2π), and
// WrapQuarterTurn gives [0, π/2), so −0.25 becomes π/2 − 0.25.
TEST(Angles, WrappingRanges) {
  EXPECT_DOUBLE_EQ(WrapAngleSigned(kPi), -kPi);
  EXPECT_DOUBLE_EQ(WrapAngleSigned(-kPi), -kPi);
  EXPECT_NEAR(WrapAngle(-0.1), 2 * kPi - 0.1, 1e-15);
  EXPECT_DOUBLE_EQ(WrapAngle(0), 0);
  EXPECT_NEAR(WrapAngle(7 * kPi), kPi, 1e-14);
  EXPECT_NEAR(WrapQuarterTurn(-0.25), kPi / 2 - 0.25, 1e-15);
  EXPECT_NEAR(WrapQuarterTurn(kPi / 2 + 0.25), 0.25, 1e-15);
}

// Results run from 0 to 2π, so (−1, 0) gives 3π/2 rather than −π/2. Both (0, 0) and a NaN y give
// 0.
TEST(Angles, FullCircleAtanQuadrants) {
  struct {
    double y, x, expected;
  } cases[] = {
      {0, 0, 0},       {-1, 0, 3 * kPi / 2}, {1, 0, kPi / 2},       {0, -1, kPi},
      {1, 1, kPi / 4}, {1, -1, 3 * kPi / 4}, {-1, -1, 5 * kPi / 4}, {-1, 1, 7 * kPi / 4},
      {NAN, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(FullCircleAtan(c.y, c.x), c.expected, 1e-15) << "y " << c.y << " x " << c.x;
}

// LinearStep ramps from 0 at the first bound to 1 at the second and is clamped outside them. An x
// of 2 lies halfway between 1 and 3, and −7 gives 0.
TEST(Angles, LinearStepAndExtremes) {
  EXPECT_EQ(LinearStep(1, 3, 1), 0);
  EXPECT_EQ(LinearStep(1, 3, 2), 0.5);
  EXPECT_EQ(LinearStep(1, 3, 3), 1);
  EXPECT_EQ(LinearStep(1, 3, -7), 0);
  EXPECT_EQ(MaxOfFour(1, 9, -3, 4), 9);
  EXPECT_EQ(MinOfFour(1, 9, -3, 4), -3);
}

// With true, c[0] takes the highest power: 1·4 + 2·2 + 3 = 11. With false, c[0] is the constant: 1
// + 4 + 12 = 17. Degree 0 returns c[0] alone.
TEST(Angles, PolynomialsInBothCoefficientOrders) {
  const double c[] = {1, 2, 3};
  EXPECT_EQ(EvaluatePolynomial(c, 2, 2, true), 11);   // x^2 + 2x + 3
  EXPECT_EQ(EvaluatePolynomial(c, 2, 2, false), 17);  // 1 + 2x + 3x^2
  EXPECT_EQ(EvaluatePolynomial(c, 0, 5, true), 1);
}

// Only entries 1 to n are written. The sentinel 42 in entry 0 survives, and with n = 1 entry 2
// keeps its sentinel too.
TEST(Angles, SinCosMultiplesMatchDirectValuesAndLeaveEntryZero) {
  double s[11], c[11];
  s[0] = c[0] = 42;
  const double a = 0.7;
  SinCosMultiples(a, 10, s, c);
  EXPECT_EQ(s[0], 42);
  EXPECT_EQ(c[0], 42);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_NEAR(s[k], std::sin(k * a), 1e-13) << "k " << k;
    EXPECT_NEAR(c[k], std::cos(k * a), 1e-13) << "k " << k;
  }
  s[2] = 42;
  SinCosMultiples(a, 1, s, c);
  EXPECT_EQ(s[2], 42);
}

// Only the largest non-zero field carries the minus sign: −10.5° gives −10, 30, 0, while −0.5°
// gives 0, −30, 0. For 12.582°, the 0.582° is 34.92', and the 0.92' is 55.2", which truncates to
// 55. The value 359.9999999° rounds up to 360 rather than wrapping.
TEST(Angles, SplitDegreesCarriesTheSignOnTheLargestNonZeroPart) {
  struct {
    double degrees;
    int d, m, s;
  } cases[] = {
      {0.5, 0, 30, 0},      {-10.5, -10, 30, 0}, {-0.5, 0, -30, 0},        {12.582, 12, 34, 55},
      {-0.0126, 0, 0, -45}, {45, 45, 0, 0},      {359.9999999, 360, 0, 0}, {-0.0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SInt32 d, m, s;
    SplitDegreesArcminArcsec(c.degrees * kRadiansPerDegree, d, m, s);
    EXPECT_EQ(d, c.d) << c.degrees;
    EXPECT_EQ(m, c.m) << c.degrees;
    EXPECT_EQ(s, c.s) << c.degrees;
  }
}

// Hours wrap into 0–24, so −1 h gives 23, and seconds round to tenths. 59.995 s rounds to 60.0 and
// carries into the minute, and at 23:59 the carry runs on to 0 h. The return value is the hours,
// so π gives 12.
TEST(Angles, SplitHoursWrapsAndCarriesRoundedSeconds) {
  struct {
    double hours;
    int h, m, s, t;
  } cases[] = {
      {12, 12, 0, 0, 0},
      {-1, 23, 0, 0, 0},
      {5 + 6 / 60.0 + 7.8 / 3600, 5, 6, 7, 8},
      // 59.995 s rounds up to a whole minute: no "60" seconds field.
      {1 + 59 / 60.0 + 59.995 / 3600, 2, 0, 0, 0},
      {23 + 59 / 60.0 + 59.995 / 3600, 0, 0, 0, 0},
      {3 + 59.996 / 3600, 3, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SInt32 h, m, s, t;
    SplitHoursMinSecTenths(c.hours * 15 * kRadiansPerDegree, h, m, s, t);
    EXPECT_EQ(h, c.h) << c.hours;
    EXPECT_EQ(m, c.m) << c.hours;
    EXPECT_EQ(s, c.s) << c.hours;
    EXPECT_EQ(t, c.t) << c.hours;
  }
  SInt32 h, m, s, t;
  EXPECT_NEAR(SplitHoursMinSecTenths(kPi, h, m, s, t), 12, 1e-12);
}

}  // namespace

#include "framework/core/LException.h"
#include "utilities/TBitMap.h"

namespace {

// Rows are padded to even byte counts: 17 bits need 3 bytes and get 4. Bit (0, 1) is the high bit
// 0x80 of byte 1 × 4 = 4, and bit (16, 2) is the high bit of byte 2 × 4 + 2 = 10.
TEST(BitMaps, RowsArePaddedToWordsAndBitZeroIsTheHighBit) {
  const struct {
    SInt32 width;
    SInt16 rowBytes;
  } widths[] = {{1, 2}, {16, 2}, {17, 4}, {33, 6}};
  for (const auto& w : widths) EXPECT_EQ(TBitMap(w.width, 3).RowBytes(), w.rowBytes) << w.width;

  TBitMap map(17, 3);
  EXPECT_EQ(map.Bounds().bottom, 3);
  EXPECT_EQ(map.Bounds().right, 17);
  map.SetBit(0, 1, true);
  map.SetBit(16, 2, true);
  EXPECT_EQ(map.Data()[4], 0x80);
  EXPECT_EQ(map.Data()[10], 0x80);
  EXPECT_TRUE(map.GetBit(0, 1));
  EXPECT_FALSE(map.GetBit(1, 1));
  EXPECT_FALSE(map.GetBit(0, 0));
  map.SetBit(0, 1, false);
  EXPECT_FALSE(map.GetBit(0, 1));
  map.SetBit(9, 0, true);
  map.Clear();
  EXPECT_FALSE(map.GetBit(9, 0));
}

// The constructor must throw an LException carrying the four-character code 'nilP'. FAIL records
// the case if nothing is thrown.
TEST(BitMaps, AnImpossibleSizeRaisesNilP) {
  try {
    TBitMap huge(60000, 0x7FFFFFF);
    FAIL() << "no exception";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), static_cast<SInt32>('nilP'));
  }
}

}  // namespace
