// Valued panes: the value rules, bounds, part tracking and keyboard clicks.
#include <gtest/gtest.h>

#include <deque>

#include "ControlsFixture.h"
#include "framework/core/LException.h"
#include "framework/win32/LControl.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinWindows.h"

namespace {

TEST(ControlValues, RulesAsATable) {
  ControlRoot root;
  struct Step {
    const char* what;
    int op;  // 0 set, 1 minimum, 2 maximum, 3 add
    SInt32 argument;
    SInt32 wantValue;
    std::vector<SInt32> wantBroadcasts;  // parameters heard
  } steps[] = {
      {"inside the range", 0, 5, 5, {5}},
      {"the same value again", 0, 5, 5, {}},
      {"above the maximum stores the bound", 0, 99, 10, {10}},
      {"again on the same side: nothing", 0, 50, 10, {}},
      {"below the minimum", 0, -7, 0, {0}},
      {"a minimum raised above the value", 1, 3, 3, {3}},
      {"a minimum that leaves the value", 1, 2, 3, {}},
      {"a maximum below the value, under the minimum: the minimum wins", 2, 1, 2, {2}},
      {"minimum above maximum: at or above the minimum gives the maximum", 0, 4, 1, {1}},
      {"below the minimum gives the minimum", 0, -1, 2, {2}},
      {"a maximum that leaves the value", 2, 10, 2, {}},
      {"adding moves by the delta", 3, 4, 6, {6}},
  };
  LControl control(PaneRecord('ctl1', 0, 0, 10, 10), 4711, 0, 0, 10);
  Recorder recorder;
  control.Subscribe(&recorder);
  for (const Step& s : steps) {
    recorder.heard.clear();
    if (s.op == 0) control.SetNumericValue(s.argument);
    if (s.op == 1) control.SetMinimum(s.argument);
    if (s.op == 2) control.SetMaximum(s.argument);
    if (s.op == 3) control.AddToValue(s.argument);
    EXPECT_EQ(control.GetNumericValue(), s.wantValue) << s.what;
    std::vector<SInt32> params;
    for (const Heard& h : recorder.heard) {
      EXPECT_EQ(h.number, 4711) << s.what;
      EXPECT_EQ(h.sender, static_cast<void*>(&control)) << s.what;
      params.push_back(h.param);
    }
    EXPECT_EQ(params, s.wantBroadcasts) << s.what;
  }
}

TEST(ControlValues, MessageZeroChangesSilentlyAndRecordsAreStoredAsRead) {
  ControlRoot root;
  LControl quiet(PaneRecord('ctl2', 0, 0, 10, 10), 0, 50, 0, 10);  // stored as given
  EXPECT_EQ(quiet.GetNumericValue(), 50);
  Recorder recorder;
  quiet.Subscribe(&recorder);
  quiet.SetNumericValue(3);
  EXPECT_EQ(quiet.GetNumericValue(), 3);
  EXPECT_TRUE(recorder.heard.empty());
  quiet.BroadcastValue();
  EXPECT_TRUE(recorder.heard.empty());
  try {
    SInt32 written = 0;
    char buffer[4];
    quiet.GetPartData(1, 'rect', 4, buffer, &written);
    ADD_FAILURE() << "no part data expected";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), kControlNoPartDataErr);
  }
}

// A control whose tracking walks a scripted mouse: each highlight moves the pointer on.
class ScriptedControl : public LControl {
 public:
  ScriptedControl(ControlRoot& root, SInt16 part)
      : LControl(PaneRecord('scri', 20, 20, 40, 30), 1, 0, 0, 1), fRoot(root), fPart(part) {}
  struct Step {
    SInt16 h, v;  // local point
    bool down;
  };
  std::deque<Step> script;
  std::vector<std::string> seen;
  int clicked = 0;

