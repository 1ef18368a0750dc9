// Custom-drawn buttons: value rules of push buttons, check boxes and radio buttons under a
// scripted mouse and tick count, auto-repeat, the three looks and picture buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "WidgetRoot.h"
#include "framework/win32/LRadioGroupView.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinInput.h"
#include "widgets/ZBaseButton.h"

namespace {

// The buttons broadcast this number. Recorder and the tick listener pick out value changes by it.
constexpr SInt32 kValueMessage = 4100;
constexpr FourCharCode kPush = 'push';

// A plain button that notes the looks it draws and walks a scripted mouse: after each
// highlight the tick count moves on by one and the pointer takes the script's next place.
class ScriptedButton : public ZBasicButton {
 public:
  using ZBasicButton::ZBasicButton;
  // inside puts the pointer at (30, 30), within the (20, 20)–(60, 50) frame, or at (200, 200),
  // outside it. down tells whether the button is held.
  struct Step {
    bool inside, down;
  };
  std::function<Step(UInt32 tick)> script;
  std::vector<std::string> looks;
  WidgetRoot* root = nullptr;

  void DrawNormalFace(QDRect r) override {
    looks.push_back("normal");
    ZBasicButton::DrawNormalFace(r);
  }
  void DrawDimmedFace(QDRect r) override {
    looks.push_back("dimmed");
    ZBasicButton::DrawDimmedFace(r);
  }
  void DrawPressedFace(QDRect r) override {
    looks.push_back("pressed");
    ZBasicButton::DrawPressedFace(r);
  }
  // The tick moves on after the base class draws, so the script sees ticks 1, 2, 3 and so on.
  // Without a script the pointer stays inside and released, which ends tracking.
  void HighlightPart(SInt16 part, bool inside, bool before) override {
    ZBasicButton::HighlightPart(part, inside, before);
    const UInt32 next = TickCount() + 1;
    PlatformSetTickCount(next);
    const Step s = script ? script(next) : Step{true, false};
    ScriptPointer(*root, s.inside ? 30 : 200, s.inside ? 30 : 200, s.down);
  }
};

struct Clicking : ::testing::Test {
  void SetUp() override {
    PrepareWidgetTests();
    PlatformSetTickCount(0);
  }
  void TearDown() override {
    PlatformEndPointerScript();
    PlatformReleaseTickCount();
  }
  // Frame arguments are left, top, width and height. The fixture's Recorder subscribes before
  // FinishHierarchy.
  ScriptedButton* Make(FourCharCode kind, SInt32 value, bool repeat) {
    LHandleStream stream;
    WriteButton(stream, 'butn', 20, 20, 40, 30, kValueMessage, value, kind, repeat);
    auto* button = Build<ScriptedButton>(stream);
    button->root = &root;
    button->Subscribe(&heard);
    root.FinishHierarchy();
    return button;
  }
  // The tick count is reset and the pointer pressed inside before OnClick, so tracking starts at
  // tick 0 over the button.
  void Click(ScriptedButton* button) {
    PlatformSetTickCount(0);
    ScriptPointer(root, 30, 30, true);
    SMouseDownRecord record;
    record.localPoint = QDPoint(30, 30);
    button->OnClick(record);
    PlatformEndPointerScript();
  }
  WidgetRoot root;
  Recorder heard;
};

TEST_F(Clicking, ValueRulesOfTheThreeKinds) {
  const struct {
    const char* what;
    FourCharCode kind;
    SInt32 value;
    bool releasedInside;
    SInt32 wantValue;
    std::vector<SInt32> wantMessages;
    bool wantPressedLook;
  } cases[] = {
      {"radio that is on", kRadioButtonKind, 1, true, 1, {203, 203}, false},
      {"radio that is off", kRadioButtonKind, 0, true, 1, {kValueMessage, 203, 203}, true},
      {"check box released inside", kCheckBoxKind, 1, true, 0, {kValueMessage}, true},
      {"check box released outside", kCheckBoxKind, 1, false, 1, {}, true},
      {"push button", kPush, 0, true, 0, {kValueMessage}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedButton* button = Make(c.kind, c.value, false);
    heard.heard.clear();
    const bool inside = c.releasedInside;
    // Held a few ticks (leaving when it is to be released outside), then released.
    button->script = [inside](UInt32 tick) {
      // The pointer is inside for ticks 1 and 2, and after that only when the case releases
      // inside. The button stays down until tick 5 and is released there.
      return ScriptedButton::Step{tick < 3 || inside, tick < 5};
    };
    Click(button);
    EXPECT_EQ(button->GetNumericValue(), c.wantValue);
    EXPECT_EQ(heard.Numbers(), c.wantMessages);
    const bool pressed =
        std::find(button->looks.begin(), button->looks.end(), "pressed") != button->looks.end();
    EXPECT_EQ(pressed, c.wantPressedLook);
    delete button;
  }
}

TEST_F(Clicking, AHeldAutoRepeatButtonRepeatsOnlyWhileInside) {
  const struct {
    const char* what;
    UInt32 leaveAt, backAt;  // ticks outside: [leaveAt, backAt)
    std::vector<UInt32> want;
  } cases[] = {
      {"held inside", 1000, 1000, {61, 70, 79, 88, 97, 106, 115, 121}},
      {"out from 75 to 90", 75, 90, {61, 70, 90, 99, 108, 117, 121}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlatformSetTickCount(0);
    ScriptedButton* button = Make(kPush, 0, true);
    heard.heard.clear();
    std::vector<UInt32> ticks;
    struct TickListener : LListener {
      std::vector<UInt32>* ticks;
      void OnMessage(const TMessage& m) override {
        if (m.GetMessageNumber() == kValueMessage) ticks->push_back(TickCount());
      }
    } listener;
    listener.ticks = &ticks;
    button->Subscribe(&listener);
    button->script = [&c](UInt32 tick) {
      return ScriptedButton::Step{tick < c.leaveAt || tick >= c.backAt, tick <= 120};
    };
    Click(button);
    EXPECT_EQ(ticks, c.want);
    // Each pass in and out redraws once: pressed at the start, normal when leaving.
    const auto n = std::count(button->looks.begin(), button->looks.end(), "pressed");
    EXPECT_EQ(n, c.leaveAt < 1000 ? 2 : 1);
    delete button;
  }
}

TEST_F(Clicking, DimmedWhenDisabledOrInAnInactiveWindowAndTheFacesColours) {
  ScriptedButton* button = Make(kPush, 0, false);
  const struct {
    const char* what;
    bool enabled, active;
    const char* look;
  } cases[] = {
      {"enabled and active", true, true, "normal"},
      {"disabled", false, true, "dimmed"},
      {"inactive window", true, false, "dimmed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The pane's active state is its window's.
    c.enabled ? button->EnablePane() : button->DisablePane();
    c.active ? button->ActivatePane() : button->DeactivatePane();
    button->looks.clear();
    root.DrawAll();
    ASSERT_FALSE(button->looks.empty());
    EXPECT_EQ(button->looks.back(), c.look);
    // Low byte of the pixel: the grey face is 0xAA within ±1 in every look.
    EXPECT_NEAR(int(root.At(40, 40) & 0xFF), 0xAA, 1);  // the grey face
    EXPECT_EQ(root.At(20, 20), 0x000000u);              // the outline
    EXPECT_EQ(root.At(21, 30), 0xFFFFFFu);              // the highlight
  }
  // A disabled button ignores highlighting.
  button->DisablePane();
  button->looks.clear();
  // With the button disabled, HighlightPart draws nothing, so no look is recorded.
  button->HighlightPart(1, true, false);
  EXPECT_TRUE(button->looks.empty());
  button->EnablePane();
  button->ActivatePane();
  button->HighlightPart(1, true, false);
  EXPECT_NEAR(int(root.At(40, 40) & 0xFF), 0x77, 1);  // pressed grey
  delete button;
}

TEST_F(Clicking, PicturesAreCentredAtTheirOwnSizeAndClippedByTheFrame) {
  LHandleStream stream;
  WriteButton(stream, 'tbut', 40, 40, 30, 30, kValueMessage, 0, kPush, false);
  for (const char* name : {"TestButtonLarge.png", "TestButtonPressed.png", "TestButtonDimmed.png"})
    stream.WritePString(LStr255(name));
  TTextureButton* button = Build<TTextureButton>(stream);
  root.FinishHierarchy();
  root.DrawAll();
  // The 64-pixel picture is centred on the frame's centre (55, 55): its corner would be at
  // (23, 23), but nothing lands outside the frame.
  const uint32_t background = root.At(300, 250);
  EXPECT_NE(root.At(55, 45), background);
  EXPECT_NE(root.At(41, 55), background);
  // (38, 55) lies within the picture's span but left of the frame's edge at 40, so only background
  // shows there.
  EXPECT_EQ(root.At(38, 55), background);
  EXPECT_EQ(root.At(55, 72), background);
  // (30, 30) is inside the picture's square from 23 to 87 but outside the frame.
  EXPECT_EQ(root.At(30, 30), background);
  delete button;
}

TEST_F(Clicking, ATextureCheckBoxShowsItsOnPictureWhenOnAndWhilePressed) {
  LHandleStream stream;
  TTextureCheckbox* box =
      new TTextureCheckbox(PaneRecord('tchk', 100, 100, 16, 16), kValueMessage, 0,
                           LStr255("TestCheckOn.png"), LStr255("TestCheckOff.png"), false);
  root.FinishHierarchy();
  root.DrawAll();
  const uint32_t off = root.At(108, 108);
  box->SetNumericValue(1);
  const uint32_t on = root.At(108, 108);
  EXPECT_NE(on, off);
  box->SetNumericValue(0);
  EXPECT_EQ(root.At(108, 108), off);
  // Highlighting shows the on picture while the value stays 0.
  box->HighlightPart(1, true, false);
  EXPECT_EQ(root.At(108, 108), on);
  EXPECT_EQ(box->GetKind(), kCheckBoxKind);
  delete box;
}

}  // namespace
