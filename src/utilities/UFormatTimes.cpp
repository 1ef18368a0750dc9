/*
 * Writes angles as times and coordinates: hours, minutes, seconds and tenths; hours with decimal
 * minutes; decimal hours; signed durations; and the per-coordinate dispatch that picks a layout
 * from the preference values in FormatSettings. The degree layouts and the
 * whole-and-decimal-minute writer come from UFormatAngles, so hours and degrees share their
 * rounding and carry rules. Each function overwrites out, except FormatCoordinate, which leaves it
 * unchanged for types it does not know.
 */
#include "utilities/UFormatTimes.h"

#include <cmath>
#include <cstdio>

#include "utilities/UAngles.h"
#include "utilities/UFormatAngles.h"
#include "utilities/UFormatNumbers.h"
#include "utilities/UFormatSettings.h"
#include "utilities/UStringLists.h"

using namespace Units;

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

void FormatHMS(double angle, LString& out, bool compact) {
  SInt32 h, m, s, t;
  SplitHoursMinSecTenths(angle, h, m, s, t);
  out = "";
  // With zero hours, the sign is carried only by the minutes or seconds; "-0" is written and the
  // fields are made positive, so that AppendWhole pads them.
  if ((h == 0 && m < 0) || s < 0) {
    out = "-0";
    m = -m;
    s = -s;
  } else {
    out.AppendNumber(h);
  }
  out += LStr255(kListAngleUnits, kItemHourSign);
  // Fields left out take their separating blank with them: no trailing blank.
  if (!(compact && m == 0 && s == 0)) {
    out += ' ';
    AppendWhole(out, m, true);
    out += LStr255(kListAngleUnits, kItemMinuteOfTimeSign);
  }
  if (compact && s == 0) return;
  out += ' ';
  AppendWhole(out, s, true);
  // Tenths appear only in the full form; compact output ends at whole seconds.
  if (!compact) {
    out += LStr255(kListGeneralSigns, kItemTenthsSeparator);
    out.AppendNumber(t);
  }
  out += LStr255(kListAngleUnits, kItemSecondOfTimeSign);
}

void FormatHMSSigned(double angle, LString& out, bool compact) {
  // WrapAngleSigned gives the signed angle; the magnitude is formatted and a "-" is put in front
  // afterwards, so FormatHMS is not given a negative value here.
  double a = WrapAngleSigned(angle);
  if (a >= 0) {
    FormatHMS(a, out, compact);
    return;
  }
  FormatHMS(-a, out, compact);
  // A value too small to show any field keeps no sign.
  SInt32 h, m, s, t;
  // Splitting again tells whether the written text shows any non-zero field; in compact form the
  // tenths are not shown, so they do not count.
  SplitHoursMinSecTenths(-a, h, m, s, t);
  if (h == 0 && m == 0 && s == 0 && (compact || t == 0)) return;
  LStr255 signed_("-");
  signed_ += out;
  out = signed_;
}

void FormatHoursMinutes(double angle, LString& out, bool compact) {
  // The 1e-7 hour nudge lets a value just below a whole minute or hour reach it before truncation.
  // With wrapAt 24, a carry from 23 hours and 59.9996 minutes prints as 0 hours.
  double hours = WrapAngle(angle) * kDegreesPerRadian / 15 + 1e-7;
  double whole = std::trunc(hours);
  double minutes = (hours - whole) * 60;
  out = "";
  AppendWholeAndDecimalMinutes(out, false, static_cast<SInt32>(whole), minutes, 3, compact,
                               LStr255(kListAngleUnits, kItemHourSign),
                               LStr255(kListAngleUnits, kItemMinuteOfTimeSign), 24);
}

void FormatDecimalHours(double angle, LString& out, SInt16 digits) {
  out = "";
  AppendFixed(out, angle * kDegreesPerRadian / 15, digits);
  out += LStr255(kListAngleUnits, kItemHourSign);
}