  SInt16 FindPartAt(QDPoint) override { return fPart; }
  void HighlightPart(SInt16 part, bool inside, bool before) override {
    seen.push_back(std::to_string(part) + (inside ? "in" : "out") + (before ? "/in" : "/out"));
    if (script.empty()) {
      PlatformEndPointerScript();
      return;
    }
    const Step s = script.front();
    script.pop_front();
    POINT p{s.h, s.v};
    ClientToScreen(fRoot.Window(), &p);
    PlatformScriptPointer(p, s.down ? MK_LBUTTON : 0);
  }
  void OnPartClicked(SInt16) override { ++clicked; }

 private:
  ControlRoot& fRoot;
  SInt16 fPart;
};

TEST(ControlTracking, ClicksCountOnlyWhenReleasedInside) {
  ControlRoot root;
  struct Case {
    const char* what;
    SInt16 part;
    std::vector<ScriptedControl::Step> script;
    int wantClicks;
  } cases[] = {
      {"released at once", 1, {{30, 30, false}}, 1},
      {"no part", 0, {{30, 30, false}}, 0},
      {"a negative part", -3, {{30, 30, false}}, 0},
      {"left and released outside", 1, {{30, 30, true}, {200, 200, true}, {200, 200, false}}, 0},
      {"left and came back", 1, {{200, 200, true}, {30, 30, true}, {30, 30, false}}, 1},
  };
  for (const Case& c : cases) {
    ScriptedControl control(root, c.part);
    control.script.assign(c.script.begin(), c.script.end());
    POINT start{30, 30};
    ClientToScreen(root.Window(), &start);
    PlatformScriptPointer(start, MK_LBUTTON);
    SMouseDownRecord record;
    record.localPoint = QDPoint(30, 30);
    control.OnClick(record);
    PlatformEndPointerScript();
    EXPECT_EQ(control.clicked, c.wantClicks) << c.what;
  }
}

TEST(ControlTracking, HighlightsFollowTheMouse) {
  ControlRoot root;
  ScriptedControl control(root, 2);
  control.script = {{200, 200, true}, {30, 30, true}, {30, 30, false}};
  POINT start{30, 30};
  ClientToScreen(root.Window(), &start);
  PlatformScriptPointer(start, MK_LBUTTON);
  SMouseDownRecord record;
  control.OnClick(record);
  PlatformEndPointerScript();
  // Pressed, out, back in, then let up inside.
  EXPECT_EQ(control.seen, (std::vector<std::string>{"2in/out", "2out/in", "2in/out", "2out/in"}));
}

TEST(ControlTracking, KeyboardClicksNeedAnEnabledActiveShownControl) {
  ControlRoot root;
  ScriptedControl control(root, 1);
  control.CompleteCreation();
  struct Case {
    const char* what;
    SInt32 visible, active, enabled;
    bool clicks;
  } cases[] = {
      {"all on", kTriStateOn, kTriStateOn, kTriStateOn, true},
      {"disabled", kTriStateOn, kTriStateOn, kTriStateOff, false},
      {"inactive", kTriStateOn, kTriStateOff, kTriStateOn, false},
      {"hidden", kTriStateOff, kTriStateOn, kTriStateOn, false},
  };
  for (const Case& c : cases) {
    control.clicked = 0;
    control.seen.clear();
    // Reach the states through the pane's own operations.
    control.HidePane();
    control.ShowPane();
    control.DeactivatePane();
    control.ActivatePane();
    control.DisablePane();
    control.EnablePane();
    if (c.visible == kTriStateOff) control.HidePane();
    if (c.active == kTriStateOff) control.DeactivatePane();
    if (c.enabled == kTriStateOff) control.DisablePane();
    const UInt32 start = TickCount();
    EXPECT_EQ(control.SimulatePartClick(1), c.clicks) << c.what;
    EXPECT_EQ(control.clicked, c.clicks ? 1 : 0) << c.what;
    if (c.clicks) {
      EXPECT_GE(TickCount(), start + 8) << c.what;
      EXPECT_EQ(control.seen, (std::vector<std::string>{"1in/out", "1out/in"}));
    } else {
      EXPECT_TRUE(control.seen.empty()) << c.what;
    }
  }
}

}  // namespace
