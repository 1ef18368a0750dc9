// Gamma fades, cursors, theme metrics, colours and brushes, and elements drawn from images.
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "framework/core/LString.h"
#include "framework/win32/UModalAlerts.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TUITexture.h"
#include "utilities/UGammaChecks.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinGamma.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"
#include "utilities/UCursors.h"
#include "utilities/UGamma.h"
#include "utilities/UThemeDrawing.h"
#include "support/TestPaths.h"

namespace {

// The display's ramp, stood in for by a script.
class Gamma : public ::testing::Test {
 protected:
  // Each channel's 256 entries start as i * 257, from 0 to 65535, and PlatformScriptGammaRamp
  // makes the gamma code read and write this array as the display's ramp.
  void SetUp() override {
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < 256; ++i) display[c * 256 + i] = UInt16(i * 257);
    PlatformScriptGammaRamp(display, false);
    AlertLog().clear();
  }
  // Detaches the array so that no later test writes into a destroyed fixture.
  void TearDown() override { PlatformScriptGammaRamp(nullptr, false); }
  UInt16 display[3 * 256];
};

TEST_F(Gamma, ScalingKeepsRedBrighter) {
  SGammaState state;
  state.ramp[0][10] = state.ramp[1][10] = state.ramp[2][10] = 40000;
  // At 0.5 the green and blue entries halve from 40000 to 20000, while red becomes 30000.
  SetGammaScaled(state, 0.5);
  EXPECT_EQ(display[10], 30000);
  EXPECT_EQ(display[256 + 10], 20000);
  EXPECT_EQ(display[512 + 10], 20000);
  // At a factor of 1 the saved entry is written through unchanged.
  SetGammaScaled(state, 1);  // the saved ramp unchanged
  EXPECT_EQ(display[10], 40000);
}

TEST_F(Gamma, FadingDownAndUpRestoresTheDisplay) {
  ASSERT_TRUE(FadeGammaDown(0));
  // After the fade, entry 200 is below its linear 51400, and red stays above green.
  EXPECT_LT(display[200], 200 * 257);
  EXPECT_GT(display[200], display[256 + 200]);  // red kept brighter
  FadeGammaUp(0);
  // Fading up brings back the exact linear values that SetUp wrote.
  EXPECT_EQ(display[200], 200 * 257);
  EXPECT_EQ(display[512 + 200], 200 * 257);
  EXPECT_TRUE(AlertLog().empty());
}

TEST_F(Gamma, AnImplausibleSavedRampIsOfferedForAReset) {
  // Only entry 128 is changed: all zero, a green off from the others, and all 60000 are offered
  // for a reset, while an even 32768 passes.
  const struct {
    UInt16 r, g, b;
    bool offered;
  } cases[] = {{0, 0, 0, true},
               {32768, 32768, 32768, false},
               {32768, 16000, 32768, true},
               {60000, 60000, 60000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    AlertLog().clear();
    ASSERT_TRUE(SaveGammaRamp());
    SGammaState& saved = GetSavedGammaState();
    saved.ramp[0][128] = c.r;
    saved.ramp[1][128] = c.g;
    saved.ramp[2][128] = c.b;
    EXPECT_EQ(IsGammaRampPlausible(saved), !c.offered);
    FadeGammaUp(0);
    EXPECT_EQ(AlertLog().size(), c.offered ? 1u : 0u);
    // The tests' alerts answer OK: the ramp becomes linear.
    if (c.offered) {
      // The reset ramp is i * 256, not the fixture's i * 257: 128 gives 32768 and 255 gives 65280.
      EXPECT_EQ(display[128], 128 * 256);
      EXPECT_EQ(display[512 + 255], 255 * 256);
    }
  }
}

TEST_F(Gamma, ADisplayThatRefusesIsReported) {
  PlatformScriptGammaRamp(nullptr, true);
  EXPECT_FALSE(SaveGammaRamp());
  EXPECT_FALSE(FadeGammaDown(0));
  // A refusing display makes both the save and the fade fail, with two alerts between them.
  EXPECT_EQ(AlertLog().size(), 2u);
}

TEST(ThemeMetrics, KnownKindsAnswerOthersLeaveTheValue) {
  const struct {
    SInt16 kind;
    SInt32 value;
  } cases[] = {{6, 1}, {17, 9}, {22, 9}, {20, 21}, {50, 17}, {51, 17}, {7, -5}, {0, -5}};
  for (const auto& c : cases) {
    // Preset to -5, so kinds 7 and 0, which are not known, show that the value was left untouched.
    SInt32 value = -5;
    GetUIMetric(c.kind, value);
    EXPECT_EQ(value, c.value) << c.kind;
  }
}

TEST(ThemeCursors, KindsSetTheirCursors) {
  PlatformInitialize(0, nullptr);
  // The resource file supplies the cursors of kinds that have no standard cursor.
  const SInt16 ref =
      OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
  ASSERT_GT(ref, 0);
  const struct {
    SInt16 kind;
    LPCSTR standard;  // null: a cursor of the resource file
  } cases[] = {{0, IDC_ARROW},    {10, IDC_ARROW}, {15, IDC_SIZEWE}, {17, IDC_SIZEWE},
               {299, IDC_SIZENS}, {3, nullptr},    {8, nullptr},     {9, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Cleared first so that a cursor left by the previous case cannot satisfy the check.
    SetCursor(nullptr);
    EXPECT_EQ(SetCursorByID(c.kind), 0);
    if (c.standard)
      EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, c.standard));
    else
      EXPECT_NE(GetCursor(), nullptr);
  }
  SetCursor(LoadCursorA(nullptr, IDC_SIZENS));
  // An unknown kind leaves the current cursor in place.
  SetCursorByID(12345);  // unknown: unchanged
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_SIZENS));
  CloseResFile(ref);
}

