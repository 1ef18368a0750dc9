// Drawing utilities and text traits, measured and drawn through the facade in a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "PaneFixture.h"
#include "framework/core/LString.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "graphics/UFonts.h"
#include "platform/win32/WinGDI.h"

namespace {

class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestResources();
    root.PrepareDrawing(&root);
    ApplyTextTraits(0);
    gGDI.SetTextSize(12);
    gGDI.GetFontMetrics(info);
  }
  SInt32 Width(const std::string& s) { return gGDI.GetTextWidth(LStr255(s.c_str())); }
  TestRoot root{200, 100};
  FontInfo info;
};

TEST_F(Drawing, EllipsisIsAppendedBelow250Characters) {
  LStr255 text(std::string(249, 'a').c_str());
  AppendEllipsis(text);
  EXPECT_EQ(text.GetLength(), 252);
  LStr255 full(std::string(250, 'a').c_str());
  AppendEllipsis(full);
  EXPECT_EQ(full.GetLength(), 250);
}

TEST_F(Drawing, TruncationKeepsWhatFitsBeforeTheEllipsis) {
  const std::string sentence = "Orbital elements of the brighter comets";
  const SInt32 whole = Width(sentence), dots = Width("...");
  const struct {
    const char* name;
    SInt32 width;
    SInt16 answer;
  } cases[] = {
      {"narrower than the ellipsis", dots - 1, -1},
      {"the whole text fits", whole + 1, 0},
      {"half the text", whole / 2, 1},
      {"just short of the whole", whole - 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LStr255 text(sentence.c_str());
    EXPECT_EQ(TruncateText(c.width, text), c.answer);
    const std::string out = text.ToStdString();
    if (c.answer == 0) {
      EXPECT_EQ(out, sentence);
    } else if (c.answer == -1) {
      EXPECT_EQ(out, "...");
    } else {
      ASSERT_GE(out.size(), 4u);
      EXPECT_EQ(out.substr(out.size() - 3), "...");
      EXPECT_EQ(sentence.compare(0, out.size() - 3, out, 0, out.size() - 3), 0);
      EXPECT_LE(Width(out), c.width);
      // One more character would not have fitted.
      const std::string longer = sentence.substr(0, out.size() - 2) + "...";
      EXPECT_GE(Width(longer), c.width - 1);
    }
  }
}

TEST_F(Drawing, LinesBreakAtFeedsSpacesOrCharacters) {
  const std::string two = "Mars and Jupiter";
  const SInt32 marsAnd = Width("Mars and "), all = Width(two);
  const struct {
    const char* name;
    std::string text;
    SInt32 width;
    SInt32 count;
  } cases[] = {
      {"a line feed whose line fits", "Mars\nand Jupiter", all + 50, 5},
      {"the whole text fits", two, all + 1, SInt32(two.size())},
      {"after the last space that fits", two, marsAnd + 5, 9},
      {"no space fits: the characters that do", "Jupiter", Width("Jup") + 1, 3},
      {"not even one character fits", "Jupiter", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FindLineBreak(c.text.c_str(), SInt32(c.text.size()), c.width), c.count);
  }
}

TEST_F(Drawing, WrappedTextHeightCountsItsLines) {
  const SInt16 first = SInt16(info.ascent + info.leading);
  const SInt16 line = SInt16(info.ascent + info.descent + info.leading);
  EXPECT_EQ(MeasureWrappedTextHeight("", 0, 100), first);
  const std::string text = "Mars and Jupiter";
  EXPECT_EQ(MeasureWrappedTextHeight(text.c_str(), SInt32(text.size()), Width(text) + 1),
            first + line);
  EXPECT_EQ(MeasureWrappedTextHeight(text.c_str(), SInt32(text.size()), Width("Mars and") + 3),
            first + 2 * line);
}

TEST_F(Drawing, WrappedTextInAShortBoxDrawsNothing) {
  QImage& image = root.Buffer();
  image.fill(Qt::white);
  const std::string text = "Mars";
  DrawWrappedText(text.c_str(), 4, QDRect(10, 10, 150, SInt16(10 + info.ascent + info.leading - 1)),
                  0, true);
  int marked = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) marked += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_EQ(marked, 0);
  DrawWrappedText(text.c_str(), 4, QDRect(10, 10, 150, 60), 0, true);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) marked += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(marked, 0);
}

TEST_F(Drawing, ColoursLightenHalfWayToWhite) {
  QDColour black, white = kWhiteQDColour;
  EXPECT_EQ(LightenColour(black).red, 32767);
  EXPECT_EQ(LightenColour(black).blue, 32767);
  EXPECT_EQ(LightenColour(white), white);
}

