/*
 * Derives offsets in seconds east of a time zone: from a 15-degree longitude band, replaced by the
 * nearest place's zone on the home body, or from the computer's Windows zone. Also reads the
 * system clock as a Julian date.
 */
#include "time/TimeZones.h"

#include <cmath>

#include "planets/TSolarSystemBodies.h"
#include "platform/win32/WinTimeZone.h"
#include "utilities/CivilDateTime.h"
#include "time/HomeLocation.h"
#include "time/TPlanetLocation.h"
#include "utilities/UAngles.h"

SInt32 AutomaticTimeZone(const TCartesian& surface) {
  const double longitude = WrapAngleSigned(surface.x);
  const SInt32 degrees = static_cast<SInt32>(longitude * 57.29577951308232);
  // Rounds whole degrees to the nearest band by truncating division. For example, 100° gives
  // 107/15 = 7 hours and -100° gives -107/15 = -7.
  const SInt32 hours = longitude < 0 ? (degrees - 7) / 15 : (degrees + 7) / 15;
  SInt32 offset = hours * 3600;
  if (TPlanetLocation* home = gHomeLocation) {
    if (const TStaticPlanet* body = home->GetStaticPlanet()) {
      std::string name, country, extra;
      double distance = 0, direction = 0, zone = 0;
      TCartesian unit;
      if (body->FindNearestCity(TCartesian(longitude, surface.y, 1), name, country, distance,
                                direction, zone, unit, extra) &&
          distance <= 800)
        offset = static_cast<SInt32>(zone);
    }
  }
  return offset;
}

void GetSystemTimeZone(SInt32& seconds, bool& daylight, LString& name) {
  TIME_ZONE_INFORMATION information;
  const DWORD answer = GetTimeZoneInformation(&information);
  daylight = answer == TIME_ZONE_ID_DAYLIGHT;
  // Windows gives Bias in minutes west, so it is negated and converted to seconds east.
  seconds = -information.Bias * 60 + (daylight ? 3600 : 0);
  const WCHAR* wide = daylight ? information.DaylightName : information.StandardName;
  UInt16 units[32];
  SInt32 count = 0;
  // Copies at most the 32 units that the Windows name fields hold, stopping at the terminator.
  while (count < 32 && wide[count]) {
    units[count] = wide[count];
    ++count;
  }
  name.AssignWideChars(units, count);
}

double GetSystemJulianDate() {
  return GetSystemClockJulianDate();
}
