// Themed choice buttons: faces cut from the theme's button strip, fit to title, title and icon
// content, the hover look and buttons without a theme strip.
#include <gtest/gtest.h>

#include "WidgetRoot.h"
#include "application/UTheme.h"
#include "framework/core/LString.h"
#include "graphics/TTavroGDI.h"
#include "utilities/UThemeDrawing.h"
#include "widgets/TChoiceButton.h"

namespace {

// Gives the tests the button's own icon.
template <typename T>
class Probe : public T {
 public:
  using T::T;
  // Exposes the protected fIcon texture through a derived class; using T::T inherits every
  // constructor of T, so a Probe is built from exactly the same stream record as the real button.
  TUITexture& Icon() { return this->fIcon; }
};

// Holds the fields of one choice-button record; MakeChoice writes them in the order shown, after
// the ZBaseButton record. Unless a test sets them, the button is 120 by 20 with value 0 and all
// three flags off.
struct Choice {
  SInt16 width = 120, height = 20;
  FourCharCode kind = 'push';
  SInt32 value = 0;
  const char* icon = "";
  const char* title = "";
  bool fit = false, altStart = false, altEnd = false;
};

// The writes must follow the order in which T's stream constructor reads: the button record, a
// zero byte, icon name, title, then the fit and alternate-cap flags. Build rewinds the stream
// before construction, and the caller deletes the returned button.
template <typename T = TChoiceButton>
Probe<T>* MakeChoice(const Choice& c, SInt16 left = 10, SInt16 top = 10) {
  LHandleStream stream;
  WriteButton(stream, 'chob', left, top, c.width, c.height, 4200, c.value, c.kind, false);
  stream.WriteUInt8(0);
  stream.WritePString(LStr255(c.icon));
  stream.WritePString(LStr255(c.title));
  stream.WriteBool(c.fit);
  stream.WriteBool(c.altStart);
  stream.WriteBool(c.altEnd);
  return Build<Probe<T>>(stream);
}

// FinishHierarchy completes the new button inside the root before any drawing; the fit test skips
// this step because it calls DrawNormalFace directly.
template <typename T = TChoiceButton>
Probe<T>* MakeShown(WidgetRoot& root, const Choice& c) {
  Probe<T>* button = MakeChoice<T>(c);
  root.FinishHierarchy();
  return button;
}

// A missing strip fails the running test through EXPECT_NE, but a shared, default-constructed
// static texture is still returned so callers always get a reference.
TUITexture& Strip() {
  LStr255 name;
  TUITexture* strip = GetThemeTexture(0, name);
  EXPECT_NE(strip, nullptr);
  static TUITexture none;
  return strip ? *strip : none;
}

// The rows and columns of the buffer's pixels darker than mid-grey inside the rectangle.
QDRect Ink(WidgetRoot& root, const QDRect& r) {
  // The rectangle starts inside out (left at r.right, top at r.bottom and so on), so the first
  // dark pixel sets all four edges; if no pixel is dark, left stays greater than right.
  QDRect ink(SInt16(r.right), SInt16(r.bottom), SInt16(r.left), SInt16(r.top));
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (qGray(root.Buffer().pixel(x, y)) < 128) {
        // Right and bottom take x + 1 and y + 1, so the result is half-open like r; one dark pixel
        // at (12, 15) gives 12, 15, 13, 16.
        ink.left = std::min<SInt16>(ink.left, SInt16(x));
        ink.right = std::max<SInt16>(ink.right, SInt16(x + 1));
        ink.top = std::min<SInt16>(ink.top, SInt16(y));
        ink.bottom = std::max<SInt16>(ink.bottom, SInt16(y + 1));
      }
  return ink;
}

// TearDown turns theme textures back on, because two tests switch them off and the theme setting
// outlives each test.
struct ChoiceButtons : ::testing::Test {
  void SetUp() override { PrepareWidgetTests(); }
  void TearDown() override { SetThemeHasTextures(true); }
  WidgetRoot root{400, 200};
};

// With fit on, the face is the title's width plus 26, and each alternate cap adds 4; with fit off,
// the record's width of 120 stays. If "Stars" measured 30 pixels, the widths would be 56, 60, 64
// and 120.
TEST_F(ChoiceButtons, FitToTitleShrinksTheFaceToTheTitleAndItsCaps) {
  QDPoint size(0, 0);
  SInt16 baseline = 0;
  GetUITextSize(LStr255("Stars"), 1, false, size, baseline);
  const struct {
    bool fit, altStart, altEnd;
    SInt32 want;
  } cases[] = {{true, false, false, size.h + 26},
               {true, true, false, size.h + 30},
               {true, true, true, size.h + 34},
               {false, true, true, 120}};
  for (const auto& c : cases) {
    Choice choice;
    choice.title = "Stars";
    choice.fit = c.fit, choice.altStart = c.altStart, choice.altEnd = c.altEnd;
    auto* button = MakeChoice(choice);
    QDRect rect;
    button->GetContentRect(rect);
    EXPECT_EQ(rect.right - rect.left, c.want) << c.altStart << c.altEnd;
    // The strip's middle is stretched up to the shrunk face's end cap.
    Strip().ForgetDraws();
    // A face is drawn as three strip pieces: start cap, middle, end cap. The flags do not change
    // the look, only which source columns the caps and middle are taken from.
    button->DrawNormalFace(rect);
    ASSERT_EQ(Strip().GetDraws().size(), 3u);
    EXPECT_EQ(Strip().GetDraws()[1].destination.right, 10 + c.want);
    EXPECT_EQ(Strip().GetDraws()[1].source.left, c.altEnd ? 40 : 10);  // look 0, end caps
    EXPECT_EQ(Strip().GetDraws()[0].source.left, c.altStart ? 0 : 20);
    delete button;
  }
}

TEST_F(ChoiceButtons, TitlesSitLowerInTallerFacesAndTitleButtonsUseTheLargerFontFromTwentyTwo) {
  SetThemeHasTextures(false);  // only the content draws
  // Redraws the whole root, then bounds the dark pixels in the 120-pixel-wide column at (10, 10),
  // which is as tall as the face.
  auto inkOf = [this](auto* button, SInt16 height) {
    root.DrawAll();
    return Ink(root, QDRect(10, 10, 130, SInt16(10 + height)));
  };
  Choice c;
  c.title = "Moon";
  c.height = 18;
  auto* low = MakeShown(root, c);
  const QDRect a = inkOf(low, 18);
  delete low;
  c.height = 20;
  auto* high = MakeShown(root, c);
  const QDRect b = inkOf(high, 20);
  delete high;
  ASSERT_LT(a.top, a.bottom);
  // A face two pixels taller moves the title down by exactly two pixels.
  EXPECT_EQ(b.top - a.top, 2);

  // Font kind 0 from 22 pixels up, kind 1 below: the font the title was drawn in is left
  // applied, and its width of the title tells the two apart.
  const LStr255 title("Planets and moons");
  // Measures the title in font kind 1 or 0; the ASSERT_NE guards the later check, which could not
  // tell the fonts apart if both gave the same width.
  auto widthIn = [&title](SInt16 kind) {
    QDPoint size(0, 0);
    SInt16 baseline = 0;
    GetUITextSize(title, kind, false, size, baseline);
    return size.h;
  };
  ASSERT_NE(widthIn(0), widthIn(1));
  for (SInt16 height : {SInt16(21), SInt16(22)}) {
    SCOPED_TRACE(height);
    c.title = "Planets and moons";
    c.height = height;
    auto* button = MakeShown<TChoiceTitleButton>(root, c);
    root.DrawAll();
    // GetTextWidth runs after DrawAll, so it measures in the font left applied by the title's
    // drawing. A height of 21 must match kind 1, and 22 must match kind 0.
    EXPECT_EQ(gGDI.GetTextWidth(title), widthIn(height >= 22 ? 0 : 1));
    delete button;
  }
}

// The strip icon (32 wide, as the last test shows) yields a 16-wide frame picked by the value: 0
// gives source 0, 1 gives source 16. The 10-wide icon is drawn whole at either value, and the
// destination width always equals the source width, so nothing is scaled.
TEST_F(ChoiceButtons, WideIconsAreTwoFramesAndNarrowOnesAreDrawnWhole) {
  const struct {
    const char* icon;
    SInt32 value;
    float sourceLeft, sourceWidth;
  } cases[] = {{"TestIconStrip.png", 0, 0, 16},
               {"TestIconStrip.png", 1, 16, 16},
               {"TestIconSmall.png", 1, 0, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.icon) + std::to_string(c.value));
    Choice choice;
    choice.icon = c.icon;
    choice.kind = kCheckBoxKind;
    choice.value = c.value;
    choice.width = 40;
    auto* button = MakeShown(root, choice);
    root.DrawAll();
    ASSERT_EQ(button->Icon().GetDraws().size(), 1u);
    const auto& draw = button->Icon().GetDraws()[0];
    EXPECT_EQ(draw.source.left, c.sourceLeft);
    EXPECT_EQ(draw.source.right - draw.source.left, c.sourceWidth);
    EXPECT_EQ(draw.destination.right - draw.destination.left, c.sourceWidth);
    EXPECT_EQ((draw.destination.left + draw.destination.right) / 2, 30);  // centred in 10..50
    delete button;
  }
}

