/*
 * Implements the header's scalar angle helpers in plain double arithmetic. Integer conversions go
 * through Trunc32, which truncates toward zero, saturates at the 32-bit limits and maps NaN to 0.
 * Trunc16 narrows that result further to SInt16.
 */
#include "utilities/UAngles.h"

#include <cmath>
#include <cstdint>

namespace {
constexpr double kInverseTwoPi = 0.15915494309189535;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kDegreesPerRadian = 57.29577951308232;

// Truncates toward zero into 32 bits (saturating), as the 16-bit fields of the splitters expect.
SInt32 Trunc32(double x) {
  // The negated test also catches NaN, which maps to 0; anything at or below the 32-bit minimum
  // maps to INT32_MIN.
  if (!(x > -2147483648.0)) return x != x ? 0 : INT32_MIN;
  if (x >= 2147483647.0) return INT32_MAX;
  return static_cast<SInt32>(x);
}
SInt32 Trunc16(double x) {
  return static_cast<SInt16>(Trunc32(x));
}
}  // namespace

double WrapAngle(double angle) {
  // Subtracts whole turns. For -1, floor(-0.159) = -1, so the result is -1 + 2 pi ≈ 5.283.
  return angle - std::floor(angle * kInverseTwoPi) * kTwoPi;
}

double WrapAngleSigned(double angle) {
  // Adding 0.5 before the floor rounds to the nearest turn. For 4, floor(1.137) = 1, so the result
  // is 4 - 2 pi ≈ -2.283.
  return angle - std::floor(angle * kInverseTwoPi + 0.5) * kTwoPi;
}

double WrapQuarterTurn(double angle) {
  return angle - std::floor(angle / kHalfPi) * kHalfPi;
}

double FullCircleAtan(double y, double x) {
  double result;
  if (x == 0 && y == 0) return 0;
  if (x == 0)
    result = y < 0 ? -kHalfPi : kHalfPi;
  else
    result = std::atan(y / x);
  // atan covers only (-pi/2, pi/2), so the left half-plane gets +pi and the lower-right quadrant
  // gets +2 pi. For example, (-1, -1) gives pi/4 + pi = 5 pi/4, and x = 0, y < 0 gives 3 pi/2.
  if (x < 0 || y < 0) result += (x >= 0 && y < 0) ? kTwoPi : kPi;
  // Infinite or NaN inputs can make the ratio NaN, which is answered as 0.
  return std::isnan(result) ? 0 : result;
}

double LinearStep(double low, double high, double value) {
  if (low >= value) return 0;
  if (value >= high) return 1;
  return (value - low) / (high - low);
}

double MaxOfFour(double a, double b, double c, double d) {
  double m = a;
  if (b > m) m = b;
  if (c > m) m = c;
  if (d > m) m = d;
  return m;
}

double MinOfFour(double a, double b, double c, double d) {
  double m = a;
  if (b < m) m = b;
  if (c < m) m = c;
  if (d < m) m = d;
  return m;
}

double EvaluatePolynomial(const double* c, SInt16 n, double x, bool highestFirst) {
  if (highestFirst) {
    double r = c[0];
    // c holds n + 1 entries. With n = 2 and highest first, r = (c[0] x + c[1]) x + c[2].
    for (int k = 1; k <= n; ++k) r = x * r + c[k];
    return r;
  }
  double r = c[n];
  for (int k = n - 1; k >= 0; --k) r = x * r + c[k];
  return r;
}

void SinCosMultiples(double a, SInt16 n, double* s, double* c) {
  double sinA = std::sin(a);
  double cosA = std::cos(a);
  s[1] = sinA;
  c[1] = cosA;
  for (int k = 2; k <= n; ++k) {
    // Angle-addition formulas built from the previous multiple. Index 1 is written for any count,
    // and both arrays need count + 1 entries.
    s[k] = s[k - 1] * cosA + c[k - 1] * sinA;
    c[k] = cosA * c[k - 1] - s[k - 1] * sinA;
  }
}

void SplitDegreesArcminArcsec(double angle, SInt32& d, SInt32& m, SInt32& s) {
  double degrees = angle * kDegreesPerRadian;
  // Pushing a millionth of a degree away from zero keeps a value like 29.9999999 from truncating
  // to 29.
  double e = angle < 0 ? -0.000001 : 0.000001;
  d = Trunc16(degrees + e);
  m = Trunc16(e + (degrees - d) * 60);
  s = Trunc16((degrees - (d + m / 60.0)) * 3600);
  // Minutes and seconds come out with the angle's sign and are made positive when the degrees are
  // negative. For example, -1.5 degrees gives d = -1, m = -30 (then 30) and s = 0.
  if (d < 0) {
    m = -m;
    s = -s;
  }
}

double SplitHoursMinSecTenths(double angle, SInt32& h, SInt32& m, SInt32& s, SInt32& t) {
  double hours = WrapAngle(angle) * 24 / kTwoPi;
  // For an angle of pi, hours is 12, giving h = 12 and m = 0; the tiny allowances keep exact
  // values from truncating one unit low.
  h = Trunc32(hours + 0.0000001);
  m = Trunc32((hours - h) * 60 + 0.00001);
  double rest = hours - h - m / 60.0;
  s = Trunc16(rest * 3600 + 0.01);
  t = Trunc16((rest - s / 3600.0) * 36000 + 0.0001);
  // The rounding allowances can lift seconds or minutes to 60: carry them upward.
  if (t < 0) t = 0;
  if (s >= 60) {
    s -= 60;
    ++m;
  }
  if (m >= 60) {
    m -= 60;
    ++h;
  }
  if (h >= 24) h -= 24;
  return hours;
}
