// A calendar date and time of day, as the time layer records it.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

struct CivilDateTime {
  SInt32 year = 0;
  SInt16 month = 0;
  SInt16 day = 0;
  SInt16 hour = 0;
  SInt16 minute = 0;
  SInt16 second = 0;
  SInt16 weekday = 0;  // 1 (Sunday) to 7
};

// Copies year, month, day, hour, minute and second; weekday = wDayOfWeek + 1.
void SystemTimeToCivil(const SYSTEMTIME& system, CivilDateTime& civil);
