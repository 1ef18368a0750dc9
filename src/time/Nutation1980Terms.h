// The periodic terms of the IAU 1980 theory of nutation after its first (largest) term.
#pragma once

#include "platform/quicktime/MacTypes.h"

// One row per term, in the order of the published series, terms 2 to 106: the multipliers of
// the arguments l, l', F, D and Omega, then S, S', C, C': the amplitudes S (sine, longitude) and
// C (cosine, obliquity) in units of 0.0001", their rates S' and C' in 0.00001" per Julian century.
inline constexpr int kNutation1980TermCount = 105;
extern const SInt16 kNutation1980Terms[kNutation1980TermCount][9];
