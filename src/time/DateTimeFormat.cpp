/*
 * Turns calendar records and Julian dates into text for the time displays, and reads the compact
 * form back. Pattern formatting replaces the first occurrence of each token (hh, mm, ss, pp, YYYY,
 * MM, MNT, DD, DAY) in turn. It takes the clock style, leading zeros, separators, AM and PM texts
 * and date pattern from the user's locale formats, and fixed texts from a string list. The short
 * and compact forms use fixed zero-padded fields, and the compact form's positions are the ones
 * the parser reads. DateLabelResolution first picks a unit from a span, then labels dates and
 * builds legends at that unit.
 */
#include "time/DateTimeFormat.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/win32/WinLocale.h"
#include "platform/win32/WinText.h"
#include "utilities/CivilDateTime.h"
#include "utilities/TLocaleFormats.h"
#include "widgets/ULocaleFormats.h"

namespace {

// Decimal text of the value: a signed 64-bit number has at most 20 characters, so the 24-byte
// buffer holds it and snprintf's result is the character count.
LStr255 Number(SInt64 value) {
  char buffer[24];
  const int length = std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
  return LStr255(buffer, static_cast<uchar>(length));
}

// Zeros go in front until the width is reached and nothing is cut: 7 at width 2 gives "07", and
// 123 stays "123".
LStr255 Padded(SInt64 value, SInt16 width) {
  LStr255 text = Number(value);
  PadWithZeros(text, width);
  return text;
}

// A number with a leading "0" below 10 when the flag asks for it.
LStr255 WithLeadingZero(SInt64 value, bool leadingZero) {
  return leadingZero ? Padded(value, 2) : Number(value);
}

// Only the first match is replaced, and only a positive position counts as a match; otherwise the
// text stays as it was.
void ReplaceFirst(LString& text, const char* token, const LString& value) {
  const SInt32 position = text.FindCString(token);
  if (position > 0)
    text.ReplaceWithString(position, static_cast<SInt32>(std::strlen(token)), value);
}

// A name of the user's locale through the Windows date formats "MMMM" and "dddd".
LStr255 LocaleDateName(const char* format, WORD month, WORD dayOfWeek) {
  // A fixed 1st of the month in 2000 gives the locale function a valid date to name.
  SYSTEMTIME date{};
  date.wYear = 2000;
  date.wMonth = month;
  date.wDay = 1;
  date.wDayOfWeek = dayOfWeek;
  char buffer[256];
  const int count = GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, format, buffer, sizeof buffer);
  // A failure gives an empty name. On success the count includes the terminating null, hence count
  // - 1 characters.
  if (count <= 0) return LStr255();
  return LStr255(buffer, static_cast<uchar>(count - 1));
}

LStr255 MonthName(SInt16 month) {
  if (month < 1 || month > 12) return LStr255();
  return LocaleDateName("MMMM", static_cast<WORD>(month), 0);
}

LStr255 WeekdayName(SInt16 weekday) {
  if (weekday < 1 || weekday > 7) return LStr255();
  // Weekday 1 (Sunday) becomes the Windows day-of-week 0.
  return LocaleDateName("dddd", 1, static_cast<WORD>(weekday - 1));
}

// The clock of a mode: the locale's twelve-hour mode and hour leading zero, or a 24-hour clock
// with a leading zero in mode 1.
struct Clock {
  SInt16 twelveHour;
  bool hourZero;
};
Clock ClockOf(SInt16 mode, const TLocaleFormats& locale) {
  if (mode == kUniversalTimeMode) return {0, true};
  return {locale.clockStyle, locale.hourLeadingZero != 0};
}

// The twelve-hour pattern is used only when the locale's clock style is twelve-hour and the mode
// is not universal time. The pattern is loaded into the caller's string and that string is
// returned, so it can be passed on in one expression.
const LStr255& TimePatternOf(bool longForm, SInt16 mode, const TLocaleFormats& locale,
                             LStr255& pattern) {
  SInt16 index;
  if (locale.clockStyle != 0 && mode != kUniversalTimeMode)
    index = longForm ? kTwelveHourLongIndex : kTwelveHourShortIndex;
  else
    index = longForm ? kDayClockLongIndex : kDayClockShortIndex;
  pattern = LStr255(kDateTextsListID, index);
  return pattern;
}

}  // namespace

