/*
 * Tests the program's date and time formatting: token patterns, the 12-hour conversion, date and
 * time together or apart, relative day names, the fixed compact forms and their parsing, and date
 * labels chosen by span. Before any test runs, a global environment forces the C.UTF-8 locale,
 * installs the test locale texts and opens the program resources, because many expected strings
 * come from resource lists. LocaleOf builds the formats of another locale by switching the
 * platform texts briefly and then restoring the user's.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TimeTestSupport.h"
#include "platform/win32/WinLocale.h"
#include "utilities/CivilDateTime.h"
#include "time/DateTimeFormat.h"
#include "utilities/TLocaleFormats.h"
#include "widgets/ULocaleFormats.h"

namespace {

// The user's locale for the whole process: a 24-hour clock with leading zeros on day, month
// and hour, "/" and ":" separators, names from the C locale.
void SetTestLocale() {
  // %H and the zero-padded %d and %m give the user-locale cases their leading zeros, as in 13:05
  // and 13/03/2024.
  PlatformSetLocaleTexts("AM", "PM", "%d/%m/%Y", "%H:%M:%S");
}

class LocaleEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // Overwriting LC_ALL keeps the host's locale from changing the month and weekday names in the
    // expected strings.
    setenv("LC_ALL", "C.UTF-8", 1);
    SetTestLocale();
    OrvaneTimeTest::OpenProgramResources();
  }
};
// Registering during static initialisation makes gtest run SetUp once before every test in the
// executable; the pointer is kept only so the call is made.
const auto* const kLocaleEnvironment = ::testing::AddGlobalTestEnvironment(new LocaleEnvironment);

// Conventions of another locale, read while its texts are in force.
TLocaleFormats LocaleOf(const char* dateFormat, const char* timeFormat) {
  // The formats object is constructed between the two calls so that it captures these texts, and
  // the user's texts are back in force by the time it is returned.
  PlatformSetLocaleTexts("am", "pm", dateFormat, timeFormat);
  TLocaleFormats formats;
  SetTestLocale();
  return formats;
}

std::string Text(const LString& text) {
  return text.ToStdString();
}

std::string Item(SInt16 list, SInt16 index) {
  return LStr255(list, index).ToStdString();
}

// The record of a calendar date and time, with its weekday.
CivilDateTime Record(SInt32 year, SInt16 month, SInt16 day, SInt16 hour, SInt16 minute,
                     SInt16 second) {
  CivilDateTime record;
  JulianDateToCivil(CivilFieldsToJulianDate(year, month, day, hour, minute, second), record);
  return record;
}

TEST(DateTimeFormat, PatternsFillTheirTokensOnce) {
  const TLocaleFormats twelveHour = LocaleOf("%m/%d/%Y", "%I:%M:%S %p");
  const TLocaleFormats noHourZero = LocaleOf("%e.%m.%Y", "%k:%M");
  const TLocaleFormats& user = GetLocaleFormats();
  const std::string era = " " + Item(kDateTextsListID, kBeforeChristIndex);
  struct Case {
    const char* name;
    CivilDateTime record;
    const char* pattern;
    SInt16 mode;
    const TLocaleFormats* locale;
    std::string expected;
  };
  // In mode 0 a pp token vanishes on a 24-hour clock and becomes am or pm on a 12-hour one. Mode 1
  // replaces it with the universal-time text and forces 24 hours with a zero on the hour.
  const Case cases[] = {
      {"pp at the end keeps the blank before it", Record(2024, 3, 13, 13, 5, 0), "hh:mm pp", 0,
       &user, "13:05 "},
      {"pp goes with the character after it", Record(2024, 3, 13, 13, 5, 0), "pp hh:mm", 0, &user,
       "13:05"},
      {"pp in mode 1", Record(2024, 3, 13, 13, 5, 0), "hh:mm pp", 1, &user,
       "13:05 " + Item(kDateTextsListID, kUniversalTimeIndex)},
      {"pp on a 12-hour clock", Record(2024, 3, 13, 13, 5, 0), "hh:mm pp", 0, &twelveHour,
       "01:05 pm"},
      {"mode 1 forces the 24-hour clock", Record(2024, 3, 13, 13, 5, 0), "hh:mm pp", 1, &twelveHour,
       "13:05 " + Item(kDateTextsListID, kUniversalTimeIndex)},
      {"midnight on a 12-hour clock", Record(2024, 3, 13, 0, 30, 0), "hh:mm pp", 0, &twelveHour,
       "12:30 am"},
      {"MM and mm are month and minute", Record(2024, 3, 13, 9, 7, 4), "YYYY-MM-DD hh:mm:ss", 0,
       &user, "2024-03-13 09:07:04"},
      {"no leading zeros where the locale has none", Record(2024, 3, 5, 7, 7, 4), "DD.MM hh:mm", 0,
       &noHourZero, "5.03 7:07"},
      {"mode 1 puts a zero on the hour", Record(2024, 3, 5, 7, 7, 4), "hh:mm", 1, &noHourZero,
       "07:07"},
      {"a year before 1", Record(-44, 3, 15, 10, 5, 7), "YYYY", 0, &user, "44" + era},
      {"only the first of each token", Record(2024, 3, 13, 9, 7, 4), "hh hh", 0, &user, "09 hh"},
      {"locale names", Record(2024, 3, 13, 9, 7, 4), "DAY, DD MNT", 0, &user,
       "Wednesday, 13 March"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LStr255 out;
    FormatCivilDateTime(c.record, LStr255(c.pattern), out, c.mode, *c.locale);
    EXPECT_EQ(Text(out), c.expected);
  }
}

TEST(DateTimeFormat, TwelveHourClockOfEachMode) {
  struct Case {
    SInt16 hour, mode, expected;
    bool isAM;
  };
  // Mode -1 maps onto 1 to 12, with both 0 and 12 read as 12. Mode 1 maps onto 0 to 11. Mode 0
  // returns the hour as it is and leaves isAM alone. For example, 15 in mode -1 gives 3 with isAM
  // false.
  const Case cases[] = {{0, -1, 12, true},   {12, 1, 0, false}, {15, -1, 3, false},
                        {12, -1, 12, false}, {0, 1, 0, true},   {15, 0, 15, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << " in mode " << c.mode);
    bool isAM = true;  // mode 0 leaves it as it is
    EXPECT_EQ(To12Hour(c.hour, c.mode, isAM), c.expected);
    EXPECT_EQ(isAM, c.isAM);
  }
}

TEST(DateTimeFormat, DateAndTimeTogetherAndApart) {
  const CivilDateTime record = Record(2024, 3, 13, 9, 7, 4);
  LStr255 out, date, time;
  FormatDateAndTime(record, out, true, 0);
  EXPECT_EQ(Text(out), "13/03/2024 09:07:04");
  FormatDateAndTimeSeparately(record, date, time, false, 1);
  EXPECT_EQ(Text(date), "13/03/2024");
  EXPECT_EQ(Text(time), "09:07");
}

TEST(DateTimeFormat, RelativeDaysAroundTheClocksToday) {
  // The zone and clock fix the day as 2024-03-09 UTC, so each offset counts days from that
  // midnight. Without part of day, -0.01, 0.9 and 1.2 pick items 20, 21 and 22, and only offsets
  // inside that day return true.
  OrvaneTimeTest::ScopedTimeZone utc("UTC");
  OrvaneTimeTest::ScriptedClock clock(1710023415);  // 2024-03-09 22:30:15
  const double midnight = CivilFieldsToJulianDate(2024, 3, 9, 0, 0, 0);
  struct Case {
    double days;
    bool partOfDay;
    SInt16 index;
    bool today;
  };
  const Case cases[] = {{0.3, true, 24, true},  {1.8, true, 31, false},  {-0.4, true, 26, false},
                        {0.9, false, 21, true}, {1.2, false, 22, false}, {-0.01, false, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    LStr255 out;
    EXPECT_EQ(FormatRelativeDay(midnight + c.days, out, c.partOfDay, false), c.today);
    EXPECT_EQ(Text(out), Item(kDateTextsListID, c.index));
  }
  // Five and a half days out there is no relative name. With the last flag false, the text is left
  // untouched and false is returned. With it true, the date is written out: short, or with the
  // weekday when part of day is set too.
  LStr255 out("untouched");
  EXPECT_FALSE(FormatRelativeDay(midnight + 5.5, out, false, false));
  EXPECT_EQ(Text(out), "untouched");
  EXPECT_FALSE(FormatRelativeDay(midnight + 5.5, out, false, true));
  EXPECT_EQ(Text(out), "14/03/2024");
  EXPECT_FALSE(FormatRelativeDay(midnight + 5.5, out, true, true));
  EXPECT_EQ(Text(out), "Thursday, March 14");
}

TEST(DateTimeFormat, FixedFormsAndTheirReading) {
  const CivilDateTime ides = Record(-44, 3, 15, 10, 5, 7);
  LStr255 out;
  // A year before 1 is written as its size, zero-padded to four digits, with a b before the month,
  // and the last argument is the separator, so -44 March 15 10:05:07 becomes 0044b03_15_10_05_07.
  FormatCompactDateTime(ides, out, true, true, true, '_');
  EXPECT_EQ(Text(out), "0044b03_15_10_05_07");
  FormatCompactDateTime(Record(2024, 3, 9, 22, 30, 15), out, false, true, false, '-');
  EXPECT_EQ(Text(out), "22-30");
  FormatCivilDateTimeShort(Record(2000, 1, 1, 12, 0, 0), out);
  EXPECT_EQ(Text(out), "002000/01/01 12:00:00");
  FormatCivilDateTimeShort(ides, out);
  EXPECT_EQ(Text(out), "000044b03/15 10:05:07");
  FormatSecondsAsClock(3725, out);
  EXPECT_EQ(Text(out), "01:02:05");
  // 65535 seconds: 18 * 3600 = 64800, which leaves 735 = 12 * 60 + 15, so the result is 18:12:15.
  FormatSecondsAsClock(65535, out);
  EXPECT_EQ(Text(out), "18:12:15");

  struct Case {
    const char* text;
    SInt32 year;
    SInt16 month, day, hour, minute, second;
  };
  const Case cases[] = {
      {"0044b03_15_10_05_07", -44, 3, 15, 10, 5, 7},
      {"2024-03-09 22:30:15", 2024, 3, 9, 22, 30, 15},
      {"0044b03_15", -44, 3, 15, 0, 0, 0},  // cut after the day
      {"2024-03-09 2", 2024, 3, 9, 2, 0, 0},
      {"2024-0", 2024, 0, 0, 0, 0, 0},
      {"", 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The record starts with other values so the checks prove parsing sets every field, zeroing
    // those the text cuts off and the weekday too.
    CivilDateTime record = Record(1999, 12, 31, 23, 59, 58);
    ParseCompactDateTime(LStr255(c.text), record);
    EXPECT_EQ(record.year, c.year);
    EXPECT_EQ(record.month, c.month);
    EXPECT_EQ(record.day, c.day);
    EXPECT_EQ(record.hour, c.hour);
    EXPECT_EQ(record.minute, c.minute);
    EXPECT_EQ(record.second, c.second);
    EXPECT_EQ(record.weekday, 0);
  }
}

TEST(DateTimeFormat, DateLabelsByTheirSpan) {
  const double date = CivilFieldsToJulianDate(2010, 5, 20, 14, 7, 9);
  struct Case {
    double days;
    SInt16 resolution;
    std::string label;
  };
  // Longer spans pick coarser resolutions from 1 to 7, and the legend names the fields shown. A
  // one-second span falls back to resolution 1.
  const Case cases[] = {
      {40 * 365.0, 1, "2010 (year)"},   {-2 * 365.0, 2, "2010/05 (year/month)"},
      {60, 3, "05/20 (month/day)"},     {10, 4, "20:14 (day:hour)"},
      {0.5, 5, "14:07 (hour:minute)"},  {0.01, 6, "07:09 (minute:second)"},
      {10 / 86400.0, 7, "09 (second)"}, {1 / 86400.0, 1, "2010 (year)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    DateLabelResolution labels;
    labels.SetFromSpan(c.days);
    EXPECT_EQ(labels.resolution, c.resolution);
    LStr255 out;
    labels.FormatDate(date, out, true, 0);
    EXPECT_EQ(Text(out), c.label);
  }
  // A zero span leaves no resolution, so FormatDate and GetLegend both write empty text, clearing
  // the x.
  DateLabelResolution none;
  none.SetFromSpan(0);
  LStr255 out("x");
  none.FormatDate(date, out, true, 0);
  EXPECT_EQ(Text(out), "");
  none.GetLegend(out);
  EXPECT_EQ(Text(out), "");
  DateLabelResolution byHour;
  byHour.SetFromSpan(0.5);
  // With the flag false and a 12-hour locale, the hour-resolution label shows 14:07 as 02:07pm
  // with no legend.
  byHour.FormatDate(date, out, false, 0, LocaleOf("%m/%d/%Y", "%I:%M %p"));
  EXPECT_EQ(Text(out), "02:07pm");
}

}  // namespace
