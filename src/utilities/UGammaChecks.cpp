/*
 * Judges a saved gamma ramp only by the middle entries of its three channels, and can rewrite
 * every channel as a straight ramp from 0 to 65280 in steps of 256.
 */
#include "utilities/UGammaChecks.h"

#include <cmath>

bool IsGammaRampPlausible(const SGammaState& state) {
  const double r = state.ramp[0][128], g = state.ramp[1][128], b = state.ramp[2][128];
  const double m = (r + g + b) / 3;
  return std::fabs(m - r) <= m / 4 && std::fabs(m - g) <= m / 4 && std::fabs(m - b) <= m / 4 &&
         std::fabs(m - 32767.5) <= 16383.75;
}

void ResetGammaRampLinear(SGammaState& state) {
  for (auto& channel : state.ramp)
    for (int i = 0; i < 256; ++i) channel[i] = UInt16(i * 256);
}
