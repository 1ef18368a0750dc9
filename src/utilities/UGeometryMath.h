// Small minimum, maximum and clamp helpers shared by the geometry records, and the conversion of a
// fraction in [-1, 1] to a 31-bit fixed-point integer.
#pragma once

#include <cstdint>

#include "platform/quicktime/MacTypes.h"

// The minimum answers a when b > a, else b; the maximum answers a when b < a, else b. So with a
// NaN operand the other one is not always the answer: callers rely on exactly this order.
inline float MinFloat(float a, float b) {
  return b > a ? a : b;
}
inline float MaxFloat(float a, float b) {
  return b < a ? a : b;
}
inline float ClampFloatValue(float low, float value, float high) {
  return MinFloat(MaxFloat(value, low), high);
}

inline SInt32 MinInt(SInt32 a, SInt32 b) {
  return b > a ? a : b;
}
inline SInt32 MaxInt(SInt32 a, SInt32 b) {
  return b < a ? a : b;
}
inline SInt32 ClampIntValue(SInt32 low, SInt32 value, SInt32 high) {
  return MinInt(MaxInt(value, low), high);
}

inline SInt16 MinShort(SInt16 a, SInt16 b) {
  return b > a ? a : b;
}
inline SInt16 MaxShort(SInt16 a, SInt16 b) {
  return b < a ? a : b;
}

// value x 2147483647, truncated toward zero: 1.0 maps to 2147483647, -1.0 to -2147483647.
// Values beyond [-1, 1] saturate rather than overflow.
SInt32 FractionToFixed31(double value);
