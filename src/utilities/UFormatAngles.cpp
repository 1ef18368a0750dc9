/*
 * Turns angles in radians into text by choosing a unit or layout, converting with the Units
 * constants and writing the numbers through AppendFixed and AppendWhole, with unit words and signs
 * loaded from the string lists. The degree-and-minute layouts share AppendWholeAndDecimalMinutes,
 * which the hour formatters also use, so degrees and hours round and carry the same way. The
 * direction template is built by calling the compass and DMS formatters in turn. Each Format
 * function clears or overwrites out before writing to it.
 */
#include "utilities/UFormatAngles.h"

#include <algorithm>
#include <cmath>

#include "utilities/UAngles.h"
#include "utilities/UFormatNumbers.h"
#include "utilities/UStringLists.h"

using namespace Units;

namespace {
constexpr double kTwoPi = 6.283185307179586;

LStr255 DegreeUnit(bool shortUnits) {
  return shortUnits ? LStr255(kListGeneralSigns, kItemDegreeSign)
                    : LStr255(kListAngleUnits, kItemDegreesWord);
}
LStr255 ArcminuteUnit(bool shortUnits) {
  return LStr255(kListAngleUnits, shortUnits ? kItemArcminuteSign : kItemArcminutesWord);
}
LStr255 ArcsecondUnit(bool shortUnits) {
  return LStr255(kListAngleUnits, shortUnits ? kItemArcsecondSign : kItemArcsecondsWord);
}

// Rounded to the decimals, the minutes read 60 or more.
bool RoundsToSixty(double minutes, SInt16 decimals) {
  double scale = std::pow(10.0, decimals);
  return std::round(minutes * scale) / scale >= 60;
}
}  // namespace

void AppendWholeAndDecimalMinutes(LString& out, bool negative, SInt32 whole, double minutes,
                                  SInt16 decimals, bool compact, const LString& wholeSign,
                                  const LString& minuteSign, SInt32 wrapAt) {
  // Compact trims the decimals to those the minutes need: 5.12 gives SignificantDecimals3 = 2, so
  // min(3, 2) prints 5.12 and not 5.120.
  if (compact) decimals = std::min(decimals, SignificantDecimals3(minutes));
  if (RoundsToSixty(minutes, decimals)) {
    minutes = 0;
    ++whole;
    // With wrapAt 24, a carry from 23 and 59.9996 minutes becomes 0; with wrapAt 0 nothing wraps,
    // so 359 degrees and 59.9996 minutes can print as 360.
    if (wrapAt > 0 && whole >= wrapAt) whole -= wrapAt;
  }
  if (negative) out += '-';
  out.AppendNumber(whole);
  out += wholeSign;
  // Compact with less than a thousandth of a minute ends after the whole sign, as in 12°.
  if (compact && std::trunc(minutes * 1000) == 0) return;  // no trailing blank
  out += ' ';
  AppendFixed(out, minutes, decimals);
  out += minuteSign;
}

void FormatAngleDMS(double angle, LString& out, SInt16 digits, bool shortUnits) {
  // A value within 1e-8 of 2π would otherwise print as about 360 degrees; zeroing it also sends it
  // to the degree branch below.
  if (std::fabs(angle) < 1e-8 || std::fabs(angle - kTwoPi) < 1e-8) angle = 0;
  SInt32 d, m, s;
  SplitDegreesArcminArcsec(angle, d, m, s);
  double value;
  LStr255 unit;
  // The unit is the largest field that SplitDegreesArcminArcsec reports as non-zero, and 0 is
  // shown in degrees. The whole angle is converted into that unit, so the smaller fields show up
  // as its decimals instead of being dropped.
  if (d != 0 || angle == 0) {
    value = angle * kDegreesPerRadian;
    unit = DegreeUnit(shortUnits);
  } else if (m != 0) {
    value = angle * kArcminutesPerRadian;
    unit = ArcminuteUnit(shortUnits);
  } else {
    value = angle * kArcsecondsPerRadian;
    unit = ArcsecondUnit(shortUnits);
  }
  out = "";
  AppendFixed(out, value, DecimalsFor(value, digits));
  out += unit;
}

void FormatAngleLargestUnit(double angle, LString& out, bool shortUnits) {
  SInt32 d, m, s;
  SplitDegreesArcminArcsec(angle, d, m, s);
  out = "";
  SInt32 count;
  SInt16 singular, plural;
  LStr255 sign;
  if (d != 0 || angle == 0) {
    count = d;
    singular = kItemDegreeWord;
    plural = kItemDegreesWord;
    sign = LStr255(kListGeneralSigns, kItemDegreeSign);
  } else if (m != 0) {
    count = m;
    singular = kItemArcminuteWord;
    plural = kItemArcminutesWord;
    sign = LStr255(kListAngleUnits, kItemArcminuteSign);
  } else {
    count = s;
    singular = kItemArcsecondWord;
    plural = kItemArcsecondsWord;
    sign = LStr255(kListAngleUnits, kItemArcsecondSign);
  }
  // Only the arcsecond branch can reach here with a count of 0 for a non-zero angle, which is less
  // than one arcsecond; it is written as "<1".
  bool fraction = count == 0 && angle != 0;
  if (fraction)
    out = "<1";
  else
    out.AppendNumber(count);
  if (shortUnits)
    out += sign;
  else
    out += LStr255(kListAngleUnits, (!fraction && (count == 1 || count == -1)) ? singular : plural);
}

