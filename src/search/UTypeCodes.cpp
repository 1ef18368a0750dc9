/*
 * Matches four-character type codes against patterns; e.g. 'Gxxx' accepts every code whose first
 * character is G.
 */
#include "search/UTypeCodes.h"

namespace {
// Place 0 is the most significant byte.
char CharOf(FourCharCode code, int place) {
  return static_cast<char>((code >> (8 * (3 - place))) & 0xFF);
}
}  // namespace

bool MatchTypeCode(FourCharCode pattern, FourCharCode code, bool exact) {
  if (exact) return pattern == code;
  if (pattern == 'xxxx') return true;
  if (CharOf(pattern, 0) != CharOf(code, 0)) return false;
  for (int place = 1; place < 4; ++place) {
    const char p = CharOf(pattern, place);
    if (p == 'x') return true;
    if (p != CharOf(code, place)) return false;
  }
  return true;
}
