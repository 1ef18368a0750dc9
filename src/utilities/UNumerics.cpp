/*
 * Small numeric helpers: clamps that also map NaN to the range's middle, power-of-two rounding,
 * 1-2-5 step values, logarithmic slider mappings and cheap distance estimates without a square
 * root.
 */
#include "utilities/UNumerics.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "utilities/FGeometry.h"

SInt32 ClampInt(SInt32 value, SInt32 low, SInt32 high) {
  if (value < low) value = low;
  if (high < value) value = high;
  return value;
}

void ClampFloat(float& value, float low, float high) {
  // NaN fails every comparison, so without this it would pass through both clamps unchanged.
  if (std::isnan(value)) value = (low + high) / 2;
  if (low > value) value = low;
  if (high < value) value = high;
}

void ClampDouble(double& value, double low, double high) {
  if (std::isnan(value)) value = (low + high) / 2;
  if (low > value) value = low;
  if (high < value) value = high;
}

UInt16 Max3U16(UInt16 a, UInt16 b, UInt16 c) {
  UInt16 m = a > b ? a : b;
  return m > c ? m : c;
}

bool IsPowerOfTwo(UInt32 n) {
  return (n & (n - 1)) == 0;
}

UInt32 PowerOfTwoFor(UInt32 n, bool upward) {
  if (IsPowerOfTwo(n)) return n;
  UInt32 below = 1;
  while (below <= n / 2) below <<= 1;
  if (!upward) return below;
  // The next power above may not fit in 32 bits; the highest one is then the answer.
  return below <= 0x7FFFFFFFu ? below << 1 : below;
}

double NiceNumber(double x, bool coarse) {
  if (x == 0) return 0;
  double magnitude = std::fabs(x);
  // Example: x = 0.034 gives p = 0.01 and d = 3.4, so 0.05 fine or 0.02 coarse.
  double p = std::pow(10.0, std::floor(std::log10(magnitude)));
  double d = magnitude / p;
  double digit;
  if (coarse)
    digit = d < 2 ? 1 : d < 5 ? 2 : 5;
  else
    digit = d < 1.5 ? 1 : d < 3 ? 2 : d < 7 ? 5 : 10;
  return x < 0 ? -digit * p : digit * p;
}

double LogPosition(double x, double low, double high) {
  if (low == high) return 0.5;
  double lo = low < high ? low : high;
  double hi = low < high ? high : low;
  // Clamped to the ordered range so reversed bounds work; example low = 1, high = 100, x = 10
  // gives 0.5.
  ClampDouble(x, lo, hi);
  double t = std::log10(x / low) / std::log10(high / low);
  ClampDouble(t, 0, 1);
  return t;
}

double LogValue(double t, double low, double high) {
  if (low == high) return low;
  ClampDouble(t, 0, 1);
  // Example low = 1, high = 100, t = 0.5 gives 10, the inverse of LogPosition's example.
  double value = low * std::pow(high / low, t);
  double lo = low < high ? low : high;
  double hi = low < high ? high : low;
  ClampDouble(value, lo, hi);
  return value;
}

double ApproxDistance(double x1, double y1, double x2, double y2) {
  double dx = std::fabs(x2 - x1);
  double dy = std::fabs(y2 - y1);
  // Example dx = 3, dy = 4 gives 5.5 against a true 5.
  return dx + dy - (dx < dy ? dx : dy) / 2;
}

float ApproxDistance(float x1, float y1, float x2, float y2) {
  float dx = std::fabs(x2 - x1);
  float dy = std::fabs(y2 - y1);
  return dx + dy - (dx < dy ? dx : dy) / 2;
}

SInt32 ApproxDistance(SInt32 x1, SInt32 y1, SInt32 x2, SInt32 y2) {
  SInt32 dx = std::abs(x2 - x1);
  SInt32 dy = std::abs(y2 - y1);
  // Halved by shift, so dx = 3, dy = 4 gives 3 + 4 − 1 = 6.
  return dx + dy - ((dx < dy ? dx : dy) >> 1);
}

double DistanceF(const FPoint& a, const FPoint& b) {
  return FPoint::Distance(a, b);
}

double DistanceI(const QDPoint& a, const QDPoint& b) {
  double dv = a.v - b.v;
  double dh = a.h - b.h;
  return std::sqrt(dv * dv + dh * dh);
}

void ZeroBytes(void* buffer, size_t count) {
  if (count > 0) std::memset(buffer, 0, count);
}

double RoundIfNearInteger(double x, double tolerance) {
  const double n = std::round(x);
  // Example: 2.9999 with tolerance 0.001 becomes 3.
  return std::fabs(x - n) <= tolerance ? n : x;
}
