/*
 * Number-writing rules shared by the unit formatters: decimal counts chosen from a value's size,
 * fixed-notation numbers and padded whole numbers appended to an LString, and substitution of the
 * text for the first "*" of a unit pattern.
 */
#include "utilities/UFormatNumbers.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr char kFixedNotation = 'f';
}

SInt16 DigitsForMagnitude(double value, SInt16 digits) {
  SInt16 result = digits;
  if (value >= 10) --result;
  if (value >= 100) --result;
  return result < 0 ? 0 : result;
}

SInt16 DecimalsFor(double value, SInt16 digits) {
  // Zero has no magnitude to judge, so it gets one decimal fewer than digits, never below 0:
  // digits 2 gives 1.
  if (value == 0) return digits > 0 ? static_cast<SInt16>(digits - 1) : (digits < 0 ? 0 : digits);
  double magnitude = std::fabs(value);
  SInt16 result = digits;
  if (magnitude < 0.1) ++result;
  if (magnitude < 0.01) ++result;
  if (magnitude >= 1) --result;
  if (magnitude >= 10) --result;
  if (magnitude >= 100) --result;
  return result < 0 ? 0 : result;
}

SInt16 SignificantDecimals3(double value) {
  // The 1e-7 nudge keeps 0.12, stored as 0.11999..., from truncating to 119 thousandths; it
  // becomes 120, which gives 2 decimals.
  double nudged = value < 0 ? value - 1e-7 : value + 1e-7;
  double thousandths = std::trunc(nudged * 1000);
  if (std::fmod(thousandths, 10) != 0) return 3;
  if (std::fmod(thousandths, 100) != 0) return 2;
  if (std::fmod(thousandths, 1000) != 0) return 1;
  return 0;
}

void AppendFixed(LString& out, double value, SInt16 decimals) {
  LStr255 number;
  number.AssignReal(value, kFixedNotation, decimals);
  out += number;
}

void AppendWhole(LString& out, SInt32 value, bool twoDigits) {
  if (twoDigits && value >= 0 && value < 10) out += '0';
  out.AppendNumber(value);
}

void ReplaceFirstStar(LString& pattern, const LString& text) {
  SInt32 star = pattern.FindChar('*');
  if (star > 0) pattern.ReplaceWithString(star, 1, text);
}
