/*
 * Tests conversion between 16-bit RGB and HSL both ways, HueToChannel across its hue segments, and
 * two text helpers: locale comparison and trailing-blank trimming. Round trips lose a little to
 * truncation, so most checks allow a small error, while a few pin exact results.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/win32/UColourConversion.h"
#include "framework/win32/UTextCompare.h"

namespace {

TEST(UColourConversion, KnownColours) {
  struct {
    QDColour rgb;
    HSLColour hsl;
  } cases[] = {
      {{65535, 0, 0}, {0, 65535, 32767}},     {{30000, 30000, 30000}, {0, 0, 30000}},
      {{65535, 65535, 65535}, {0, 0, 65535}}, {{0, 0, 0}, {0, 0, 0}},
      {{0, 65535, 0}, {21845, 65535, 32767}},  // 120 degrees
      {{0, 0, 65535}, {43690, 65535, 32767}},  // 240 degrees
  };
  for (const auto& c : cases) {
    // Every field starts at 1, so each expected value must have been written by RGB2HSL.
    HSLColour hsl{1, 1, 1};
    RGB2HSL(c.rgb, hsl);
    // Pure red has lightness (65535 + 0) / 2, truncated to 32767. A grey has hue and saturation 0
    // and lightness equal to its channel. Green and blue sit at a third and two thirds of 65535:
    // 21845 and 43690.
    EXPECT_EQ(hsl.hue, c.hsl.hue) << c.rgb.red << "," << c.rgb.green << "," << c.rgb.blue;
    EXPECT_EQ(hsl.saturation, c.hsl.saturation) << c.rgb.red << "," << c.rgb.green;
    EXPECT_EQ(hsl.lightness, c.hsl.lightness) << c.rgb.red << "," << c.rgb.green;
  }
}

TEST(UColourConversion, PureRedLosesOneStepOnTheWayBack) {
  HSLColour hsl;
  RGB2HSL({65535, 0, 0}, hsl);
  QDColour back{1, 1, 1};
  HSL2RGB(hsl, back);
  // Lightness 32767 is one below 65535 / 2, so red comes back as 65534.
  EXPECT_EQ(back.red, 65534);
  EXPECT_EQ(back.green, 0);
  EXPECT_EQ(back.blue, 0);
}

TEST(UColourConversion, RoundTripsStayWithinTruncation) {
  const QDColour colours[] = {{30000, 30000, 30000},
                              {12345, 54321, 999},
                              {65535, 32768, 0},
                              {100, 200, 65000},
                              {40000, 10000, 40000}};
  for (const QDColour& c : colours) {
    HSLColour hsl;
    RGB2HSL(c, hsl);
    QDColour back;
    HSL2RGB(hsl, back);
    // Each truncation loses below one step of 65535; allow a few steps in all.
    EXPECT_LE(std::abs(back.red - c.red), 4) << c.red << "," << c.green << "," << c.blue;
    EXPECT_LE(std::abs(back.green - c.green), 4) << c.red << "," << c.green << "," << c.blue;
    EXPECT_LE(std::abs(back.blue - c.blue), 4) << c.red << "," << c.green << "," << c.blue;
  }
}

TEST(UColourConversion, InvertingTheLightnessOfWhiteGivesBlack) {
  HSLColour hsl;
  RGB2HSL({65535, 65535, 65535}, hsl);
  // White's lightness of 65535 becomes 0; with saturation 0, every channel comes back 0.
  hsl.lightness = static_cast<UInt16>(65535 - hsl.lightness);
  QDColour back{1, 1, 1};
  HSL2RGB(hsl, back);
  EXPECT_EQ(back.red, 0);
  EXPECT_EQ(back.green, 0);
  EXPECT_EQ(back.blue, 0);
}

TEST(UColourConversion, HueToChannelSegments) {
  struct {
    float hue, expected;
  } cases[] = {{0, 0.2f},   {30, 0.5f},  {60, 0.8f},  {179, 0.8f},
               {210, 0.5f}, {240, 0.2f}, {390, 0.5f}, {-330, 0.5f}};
  // In degrees: from 0 to 60, the result rises from 0.2 to 0.8 (30 gives 0.5). It holds 0.8
  // through 179, falls to 0.5 at 210 and is 0.2 from 240. Both 390 and −330 act as 30.
  for (const auto& c : cases)
    EXPECT_NEAR(HueToChannel(0.2f, 0.8f, c.hue), c.expected, 1e-6f) << c.hue;
}

TEST(UTextCompare, LocaleOrderAndBlanks) {
  // The result is −1, 0 or 1, not a difference. A string that is a prefix of another sorts first.
  EXPECT_EQ(CompareTextLocale("abc", "abcd", 3, 4), -1);
  EXPECT_EQ(CompareTextLocale("abcd", "abc", 4, 3), 1);
  EXPECT_EQ(CompareTextLocale("same", "same", 4, 4), 0);
  EXPECT_EQ(CompareTextLocale("zebra", "Apple", 5, 5), 1);

  const char text[] = "xab   ";
  EXPECT_EQ(TrimTrailingBlanks(text, 5), 2);
  EXPECT_EQ(TrimTrailingBlanks(text, 2), 2);
  EXPECT_EQ(TrimTrailingBlanks("    ", 3), 0);
}

}  // namespace
