/*
 * Tests the window hooks table. With nothing installed, each slot gives a default answer: no
 * edition, no application, no toolbar or backdrop, theme index −1, fixed colours and unchanged
 * placeholder text. Installing a table replaces only its non-null slots, earlier installs stay
 * until a reset, and a reset brings back every default.
 */
#include <gtest/gtest.h>

#include "framework/core/LString.h"
#include "framework/win32/UWindowHooks.h"
#include "graphics/QDColour.h"

namespace {

class WindowHooksTest : public ::testing::Test {
 protected:
  // Resetting after each test keeps installed answers out of the next one.
  void TearDown() override { ResetWindowHooks(); }
};

// Alone, the framework answers as with no edition and no application object.
TEST_F(WindowHooksTest, AloneTheFrameworkHasNoEditionApplicationOrTheme) {
  const SWindowHooks& h = WindowHooks();
  char letter = 'x';
  EXPECT_FALSE(h.MakeEdition(letter));
  EXPECT_EQ(h.RunApplication(), 0);
  EXPECT_EQ(h.RunningApplication(), nullptr);
  EXPECT_FALSE(h.ShowsToolbar());
  EXPECT_FALSE(h.ThemeHasBackdrop());
  EXPECT_EQ(h.GetCurrentThemeIndex(), -1);
  QDColour background(0, 0, 0), text(0, 0, 0);
  h.GetThemeBackgroundColour(background);
  h.GetThemeTextBoxColour(text);
  // The default background is white, and the text-box colour has 0x1111 in each channel.
  EXPECT_EQ(background, QDColour(0xFFFF, 0xFFFF, 0xFFFF));
  EXPECT_EQ(text, QDColour(0x1111, 0x1111, 0x1111));
  LStr255 message("@QX @V");
  h.ExpandPlaceholders(message);
  // By default no placeholder is expanded, so the text comes back as it went in.
  EXPECT_EQ(message.ToStdString(), "@QX @V");
}

TEST_F(WindowHooksTest, AnInstalledAnswerReplacesOnlyItsSlotUntilReset) {
  SWindowHooks answers{};
  answers.ThemeHasBackdrop = [] { return true; };
  InstallWindowHooks(answers);
  EXPECT_TRUE(WindowHooks().ThemeHasBackdrop());
  ASSERT_NE(WindowHooks().GetCurrentThemeIndex, nullptr);  // a null slot keeps its default
  EXPECT_EQ(WindowHooks().GetCurrentThemeIndex(), -1);

  // The table is emptied before the next install, so only GetCurrentThemeIndex is replaced.
  answers = SWindowHooks{};
  answers.GetCurrentThemeIndex = []() -> SInt32 { return 3; };
  InstallWindowHooks(answers);
  EXPECT_TRUE(WindowHooks().ThemeHasBackdrop());  // an earlier answer stays
  EXPECT_EQ(WindowHooks().GetCurrentThemeIndex(), 3);

  ResetWindowHooks();
  EXPECT_FALSE(WindowHooks().ThemeHasBackdrop());
  EXPECT_EQ(WindowHooks().GetCurrentThemeIndex(), -1);
}

}  // namespace
