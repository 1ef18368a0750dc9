/*
 * Converts between Julian dates and calendar records in both directions with day-count formulas.
 * JulianDateToCivil hands ordinary dates to an integer fast path, and other dates fall back to a
 * floating-point general path. CivilFieldsToJulianDate builds a Julian date from fields, and the
 * clock and two-line-element epoch helpers reuse it. The converters work in astronomical years and
 * turn them historical only when storing them, and CivilFieldsToJulianDate turns them back, so a
 * record round-trips through both directions.
 */
#include "utilities/CivilDateTime.h"

#include <cmath>
#include <cstdint>

#include "platform/win32/WinClock.h"

namespace {

// Julian dates whose year still fits a signed 32-bit year (about 1.9e9 years either way).
constexpr double kLargestGeneralDate = 7e11;

// 64 seconds expressed in days; YearFractionToJulianDate adds it and JulianDateToYearFraction
// removes it, so the two stay inverse.
constexpr double kYearFractionOffsetDays = 64.0 / 86400.0;

// A calendar year counted astronomically (0 = 1 BC) in the historical count.
SInt32 HistoricalYear(double astronomicalYear) {
  // The cast truncates, but the callers pass whole years. Examples: 0 gives -1, -1 gives -2, 2000
  // stays 2000.
  return static_cast<SInt32>(astronomicalYear <= 0 ? astronomicalYear - 1 : astronomicalYear);
}

}  // namespace

void JulianDateToCivil(double julianDate, CivilDateTime& out) {
  JulianDateToCivilFast(julianDate, out);
}

void JulianDateToCivilFast(double julianDate, CivilDateTime& out) {
  // Written as a negated range test so that NaN, for which both comparisons are false, also takes
  // the general path.
  if (!(julianDate >= 0 && julianDate <= 1e9)) {
    JulianDateToCivilGeneral(julianDate, out);
    return;
  }
  // z is the day number of the civil day (the date shifted by half a day to midnight), and f the
  // fraction of that day, nudged up by 1e-10 so that values landing a hair below a whole hour or
  // minute do not truncate one unit low.
  const std::int64_t z = static_cast<std::int64_t>(julianDate + 0.5);
  const double f = (julianDate + 0.5) - static_cast<double>(z) + 1e-10;
  std::int64_t a = z;
  // Gregorian correction from day 2299161 on. Worked: jd 2451545.0 gives z 2451545, alpha 15, a
  // 2451558, b 2453082, c 6715, d 429, e 14, so day 1, month 1, year 2000, and f 0.5 gives
  // 12:00:00.
  if (z >= 2299161) {
    const std::int64_t alpha =
        static_cast<std::int64_t>((static_cast<double>(z) - 1867216.25) / 36524.25);
    a = z + alpha - alpha / 4 + 1;
  }
  const std::int64_t b = a + 1524;
  const std::int64_t c = static_cast<std::int64_t>((static_cast<double>(b) - 122.1) / 365.25);
  const std::int64_t d = b - static_cast<std::int64_t>(static_cast<double>(c) * 365.25);
  const std::int64_t e = static_cast<std::int64_t>(static_cast<double>(d) / 30.6001);

  std::int64_t day = d - static_cast<std::int64_t>(static_cast<double>(e) * 30.6001);
  // e from 4 to 13 gives March to December; 14 and 15 give January and February, which belong to
  // the year after, hence c - 4715 for them and c - 4716 from March on.
  const std::int64_t month = e < 14 ? e - 1 : e - 13;
  if (month == 2 && day > 29) day = 29;
  const std::int64_t year = month > 2 ? c - 4716 : c - 4715;

  double rest = f * 24;
  std::int64_t hour = static_cast<std::int64_t>(rest);
  rest = (rest - static_cast<double>(hour)) * 60;
  std::int64_t minute = static_cast<std::int64_t>(rest);
  rest = (rest - static_cast<double>(minute)) * 60;
  std::int64_t second = static_cast<std::int64_t>(rest);
  // The second is rounded half up, and each carry moves into the next field.
  if (rest - static_cast<double>(second) >= 0.5) ++second;
  if (second >= 60) {
    second -= 60;
    ++minute;
  }
  if (minute >= 60) {
    minute -= 60;
    ++hour;
  }
  if (hour >= 24) {
    hour = 23;
    minute = 59;
    second = 59;
  }

  out.year = HistoricalYear(static_cast<double>(year));
  out.month = static_cast<SInt16>(month);
  out.day = static_cast<SInt16>(day);
  out.hour = static_cast<SInt16>(hour);
  out.minute = static_cast<SInt16>(minute);
  out.second = static_cast<SInt16>(second);
  // (z + 1) mod 7 plus 1 gives 1 for Sunday; z 2451545, a Saturday, gives 7.
  out.weekday = static_cast<SInt16>((z + 1) % 7 + 1);
}

