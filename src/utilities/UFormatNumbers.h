// Constants and number-writing rules shared by the quantity formatters and parsers.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

namespace Units {
constexpr double kAstronomicalUnit = 149597870660.0;  // metres
constexpr double kKilometresPerAU = kAstronomicalUnit / 1000;
constexpr double kParsecInAU = 1 / 4.848136811e-6;
constexpr double kParsec = kParsecInAU * kAstronomicalUnit;  // metres
constexpr double kLightYearInAU = kParsecInAU / 3.261633;
constexpr double kLightYear = kLightYearInAU * kAstronomicalUnit;  // metres
constexpr double kFoot = 0.3048;                                   // metres
constexpr double kMile = 5280 * kFoot;                             // metres
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kArcminutesPerRadian = 60 * kDegreesPerRadian;
constexpr double kArcsecondsPerRadian = 206264.80624709636;
constexpr double kSpeedOfLight = (1.0 / 24) / 36525 / 1.581250732e-7;  // AU per hour
constexpr double kSolarMass = 1.989e30;                                // kilograms
constexpr double kJupiterMass = 1.9e27;
constexpr double kEarthMass = 5.9742e24;
constexpr double kMoonMass = 7.3477e22;
constexpr double kSecondsPerJulianCentury = 3155760000.0;
}  // namespace Units

// digits below 10, one less below 100, two less from 100 on; never below 0.
SInt16 DigitsForMagnitude(double value, SInt16 digits);
// digits, more for small and fewer for large magnitudes; one less for exactly 0.
SInt16 DecimalsFor(double value, SInt16 digits);
// The decimals (0 to 3) that show the value's thousandths without trailing zeros.
SInt16 SignificantDecimals3(double value);

// Appends the value in fixed notation.
void AppendFixed(LString& out, double value, SInt16 decimals);
// Appends a whole number, with a leading "0" when it is below 10 and twoDigits is set.
void AppendWhole(LString& out, SInt32 value, bool twoDigits = false);
// Puts the text in place of the first "*" of the pattern.
void ReplaceFirstStar(LString& pattern, const LString& text);
