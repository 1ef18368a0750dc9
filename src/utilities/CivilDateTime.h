// Calendar dates and Julian dates. Dates before 1582 October 15 are in the Julian calendar,
// later ones in the Gregorian calendar; years are counted historically (1 BC is -1, there is no
// year 0). Julian dates are on whatever time scale the caller uses (UT in the time model).
// Algorithms after J. Meeus, Astronomical Algorithms (2nd ed., 1998), chapter 7.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

struct CivilDateTime {
  SInt32 year = 0;  // historical: negative before year 1, never 0
  SInt16 month = 0;
  SInt16 day = 0;
  SInt16 hour = 0;
  SInt16 minute = 0;
  SInt16 second = 0;
  SInt16 weekday = 0;  // 1 (Sunday) to 7; 0 where a producer does not set it
};

// The general entry: the same as JulianDateToCivilFast.
void JulianDateToCivil(double julianDate, CivilDateTime& out);
// Integer arithmetic for 0 <= jd <= 1e9; other dates go to JulianDateToCivilGeneral. The second
// is rounded, but a time that would reach 24:00:00 stays at 23:59:59.
void JulianDateToCivilFast(double julianDate, CivilDateTime& out);
// Floating point, for any date (negative ones included). Dates beyond about +-1.9e9 years, and
// values that are no number, are held at the nearest date whose year fits the record.
void JulianDateToCivilGeneral(double julianDate, CivilDateTime& out);

// The Julian date of a calendar date and time of day, rounded to 1e-5 day (a fraction of
// exactly one half rounds down).
double CivilFieldsToJulianDate(double year, double month, double day, double hour, double minute,
                               double second);
// The same with the record's fields; the weekday is ignored.
double CivilToJulianDate(const CivilDateTime& civil);

// Copies year, month, day, hour, minute and second; weekday = wDayOfWeek + 1; the
// milliseconds are dropped.
void SystemTimeToCivil(const SYSTEMTIME& system, CivilDateTime& civil);
// The present moment in the machine's local time.
void GetLocalCivilNow(CivilDateTime& out);
// The present moment as a Julian date in UT, to 1e-5 day.
double GetSystemClockJulianDate();

// The epoch form of two-line orbital elements: year x 1000 + day of the year with its fraction
// (day 1.0 = January 1 at 0h), offset by 64 seconds from the Julian date. Two-digit years below
// 50 are 20xx, others 19xx; a full year reads as it stands.
double YearFractionToJulianDate(double value);
double JulianDateToYearFraction(double julianDate);
