/*
 * Checks colour conversions between 16-bit QDColour channels, float FColour, Win32 COLORREF words
 * and packed RGB, along with FColour's value text, value-list entries and pixel access in a 32-bit
 * pixel map. Most tests run a table of cases worked out by hand, so each expected number follows
 * from the rounding, clamping or truncation the test name states. NaN and out-of-range inputs are
 * used to pin down which channels get clamped and which pass through.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/core/LString.h"
#include "graphics/FColour.h"
#include "utilities/TValueList.h"

namespace {

std::string Text(const QDColour& c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

TEST(QDColour, Win32ColourWords) {
  struct Case {
    QDColour colour;
    COLORREF word;
  } cases[] = {
      {{65535, 0, 32768}, 0x028000FF},  // 65535 + 128 caps at 65535; 32768 + 128 gives 128
      {{65280, 65280, 65280}, 0x02FFFFFF},
      {{65407, 127, 128}, 0x020100FF},  // 65535 >> 8 = 255, 255 >> 8 = 0, 256 >> 8 = 1
      {{0, 0, 0}, 0x02000000},
  };
  // The expected words are laid out 0x02BBGGRR: red in the low byte, blue in the third, and 0x02
  // in the top byte.
  for (const Case& c : cases) EXPECT_EQ(c.colour.ToCOLORREF(), c.word) << Text(c.colour);

  QDColour white;
  // Each byte is shifted up by 8, so 0xFF gives 65280 and not 65535; converting back gives (65280
  // + 128) >> 8 = 255.
  white.FromCOLORREF(0x00FFFFFF);
  EXPECT_EQ(white, (QDColour{65280, 65280, 65280}));
  EXPECT_EQ(white.ToCOLORREF(), 0x02FFFFFFu);
  QDColour mixed;
  mixed.FromCOLORREF(0xFF123456);  // the top byte is ignored
  // Red comes from the low byte, so 0x56 becomes 0x5600, and blue from the third byte, 0x12.
  EXPECT_EQ(mixed, (QDColour{0x5600, 0x3400, 0x1200}));
}

// Each channel is multiplied, clamped to 0..65535 and truncated: 40000 * 2 = 80000 caps at 65535,
// 3 * 0.5 = 1.5 gives 1, 65535 * 0.5 = 32767.5 gives 32767, and any negative product gives 0.
TEST(QDColour, ScaleClampsAndTruncatesInvertComplements) {
  QDColour c{40000, 20000, 0};
  c.Scale(2);
  EXPECT_EQ(c, (QDColour{65535, 40000, 0}));
  c = {3, 100, 65535};
  c.Scale(0.5);
  EXPECT_EQ(c, (QDColour{1, 50, 32767}));
  c.Scale(-1);
  EXPECT_EQ(c, (QDColour{0, 0, 0}));
  c = {1000, 1, 1};
  c.Scale(std::nan(""));  // a NaN product becomes the midpoint 32767.5, truncated
  EXPECT_EQ(c, (QDColour{32767, 32767, 32767}));
  c = {0, 1, 65535};
  // Invert gives 65535 minus each channel.
  c.Invert();
  EXPECT_EQ(c, (QDColour{65535, 65534, 0}));
  EXPECT_NE(c, kWhiteQDColour);
}

// Each channel is multiplied by 65535 and truncated: 0.5 gives 32767.5 and so 32767, 0.25 gives
// 16383.75 and so 16383, while negative and NaN channels give 0.
TEST(FColour, ToQDColourTruncatesAndClampsOverBrightChannels) {
  struct Case {
    FColour colour;
    QDColour expected;
  } cases[] = {
      {{1, 0.5f, 0}, {65535, 32767, 0}},
      {{1.5f, 2, 100}, {65535, 65535, 65535}},  // clamped, not wrapped modulo 65536
      {{-0.5f, std::nanf(""), 0.25f}, {0, 0, 16383}},
  };
  for (const Case& c : cases) {
    // The target starts at non-zero values, so a channel the conversion failed to write would
    // show.
    QDColour out{1, 2, 3};
    c.colour.ToQDColour(&out);
    EXPECT_EQ(out, c.expected) << Text(c.expected);
  }
  FColour(1, 1, 1).ToQDColour(nullptr);  // a null target is left alone

  // The reverse conversion divides by 65535 and sets alpha to 1.
  FColour back(QDColour{65535, 0, 32768});
  EXPECT_EQ(back, FColour(1, 0, 32768 * static_cast<float>(1.0 / 65535), 1));
  FColour kept(0.1f, 0.2f, 0.3f, 0.4f);
  kept.SetFromQDColour(static_cast<const QDColour*>(nullptr));
  EXPECT_EQ(kept, FColour(0.1f, 0.2f, 0.3f, 0.4f));
}

// Blend mixes all four fields, alpha included: weight 0.25 moves each field from 0 to 0.25, and
// weight 2 gives 2 in every field before the colour channels are capped at 1, while alpha keeps 2.
TEST(FColour, ArithmeticClampsColourButNeverAlpha) {
  FColour c(0, 0, 0, 0);
  c.Blend(kWhiteFColour, 0.25f);
  EXPECT_EQ(c, FColour(0.25f, 0.25f, 0.25f, 0.25f));
  c = FColour(0, 0, 0, 0);
  c.Blend(kWhiteFColour, 2);
  EXPECT_EQ(c, FColour(1, 1, 1, 2));

  c = FColour(0.3f, 0.9f, 0.5f, 0.7f);
  // Subtracting 2 pushes every colour channel below 0, so each clamps to 0 while alpha keeps 0.7.
  c.AddToRGB(-2);
  EXPECT_EQ(c, FColour(0, 0, 0, 0.7f));
  c = FColour(0.3f, 0.9f, 0.5f, 3);
  c.ScaleRGB(2);
  EXPECT_EQ(c, FColour(0.6f, 1, 1, 3));

  c = FColour(0.2f, 1, 0, 0.5f);
  // Red is compared within float tolerance because 1 - 0.2f is not exactly 0.8f.
  c.Invert();
  EXPECT_FLOAT_EQ(c.red, 0.8f);
  EXPECT_EQ(c.green, 0);
  EXPECT_EQ(c.blue, 1);
  EXPECT_EQ(c.alpha, 0.5f);

  c = FColour(std::nanf(""), -1, 2, -5);
  c.Clamp();
  EXPECT_TRUE(std::isnan(c.red));
  EXPECT_EQ(c.green, 0);
  EXPECT_EQ(c.blue, 1);
  EXPECT_EQ(c.alpha, -5);
  EXPECT_NE(c, c);  // NaN never compares equal
  EXPECT_NE(FColour(1, 1, 1, 1), FColour(1, 1, 1, 0.5f));
}

TEST(FColour, PackedRGB) {
  EXPECT_EQ(FColour(1, 1, 1).ToPackedRGB(), 0x00FFFFFFu);
  EXPECT_EQ(FColour(0.5f, 0.25f, 0).ToPackedRGB(), 0x00804000u);
  EXPECT_EQ(FColour(0.999f, 0.004f, 0).ToPackedRGB(), 0x00FF0100u);
}

TEST(FColour, ValueTextRoundTripsAndStopsWhenFieldsRunOut) {
  FColour c(0.25f, 0.5f, 1, 0.125f);
  EXPECT_EQ(c.ToValueText(),
            "0.250000000000000, 0.500000000000000, 1.000000000000000, 0.125000000000000");
  FColour read(0, 0, 0, 0);
  EXPECT_TRUE(read.ReadValueText(c.ToValueText()));
  EXPECT_EQ(read, c);

  FColour partial(9, 9, 9, 9);
  // With only two fields the read answers false but keeps the two channels it did read.
  EXPECT_FALSE(partial.ReadValueText("0.1, 0.2"));
  EXPECT_EQ(partial, FColour(0.1f, 0.2f, 9, 9));

  FColour odd(9, 9, 9, 9);
  EXPECT_TRUE(odd.ReadValueText("x,,0.5,1"));  // unreadable field NaN, empty field 0
  EXPECT_TRUE(std::isnan(odd.red));
  EXPECT_EQ(odd.green, 0);
  EXPECT_EQ(odd.blue, 0.5f);
}

TEST(FColour, ValueListEntries) {
  TValueList list;
  FColour written(0.5f, 0.25f, 0, 1);
  // The first write adds the key; the stored text equals the colour's value text.
  written.WriteToValueList(list, LStr255("Sky"));               // adds the key
  EXPECT_TRUE(written.WriteToValueList(list, LStr255("Sky")));  // replaces its value
  std::string stored;
  ASSERT_TRUE(list.GetStdString(LStr255("Sky"), stored));
  EXPECT_EQ(stored, written.ToValueText());
  FColour read(9, 9, 9, 9);
  EXPECT_TRUE(read.ReadFromValueList(list, LStr255("Sky")));
  EXPECT_EQ(read, written);
  FColour untouched(9, 9, 9, 9);
  EXPECT_FALSE(untouched.ReadFromValueList(list, LStr255("Missing")));
  EXPECT_EQ(untouched, FColour(9, 9, 9, 9));
}

// Field order matters: the brace initialisers below fill Bounds as top, left, bottom, right.
struct Bounds {
  SInt16 top, left, bottom, right;
};
struct PixelMap {
  void* baseAddr;
  SInt16 rowBytes;
  Bounds bounds;
  SInt16 pixelSize;
};

TEST(ColourPixels, SetAndGetInA32BitPixelMapWithFlagBitsAndOffsetBounds) {
  std::vector<UInt32> words(4 * 3, 0);
  // Row bytes 16 with the two top flag bits set; bounds start at (top 10, left 20).
  PixelMap pm{words.data(), static_cast<SInt16>(0xC000 | 16), {10, 20, 13, 24}, 32};
  SetPixMapPixel(pm, 22, 11, FColour(1, 0.5f, 0));
  EXPECT_EQ(words[1 * 4 + 2], 0x00FF8000u);

  FColour got;
  GetPixMapPixel(pm, static_cast<const Bounds*>(nullptr), 22, 11, got);
  // Each stored byte comes back shifted up by 8 over 65535, so 0xFF reads as 65280 / 65535 and
  // 0x80 as 32768 / 65535, with alpha 1.
  EXPECT_FLOAT_EQ(got.red, 65280 / 65535.0f);
  EXPECT_FLOAT_EQ(got.green, 32768 / 65535.0f);
  EXPECT_EQ(got.blue, 0);
  EXPECT_EQ(got.alpha, 1);

  // A source rectangle equal to the bounds is used unmapped; one twice as large maps (44, 12)
  // onto (22, 11).
  Bounds same{10, 20, 13, 24};
  GetPixMapPixel(pm, &same, 22, 11, got);
  EXPECT_FLOAT_EQ(got.red, 65280 / 65535.0f);
  Bounds doubled{20, 40, 26, 48};
  FColour mapped;
  // The doubled rectangle is 8 x 6 against the map's 4 x 3; (44, 22) less its left 40 and top 20
  // is (4, 2), halved to (2, 1), which is the same word as (22, 11).
  GetPixMapPixel(pm, &doubled, 44, 22, mapped);
  EXPECT_EQ(mapped, got);
}

}  // namespace