TEST_F(ChoiceButtons, HoverLightsUpOnlyAnOffButtonAndLeavingRepaintsIt) {
  for (SInt32 value : {1, 0}) {
    SCOPED_TRACE(value);
    Choice c;
    c.kind = kCheckBoxKind;
    c.value = value;
    c.title = "Grid";
    auto* button = MakeShown(root, c);
    root.DrawAll();
    Strip().ForgetDraws();
    // The point (20, 20) lies inside the 10..130 by 10..30 face.
    button->OnMouseMoved(QDPoint(20, 20), SEventRecord());
    if (value == 1) {
      EXPECT_TRUE(Strip().GetDraws().empty());
    } else {
      ASSERT_EQ(Strip().GetDraws().size(), 3u);
      for (const auto& d : Strip().GetDraws()) EXPECT_GE(d.source.left, 300);  // look 6
      Strip().ForgetDraws();
      button->OnMouseLeft();
      EXPECT_TRUE(Strip().GetDraws().empty());  // only invalidated
      root.DrawAll();
      ASSERT_EQ(Strip().GetDraws().size(), 3u);
      EXPECT_LT(Strip().GetDraws()[0].source.left, 50);  // look 0 again
    }
    delete button;
  }
}

TEST_F(ChoiceButtons, IconNamesAndButtonsWithoutATheme) {
  Choice c;
  c.icon = "TestIconSmall.png";
  c.width = 40;
  auto* button = MakeShown(root, c);
  root.DrawAll();
  ASSERT_TRUE(button->Icon().IsLoaded());
  // Setting the current name again keeps the loaded texture; a new name unloads it, and the next
  // draw loads the new file.
  button->SetIconName(LStr255("TestIconSmall.png"));
  EXPECT_TRUE(button->Icon().IsLoaded());  // the same name: nothing to do
  button->SetIconName(LStr255("TestIconStrip.png"));
  EXPECT_FALSE(button->Icon().IsLoaded());
  root.DrawAll();
  EXPECT_EQ(button->Icon().GetWidth(), 32);

  TUITexture& strip = Strip();
  // With textures off, each later draw skips the strip but still draws the icon once.
  SetThemeHasTextures(false);
  strip.ForgetDraws();
  button->Icon().ForgetDraws();
  root.DrawAll();
  EXPECT_TRUE(strip.GetDraws().empty());
  EXPECT_EQ(button->Icon().GetDraws().size(), 1u);
  button->Icon().ForgetDraws();
  button->OnMouseMoved(QDPoint(20, 20), SEventRecord());
  EXPECT_TRUE(button->Icon().GetDraws().empty());  // no hover look without the strip
  delete button;
}

}  // namespace