// Mode 0 returns the hour unchanged and leaves isAM as the caller set it. Otherwise hours above 12
// drop by 12, then mode 1 turns 12 into 0 and mode -1 turns 0 into 12. For example, 0 in mode -1
// gives 12 AM, 12 in mode 1 gives 0 PM, and 15 gives 3 PM.
SInt16 To12Hour(SInt16 hour, SInt16 mode, bool& isAM) {
  if (mode == 0) return hour;
  isAM = hour < 12;
  if (hour > 12) hour = static_cast<SInt16>(hour - 12);
  if (mode == 1 && hour == 12) hour = 0;
  if (mode == -1 && hour == 0) hour = 12;
  return hour;
}

// Inserts '0' at the front one at a time until the width is met or the string is full, so a width
// above the capacity stops at the capacity.
void PadWithZeros(LString& text, SInt16 width) {
  while (text.GetLength() < width && text.GetLength() < text.GetMaxLength())
    text.InsertBytes("0", 1, 1);
}

// Uses the user's current locale formats; the five-argument form lets a caller supply them.
void FormatCivilDateTime(const CivilDateTime& record, const LString& pattern, LString& out,
                         SInt16 mode) {
  FormatCivilDateTime(record, pattern, out, mode, GetLocaleFormats());
}

void FormatCivilDateTime(const CivilDateTime& record, const LString& pattern, LString& out,
                         SInt16 mode, const TLocaleFormats& locale) {
  LStr255 text(pattern);
  const Clock clock = ClockOf(mode, locale);
  // isAM starts from the 24-hour value because To12Hour does not set it in mode 0.
  bool isAM = record.hour < 12;
  const SInt16 hour = To12Hour(record.hour, clock.twelveHour, isAM);

  // Minutes and seconds are always two digits. The hour gets a leading zero only when the clock
  // asks for one: 9 becomes "09".
  ReplaceFirst(text, "hh", WithLeadingZero(hour, clock.hourZero && hour < 10));
  ReplaceFirst(text, "mm", Padded(record.minute, 2));
  ReplaceFirst(text, "ss", Padded(record.second, 2));
  // pp becomes the AM or PM text on a twelve-hour clock and the universal-time text in that mode;
  // otherwise it is removed.
  if (const SInt32 position = text.FindCString("pp"); position > 0) {
    if (clock.twelveHour != 0)
      text.ReplaceWithString(position, 2, isAM ? locale.amText : locale.pmText);
    else if (mode == kUniversalTimeMode)
      text.ReplaceWithString(position, 2, LStr255(kDateTextsListID, kUniversalTimeIndex));
    else
      text.Erase(position, 3);  // with the character after it, when there is one
  }
  // A negative year prints as its magnitude, a space and the before-Christ text: -44 gives "44 "
  // followed by that text.
  if (record.year < 0) {
    LStr255 year = Number(-static_cast<SInt64>(record.year));
    year += ' ';
    year += LStr255(kDateTextsListID, kBeforeChristIndex);
    ReplaceFirst(text, "YYYY", year);
  } else {
    ReplaceFirst(text, "YYYY", Number(record.year));
  }
  ReplaceFirst(text, "MM", WithLeadingZero(record.month, locale.monthLeadingZero != 0));
  // An out-of-range month or weekday gives an empty name, so its token is simply removed.
  ReplaceFirst(text, "MNT", MonthName(record.month));
  ReplaceFirst(text, "DD", WithLeadingZero(record.day, locale.dayLeadingZero != 0));
  ReplaceFirst(text, "DAY", WeekdayName(record.weekday));
  out = text;
}