// A window whose back buffer the facade draws into.
class ThemeWindow : public ::testing::Test {
 protected:
  // A 120 x 60 popup window whose port covers the same area; the back buffer is filled white so
  // that any drawn pixel shows up.
  void SetUp() override {
    PlatformInitialize(0, nullptr);
    WNDCLASSA c = {};
    c.lpfnWndProc = &DefWindowProcA;
    c.lpszClassName = "ThemeTest";
    RegisterClassA(&c);
    fWindow = CreateWindowExA(0, "ThemeTest", "", WS_POPUP, 0, 0, 120, 60, nullptr, nullptr,
                              nullptr, nullptr);
    fDC = GetDC(fWindow);
    fPort = PlatformCreatePortForDC(fDC, Rect{0, 0, 60, 120});
    gGDI.SetPort(fPort);
    gGDI.SetDC(fWindow, fDC);
    PlatformBackBuffer(fWindow)->fill(Qt::white);
  }
  // The facade lets go of the DC and port before they are disposed and the window is destroyed.
  void TearDown() override {
    gGDI.SetDC(nullptr, nullptr);
    gGDI.SetPort(nullptr);
    PlatformDisposePort(fPort);
    ReleaseDC(fWindow, fDC);
    DestroyWindow(fWindow);
  }
  // Masks off alpha so that pixels compare as 0xRRGGBB.
  uint32_t At(int x, int y) { return PlatformBackBuffer(fWindow)->pixel(x, y) & 0xFFFFFF; }
  HWND fWindow = nullptr;
  HDC fDC = nullptr;
  GrafPtr fPort = nullptr;
};

QDColour Colour(int r, int g, int b) {
  QDColour c;
  c.Set(UInt16(r), UInt16(g), UInt16(b));
  return c;
}

TEST_F(ThemeWindow, BrushesAndTextColoursByKind) {
  QDColour face, window;
  face.FromCOLORREF(GetSysColor(COLOR_BTNFACE));
  window.FromCOLORREF(GetSysColor(COLOR_WINDOW));
  const struct {
    SInt16 kind;
    QDColour colour;
    SInt16 result;
  } brushes[] = {{-2, kWhiteQDColour, 0}, {1, face, 0},   {28, face, 0},
                 {7, window, 0},          {8, window, 0}, {3, face, -30580}};
  // The back colour is set to (1, 2, 3) before each kind, so every case must replace it; only the
  // high bytes of red and blue are compared.
  for (const auto& b : brushes) {
    SCOPED_TRACE(b.kind);
    gGDI.SetBackColour(Colour(1, 2, 3));
    EXPECT_EQ(ApplyUIBrush(b.kind, 32, true), b.result);
    QDColour now;
    gGDI.GetBackColour(now);
    EXPECT_EQ(now.red >> 8, b.colour.red >> 8);
    EXPECT_EQ(now.blue >> 8, b.colour.blue >> 8);
  }
  const struct {
    SInt16 kind;
    QDColour colour;
  } texts[] = {{-2, kWhiteQDColour}, {2, GetRampColour(6)}, {0, Colour(0, 0, 0)}};
  for (const auto& t : texts) {
    // Each text kind sets the fore colour and returns 0.
    EXPECT_EQ(SetUITextColour(t.kind), 0);
    QDColour now;
    gGDI.GetForeColour(now);
    EXPECT_EQ(now, t.colour) << t.kind;
  }
}

