/*
 * Checks how angles, times, durations, distances, masses, speeds and coordinates are formatted as
 * text, and how typed angles and distances are parsed back. The fixture opens the program's
 * resource file and writes a small resource file holding one string list of coordinate labels. It
 * then installs format settings whose preferences callback returns the file-level sPreferences, so
 * a case can change a style and call again. TearDown closes both files and reinstalls the saved
 * settings. Expected texts are written in UTF-8 and converted to Windows-1252 bytes by Ansi before
 * comparing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/core/LString.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStringRecords.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "utilities/UFormatAngles.h"
#include "utilities/UFormatNumbers.h"
#include "utilities/UFormatQuantities.h"
#include "utilities/UFormatSettings.h"
#include "utilities/UFormatTimes.h"
#include "utilities/UParseQuantities.h"

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kPi = 3.141592653589793;
constexpr double kArcmin = kDeg / 60;
constexpr double kArcsec = kDeg / 3600;
constexpr double kHour = 15 * kDeg;
constexpr double kDay = 1.0 / 36525;  // in Julian centuries
constexpr double kAU = 149597870660.0;

// The preference values the formatting reads while a case runs.
SFormatPreferences sPreferences;

// The program's resource file, a small one with the coordinate label list, and the case's
// preference values answered to the formatting.
class Formatting : public ::testing::Test {
 protected:
  void SetUp() override {
    fProgram =
        OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_NE(fProgram, -1) << ResFileErrorText();
    // The list has 38 entries, all empty except two whose texts, "label 21" and "label 32", let
    // the coordinate cases tell which entry each kind reads.
    std::vector<std::string> labels(38);
    labels[31] = "label 32";
    labels[20] = "label 21";
    QTResourceFileWriter writer;
    writer.Add(kStringListType, 10014, "", BuildStringList(labels));
    const std::vector<UInt8> image = writer.Build();
    const std::string path = OrvaneTest::MakeTempDir("labels") + "/labels.qtr";
    OrvaneTest::WriteFile(path, std::string(image.begin(), image.end()));
    fLabels = OpenResFileAtPath(path);
    ASSERT_NE(fLabels, -1) << ResFileErrorText();
    // Preferences are reset for every case, so a style set by an earlier test never reaches a
    // later one.
    sPreferences = SFormatPreferences();
    fSaved = FormatSettings();
    SFormatSettings settings = fSaved;
    // The lambda reads sPreferences at call time, so assigning a field later takes effect without
    // installing the settings again.
    settings.preferences = [] { return sPreferences; };
    InstallFormatSettings(settings);
  }
  void TearDown() override {
    CloseResFile(fLabels);
    CloseResFile(fProgram);
    InstallFormatSettings(fSaved);
  }
  SFormatSettings fSaved;
  SInt16 fProgram = -1;
  SInt16 fLabels = -1;
};

// Windows-1252 bytes of the expected texts, written in UTF-8 here.
std::string Ansi(const std::string& utf8) {
  // Lead bytes C2 and C3 combine with the next byte: its low six bits plus 0x80, plus 0x40 after
  // C3. So "°" (C2 B0) becomes B0 and "×" (C3 97) becomes 0x17 + 0x80 + 0x40 = D7. Every other
  // byte is copied unchanged.
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = utf8[i];
    if (c == 0xC2 || c == 0xC3) {
      out += static_cast<char>((c == 0xC3 ? 0x40 : 0) +
                               (static_cast<unsigned char>(utf8[++i]) & 0x3F) + 0x80);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

template <typename F>
std::string Text(F format) {
  // The output starts as "stale", so a formatter that leaves the string alone can be told apart
  // from one that empties it.
  LStr255 out("stale");
  format(out);
  return out.ToStdString();
}

// DigitsForMagnitude drops one digit per tenfold rise: 9.99 keeps 3, 10 keeps 2, 100 keeps 1, and
// it stops at 0. DecimalsFor adds decimals for small values, so 0.005 with 2 digits gets 4, and
// zero gets 1 unless no digits were asked for. SignificantDecimals3 counts the decimals needed, up
// to three.
TEST(DecimalRules, MagnitudesAndSignificantThousandths) {
  EXPECT_EQ(DigitsForMagnitude(9.99, 3), 3);
  EXPECT_EQ(DigitsForMagnitude(10, 3), 2);
  EXPECT_EQ(DigitsForMagnitude(100, 3), 1);
  EXPECT_EQ(DigitsForMagnitude(100, 1), 0);
  EXPECT_EQ(DecimalsFor(0, 2), 1);
  EXPECT_EQ(DecimalsFor(0, 0), 0);
  EXPECT_EQ(DecimalsFor(0.005, 2), 4);
  EXPECT_EQ(DecimalsFor(0.05, 2), 3);
  EXPECT_EQ(DecimalsFor(-5, 2), 1);
  EXPECT_EQ(DecimalsFor(500, 2), 0);
  EXPECT_EQ(SignificantDecimals3(31.5), 1);
  EXPECT_EQ(SignificantDecimals3(31.25), 2);
  EXPECT_EQ(SignificantDecimals3(0.125), 3);
  EXPECT_EQ(SignificantDecimals3(30.0), 0);
  EXPECT_EQ(SignificantDecimals3(0.0999999999), 1);  // nudged up to 0.1
}

// FormatAngleDMS writes the angle in the largest unit that fits, and the digits are significant
// ones: 12.34° with 3 gives 12.3°, and 0.05" with 2 gives 0.050". Angles just below 2π or just
// below 0 show as 0.0.
TEST_F(Formatting, AngleInItsLargestUnit) {
  struct {
    double angle;
    SInt16 digits;
    bool shortUnits;
    const char* expected;
  } dms[] = {
      {2 * kPi - 1e-9, 2, true, "0.0°"}, {-1e-9, 2, false, "0.0 degrees"},
      {12.34 * kDeg, 3, true, "12.3°"},  {0.5 * kDeg, 2, false, "30 arcminutes"},
      {5 * kArcsec, 2, true, "5.0\""},   {0.05 * kArcsec, 2, true, "0.050\""},
      {-2.26 * kDeg, 2, true, "-2.3°"},  {-3 * kArcmin, 1, true, "-3'"},
  };
  for (const auto& c : dms)
    EXPECT_EQ(Text([&](LString& o) { FormatAngleDMS(c.angle, o, c.digits, c.shortUnits); }),
              Ansi(c.expected))
        << c.angle;

  // The largest-unit form truncates to a whole count, so 45.7° shows 45°. It writes "<1" below an
  // arcsecond and uses the singular word for exactly one.
  struct {
    double angle;
    bool shortUnits;
    const char* expected;
  } largest[] = {
      {0.3 * kArcsec, true, "<1\""},
      {0.3 * kArcsec, false, "<1 arcseconds"},
      {1 * kArcmin, false, "1 arcminute"},
      {2 * kArcmin, false, "2 arcminutes"},
      {0, true, "0°"},
      {0, false, "0 degrees"},
      {45.7 * kDeg, true, "45°"},
      {1 * kDeg, false, "1 degree"},
      {-3 * kArcmin, true, "-3'"},
      {-1 * kArcsec, false, "-1 arcsecond"},
  };
  for (const auto& c : largest)
    EXPECT_EQ(Text([&](LString& o) { FormatAngleLargestUnit(c.angle, o, c.shortUnits); }),
              Ansi(c.expected))
        << c.angle;
}

// Seconds are truncated, so 56.5" shows 56. With drop set, trailing zero fields are left off: 45°
// alone, and 10.5° as 10° 30'.
TEST_F(Formatting, DegreesMinutesSecondsAndTheSignOfSmallAngles) {
  struct {
    double degrees;
    bool drop;
    const char* expected;
  } cases[] = {
      {-0.5, false, "-0° 30' 00\""},
      {12 + 34 / 60.0 + 56.5 / 3600, false, "12° 34' 56\""},
      {-10.5, false, "-10° 30' 00\""},
      {-0.0126, false, "-0° 00' 45\""},  // only seconds: the sign still shows
      {0, false, "0° 00' 00\""},
      {45, true, "45°"},
      {10.5, true, "10° 30'"},
      {10.5 + 7.5 / 3600, true, "10° 30' 07\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text([&](LString& o) { FormatDegreesArcmin(c.degrees * kDeg, o, c.drop); }),
              Ansi(c.expected))
        << c.degrees;
}

// 12.525° is 12° 31.5', which shows 32' with 0 digits. 12.9999° is 12° 59.994', which rounds to
// 60.0' at one digit and carries to 13° 0.0'. Compact drops a whole-number minute's decimals, and
// drops a zero minute field entirely.
TEST_F(Formatting, DecimalMinutesCompactFormsAndCarries) {
  struct {
    double degrees;
    bool compact;
    SInt16 digits;
    const char* expected;
  } cases[] = {
      {12.5, false, 3, "12° 30.000'"},
      {12.5, true, 3, "12° 30'"},
      {12.525, true, 3, "12° 31.5'"},
      {12.525, true, 0, "12° 32'"},
      {12, true, 3, "12°"},
      {-0.5, false, 2, "-0° 30.00'"},
      {-12.25, false, 1, "-12° 15.0'"},
      {12.9999, false, 1, "13° 0.0'"},  // 59.994' shows as 60.0': carried
      {-12.9999, false, 1, "-13° 0.0'"},
      {12.999995, false, 3, "13° 0.000'"},  // the nudge to 13 leaves no negative minutes
      {12.99999, true, 2, "13°"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text([&](LString& o) {
                FormatDegreesDecimalMinutes(c.degrees * kDeg, o, c.compact, c.digits);
              }),
              Ansi(c.expected))
        << c.degrees << (c.compact ? " compact" : "");
  EXPECT_EQ(Text([](LString& o) { FormatDecimalDegrees(-12.34567 * kDeg, o, 2); }),
            Ansi("-12.35°"));
}

// Direction is shown by a letter after the value instead of a sign. Zero longitude is East, and a
// negative zero latitude is North.
TEST_F(Formatting, GeographicCoordinatesCarryTheirDirection) {
  EXPECT_EQ(Text([](LString& o) { FormatLongitude(-75.5 * kDeg, o, false, 1); }),
            Ansi("75° 30.0' W"));
  EXPECT_EQ(Text([](LString& o) { FormatLongitude(8.25 * kDeg, o, true, 3); }), Ansi("8° 15' E"));
  EXPECT_EQ(Text([](LString& o) { FormatLongitude(0, o, false, 1); }), Ansi("0° 0.0' E"));
  EXPECT_EQ(Text([](LString& o) { FormatLatitude(-33.875 * kDeg, o, false, 2); }),
            Ansi("33° 52.50' S"));
  EXPECT_EQ(Text([](LString& o) { FormatLatitude(-0.0, o, true, 2); }), Ansi("0° N"));
}

// Compass points cover 45° sectors centred on each direction: 22.4° is still N, 22.6° is NE, and
// 900° wraps to South. In the template each placeholder is filled once, so the second "@1" stays
// literal.
TEST_F(Formatting, CompassPointsAndDirectionTemplates) {
  struct {
    double degrees;
    bool longWords;
    const char* expected;
  } cases[] = {
      {350, false, "N"},   {22.4, false, "N"},   {22.6, false, "NE"},        {90, true, "East"},
      {-90, true, "West"}, {337.4, false, "NW"}, {720 + 180, true, "South"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text([&](LString& o) { FormatCompassPoint(c.degrees * kDeg, o, c.longWords); }),
              c.expected)
        << c.degrees;
  LStr255 templ("@1 (@2), @3 up, @4, @1");
  EXPECT_EQ(
      Text([&](LString& o) { FormatDirectionTemplate(2 * kPi - 90 * kDeg, 30 * kDeg, templ, o); }),
      Ansi("East (90°), 30° up, 30°, @1"));
}

// FormatHMS wraps into 0–24 h and rounds seconds to tenths before any carry. In compact form 10h
// 00m 59.99s rounds to 60.0 s and shows 10h 01m, while 07.8 s only truncates to 07s.
TEST_F(Formatting, HoursMinutesSecondsWithRoundingCarries) {
  struct {
    double hours;
    bool compact;
    const char* expected;
  } cases[] = {
      {5 + 6 / 60.0 + 7.8 / 3600, false, "5h 06m 07.8s"},
      {5 + 6 / 60.0 + 7.8 / 3600, true, "5h 06m 07s"},
      {12, false, "12h 00m 00.0s"},
      {12, true, "12h"},
      {12.5, true, "12h 30m"},
      {1 + 59 / 60.0 + 59.995 / 3600, false, "2h 00m 00.0s"},  // 59.995 s rounds to the minute
      {23 + 59 / 60.0 + 59.995 / 3600, false, "0h 00m 00.0s"},
      {10 + 59.99 / 3600, true, "10h 01m"},
      {-1, false, "23h 00m 00.0s"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text([&](LString& o) { FormatHMS(c.hours * kHour, o, c.compact); }), c.expected)
        << c.hours;

  // The signed form spans −12 h to +12 h, so 13 h shows as −11 h. Negative zero and −1e−12 show
  // without a minus.
  struct {
    double angle;
    const char* expected;
  } signedCases[] = {
      {-kHour, "-1h 00m 00.0s"},       {kHour, "1h 00m 00.0s"},  {0, "0h 00m 00.0s"},
      {-0.0, "0h 00m 00.0s"},          {-1e-12, "0h 00m 00.0s"}, {13 * kHour, "-11h 00m 00.0s"},
      {-12 * kHour, "-12h 00m 00.0s"},
  };
  for (const auto& c : signedCases)
    EXPECT_EQ(Text([&](LString& o) { FormatHMSSigned(c.angle, o, false); }), c.expected) << c.angle;
}

// Minutes carry three decimals. 11.99999975 h is 11h 59.999985m, which rounds to 60.000 and
// carries to 12h; the same carry at 24 h wraps to 0h.
TEST_F(Formatting, HoursAndDecimalMinutes) {
  EXPECT_EQ(Text([](LString& o) { FormatHoursMinutes(12.5 * kHour, o, false); }), "12h 30.000m");
  EXPECT_EQ(Text([](LString& o) { FormatHoursMinutes(12.5 * kHour, o, true); }), "12h 30m");
  EXPECT_EQ(Text([](LString& o) { FormatHoursMinutes(12.51 * kHour, o, true); }), "12h 30.6m");
  EXPECT_EQ(Text([](LString& o) { FormatHoursMinutes(11.99999975 * kHour, o, false); }),
            "12h 0.000m");
  EXPECT_EQ(Text([](LString& o) { FormatHoursMinutes(23.99999975 * kHour, o, false); }),
            "0h 0.000m");
  EXPECT_EQ(Text([](LString& o) { FormatDecimalHours(12.5 * kHour, o, 4); }), "12.5000h");
}

// Durations arrive in Julian centuries, with kDay one day. Below 14 days the days fold into a
// three-digit hour field, from 14 days a day count appears, and from 365 days years of 365 days
// appear. Seconds are truncated, never rounded.
TEST_F(Formatting, Durations) {
  struct {
    double centuries;
    const char* expected;
  } cases[] = {
      {20 * kDay, "+20d 000:00:00"},
      {14 * kDay, "+14d 000:00:00"},
      {13 * kDay, "+312:00:00"},  // below 14 days the days show as hours
      {-1.5 / 24 * kDay, "-001:30:00"},
      {0, "+000:00:00"},
      {(3 + 4 / 60.0 + 5 / 3600.0) / 24 * kDay, "+003:04:05"},
      {59.99 / 86400 * kDay, "+000:00:59"},  // whole seconds are truncated
      {365 * kDay, "+1y 0d 000:00:00"},
      {400 * kDay, "+1y 35d 000:00:00"},
      {-(2 * 365 + 3 + 0.5) * kDay, "-2y 3d 012:00:00"},
      {1, "+100y 25d 000:00:00"},  // 36525 days: 100 years of 365 days and 25 days
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text([&](LString& o) { FormatDuration(c.centuries, o); }), c.expected) << c.centuries;
}

// Style −1 picks the unit by size and the return value names the style used: metres below 10 km
// (9999.9 truncates to 9999), then km, AU, light-years or parsecs as the preference says, then Mly
// or Mpc. A given style forces its unit, and styles 3 and 12 give empty text or just the sign. The
// last argument false leaves off the unit word.
TEST_F(Formatting, DistancesInEveryStyle) {
  struct {
    double metres;
    SInt16 digits;
    SInt32 style;
    bool parsecs;
    const char* expected;
    SInt32 used;
  } cases[] = {
      {5000, 3, -1, false, "5000 m", 1},
      {9999.9, 3, -1, false, "9999 m", 1},
      {-5000, 3, -1, false, "-5000 m", 1},
      {20000, 3, -1, false, "20.0 km", 2},
      {999999999, 3, -1, false, "1000000.0 km", 2},
      {1e9, 3, -1, false, "0.007 AU", 9},
      {2 * kAU, 3, -1, false, "2.000 AU", 9},
      {0.5 * kAU, 0, -1, false, "74798935.3 km", 2},  // with 0 digits AU start at 1 AU
      {1e4 * kAU, 3, -1, false, "0.158 ly", 7},
      {1e4 * kAU, 3, -1, true, "0.048 pc", 5},
      {2e5 * 63241.07708426628 * kAU, 3, -1, false, "0.200 Mly", 8},
      {3e5 * 206264.80624709636 * kAU, 3, -1, true, "0.300 Mpc", 6},
      {20000, 3, 4, false, "12 mi", 4},
      {20 * kAU, 3, 9, false, "20.00 AU", 9},
      {20000, 3, 3, false, "", 3},
      {-20000, 3, 3, false, "-", 3},
      {20000, 3, 12, false, "", 12},
      {150, 3, 1, false, "150 m", 1},
  };
  for (const auto& c : cases) {
    sPreferences.distanceInParsecs = c.parsecs;
    LStr255 out("stale");
    EXPECT_EQ(FormatDistance(c.metres, c.digits, out, c.style, true), c.used) << c.metres;
    EXPECT_EQ(out.ToStdString(), c.expected) << c.metres << " style " << c.style;
  }
  LStr255 bare;
  FormatDistance(-20000, 3, bare, -1, false);
  EXPECT_EQ(bare.ToStdString(), "-20.0");
}

// Style 1 picks the unit by thresholds, and styles 2 to 7 force one. Styles 0, 8 and 9 give empty
// text. Digits change the choice as well as the precision: 2e4 solar masses shows 0.020 million
// with 3 digits but 20000 with 2 or 4.
TEST_F(Formatting, MassesInEveryStyle) {
  struct {
    double kilograms;
    SInt16 digits;
    SInt32 style;
    const char* expected;
  } cases[] = {
      {0, 3, 1, "0.0"},
      // 7e22 kg lies above 0.001 Earth mass (5.97e21 kg): Earth masses, by the thresholds.
      {7e22, 3, 1, "0.012 Earth masses"},
      {5e21, 3, 1, "0.068 Moon masses"},
      {1e19, 3, 1, "1.0e+19 kg"},
      {1.9e27, 3, 1, "1.000 Jupiter masses"},
      {1.989e30, 3, 1, "1.000 solar masses"},
      {2e4 * 1.989e30, 3, 1, "0.020 million solar masses"},
      {2e4 * 1.989e30, 2, 1, "20000 solar masses"},
      {2e4 * 1.989e30, 4, 1, "20000.00 solar masses"},
      {2e6 * 1.989e30, 2, 1, "2.00 million solar masses"},
      {2e6 * 1.989e30, 2, 2, "2.00 million solar masses"},
      {1.989e30, 3, 3, "1.000 solar masses"},
      {7e22, 3, 4, "0.000 Jupiter masses"},
      {7e22, 3, 5, "0.012 Earth masses"},
      {7e22, 3, 6, "0.953 Moon masses"},
      {7e22, 3, 7, "7.0e+22 kg"},
      {7e22, 3, 8, ""},
      {7e22, 3, 0, ""},
      {0, 3, 9, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text([&](LString& o) { FormatMass(c.kilograms, c.digits, o, c.style); }), c.expected)
        << c.kilograms << " digits " << c.digits << " style " << c.style;
}

TEST_F(Formatting, SpeedsAndFactors) {
  // Speeds are passed in AU per hour. This constant is 1 km/s converted to AU/h using the AU in
  // kilometres.
  const double kmPerSecond = 3600 / 149597870.66;  // in AU per hour
  const double light = (1.0 / 24) / 36525 / 1.581250732e-7;
  struct {
    double auPerHour;
    const char* expected;
  } cases[] = {
      {0.5 * kmPerSecond, "500.0 m/s"}, {30 * kmPerSecond, "30.0 km/s"},
      {0.5 * light, "0.5 c"},           {200 * light, "0.4 AU/s"},
      {1e4 * 3600, "0.2 ly/s"},         {2e6 * 63241.07708426628 * 3600, "2.0 Mly/s"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text([&](LString& o) { FormatSpeed(c.auPerHour, o, 1); }), c.expected) << c.auPerHour;
  // Factors take a "×" sign. 12.7 rounds to 13, while 0 and 0.05 keep decimals.
  EXPECT_EQ(Text([](LString& o) { FormatPlainWithUnit(12.7, o); }), Ansi("13×"));
  EXPECT_EQ(Text([](LString& o) { FormatPlainWithUnit(0, o); }), Ansi("0.0×"));
  EXPECT_EQ(Text([](LString& o) { FormatPlainWithUnit(0.05, o); }), Ansi("0.050×"));
}

// Kind 1 follows rightAscensionFormat, 2 declinationFormat, 3 altitudeFormat and 4 azimuthFormat.
// Azimuth style 8 shifts by 180° (90 shows 270), and style 9 maps 270 to 90. Some other kinds
// return a label from the list, kind 0 empties the text, and kinds 22 and −3 leave it untouched.
TEST_F(Formatting, CoordinatesFollowThePreferenceStyles) {
  SFormatPreferences& p = sPreferences;
  const double ra = 12.5 * kHour;
  struct {
    SInt32 style;
    const char* expected;
  } raCases[] = {{1, "12h 30m 00.0s"}, {2, "12h 30.000m"}, {3, "12.5000h"}, {4, ""}};
  for (const auto& c : raCases) {
    p.rightAscensionFormat = c.style;
    EXPECT_EQ(Text([&](LString& o) { FormatCoordinate(1, ra, o, false); }), c.expected) << c.style;
  }
  p.declinationFormat = 3;
  EXPECT_EQ(Text([](LString& o) { FormatCoordinate(2, -12.5 * kDeg, o, false); }),
            Ansi("-12.5000°"));
  p.altitudeFormat = 3;
  EXPECT_EQ(Text([](LString& o) { FormatCoordinate(3, 12.5 * kDeg, o, false); }), Ansi("12.5000°"));
  EXPECT_EQ(Text([](LString& o) { FormatAltitude(12.5 * kDeg, o, false, 1); }), Ansi("12.5°"));
  p.altitudeFormat = 1;
  EXPECT_EQ(Text([](LString& o) { FormatCoordinate(3, 12.5 * kDeg, o, true); }), Ansi("12° 30'"));

  struct {
    SInt32 style;
    double degrees;
    const char* expected;
  } azCases[] = {
      {5, 90, "90° 0.000'"}, {6, 90, "90.0000°"}, {8, 90, "270° 0.000'"},
      {9, 270, "90.0000°"},  {3, 90, "6.0000h"},  {4, 90, ""},
      {7, 90, ""},
  };
  for (const auto& c : azCases) {
    p.azimuthFormat = c.style;
    EXPECT_EQ(Text([&](LString& o) { FormatCoordinate(4, c.degrees * kDeg, o, false); }),
              Ansi(c.expected))
        << c.style;
  }

  EXPECT_EQ(Text([](LString& o) { FormatCoordinate(0, 1, o, false); }), "");
  EXPECT_EQ(Text([](LString& o) { FormatCoordinate(15, 1, o, false); }), "label 32");
  EXPECT_EQ(Text([](LString& o) { FormatCoordinate(5, 1, o, false); }), "label 21");
  EXPECT_EQ(Text([](LString& o) { FormatCoordinate(22, 1, o, false); }), "stale");
  EXPECT_EQ(Text([](LString& o) { FormatCoordinate(-3, 1, o, false); }), "stale");
}

// Without unit marks, the first field is degrees when the degrees default is on and hours (× 15)
// when it is off. The letters h, m and s force hours, while °, ', " and d force degrees. "1 2 3 4"
// ignores its fourth field.
TEST_F(Formatting, AnglesTypedWithAndWithoutTheDegreesDefault) {
  struct {
    const char* text;
    double withDegrees;     // degrees read with the degrees default
    double withoutDegrees;  // degrees read without it
  } cases[] = {
      {"12 30 00", 12.5, 187.5},
      {"12h 30m", 187.5, 187.5},
      {"12H30M36S", 187.65, 187.65},
      {"12°30'", 12.5, 12.5},
      {"12° 30' 36\"", 12.51, 12.51},
      {"12d 30m 36s", 12.51, 12.51},
      {"30m", 0.5, 7.5},
      {"-0 30", -0.5, -7.5},
      {"-12.5", -12.5, -187.5},
      {"+3", 3, 45},
      {"  7.5  ", 7.5, 112.5},
      {"-0h 30m", -7.5, -7.5},
      {"1 2 3 4", 1 + 2 / 60.0 + 3 / 3600.0, 15 * (1 + 2 / 60.0 + 3 / 3600.0)},
  };
  for (const auto& c : cases) {
    // ok starts false so that each successful parse must set it true.
    bool ok = false;
    EXPECT_NEAR(ParseAngleText(LStr255(Ansi(c.text).c_str()), ok, true), c.withDegrees * kDeg,
                1e-12)
        << c.text;
    EXPECT_TRUE(ok) << c.text;
    EXPECT_NEAR(ParseAngleText(LStr255(Ansi(c.text).c_str()), ok, false), c.withoutDegrees * kDeg,
                1e-12)
        << c.text;
    EXPECT_TRUE(ok) << c.text;
  }
  // Text with no number, including empty or blank text and a lone unit letter, returns 0 and
  // clears ok.
  for (const char* bad : {"abc", "", "   ", "h"}) {
    bool ok = true;
    EXPECT_EQ(ParseAngleText(LStr255(bad), ok, true), 0) << bad;
    EXPECT_FALSE(ok) << bad;
  }
}

// W, S and their words make the value negative. A bare longitude counts as west (75 30 gives
// −75.5), and a bare latitude counts as north. A lone "e" after a number reads as east.
TEST_F(Formatting, LongitudesAndLatitudesWithDirectionWords) {
  struct {
    const char* text;
    bool latitude;
    double degrees;
  } cases[] = {
      {"75 30 W", false, -75.5}, {"75 30 E", false, 75.5},
      {"75 30", false, -75.5},   {"75.5 west", false, -75.5},
      {"75.5EAST", false, 75.5}, {"12e", false, 12},
      {"8° 15' E", false, 8.25}, {"33 52 S", true, -33 - 52 / 60.0},
      {"40N", true, 40},         {"40", true, 40},
      {"40 north", true, 40},    {"-40", true, -40},
      {"10 south", true, -10},
  };
  for (const auto& c : cases) {
    bool ok = false;
    LStr255 text(Ansi(c.text).c_str());
    double value = c.latitude ? ParseLatitude(text, ok) : ParseLongitude(text, ok);
    EXPECT_NEAR(value, c.degrees * kDeg, 1e-12) << c.text;
    EXPECT_TRUE(ok) << c.text;
  }
  bool ok = true;
  EXPECT_EQ(ParseLatitude(LStr255("north"), ok), 0);
  EXPECT_FALSE(ok);
}

// Unit words are accepted in short and long spellings. A bare number takes the default style: 9
// reads as AU, 3 as feet, 7 as light-years, and 6 gives 0 while still setting ok.
TEST_F(Formatting, DistancesTypedWithUnitWords) {
  const double parsec = kAU / 4.848136811e-6;
  struct {
    const char* text;
    SInt32 defaultStyle;
    double metres;
  } cases[] = {
      {"5 km", 1, 5000},
      {"5 Kilometres", 9, 5000},
      {"3 ft", 1, 3 * 0.3048},
      {"3 feet", 1, 3 * 0.3048},
      {"2 miles", 1, 2 * 1609.344},
      {"1 pc", 1, parsec},
      {"1 parsecs", 1, parsec},
      {"2 ly", 1, 2 * parsec / 3.261633},
      {"2 light-years", 1, 2 * parsec / 3.261633},
      {"1.5 AU", 1, 1.5 * kAU},
      {"100 m", 9, 100},
      {"100 metres", 9, 100},
      {"-5 km", 1, -5000},
      {"42", 9, 42 * kAU},
      {"42", 3, 42 * 0.3048},
      {"42", 7, 42 * parsec / 3.261633},
      {"42", 6, 0},
  };
  for (const auto& c : cases) {
    bool ok = false;
    EXPECT_NEAR(ParseDistanceText(LStr255(c.text), ok, c.defaultStyle), c.metres,
                1e-12 * std::fabs(c.metres))
        << c.text;
    EXPECT_TRUE(ok) << c.text;
  }
  bool ok = true;
  EXPECT_EQ(ParseDistanceText(LStr255("km"), ok, 1), 0);
  EXPECT_FALSE(ok);
}

// Text formatted with 6 digits must parse back to within 1e−4 of the value, with its unit word
// read back as well.
TEST_F(Formatting, FormattedDistancesReadBack) {
  for (double metres : {150.0, 20000.0, 3 * kAU, 1e5 * kAU}) {
    LStr255 text;
    FormatDistance(metres, 6, text, -1, true);
    bool ok = false;
    double back = ParseDistanceText(text, ok, 1);
    EXPECT_TRUE(ok) << text.ToStdString();
    EXPECT_NEAR(back, metres, metres * 1e-4) << text.ToStdString();
  }
}

}  // namespace
