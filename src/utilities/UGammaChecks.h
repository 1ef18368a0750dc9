// Checks of a saved display gamma ramp.
#pragma once

#include "utilities/UGamma.h"

// With r, g, b the entries 128 of the three channels and m their mean: each of them lies within
// m / 4 of m, and m within 16383.75 of the middle value 32767.5.
bool IsGammaRampPlausible(const SGammaState& state);
// Entry i of every channel becomes i x 256.
void ResetGammaRampLinear(SGammaState& state);