// Date and time are formatted in one pass: the locale's date pattern, a space, then the clock
// pattern for the form and mode.
void FormatDateAndTime(const CivilDateTime& record, LString& out, bool longForm, SInt16 mode) {
  const TLocaleFormats& locale = GetLocaleFormats();
  LStr255 pattern(locale.dateFormat);
  pattern += ' ';
  LStr255 timePattern;
  pattern += TimePatternOf(longForm, mode, locale, timePattern);
  FormatCivilDateTime(record, pattern, out, mode, locale);
}

void FormatDateAndTimeSeparately(const CivilDateTime& record, LString& dateOut, LString& timeOut,
                                 bool longForm, SInt16 mode) {
  const TLocaleFormats& locale = GetLocaleFormats();
  LStr255 timePattern;
  FormatCivilDateTime(record, TimePatternOf(longForm, mode, locale, timePattern), timeOut, mode,
                      locale);
  // The date half uses kLocaleClockMode whatever mode was asked, so the mode affects only the time
  // text.
  FormatCivilDateTime(record, locale.dateFormat, dateOut, kLocaleClockMode, locale);
}

// Names the local day of a Julian date relative to today and returns true only for today.
bool FormatRelativeDay(double julianDateLocal, LString& out, bool partOfDay, bool fallback) {
  CivilDateTime now;
  GetLocalCivilNow(now);
  // Julian days begin at noon, so adding 0.5 and truncating gives a day number that starts at
  // midnight, and x is shifted the same way so its fraction is the time since midnight. For
  // example, 18:00 local is 2460001.25, so today is trunc(2460001.75) = 2460001, and a date of
  // 2460001.0 gives d = 0.5 (today) with fraction 0.5.
  const double today = std::trunc(CivilToJulianDate(now) + 0.5);
  const double x = julianDateLocal + 0.5;
  const double fraction = x - std::trunc(x);
  const double d = x - today;

  SInt16 day = -1;  // 0 yesterday, 1 today, 2 tomorrow
  // d in (-1, 0) is yesterday, [0, 1) today and [1, 2) tomorrow; anything else, including exactly
  // -1, has no name.
  if (d > -1 && d < 0)
    day = 0;
  else if (d >= 0 && d < 1)
    day = 1;
  else if (d >= 1 && d < 2)
    day = 2;

  // Without a name, out is written only when fallback is asked, using the relative-day date
  // pattern when partOfDay and the locale date otherwise. The result is false either way.
  if (day < 0) {
    if (fallback) {
      CivilDateTime record;
      JulianDateToCivil(julianDateLocal, record);
      const LStr255 pattern = partOfDay ? LStr255(kDateTextsListID, kRelativeDayDateIndex)
                                        : LStr255(GetLocaleFormats().dateFormat);
      FormatCivilDateTime(record, pattern, out, kLocaleClockMode);
    }
    return false;
  }
  SInt16 index = static_cast<SInt16>(kYesterdayIndex + day);
  if (partOfDay) {
    // The part is 0 before noon, 1 from noon to 18:00 and 2 after that. The list holds three day
    // items per part, so noon tomorrow is kYesterdayMorningIndex + 3 + 2.
    const SInt16 part = fraction < 0.5 ? 0 : fraction < 0.75 ? 1 : 2;
    index = static_cast<SInt16>(kYesterdayMorningIndex + part * 3 + day);
  }
  out = LStr255(kDateTextsListID, index);
  return day == 1;
}

namespace {
// Always two-digit hour, minute and second joined by colons: 9:05:00 gives "09:05:00".
void AppendClock(const CivilDateTime& record, LString& out) {
  out += Padded(record.hour, 2);
  out += ':';
  out += Padded(record.minute, 2);
  out += ':';
  out += Padded(record.second, 2);
}
}  // namespace