void FormatDuration(double centuries, LString& out) {
  const char* sign = centuries >= 0 ? "+" : "-";
  double s = std::fabs(centuries) * kSecondsPerJulianCentury;
  // Durations come from sums of doubles: a whole second must not truncate to 59.999...
  s += 1e-6 + s * 1e-13;
  // A year is taken as 365 days (31536000 s), with no leap days.
  double years = std::trunc(s / 31536000);
  s -= years * 86400 * 365;
  double days = std::trunc(s / 86400);
  // Below 14 days and with no years, the days stay in the hours field: 3 days gives 72 hours,
  // written as +072:00:00.
  if (years == 0 && days < 14)
    days = 0;
  else
    s -= days * 86400;
  double hours = std::trunc(s / 3600);
  s -= hours * 3600;
  double minutes = std::trunc(s / 60);
  s -= minutes * 60;
  double seconds = std::trunc(s);
  char buffer[96];
  if (years >= 1)
    std::snprintf(buffer, sizeof buffer, "%s%.0fy %.0fd %03.0f:%02.0f:%02.0f", sign, years, days,
                  hours, minutes, seconds);
  else if (days > 0)
    std::snprintf(buffer, sizeof buffer, "%s%.0fd %03.0f:%02.0f:%02.0f", sign, days, hours, minutes,
                  seconds);
  else
    std::snprintf(buffer, sizeof buffer, "%s%03.0f:%02.0f:%02.0f", sign, hours, minutes, seconds);
  out = buffer;
}

// Types 1 to 4 format the angle as that coordinate, types 5 to 21 write a fixed label and ignore
// the angle, and any other type leaves out unchanged.
void FormatCoordinate(SInt32 type, double angle, LString& out, bool compact) {
  if (type == 0) {
    out = "";
  } else if (type == 1) {
    FormatRightAscension(angle, out, compact);
  } else if (type == 2) {
    FormatDeclination(angle, out, compact);
  } else if (type == 3) {
    FormatAltitude(angle, out, compact, 4);
  } else if (type == 4) {
    FormatAzimuth(angle, out, compact);
  } else if (type >= 5 && type <= 14) {
    out = LStr255(kListCoordinateLabels, static_cast<SInt16>(type + 16));
  } else if (type >= 15 && type <= 21) {
    out = LStr255(kListCoordinateLabels, static_cast<SInt16>(type + 17));
  }
}

void FormatRightAscension(double angle, LString& out, bool compact) {
  // An unknown preference value writes an empty text.
  switch (FormatSettings().preferences().rightAscensionFormat) {
    case 1:
      FormatHMS(angle, out, compact);
      break;
    case 2:
      FormatHoursMinutes(angle, out, compact);
      break;
    case 3:
      FormatDecimalHours(angle, out, 4);
      break;
    default:
      out = "";
      break;
  }
}

namespace {
void FormatDegreesStyle(SInt32 style, double angle, LString& out, bool compact, SInt16 digits) {
  switch (style) {
    case 1:
      FormatDegreesArcmin(angle, out, compact);
      break;
    case 2:
      // Style 2 always uses 3 minute decimals, whatever digits says; only style 3 uses digits.
      FormatDegreesDecimalMinutes(angle, out, compact, 3);
      break;
    case 3:
      FormatDecimalDegrees(angle, out, digits);
      break;
    default:
      out = "";
      break;
  }
}
}  // namespace

void FormatDeclination(double angle, LString& out, bool compact) {
  FormatDegreesStyle(FormatSettings().preferences().declinationFormat, angle, out, compact, 4);
}

void FormatAltitude(double angle, LString& out, bool compact, SInt16 digits) {
  FormatDegreesStyle(FormatSettings().preferences().altitudeFormat, angle, out, compact, digits);
}

void FormatAzimuth(double angle, LString& out, bool compact) {
  SInt32 style = FormatSettings().preferences().azimuthFormat;
  // Styles 8 and 9 turn the angle by π and then reuse styles 5 and 6: 30° becomes -150°, which is
  // wrapped to 210°.
  if (style == 8 || style == 9) {
    angle -= kPi;  // from the opposite point
    if (angle < 0) angle += kTwoPi;
    style -= 3;
  }
  // Styles 4 and 7 have no layout and write an empty text.
  switch (style) {
    case 1:
      FormatHMS(angle, out, compact);
      break;
    case 2:
      FormatHoursMinutes(angle, out, compact);
      break;
    case 3:
      FormatDecimalHours(angle, out, 4);
      break;
    case 5:
      FormatDegreesDecimalMinutes(angle, out, compact, 3);
      break;
    case 6:
      FormatDecimalDegrees(angle, out, 4);
      break;
    default:
      out = "";
      break;
  }
}
