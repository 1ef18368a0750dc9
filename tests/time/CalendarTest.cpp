#include <gtest/gtest.h>

#include <cmath>

#include "TimeTestSupport.h"
#include "utilities/CivilDateTime.h"

using OrvaneTimeTest::ScopedTimeZone;
using OrvaneTimeTest::ScriptedClock;

namespace {

struct Fields {
  double year, month, day, hour, minute, second;
};

TEST(Calendar, CivilFieldsToJulianDate) {
  struct Case {
    Fields date;
    double jd;
  };
  const Case cases[] = {
      {{2000, 1, 1, 12, 0, 0}, 2451545.0},
      {{-4713, 1, 1, 12, 0, 0}, 0.0},
      // Every conversion is rounded to 1e-5 day.
      {{1999, 12, 31, 23, 59, 59}, 2451545.0 - 0.50001},
      {{1582, 10, 15, 0, 0, 0}, 2299160.5},
      {{1957, 10, 4, 19, 26, 24}, 2436116.31},
      {{333, 1, 27, 12, 0, 0}, 1842713.0},
  };
  for (const Case& c : cases) {
    const Fields& f = c.date;
    EXPECT_NEAR(CivilFieldsToJulianDate(f.year, f.month, f.day, f.hour, f.minute, f.second), c.jd,
                1e-9)
        << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":"
        << f.second;
  }
}

TEST(Calendar, CalendarReformAndYearZero) {
  // The Julian calendar ends on 1582 October 4, the Gregorian one starts the next day on the 15th.
  EXPECT_EQ(CivilFieldsToJulianDate(1582, 10, 15, 0, 0, 0) -
                CivilFieldsToJulianDate(1582, 10, 4, 0, 0, 0),
            1.0);
  // 1 BC is a leap year and there is no year 0.
  EXPECT_EQ(CivilFieldsToJulianDate(1, 1, 1, 0, 0, 0) - CivilFieldsToJulianDate(-1, 1, 1, 0, 0, 0),
            366.0);
  // The record form gives the same, whatever its weekday.
  CivilDateTime civil{2000, 1, 1, 12, 0, 0, 3};
  EXPECT_EQ(CivilToJulianDate(civil), 2451545.0);
}

struct Expected {
  SInt32 year;
  SInt16 month, day, hour, minute, second, weekday;
};

void ExpectCivil(const CivilDateTime& c, const Expected& e, double jd) {
  EXPECT_EQ(c.year, e.year) << "jd " << jd;
  EXPECT_EQ(c.month, e.month) << "jd " << jd;
  EXPECT_EQ(c.day, e.day) << "jd " << jd;
  EXPECT_EQ(c.hour, e.hour) << "jd " << jd;
  EXPECT_EQ(c.minute, e.minute) << "jd " << jd;
  EXPECT_EQ(c.second, e.second) << "jd " << jd;
  EXPECT_EQ(c.weekday, e.weekday) << "jd " << jd;
}

TEST(Calendar, JulianDateToCivil) {
  struct Case {
    double jd;
    Expected civil;
  };
  const Case cases[] = {
      {2451545.0, {2000, 1, 1, 12, 0, 0, 7}},
      // Rounding the second never reaches 24:00:00.
      {2451545.4999999, {2000, 1, 1, 23, 59, 59, 7}},
      // The second is rounded, carrying into the minute and the hour.
      {2451545.0 + 59.6 / 86400, {2000, 1, 1, 12, 1, 0, 7}},
      {2299160.5, {1582, 10, 15, 0, 0, 0, 6}},
      {2299159.5, {1582, 10, 4, 0, 0, 0, 5}},
      {1721423.5, {1, 1, 1, 0, 0, 0, 7}},
      {1721057.5, {-1, 1, 1, 0, 0, 0, 5}},
      {2451603.5, {2000, 2, 29, 0, 0, 0, 3}},
      // Negative dates: the Julian calendar, weekdays 1 to 7.
      {-0.5, {-4713, 1, 1, 0, 0, 0, 2}},
      {-1.0, {-4714, 12, 31, 12, 0, 0, 1}},
      {-365.5, {-4714, 1, 1, 0, 0, 0, 1}},
      {-1000000.25, {-7451, 2, 24, 6, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    CivilDateTime civil;
    JulianDateToCivil(c.jd, civil);
    ExpectCivil(civil, c.civil, c.jd);
  }
}

TEST(Calendar, GeneralAlgorithmAgreesWithTheFastOne) {
  for (double jd = 1000.25; jd < 3000000; jd += 7919.37) {
    CivilDateTime fast, general;
    JulianDateToCivilFast(jd, fast);
    JulianDateToCivilGeneral(jd, general);
    ExpectCivil(
        general,
        {fast.year, fast.month, fast.day, fast.hour, fast.minute, fast.second, fast.weekday}, jd);
  }
  // Mornings whose civil day starts a new rule of the calendar (the Gregorian reform, a
  // century's leap day dropped).
  for (double jd : {2299160.75, 2415079.75, 2561176.75}) {
    CivilDateTime fast, general;
    JulianDateToCivilFast(jd, fast);
    JulianDateToCivilGeneral(jd, general);
    ExpectCivil(
        general,
        {fast.year, fast.month, fast.day, fast.hour, fast.minute, fast.second, fast.weekday}, jd);
  }
  // Negative dates read back through the conversion to a Julian date.
  for (double jd = -2000000.5; jd < 0; jd += 123457.0) {
    CivilDateTime civil;
    JulianDateToCivil(jd, civil);
    EXPECT_GE(civil.weekday, 1);
    EXPECT_LE(civil.weekday, 7);
    EXPECT_NEAR(CivilToJulianDate(civil), jd, 1e-9) << "jd " << jd;
  }
}

TEST(Calendar, DatesWithoutACalendarYearStayInTheRecord) {
  const double values[] = {1e300, -1e300, INFINITY, -INFINITY, NAN};
  for (double jd : values) {
    CivilDateTime civil;
    JulianDateToCivil(jd, civil);
    EXPECT_GE(civil.month, 1) << jd;
    EXPECT_LE(civil.month, 12) << jd;
    EXPECT_NE(civil.year, 0) << jd;
  }
}

TEST(Calendar, YearAndDayForm) {
  // A two-digit year below 50 is 20xx; 64 seconds separate the form from the Julian date.
  EXPECT_NEAR(YearFractionToJulianDate(10001.5),
              CivilFieldsToJulianDate(2010, 1, 1, 12, 0, 0) + 64.0 / 86400, 1e-9);
  EXPECT_NEAR(YearFractionToJulianDate(98032.25),
              CivilFieldsToJulianDate(1998, 2, 1, 6, 0, 0) + 64.0 / 86400, 1e-9);
  // A modern date goes round through the full-year form.
  const double jd = 2460321.2718;
  const double form = JulianDateToYearFraction(jd);
  EXPECT_NEAR(form, 2024011.7718 - 64.0 / 86400, 1e-6);
  EXPECT_NEAR(YearFractionToJulianDate(form), jd, 1e-8);
}

TEST(Calendar, PresentMomentOfTheClock) {
  ScopedTimeZone zone("XST-2");  // two hours east of UTC
  // 2024-03-09 22:30:15.250 UTC, a Saturday.
  ScriptedClock clock(1710023415, 250000000);

  SYSTEMTIME system{};
  GetSystemTime(&system);
  EXPECT_EQ(system.wYear, 2024);
  EXPECT_EQ(system.wMonth, 3);
  EXPECT_EQ(system.wDay, 9);
  EXPECT_EQ(system.wHour, 22);
  EXPECT_EQ(system.wMinute, 30);
  EXPECT_EQ(system.wSecond, 15);
  EXPECT_EQ(system.wMilliseconds, 250);
  EXPECT_EQ(system.wDayOfWeek, 6);
  EXPECT_NEAR(GetSystemClockJulianDate(), CivilFieldsToJulianDate(2024, 3, 9, 22, 30, 15), 1e-9);

  // Local time is already Sunday.
  CivilDateTime local;
  GetLocalCivilNow(local);
  ExpectCivil(local, {2024, 3, 10, 0, 30, 15, 1}, 0);
}

TEST(Calendar, RealClockRuns) {
  SetScriptedSystemClock(false);
  const double now = GetSystemClockJulianDate();
  // Later than 2024 and earlier than 2200.
  EXPECT_GT(now, 2460310.5);
  EXPECT_LT(now, 2524593.5);
}

}  // namespace
