// Angles and distances typed by the user, back to radians and metres.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

// Degrees or hours, as numbers separated by blanks ("12 30 00") or marked with unit signs or
// letters ("12h 30m", "12°30'", "12d 30m"). A bare number is in degrees when degreesDefault is
// set, else in hours. ok is false (and the result 0) when the text holds no number.
double ParseAngleText(const LString& text, bool& ok, bool degreesDefault);
// An angle in degrees with an optional direction word or letter at its end (east positive; a
// longitude without a word counts as west).
double ParseLongitude(const LString& text, bool& ok);
// North positive; a latitude without a word counts as north.
double ParseLatitude(const LString& text, bool& ok);
// A number with an optional unit word; without one the default style's unit (see
// FormatDistance: 1 m, 2 km, 3 ft, 4 mi, 5 pc, 7 ly, 9 AU; any other gives 0).
double ParseDistanceText(const LString& text, bool& ok, SInt32 defaultStyle);