// Year 0 leaves the date out, so only the clock is written. Otherwise the year takes six digits,
// with 'b' in place of the slash when negative: -500-03-01 12:05:09 gives "000500b03/01 12:05:09".
void FormatCivilDateTimeShort(const CivilDateTime& record, LString& out) {
  LStr255 text;
  if (record.year != 0) {
    text = Padded(std::llabs(record.year), 6);
    text += record.year < 0 ? 'b' : '/';
    text += Padded(record.month, 2);
    text += '/';
    text += Padded(record.day, 2);
    text += ' ';
  }
  AppendClock(record, text);
  out = text;
}

// Every field is zero-padded to a fixed width, and a negative year writes 'b' in place of the
// first separator. The time gets a separator in front only when a date precedes it: 1999-03-05
// 14:07:09 with '-' gives "1999-03-05-14-07-09".
void FormatCompactDateTime(const CivilDateTime& record, LString& out, bool withDate, bool withTime,
                           bool withSeconds, char separator) {
  LStr255 text;
  if (withDate) {
    text = Padded(std::llabs(record.year), 4);
    text += record.year < 0 ? 'b' : separator;
    text += Padded(record.month, 2);
    text += separator;
    text += Padded(record.day, 2);
  }
  if (withTime) {
    if (text.GetLength() > 0) text += separator;
    text += Padded(record.hour, 2);
    text += separator;
    text += Padded(record.minute, 2);
    if (withSeconds) {
      text += separator;
      text += Padded(record.second, 2);
    }
  }
  out = text;
}

// Reads fixed positions counted from 1: year 1-4, sign character 5, month 6-7, day 9-10, hour
// 12-13, minute 15-16, second 18-19. This matches FormatCompactDateTime with a date and a
// four-digit year. Only a 'b' at position 5 makes the year negative, and the weekday is cleared.
void ParseCompactDateTime(const LString& text, CivilDateTime& out) {
  // A field past the end of the text reads as 0, a field cut by the end from what it has.
  const auto field = [&text](SInt32 position, SInt32 count) -> SInt32 {
    if (position > text.GetLength()) return 0;
    return text.Mid(position, count).ToInteger();
  };
  out.year = field(1, 4);
  if (text.GetLength() >= 5 && *text.CharAt(5) == 'b') out.year = -out.year;
  out.month = static_cast<SInt16>(field(6, 2));
  out.day = static_cast<SInt16>(field(9, 2));
  out.hour = static_cast<SInt16>(field(12, 2));
  out.minute = static_cast<SInt16>(field(15, 2));
  out.second = static_cast<SInt16>(field(18, 2));
  out.weekday = 0;
}

// At most 65535 seconds gives at most 18 hours. Year 0 makes the short form write the clock alone:
// 3725 gives "01:02:05".
void FormatSecondsAsClock(UInt16 seconds, LString& out) {
  CivilDateTime record;
  record.year = 0;
  record.hour = static_cast<SInt16>(seconds / 3600);
  record.minute = static_cast<SInt16>(seconds / 60 % 60);
  record.second = static_cast<SInt16>(seconds % 60);
  FormatCivilDateTimeShort(record, out);
}

// Label resolution ----------------------------------------------------------------------------

void DateLabelResolution::SetFromSpan(double days) {
  // The sign of the span is dropped. A zero span marks the resolution as not positive, and
  // formatting and legends are then empty.
  span = std::fabs(days);
  positive = span > 0;
  const double years = span / 365;
  const double months = years * 12;
  const double hours = span * 24;
  const double minutes = hours * 60;
  const double seconds = minutes * 60;
  // Coarse to fine: over 30 years gives 1, over 1.5 years 2, over 1.5 months 3, over 1.5 days 4,
  // over 1.5 hours 5, over 1.5 minutes 6, over 1.5 seconds 7, and anything smaller 1 again. For
  // example, 50 days is 50 / 365 * 12 = 1.64 months, so 3.
  if (years > 30)
    resolution = 1;
  else if (years > 1.5)
    resolution = 2;
  else if (months > 1.5)
    resolution = 3;
  else if (span > 1.5)
    resolution = 4;
  else if (hours > 1.5)
    resolution = 5;
  else if (minutes > 1.5)
    resolution = 6;
  else if (seconds > 1.5)
    resolution = 7;
  else
    resolution = 1;
}

