// The machine's time zone as Windows describes it, answered from the system's tz database: the
// zone named by TZ, else by /etc/localtime, else UTC.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/WinTypes.h"

enum : DWORD {
  TIME_ZONE_ID_UNKNOWN = 0,
  TIME_ZONE_ID_STANDARD = 1,
  TIME_ZONE_ID_DAYLIGHT = 2,
  TIME_ZONE_ID_INVALID = 0xFFFFFFFF,
};

struct TIME_ZONE_INFORMATION {
  LONG Bias = 0;  // minutes to add to local standard time to get UTC
  WCHAR StandardName[32] = {};
  SYSTEMTIME StandardDate = {};  // the change rules are not filled in
  LONG StandardBias = 0;
  WCHAR DaylightName[32] = {};
  SYSTEMTIME DaylightDate = {};
  LONG DaylightBias = 0;
};

// For the present moment: Bias is minus the zone's standard offset in minutes, the names are
// the zone's name with the abbreviation of its standard or daylight time, and the answer is
// TIME_ZONE_ID_DAYLIGHT while daylight saving is in force, else TIME_ZONE_ID_STANDARD.
DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* information);

// Test hook: while set, the zone is this tz name (empty: the system's) and the moment these
// seconds since 1970 UTC instead of the system clock.
void SetScriptedTimeZone(bool scripted, const std::string& zoneName = {}, std::int64_t seconds = 0);
