// Every date and time the user reads is made here from a CivilDateTime: patterns filled with the
// locale's conventions (separators, 12- or 24-hour clock, leading zeros, AM and PM texts, month
// and weekday names), the time patterns and relative-day words of string list 10021, and fixed
// compact forms for storage and file names.
#pragma once

#include "framework/core/LString.h"
#include "platform/quicktime/MacTypes.h"

struct CivilDateTime;
class TLocaleFormats;

// Items of string list 10021 used by the formatters.
enum : SInt16 {
  kDateTextsListID = 10021,
  kBeforeChristIndex = 1,       // era word after the year of a date before year 1
  kUniversalTimeIndex = 3,      // what "pp" gives in mode 1
  kYesterdayIndex = 20,         // 20 to 22: yesterday, today, tomorrow
  kYesterdayMorningIndex = 23,  // 23 to 25 before noon, 26 to 28 before 18h, 29 to 31 later
  kTwelveHourLongIndex = 48,    // time patterns: 12-hour long and short, 24-hour long and short
  kTwelveHourShortIndex = 49,
  kDayClockLongIndex = 50,
  kDayClockShortIndex = 51,
  kRelativeDayDateIndex = 59,  // the date of another day when parts of the day were asked for
};

// Modes of the formatters: 0 the locale's clock; 1 a 24-hour clock with a leading zero on the
// hour, as Universal Time is shown.
enum : SInt16 { kLocaleClockMode = 0, kUniversalTimeMode = 1 };

// Fills a pattern; each token is replaced at its first occurrence, case-sensitively, in this
// order: "hh", "mm", "ss", "pp" (AM or PM on a 12-hour clock, (10021, 3) in mode 1, else taken
// out with the character after it), "YYYY" (a year before 1 as its number, a blank and
// (10021, 1)), "MM", "MNT" (month name), "DD", "DAY" (weekday name).
void FormatCivilDateTime(const CivilDateTime& record, const LString& pattern, LString& out,
                         SInt16 mode);
// The same with given locale conventions instead of the user's.
void FormatCivilDateTime(const CivilDateTime& record, const LString& pattern, LString& out,
                         SInt16 mode, const TLocaleFormats& locale);

// The hour on a clock of the mode: 0 unchanged (isAM untouched); otherwise isAM = before noon
// and hours after 12 lose 12, then mode 1 shows 12 as 0 and mode -1 shows 0 as 12.
SInt16 To12Hour(SInt16 hour, SInt16 mode, bool& isAM);

// The locale's short date, a blank and a time pattern of list 10021, in one text.
void FormatDateAndTime(const CivilDateTime& record, LString& out, bool longForm, SInt16 mode);
// The time with a pattern of list 10021 in the mode; the date with the short-date pattern.
void FormatDateAndTimeSeparately(const CivilDateTime& record, LString& dateOut, LString& timeOut,
                                 bool longForm, SInt16 mode);
// Yesterday, today or tomorrow (with partOfDay: morning, afternoon or evening of it) for a
// local Julian date; another day gives its date when fallback is set and leaves out alone
// otherwise. True only for today.
bool FormatRelativeDay(double julianDateLocal, LString& out, bool partOfDay, bool fallback);

// "002000/01/01 12:00:00": the year in six digits with "b" before a negative year's month or
// "/", month, day, a blank; a year of 0 gives the time alone.
void FormatCivilDateTimeShort(const CivilDateTime& record, LString& out);
// "0044b03_15_10_05_07": four-digit year, "b" or the separator, month, day; the time's fields;
// every separator the one character given.
void FormatCompactDateTime(const CivilDateTime& record, LString& out, bool withDate, bool withTime,
                           bool withSeconds, char separator);
// The full compact form back into a record (weekday 0). Only the characters the text has are
// read: a field the text does not reach is 0.
void ParseCompactDateTime(const LString& text, CivilDateTime& out);
// hh:mm:ss of a count of seconds.
void FormatSecondsAsClock(UInt16 seconds, LString& out);
// Left-pads a number's text with "0" to the width.
void PadWithZeros(LString& text, SInt16 width);

// How finely the labels along a body's path over time are dated, from the interval between
// them: 1 year, 2 year and month, 3 month and day, 4 day and hour, 5 hour and minute, 6 minute
// and second, 7 second.
struct DateLabelResolution {
  SInt16 resolution = 1;
  bool positive = false;  // false for an interval of 0: then nothing is formatted
  double span = 0;        // days

  void SetFromSpan(double days);
  // The fields' names from list 10116, e.g. "year/month"; empty unless positive.
  void GetLegend(LString& out) const;
  void GetLegend(LString& out, const TLocaleFormats& locale) const;
  // The date at the resolution, with " (legend)" when asked; empty unless positive.
  void FormatDate(double julianDate, LString& out, bool withLegend, SInt16 mode) const;
  void FormatDate(double julianDate, LString& out, bool withLegend, SInt16 mode,
                  const TLocaleFormats& locale) const;
};

// Item of string list 10116: the legend texts of the label resolutions.
enum : SInt16 { kDateLegendListID = 10116 };
