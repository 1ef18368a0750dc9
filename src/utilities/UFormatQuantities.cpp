/*
 * Writes distances, masses and speeds as text. Each formatter takes a unit that the caller names
 * or that thresholds on the value's size choose, divides by that unit's constant from Units, and
 * puts the number into the unit's string-list text at its "*" or placeholder. For large distances
 * the choice between parsecs and light years follows the distanceInParsecs preference from
 * FormatSettings, so what InstallFormatSettings installed changes the result.
 */
#include "utilities/UFormatQuantities.h"

#include <cmath>
#include <cstdint>

#include "utilities/UFormatNumbers.h"
#include "utilities/UFormatSettings.h"
#include "utilities/UStringLists.h"

using namespace Units;

namespace {
SInt32 WholeNumber(double value) {
  // Clamps to the SInt32 range before the cast, because converting an out-of-range double to an
  // integer is undefined; NaN, the only value unequal to itself, gives 0.
  if (!(value > -2147483648.0)) return value != value ? 0 : INT32_MIN;
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<SInt32>(value);
}

SInt32 AutomaticDistanceStyle(double metres, SInt16 digits) {
  // The threshold is ten thousand astronomical units (the AU constant times 1e4). Above 100000 of
  // the chosen unit, megaparsecs or millions of light years take over.
  if (metres >= 1.4959787066e15) {
    if (FormatSettings().preferences().distanceInParsecs)
      return metres / kParsec > 100000 ? kDistanceMegaparsecs : kDistanceParsecs;
    return metres / kLightYear > 100000 ? kDistanceMillionLightYears : kDistanceLightYears;
  }
  // With digits 2 the AU threshold is 0.01 AU, about 1.5e9 m; with 3 or more it falls below 1e9 m,
  // so 1e9 m is used and smaller distances stay in kilometres.
  double auThreshold = std::pow(10.0, -digits) * kAstronomicalUnit;
  if (metres >= (auThreshold > 1e9 ? auThreshold : 1e9)) return kDistanceAstronomicalUnits;
  if (metres >= 10000) return kDistanceKilometres;
  return kDistanceMetres;
}

void AppendMagnitude(LString& out, double value, SInt16 digits) {
  AppendFixed(out, value, DigitsForMagnitude(value, digits));
}
}  // namespace

SInt32 FormatDistance(double metres, SInt16 digits, LString& out, SInt32 style, bool withUnit) {
  LStr255 sign;
  // The sign is kept apart, so the style and the number come from the magnitude; the sign is then
  // written ahead of the unit text.
  if (metres < 0) {
    sign = "-";
    metres = -metres;
  }
  if (style == kDistanceAutomatic) style = AutomaticDistanceStyle(metres, digits);

  LStr255 number;
  switch (style) {
    case kDistanceMetres:
      number.AppendNumber(WholeNumber(metres));
      break;
    case kDistanceKilometres:
      AppendFixed(number, metres / 1000, 1);
      break;
    case kDistanceMiles:
      number.AppendNumber(WholeNumber(metres / kMile));
      break;
    case kDistanceParsecs:
      AppendMagnitude(number, metres / kParsec, digits);
      break;
    case kDistanceMegaparsecs:
      AppendMagnitude(number, metres / kParsec / 1e6, digits);
      break;
    case kDistanceLightYears:
      AppendMagnitude(number, metres / kLightYear, digits);
      break;
    case kDistanceMillionLightYears:
      AppendMagnitude(number, metres / kLightYear / 1e6, digits);
      break;
    case kDistanceAstronomicalUnits:
      AppendMagnitude(number, metres / kAstronomicalUnit, digits);
      break;
    default:
      break;  // feet and unknown styles have no number
  }

  out = sign;
  if (withUnit) {
    LStr255 unit;
    // The style number doubles as the item number in the distance unit list.
    if (style >= 1 && style <= 9)
      unit.LoadFromResource(kListDistanceUnits, static_cast<SInt16>(style));
    ReplaceFirstStar(unit, number);
    out += unit;
  } else {
    out += number;
  }
  return style;
}

void FormatMass(double kilograms, SInt16 digits, LString& out, SInt32 style) {
  out = "";
  SInt32 unit;
  if (style == 1) {
    // More digits lower the size from which millions of solar masses are used: digits 3 gives 1e4
    // solar masses, 4 or more gives 1e5, and anything else gives 1e6.
    double largest = digits == 3 ? 1e4 : digits >= 4 ? 1e5 : 1e6;
    if (kilograms >= largest * kSolarMass)
      unit = 1;
    else if (kilograms >= 0.1 * kSolarMass)
      unit = 2;
    else if (kilograms >= 1e-4 * kSolarMass)
      unit = 3;
    else if (kilograms >= 0.001 * kEarthMass)
      unit = 4;
    else if (kilograms >= 0.001 * kMoonMass)
      unit = 5;
    else
      unit = 6;
  } else if (style >= 2 && style <= 7) {
    unit = style - 1;
  } else {
    return;
  }
  // The zero test comes after the style check, so an unknown style still leaves out empty.
  if (kilograms == 0) {
    out = "0.0";
    return;
  }
  LStr255 number;
  static const double kUnitMasses[] = {1e6 * kSolarMass, kSolarMass, kJupiterMass, kEarthMass,
                                       kMoonMass};
  if (unit <= 5) {
    // Units 1 to 5 index kUnitMasses at unit - 1. For example, 2 solar masses with digits 2 is
    // unit 2 with value 2, written as 2.00.
    double value = kilograms / kUnitMasses[unit - 1];
    AppendFixed(number, value, DigitsForMagnitude(value, digits));
  } else {
    number.AssignReal(kilograms, 0, DigitsForMagnitude(kilograms, digits));
  }
  LStr255 text(kListMassUnits, static_cast<SInt16>(unit));
  ReplaceFirstStar(text, number);
  out = text;
}

void FormatSpeed(double auPerHour, LString& out, SInt16 digits) {
  double value;
  SInt16 item;
  // Kilometres per second decide only the two small-speed cases; the later tests compare the
  // unconverted value with the speed of light and with AU per second.
  double kmPerSecond = auPerHour * kKilometresPerAU / 3600;
  if (kmPerSecond < 1) {
    value = kmPerSecond * 1000;
    item = kItemSpeedMetres;
  } else if (kmPerSecond < 10000) {
    value = kmPerSecond;
    item = kItemSpeedKilometres;
  } else if (auPerHour / kSpeedOfLight < 100) {
    value = auPerHour / kSpeedOfLight;
    item = kItemSpeedLight;
  } else if (auPerHour / 3600 < 1000) {
    value = auPerHour / 3600;
    item = kItemSpeedAU;
  } else {
    // AU per hour divided by the light year in AU and by 3600 gives light years per second.
    value = auPerHour / kLightYearInAU / 3600;
    item = kItemSpeedLightYears;
    if (value >= 1e6) {
      value /= 1e6;
      item = kItemSpeedMillionLightYears;
    }
  }
  LStr255 number;
  AppendFixed(number, value, digits);
  LStr255 text(kListGeneralSigns, item);
  text.ReplacePlaceholder(1, number);
  out = text;
}

void FormatPlainWithUnit(double value, LString& out) {
  out = "";
  AppendFixed(out, value, DecimalsFor(value, 2));
  out += LStr255(kListAngleUnits, kItemMagnificationUnit);
}
