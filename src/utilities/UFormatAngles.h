// Angles (radians) as text: degrees, arcminutes and arcseconds, decimal forms, geographic
// coordinates and compass points. Unit words and signs come from the program's string lists.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

// The angle in its largest non-zero unit with DecimalsFor decimals; short unit signs or words.
// Angles within 1e-8 of 0 or of a full turn are written as 0 degrees.
void FormatAngleDMS(double angle, LString& out, SInt16 digits, bool shortUnits);
// The whole number of the largest non-zero unit; "<1" arcseconds for a fraction of one.
void FormatAngleLargestUnit(double angle, LString& out, bool shortUnits);
// Degrees, minutes and seconds: 12° 05' 07". With dropZeroSeconds, zero seconds (and zero
// minutes with them) are left out.
void FormatDegreesArcmin(double angle, LString& out, bool dropZeroSeconds);
// Degrees and decimal minutes: 12° 5.117'. Compact drops trailing zeros (and zero minutes).
void FormatDegreesDecimalMinutes(double angle, LString& out, bool compact, SInt16 digits);
void FormatDecimalDegrees(double angle, LString& out, SInt16 digits);
// The angle in hours (degrees / 15) with the decimals, then the hour sign (10083, 26).
void FormatHoursDecimal(double angle, LString& out, SInt16 digits);
// A magnification factor with up to two significant decimals (one for 0), then its sign
// (10083, 41).
void FormatMagnification(double value, LString& out);
// The absolute value in degrees and decimal minutes, then the east or west (north or south) word.
void FormatLongitude(double angle, LString& out, bool compact, SInt16 digits);
void FormatLatitude(double angle, LString& out, bool compact, SInt16 digits);
// One of eight compass points, each covering 45 degrees around its direction; longWords picks
// the word set.
void FormatCompassPoint(double azimuth, LString& out, bool longWords);
// The template with "@1" compass point, "@2" azimuth, "@3" altitude in its largest unit and
// "@4" altitude replaced (each at its first occurrence). The azimuth is the scene's, which turns
// the other way from the compass.
void FormatDirectionTemplate(double azimuth, double altitude, const LString& templateText,
                             LString& out);

// Writes a whole part and its sign, then the minutes in decimals with their sign; minutes that
// round up to 60 carry into the whole part (wrapping at wrapAt when it is above 0).
void AppendWholeAndDecimalMinutes(LString& out, bool negative, SInt32 whole, double minutes,
                                  SInt16 decimals, bool compact, const LString& wholeSign,
                                  const LString& minuteSign, SInt32 wrapAt);
