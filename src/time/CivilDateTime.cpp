/*
 * Copies a Windows SYSTEMTIME into the calendar record field by field, shifting the weekday from
 * the Windows 0-for-Sunday numbering to 1-for-Sunday.
 */
#include "time/CivilDateTime.h"

void SystemTimeToCivil(const SYSTEMTIME& system, CivilDateTime& civil) {
  civil.year = system.wYear;
  civil.month = static_cast<SInt16>(system.wMonth);
  civil.day = static_cast<SInt16>(system.wDay);
  civil.hour = static_cast<SInt16>(system.wHour);
  civil.minute = static_cast<SInt16>(system.wMinute);
  civil.second = static_cast<SInt16>(system.wSecond);
  civil.weekday = static_cast<SInt16>(system.wDayOfWeek + 1);
}