TEST_F(Drawing, SaversRestoreOnEveryWayOut) {
  QDColour red;
  red.Set(0xFFFF, 0, 0);
  gGDI.SetForeColour(red);
  try {
    StColourSaver saved;
    QDColour blue;
    blue.Set(0, 0, 0xFFFF);
    gGDI.SetForeColour(blue);
    throw std::runtime_error("drawing stopped");
  } catch (const std::runtime_error&) {
  }
  QDColour now;
  gGDI.GetForeColour(now);
  EXPECT_EQ(now, red);

  RgnHandle before = NewRgn(), after = NewRgn();
  GetClip(before);
  {
    StClipSaver clip;
    const Rect empty{0, 0, 0, 0};
    ClipRect(&empty);
  }
  GetClip(after);
  EXPECT_TRUE(EqualRgn(before, after));
  DisposeRgn(before);
  DisposeRgn(after);

  SInt16 depth = 0;
  {
    StDeviceLoop loop(QDRect(0, 0, 10, 10));
    ASSERT_TRUE(loop.NextDepth(depth));
    EXPECT_GT(depth, 0);
    EXPECT_EQ(GetDrawingDepth(), depth);
    EXPECT_FALSE(loop.NextDepth(depth));
  }
  EXPECT_EQ(GetDrawingDepth(), 0);
}

TEST_F(Drawing, CodePageTextRoundTripsThroughUTF16) {
  const char text[] = "Caf\xE9 \x80";  // e-acute and the euro sign in Windows-1252
  UInt16* wide = nullptr;
  SInt32 count = 0;
  ConvertToWideString(text, 6, wide, count);
  ASSERT_EQ(count, 6);
  EXPECT_EQ(wide[3], 0x00E9);
  EXPECT_EQ(wide[5], 0x20AC);
  char* narrow = nullptr;
  SInt32 bytes = 0;
  ConvertToNarrowString(wide, count, narrow, bytes);
  ASSERT_EQ(bytes, 6);
  EXPECT_EQ(std::memcmp(narrow, text, 6), 0);
  std::free(wide);
  std::free(narrow);
}

// Text traits and the font cache.
TEST_F(Drawing, TextTraitsComeFromTheResourceOrTheDefaults) {
  STextTraits traits;
  LoadTextTraits(9001, traits);  // an empty name takes the application font
  EXPECT_EQ(traits.size, 12);
  EXPECT_EQ(traits.justification, 1);
  EXPECT_EQ(LStr255(traits.fontName), gDefaultFontName);
  EXPECT_NE(traits.fontNumber, -1);
  LoadTextTraits(4321, traits);  // missing
  EXPECT_EQ(traits.size, 0);
  EXPECT_EQ(traits.mode, 1);
  EXPECT_EQ(LStr255(traits.fontName), gDefaultFontName);

  // The colour is set only while colour drawing is available.
  QDColour red;
  red.Set(0xFFFF, 0, 0);
  for (bool colour : {false, true}) {
    SCOPED_TRACE(colour);
    SetDrawingFeature(kDrawingFeatureColour, colour);
    gGDI.SetForeColour(red);
    EXPECT_EQ(ApplyTextTraits(9000), 1);
    QDColour now;
    gGDI.GetForeColour(now);
    EXPECT_EQ(now == kWhiteQDColour, colour);
  }
}

TEST_F(Drawing, TheFontCacheMakesEachFontOnce) {
  const SInt32 start = CountCachedFonts();
  HFONT a = GetTextTraitsFont(0);
  EXPECT_EQ(GetTextTraitsFont(0), a);
  const SInt32 withTraits = CountCachedFonts();
  EXPECT_LE(withTraits, start + 1);
  LOGFONTA description;
  HFONT made = CreateFontByName(LStr255("Liberation Serif"), 13, &description, 0);
  DeleteObject(made);
  EXPECT_EQ(description.lfHeight, -13);
  EXPECT_EQ(description.lfQuality, ANTIALIASED_QUALITY);
  HFONT b = GetLogFontFont(description);
  EXPECT_EQ(CountCachedFonts(), withTraits + 1);
  // Face names differing in case share one entry.
  for (char* p = description.lfFaceName; *p; ++p) *p = char(std::toupper(*p));
  EXPECT_EQ(GetLogFontFont(description), b);
  EXPECT_EQ(CountCachedFonts(), withTraits + 1);
  // A traits entry never matches a description entry: the keys differ.
  GetTextTraitsFont(9001);
  EXPECT_EQ(CountCachedFonts(), withTraits + 2);
}

}  // namespace
