// Labels as text textures and strings from bitmap fonts, on an OpenGL view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "SkyGLFixture.h"
#include "application/TXApplication.h"
#include "graphics/TGLTextTextures.h"
#include "graphics/TOpenGLFonts.h"
#include "graphics/TTavroGDI.h"

namespace {

// SetUp empties the text texture pools. TearDown removes the font-list builder hook and the cached
// font table, and turns fOpenGLSwitch66 back on because one test switches it off.
class TextLabels : public SkyTest::GLFixture {
 protected:
  void SetUp() override {
    GLFixture::SetUp();
    ResetTextTexturesForTesting();
  }
  void TearDown() override {
    SetFontListBuilderForTesting(nullptr);
    ResetFontTableForTesting();
    TXApplication::GetApplication()->fPreferences.fOpenGLSwitch66 = true;
    GLFixture::TearDown();
  }
};

// Tells whether the entry pointer lies among the pool's count entries.
bool InPool(const TTextTextureEntry* e, const TTextTextureEntry* pool, int count) {
  return e >= pool && e < pool + count;
}

// The cases show both limits. 300 wide goes large, and 200 wide with 20 + 10 = 30 rows stays
// small. With 20 + 13 = 33 rows it goes large, while 256 wide and 16 + 16 = 32 rows still fits the
// 256 x 32 small entry.
TEST_F(TextLabels, ALabelGoesToThePoolItsSizeNeeds) {
  struct Case {
    SInt32 width, ascent, descent;
    bool large;
  } cases[] = {{300, 15, 5, true}, {200, 20, 10, false}, {200, 20, 13, true}, {256, 16, 16, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.ascent << " + " << c.descent);
    TTextTextureEntry* entry = nullptr;
    // A new label is not found, yet the call still hands back the entry picked for it.
    EXPECT_FALSE(FindTextTexture(entry, LStr255("Arial"), 12, c.ascent, c.descent, 0,
                                 LStr255("Vega"), c.width));
    if (c.large) {
      EXPECT_TRUE(InPool(entry, sLargeTextTextures, kLargeTextPoolSize));
      EXPECT_EQ(entry->textureWidth, 512);
      EXPECT_EQ(entry->textureHeight, 64);
    } else {
      EXPECT_TRUE(InPool(entry, sSmallTextTextures, kSmallTextPoolSize));
      EXPECT_EQ(entry->textureWidth, 256);
      EXPECT_EQ(entry->textureHeight, 32);
    }
  }
}

// Entry use is tracked per frame. When every entry was last used in the same frame the tie goes to
// the lowest index. In a later frame the oldest entries lose, and the lowest of them is taken.
TEST_F(TextLabels, ANewLabelReusesTheFirstLeastRecentlyUsedEntry) {
  const LStr255 font("Arial");
  auto label = [](int i) { return LStr255(("Star " + std::to_string(i)).c_str()); };
  AdvanceFrameNumber();
  for (int i = 0; i < kSmallTextPoolSize; ++i)
    ASSERT_NE(GetTextTexture(font, 12, 10, 3, 0, label(i), 60), nullptr);
  // All 100 were used in this frame: the first entry goes.
  TTextTextureEntry* entry = GetTextTexture(font, 12, 10, 3, 0, label(100), 60);
  EXPECT_EQ(entry, &sSmallTextTextures[0]);
  EXPECT_EQ(entry->key, TextTextureKey(font, 12, 0, label(100)));
  // A later frame uses every label again but two; the first of those two is reused next.
  AdvanceFrameNumber();
  // The loop starts at 1 because entry 0 now holds label 100, which the next call marks as used in
  // this frame. Entries 37 and 60 are then the only ones left from the earlier frame.
  for (int i = 1; i < kSmallTextPoolSize; ++i)
    if (i != 37 && i != 60) GetTextTexture(font, 12, 10, 3, 0, label(i), 60);
  GetTextTexture(font, 12, 10, 3, 0, label(100), 60);
  EXPECT_EQ(GetTextTexture(font, 12, 10, 3, 0, LStr255("Deneb"), 60), &sSmallTextTextures[37]);
  // A hit keeps its entry and texture.
  const GLuint texture = sSmallTextTextures[5].texture;
  EXPECT_EQ(GetTextTexture(font, 12, 10, 3, 0, label(5), 60), &sSmallTextTextures[5]);
  EXPECT_EQ(sSmallTextTextures[5].texture, texture);
}

// The quad is ascent + descent = 15 tall and 43 wide, placed about the position (100, 50). At a
// quarter turn its corners turn with it. s and t are that width and height over the 256 x 32
// texture.
TEST_F(TextLabels, TheQuadSpansTheTextAroundItsPosition) {
  TTextTextureEntry entry = {0, 12, 40, 32, 256, 0, 0};
  struct Case {
    double angle;
    FPoint topLeft, topRight, bottomLeft, bottomRight;
  } cases[] = {
      {0, FPoint(0, -8), FPoint(43, -8), FPoint(0, 7), FPoint(43, 7)},
      {M_PI / 2, FPoint(8, 0), FPoint(8, 43), FPoint(-7, 0), FPoint(-7, 43)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    TTextTextureRequest request;
    request.ascent = 12;
    request.descent = 3;
    request.textWidth = 40;
    request.position = FPoint(100, 50);
    request.angle = c.angle;
    FPoint q[4];
    float s = 0, t = 0;
    TextTextureQuad(request, entry, q, s, t);
    const FPoint want[4] = {c.topLeft, c.topRight, c.bottomLeft, c.bottomRight};
    for (int i = 0; i < 4; ++i) {
      // A tolerance is needed because at a quarter turn cos(pi/2) is not exactly zero.
      EXPECT_NEAR(q[i].h, want[i].h + 100, 1e-4) << i;
      EXPECT_NEAR(q[i].v, want[i].v + 50, 1e-4) << i;
    }
    EXPECT_FLOAT_EQ(t, 15.0f / 32);
    EXPECT_FLOAT_EQ(s, 43.0f / 256);
  }
}

TEST_F(TextLabels, LabelsDrawTheirTextAndRoundPositionsWhenAsked) {
  auto draw = [&](float h) {
    fDrawer.ClearToColour(FColour(0, 0, 0, 0));
    fDrawer.DrawTextAtAngle(LStr255("Sirius"), LStr255("Arial"), 16, 0, 14, 4, 50, FPoint(h, 40),
                            FColour(1, 1, 1, 1), 0);
    return Grab();
  };
  const QImage at11 = draw(11);
  int lit = 0;
  for (int y = 20; y < 60; ++y)
    for (int x = 0; x < 80; ++x) lit += qRed(at11.pixel(x, y)) > 128;
  EXPECT_GT(lit, 30) << "the label shows its text";
  const QImage smooth = draw(10.6f);
  // With fOpenGLSwitch66 on, 10.6 draws differently from 11. With it off, 10.6 rounds to 11 and
  // the image matches exactly.
  EXPECT_NE(smooth, at11) << "a fractional position is kept";
  TXApplication::GetApplication()->fPreferences.fOpenGLSwitch66 = false;
  EXPECT_EQ(draw(10.6f), at11) << "rounded to whole pixels";
}

TEST_F(TextLabels, BitmapTextDrawsAtTheRasterPosition) {
  glColor4f(1, 1, 1, 1);
  const QImage before = Grab();
  glRasterPos2f(20, 60);
  // This overload takes a character count, and a count of 0 must still succeed without drawing.
  EXPECT_TRUE(DrawBitmapText(LStr255("Arial"), 20, 0, "Mira", 0));
  EXPECT_EQ(Grab(), before) << "count 0 draws nothing";
  glRasterPos2f(20, 60);
  EXPECT_TRUE(DrawBitmapText(LStr255("Arial"), 20, 0, LStr255("Mira")));
  const QImage shot = Grab();
  int lit = 0, below = 0;
  for (int y = 30; y < 75; ++y)
    for (int x = 15; x < 90; ++x) (y <= 60 ? lit : below) += qRed(shot.pixel(x, y)) > 0;
  EXPECT_GT(lit, 40) << "glyphs stand on the baseline";
  EXPECT_LT(below, lit / 4);
  // The facade's string drawing on a GL view goes the same way.
  fDrawer.ClearToColour(FColour(0, 0, 0, 0));
  // The fixture routes gGDI to fDrawer, so the facade's string lands in the same back buffer. The
  // colour has full red and green and no blue.
  gGDI.SetFontName(LStr255("Arial"));
  gGDI.SetTextSize(18);
  gGDI.SetForeColour(QDColour(0xFFFF, 0xFFFF, 0));
  gGDI.MoveTo(150, 100);
  gGDI.DrawString(LStr255("Altair"));
  const QImage facade = Grab();
  int yellow = 0;
  for (int y = 80; y < 105; ++y)
    for (int x = 145; x < 230; ++x)
      yellow += qRed(facade.pixel(x, y)) > 200 && qBlue(facade.pixel(x, y)) < 60;
  EXPECT_GT(yellow, 30);
}

TEST_F(TextLabels, AFontWithoutListsBorrowsTheNearestCachedSize) {
  // The counter is static so the captureless lambda can reach it, and it is reset because statics
  // outlive each run. The hook succeeds on its first two calls only.
  static int calls;
  calls = 0;
  SetFontListBuilderForTesting([](void*, UInt32) { return ++calls <= 2; });
  UInt32 base10 = 0, base20 = 0, base17 = 0;
  ASSERT_TRUE(GetFontListBase(LStr255("Arial"), 10, 0, base10));
  ASSERT_TRUE(GetFontListBase(LStr255("Verdana"), 20, 1, base20));
  EXPECT_NE(base10, 0u);
  EXPECT_NE(base20, base10);
  // Both tries fail: size 17 is nearest to 20, whatever the name and style.
  ASSERT_TRUE(GetFontListBase(LStr255("Times New Roman"), 17, 2, base17));
  // Size 17 is 3 from 20 and 7 from 10, so it borrows the size-20 lists.
  EXPECT_EQ(base17, base20);
  EXPECT_EQ(calls, 4);
  // The table found again: no more building.
  UInt32 again = 0;
  ASSERT_TRUE(GetFontListBase(LStr255("Arial"), 10, 0, again));
  EXPECT_EQ(again, base10);
  EXPECT_EQ(calls, 4);
  // With nothing cached the lists are 0: the text draws nothing.
  ResetFontTableForTesting();
  UInt32 none = 99;
  ASSERT_TRUE(GetFontListBase(LStr255("Arial"), 30, 0, none));
  EXPECT_EQ(none, 0u);
}

TEST(OpenGLFontComparator, OrdersBySizeStyleThenName) {
  auto entry = [](const char* name, SInt32 size, SInt32 style) {
    // The name is a length-prefixed string: byte 0 is the length and the characters follow.
    TOpenGLFontTableEntry e = {{0}, style, size, 0};
    e.name[0] = static_cast<unsigned char>(std::strlen(name));
    std::memcpy(e.name + 1, name, e.name[0]);
    return e;
  };
  const TOpenGLFontComparator& c = *GetOpenGLFontComparator();
  const SInt32 n = sizeof(TOpenGLFontTableEntry);
  const TOpenGLFontTableEntry a = entry("Arial", 10, 0), b = entry("Arial", 12, 0),
                              bold = entry("Arial", 10, 1), longer = entry("Arial Black", 10, 0),
                              v = entry("Verdana", 10, 0);
  // Size is compared first (10 before 12), then style (1 after 0), then name. The shorter "Arial"
  // sorts before "Arial Black".
  EXPECT_EQ(c.CompareItems(&a, &b, n, n), -1);
  EXPECT_EQ(c.CompareItems(&bold, &a, n, n), 1);
  EXPECT_EQ(c.CompareItems(&a, &longer, n, n), -1);
  EXPECT_EQ(c.CompareItems(&v, &a, n, n), 1);
  EXPECT_EQ(c.CompareItems(&a, &a, n, n), 0);
  // Equal entries given different lengths do not compare equal.
  EXPECT_EQ(c.CompareItems(&a, &a, n, n - 1), 1);
  EXPECT_TRUE(c.ItemsEqual(&a, &a, n, n));
}

}  // namespace
