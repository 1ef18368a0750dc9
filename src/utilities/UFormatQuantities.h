// Distances, masses, speeds and plain factors as text, in the unit the caller or the size of
// the value chooses.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

// Distance styles.
enum : SInt32 {
  kDistanceAutomatic = -1,
  kDistanceMetres = 1,
  kDistanceKilometres = 2,
  kDistanceFeet = 3,
  kDistanceMiles = 4,
  kDistanceParsecs = 5,
  kDistanceMegaparsecs = 6,
  kDistanceLightYears = 7,
  kDistanceMillionLightYears = 8,
  kDistanceAstronomicalUnits = 9,
};

// Metres in a style (-1: by size); the number alone unless withUnit. Returns the style used.
SInt32 FormatDistance(double metres, SInt16 digits, LString& out, SInt32 style, bool withUnit);
// Style 1 chooses the unit by size; 2 to 7 force millions of solar masses, solar, Jupiter,
// Earth or Moon masses, or kilograms.
void FormatMass(double kilograms, SInt16 digits, LString& out, SInt32 style);
// A speed given in astronomical units per hour, in a unit chosen by its size.
void FormatSpeed(double auPerHour, LString& out, SInt16 digits);
void FormatPlainWithUnit(double value, LString& out);