void JulianDateToCivilGeneral(double julianDate, CivilDateTime& out) {
  double jd = julianDate;
  if (std::isnan(jd)) jd = 0;
  if (jd > kLargestGeneralDate) jd = kLargestGeneralDate;
  if (jd < -kLargestGeneralDate) jd = -kLargestGeneralDate;

  // fmod keeps the sign of a negative date, so a negative remainder is moved into 0..6 before the
  // 1-based shift.
  const double weekday = std::fmod(std::floor(jd + 0.5) + 1, 7.0);
  out.weekday = static_cast<SInt16>((weekday < 0 ? weekday + 7 : weekday) + 1);

  // The civil day starts at midnight: after noon it is the day after floor(jd). The calendar
  // and its Gregorian correction are those of that civil day.
  double day = std::floor(jd);
  // timeOfDay lies in [0.5, 1.5) because floor(jd) is the noon at or before jd; e.g. jd 10.7 gives
  // day 10 and 1.2, then day 11 and 0.2, which is 04:48.
  double timeOfDay = jd - day + 0.5;
  if (timeOfDay >= 1) {
    day += 1;
    timeOfDay -= 1;
  }
  double a = day;
  if (day >= 2299161) {
    const double alpha = std::floor((day - 1867216 - 0.25) / 36524.25);
    a = alpha + day + 1 - std::floor(alpha / 4);
  }
  const double b = a + 1524;
  // 6680 x 365.25 is exactly 2439870, so this equals floor((b - 122.1) / 365.25) while the
  // division works on a smaller number.
  const double c = std::floor((b - 2439870 - 122.1) / 365.25 + 6680);
  const double d = std::floor(c * 365.25);
  const double e = std::floor((b - d) / 30.6001);
  const double dayOfMonth = std::floor(b - d - std::floor(e * 30.6001));
  // e above 13 gives January or February; c - 4715 is their year, and from March on the year is
  // one less.
  double month = e - 1;
  if (month > 12) month -= 12;
  double year = c - 4715;
  if (month > 2) year -= 1;

  // Whole seconds of the day, rounded to nearest and clamped to 0..86399 so that rounding can
  // never reach the next day.
  double seconds = std::floor(timeOfDay * 86400 + 0.5);
  if (seconds > 86399) seconds = 86399;
  if (seconds < 0) seconds = 0;
  const SInt32 secondsOfDay = static_cast<SInt32>(seconds);

  out.year = HistoricalYear(year);
  out.month = static_cast<SInt16>(month);
  out.day = static_cast<SInt16>(dayOfMonth);
  out.hour = static_cast<SInt16>(secondsOfDay / 3600);
  out.minute = static_cast<SInt16>(secondsOfDay / 60 % 60);
  out.second = static_cast<SInt16>(secondsOfDay % 60);
}

double CivilFieldsToJulianDate(double year, double month, double day, double hour, double minute,
                               double second) {
  // Historical to astronomical: -1 (1 BC) becomes 0.
  if (year < 0) year += 1;
  double y = year;
  double n = month + 1;
  // January and February count as months 13 and 14 of the previous year, so the leap day falls at
  // the end of the counted year.
  if (month <= 2) {
    y = year - 1;
    n = month + 13;
  }
  double j = std::floor(365.25 * y) + std::floor(30.6001 * n) + day + 1720995;
  // On or after 1582 October 15: the Gregorian correction.
  if (day + (month + 12 * year) * 31 >= 588829) {
    const double centuries = std::floor(y * 0.01);
    j += 2 - centuries + std::floor(centuries / 4);
  }
  // Minus half a day because the Julian day begins at noon.
  const double jd = j + hour / 24 - 0.5 + (minute + second / 60) / 1440;

  const double v = jd * 100000;
  const double whole = std::floor(v);
  return (v - whole > 0.5 ? whole + 1 : whole) / 100000;
}

double CivilToJulianDate(const CivilDateTime& civil) {
  return CivilFieldsToJulianDate(civil.year, civil.month, civil.day, civil.hour, civil.minute,
                                 civil.second);
}

void SystemTimeToCivil(const SYSTEMTIME& system, CivilDateTime& civil) {
  civil.year = system.wYear;
  civil.month = static_cast<SInt16>(system.wMonth);
  civil.day = static_cast<SInt16>(system.wDay);
  civil.hour = static_cast<SInt16>(system.wHour);
  civil.minute = static_cast<SInt16>(system.wMinute);
  civil.second = static_cast<SInt16>(system.wSecond);
  // wDayOfWeek counts Sunday as 0, so the record gets 1 (Sunday) to 7.
  civil.weekday = static_cast<SInt16>(system.wDayOfWeek + 1);
}

void GetLocalCivilNow(CivilDateTime& out) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  SystemTimeToCivil(now, out);
}

double GetSystemClockJulianDate() {
  SYSTEMTIME now{};
  // GetSystemTime gives UTC, unlike GetLocalTime above; the milliseconds are lost in
  // SystemTimeToCivil and the result is rounded by CivilFieldsToJulianDate.
  GetSystemTime(&now);
  CivilDateTime civil;
  SystemTimeToCivil(now, civil);
  return CivilToJulianDate(civil);
}

double YearFractionToJulianDate(double value) {
  // The thousands give the year and the rest the day with its fraction; e.g. 24001.5 gives year
  // 24, read as 2024, and day 1.5, so January 1 2024 0h plus half a day plus the 64-second offset.
  double year = std::trunc(value / 1000);
  const double day = value - 1000 * year;
  if (year < 50)
    year += 2000;
  else if (year < 100)
    year += 1900;
  return CivilFieldsToJulianDate(year, 1, 1, 0, 0, 0) + day - 1 + kYearFractionOffsetDays;
}

double JulianDateToYearFraction(double julianDate) {
  // Inverse: the offset is removed first, then the day of the year is x less the Julian date of
  // January 1 0h, plus one, so January 1 0h gives day 1.0.
  const double x = julianDate - kYearFractionOffsetDays;
  CivilDateTime civil;
  JulianDateToCivil(x, civil);
  return 1000.0 * civil.year + (x - CivilFieldsToJulianDate(civil.year, 1, 1, 0, 0, 0) + 1);
}