void FormatDegreesArcmin(double angle, LString& out, bool dropZeroSeconds) {
  SInt32 d, m, s;
  SplitDegreesArcminArcsec(angle, d, m, s);
  out = "";
  // When the minutes at zero degrees, or the seconds, come out negative, the sign is written as
  // "-0" and the fields are made positive, so that AppendWhole pads them.
  if ((d == 0 && m < 0) || s < 0) {
    out = "-0";
    m = -m;
    s = -s;
  } else {
    out.AppendNumber(d);
  }
  out += LStr255(kListGeneralSigns, kItemDegreeSign);
  // Fields left out take their separating blank with them: no trailing blank.
  if (!(dropZeroSeconds && m == 0 && s == 0)) {
    out += ' ';
    // Two-digit padding turns 5 into 05.
    AppendWhole(out, m, true);
    out += LStr255(kListAngleUnits, kItemArcminuteSign);
  }
  if (dropZeroSeconds && s == 0) return;
  out += ' ';
  AppendWhole(out, s, true);
  out += LStr255(kListAngleUnits, kItemArcsecondSign);
}

void FormatDegreesDecimalMinutes(double angle, LString& out, bool compact, SInt16 digits) {
  double degrees = angle * kDegreesPerRadian;
  // The 1e-5 degree nudge away from zero lets 11.999999 degrees count as 12 whole degrees instead
  // of 11 and 59.99 minutes.
  double whole = std::trunc(degrees > 0 ? degrees + 0.00001 : degrees - 0.00001);
  double minutes = (degrees - whole) * 60;
  if (whole < 0) minutes = -minutes;
  // The nudge that rounds a whole part up leaves a tiny negative remainder: it is zero minutes.
  if (whole != 0 && minutes < 0) minutes = 0;
  // With a zero whole part, the sign survives only in the minutes: -0.5 degrees gives whole 0 and
  // minutes -30, so the text reads -0° 30.000'.
  bool negative = whole < 0 || (whole == 0 && minutes < 0);
  out = "";
  AppendWholeAndDecimalMinutes(
      out, negative, static_cast<SInt32>(std::fabs(whole)), std::fabs(minutes), digits, compact,
      LStr255(kListGeneralSigns, kItemDegreeSign), LStr255(kListAngleUnits, kItemArcminuteSign), 0);
}

void FormatDecimalDegrees(double angle, LString& out, SInt16 digits) {
  out = "";
  AppendFixed(out, angle * kDegreesPerRadian, digits);
  out += LStr255(kListGeneralSigns, kItemDegreeSign);
}

void FormatHoursDecimal(double angle, LString& out, SInt16 digits) {
  out = "";
  // Hours are degrees divided by 15: π radians is 180 / 15 = 12.
  AppendFixed(out, angle * kDegreesPerRadian / 15, digits);
  out += LStr255(kListAngleUnits, 26);
}

void FormatMagnification(double value, LString& out) {
  const double a = std::fabs(value);
  // The decimals come from the magnitude: 0.05 gives 2 + 1 = 3, 2.5 gives 1, and 150 gives -1,
  // which is floored to 0. Exactly 0 gets 1.
  int decimals = 2 + (a < 0.1) + (a < 0.01) - (a >= 1) - (a >= 10) - (a >= 100);
  if (value == 0) decimals = 1;
  out = "";
  AppendFixed(out, value, SInt16(std::max(decimals, 0)));
  out += LStr255(kListAngleUnits, 41);
}

void FormatLongitude(double angle, LString& out, bool compact, SInt16 digits) {
  // The hemisphere word carries the sign, so only the magnitude is formatted; 0 counts as east.
  FormatDegreesDecimalMinutes(std::fabs(angle), out, compact, digits);
  out += LStr255(kListAngleUnits, angle >= 0 ? kItemEastSuffix : kItemWestSuffix);
}

void FormatLatitude(double angle, LString& out, bool compact, SInt16 digits) {
  // Only the magnitude is formatted here; 0 counts as north.
  FormatDegreesDecimalMinutes(std::fabs(angle), out, compact, digits);
  out += LStr255(kListAngleUnits, angle >= 0 ? kItemNorthSuffix : kItemSouthSuffix);
}

void FormatCompassPoint(double azimuth, LString& out, bool longWords) {
  // Adding half a sector (22.5°) before dividing by 45 centres each sector on its point. 0° gives
  // n = 0 (item 1), 90° gives item 3, and 350° gives n = 8, which wraps back to item 1.
  SInt32 n = static_cast<SInt32>((WrapAngle(azimuth) * kDegreesPerRadian + 22.5) / 45);
  SInt16 item = static_cast<SInt16>(n >= 8 ? 1 : n + 1);
  out = LStr255(longWords ? kListCompassWords : kListCompassLetters, item);
}

void FormatDirectionTemplate(double azimuth, double altitude, const LString& templateText,
                             LString& out) {
  LStr255 result(templateText);
  LStr255 part;
  // The scene azimuth is mirrored as 2π minus it before both the compass point and the azimuth
  // text are made; the altitude is used as given.
  FormatCompassPoint(kTwoPi - azimuth, part, true);
  result.ReplacePlaceholder(1, part);
  FormatAngleDMS(kTwoPi - azimuth, part, 0, true);
  result.ReplacePlaceholder(2, part);
  FormatAngleLargestUnit(altitude, part, true);
  result.ReplacePlaceholder(3, part);
  FormatAngleDMS(altitude, part, 0, true);
  result.ReplacePlaceholder(4, part);
  out = result;
}
