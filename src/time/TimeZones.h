// Civil time zones: the zone derived from a place, the computer's own zone and the system
// clock as a Julian date.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"

// The offset in seconds east (daylight saving excluded) for surface coordinates (longitude,
// latitude; radians): the 15-degree band, or the zone of the home body's nearest place within
// 800 km.
SInt32 AutomaticTimeZone(const TCartesian& surface);
// The computer's zone: seconds east including daylight time while it is in force, whether it
// is, and the zone's name for the half of the year in force.
void GetSystemTimeZone(SInt32& seconds, bool& daylight, LString& name);
// The system clock as a Julian date (UT).
double GetSystemJulianDate();
