// Clamping, powers of two, nice-number steps, logarithmic slider scales and quick distance
// estimates.
#pragma once

#include <cstddef>

#include "platform/quicktime/MacTypes.h"
#include "utilities/UGeometryMath.h"

struct FPoint;
struct QDPoint;

// low when value < low; then high when high < value (so high wins when low > high).
SInt32 ClampInt(SInt32 value, SInt32 low, SInt32 high);
// In place; a NaN value first becomes the middle of the range.
void ClampFloat(float& value, float low, float high);
void ClampDouble(double& value, double low, double high);
UInt16 Max3U16(UInt16 a, UInt16 b, UInt16 c);
// 0 counts as a power of two.
bool IsPowerOfTwo(UInt32 n);
// n when a power of two; else the next power above, or the one below when upward is false.
UInt32 PowerOfTwoFor(UInt32 n, bool upward);
// 1, 2 or 5 (coarse) or 1, 2, 5 or 10 times a power of ten, with the sign of x.
double NiceNumber(double x, bool coarse);
// Where x lies between low and high on a logarithmic scale, in [0, 1].
double LogPosition(double x, double low, double high);
// The inverse of LogPosition.
double LogValue(double t, double low, double high);
// |dx| + |dy| - min(|dx|, |dy|) / 2
double ApproxDistance(double x1, double y1, double x2, double y2);
float ApproxDistance(float x1, float y1, float x2, float y2);
SInt32 ApproxDistance(SInt32 x1, SInt32 y1, SInt32 x2, SInt32 y2);
double DistanceF(const FPoint& a, const FPoint& b);
double DistanceI(const QDPoint& a, const QDPoint& b);
void ZeroBytes(void* buffer, size_t count);
// The nearest integer when x lies within tolerance of it, else x.
double RoundIfNearInteger(double x, double tolerance);
inline double TwoPiMinus(double x) {
  return 6.283185307179586 - x;
}