void DateLabelResolution::GetLegend(LString& out) const {
  GetLegend(out, GetLocaleFormats());
}

// Each resolution names the two units its labels show. They are joined by the locale's date
// separator for year/month and month/day, and by the time separator for finer pairs. Resolution 1
// or an unknown value uses item 1, 7 uses item 7 alone, and a non-positive span gives empty text.
void DateLabelResolution::GetLegend(LString& out, const TLocaleFormats& locale) const {
  LStr255 text;
  if (positive) {
    const auto item = [](SInt16 index) { return LStr255(kDateLegendListID, index); };
    const auto pair = [&](SInt16 first, const LString& separator, SInt16 second) {
      text = item(first);
      text += separator;
      text += item(second);
    };
    switch (resolution) {
      case 2:
        pair(2, locale.dateSeparator, 3);
        break;
      case 3:
        pair(3, locale.dateSeparator, 4);
        break;
      case 4:
        pair(4, locale.timeSeparator, 5);
        break;
      case 5:
        pair(5, locale.timeSeparator, 6);
        break;
      case 6:
        pair(6, locale.timeSeparator, 7);
        break;
      case 7:
        text = item(7);
        break;
      default:
        text = item(1);
        break;
    }
  }
  out = text;
}

void DateLabelResolution::FormatDate(double julianDate, LString& out, bool withLegend,
                                     SInt16 mode) const {
  FormatDate(julianDate, out, withLegend, mode, GetLocaleFormats());
}

void DateLabelResolution::FormatDate(double julianDate, LString& out, bool withLegend, SInt16 mode,
                                     const TLocaleFormats& locale) const {
  LStr255 text;
  if (!positive) {
    out = text;
    return;
  }
  CivilDateTime record;
  JulianDateToCivil(julianDate, record);
  const Clock clock = ClockOf(mode, locale);
  bool isAM = record.hour < 12;
  const SInt16 hour = To12Hour(record.hour, clock.twelveHour, isAM);
  // The meridian text follows the hour only at resolutions 4 and 5, the ones that show hours; it
  // is empty on a 24-hour clock outside universal time.
  LStr255 meridian;
  if (clock.twelveHour != 0)
    meridian = isAM ? locale.amText : locale.pmText;
  else if (mode == kUniversalTimeMode)
    meridian = LStr255(kDateTextsListID, kUniversalTimeIndex);

  const bool monthZero = locale.monthLeadingZero != 0;
  const bool dayZero = locale.dayLeadingZero != 0;
  // Fields follow the resolution's pair. For example, resolution 5 at 13:07, with a locale clock
  // style of -1, a ':' separator and no hour zero, gives "1:07" followed by the PM text.
  switch (resolution) {
    case 2:
      text = Number(record.year);
      text += locale.dateSeparator;
      text += WithLeadingZero(record.month, monthZero);
      break;
    case 3:
      text = WithLeadingZero(record.month, monthZero);
      text += locale.dateSeparator;
      text += WithLeadingZero(record.day, dayZero);
      break;
    case 4:
      text = Number(record.day);
      text += locale.timeSeparator;
      text += WithLeadingZero(hour, clock.hourZero);
      text += meridian;
      break;
    case 5:
      text = WithLeadingZero(hour, clock.hourZero);
      text += locale.timeSeparator;
      text += Padded(record.minute, 2);
      text += meridian;
      break;
    case 6:
      text = Padded(record.minute, 2);
      text += locale.timeSeparator;
      text += Padded(record.second, 2);
      break;
    case 7:
      text = Padded(record.second, 2);
      break;
    default:
      text = Number(record.year);
      break;
  }
  // The legend comes from the same locale and is added as " (legend)".
  if (withLegend) {
    LStr255 legend;
    GetLegend(legend, locale);
    text.AppendCString(" (");
    text += legend;
    text += ')';
  }
  out = text;
}
