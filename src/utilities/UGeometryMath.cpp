/*
 * Scales a fraction to 31-bit fixed point; NaN answers 0 and out-of-range values saturate.
 */
#include "utilities/UGeometryMath.h"

SInt32 FractionToFixed31(double value) {
  double scaled = value * 2147483647.0;
  if (!(scaled > -2147483648.0)) return scaled != scaled ? 0 : INT32_MIN;
  if (scaled >= 2147483647.0) return INT32_MAX;
  return static_cast<SInt32>(scaled);
}