TEST_F(ThemeWindow, TheFocusFrameIsOutlinedInItsStateColour) {
  gGDI.SetForeColour(Colour(0, 0, 0xFFFF));
  EXPECT_EQ(DrawUIFocusRect(QDRect(10, 10, 50, 40), 1), 0);
  EXPECT_EQ(At(10, 20), 0x718AACu);  // (29041, 35209, 43947), rounded
  EXPECT_EQ(At(30, 20), 0xFFFFFFu);  // inside stays
  QDColour now;
  gGDI.GetForeColour(now);
  EXPECT_EQ(now, Colour(0, 0, 0xFFFF));  // colours restored
}

TEST_F(ThemeWindow, StripsDrawTheColumnsOfTheirState) {
  TUITexture strip;
  std::vector<UInt32> pixels(size_t(120) * 10);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0xFF000000u | UInt32((i % 120) / 20) * 0x202020u;
  strip.SetPixels(120, 10, pixels);
  const struct {
    SInt16 state, active;
    float left;
  } buttons[] = {{2, 0, 80}, {2, 1, 100}, {1, 0, 0}, {1, 1, 20}, {0, 0, 40}, {7, 1, 60}, {5, 1, 0}};
  for (const auto& b : buttons) {
    SCOPED_TRACE(b.state * 10 + b.active);
    strip.ForgetDraws();
    DrawUIButtonTexture(strip, LStr255(), QDRect(5, 5, 60, 30), b.state, b.active, 20);
    ASSERT_EQ(strip.GetDraws().size(), 1u);
    // The state and active flag choose which 20-column band is the source.
    EXPECT_EQ(strip.GetDraws()[0].source.left, b.left);
    EXPECT_EQ(strip.GetDraws()[0].source.right, b.left + 20);
    // The destination width is the 20 passed in, so the right edge is the rectangle's left edge 5
    // plus 20, which is 25.
    EXPECT_EQ(strip.GetDraws()[0].destination.right, 25);
  }
  // A frame strip: start, end and middle slices of the state's set of five.
  strip.ForgetDraws();
  DrawUIFrameTexture(strip, LStr255(), QDRect(0, 0, 50, 10), 1, 1, true, false, true, 4);
  ASSERT_EQ(strip.GetDraws().size(), 3u);
  // State 1 uses slices 5 to 9, so a slice's left edge is (5 * state + slice) * 4 for a 4-wide
  // slice.
  EXPECT_EQ(strip.GetDraws()[0].source.left, (5 * 1 + 2) * 4);  // start: slice 2
  EXPECT_EQ(strip.GetDraws()[1].source.left, (5 * 1 + 4) * 4);  // end variant: slice 4
  EXPECT_EQ(strip.GetDraws()[2].source.left, (5 * 1 + 3) * 4);  // between: slice 3
  EXPECT_EQ(strip.GetDraws()[2].destination.left, 4);
  // The middle slice is stretched between the 4-column start and end slices, so it spans 4 to 50 -
  // 4 = 46.
  EXPECT_EQ(strip.GetDraws()[2].destination.right, 46);
  // The drawn pixels are the strip's.
  EXPECT_NE(At(2, 5), 0xFFFFFFu);
}

TEST_F(ThemeWindow, ATextBoxWithoutWidthDrawsNothing) {
  // The left and right edges are both 20, so the box has no width and every pixel must stay white.
  DrawUITextBox(LStr255("Saturn"), QDRect(20, 10, 20, 50), 0, 0, true);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(At(x, y), 0xFFFFFFu);
  // The same text in a box 90 pixels wide marks at least one pixel.
  DrawUITextBox(LStr255("Saturn"), QDRect(20, 10, 110, 50), 0, 0, true);
  int marked = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) marked += At(x, y) != 0xFFFFFFu;
  EXPECT_GT(marked, 0);
}

}  // namespace
