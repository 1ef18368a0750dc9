// Dividers: drags with a scripted pointer within the panes' minimum sizes, hiding a pane at 0,
// snapping to home, the remembered size, animated hiding, and the views that follow the side
// pane's edge.
#include <gtest/gtest.h>

#include <deque>

#include "SidePaneFixture.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMessages.h"
#include "scene/TScene.h"
#include "widgets/TDividerControl.h"

namespace {

// Each test runs with SidePaneTest's set-up and tear-down, so it starts with panel animation off
// and the fixed panel width on.
class Dividers : public SidePaneTest {};

// A divider whose mouse readings follow a script (the last reading repeats), and that records
// the moves of its bar.
class ScriptedDivider : public TDividerControl {
 public:
  using TDividerControl::TDividerControl;
  // A single scripted mouse reading: the horizontal position h, and whether the left button reads
  // as held.
  struct Step {
    SInt16 h;
    bool down;
  };
  void GetMouseLocation(QDPoint& point) override {
    // An empty script reads as h 0 with the button up. Otherwise the front step is popped only
    // while more than one remains, so the last step repeats for every later reading.
    const Step s = script.empty() ? Step{0, false} : script.front();
    if (script.size() > 1) script.pop_front();
    // The platform pointer's button state is set to match each reading, so a button query during
    // tracking agrees with it. The vertical position is always 50.
    PlatformScriptPointer({0, 0}, s.down ? MK_LBUTTON : 0);
    point = QDPoint(s.h, 50);
  }
  void OffsetBy(SInt32 dh, SInt32 dv, bool redraw) override {
    TDividerControl::OffsetBy(dh, dv, redraw);
    if (dh != 0) moves.push_back(dh);
  }
  // A drag from the bar's middle to h.
  void DragTo(SInt16 h) {
    PlatformScriptPointer({0, 0}, MK_LBUTTON);
    // Two readings at h with the button held, then a release at h that repeats for any further
    // reading, so tracking ends at h.
    script = {{h, true}, {h, true}, {h, false}};
    SMouseDownRecord press;
    QDRect bar;
    GetPortFrameRect(bar);
    // The press is four pixels into the 8-pixel bar. With the bar at 200 that is 204, which is why
    // the tests ask for 204 plus the offset they want.
    press.portPoint = press.localPoint = QDPoint(SInt16(bar.left + 4), 50);
    OnClick(press);
    PlatformEndPointerScript();
  }
  std::deque<Step> script;
  std::vector<SInt32> moves;
};

// First pane 'one' (0..200), the bar (200..208), second pane 'two' (208..508).
struct Panes {
  explicit Panes(SInt16 firstMinimum, SInt16 home = 0, SInt16 firstWidth = 200) {
    SetDefaultView(&root);
    one = new LPane(PaneRecord('one ', 0, 0, firstWidth, 100), &root);
    SPaneRecord bar = PaneRecord('bar ', firstWidth, 0, 8, 100);
    bar.userCon = home;
    // The bar record's userCon carries the home position into the divider, which names 'one ' and
    // 'two ' as its panes. FinishHierarchy runs only after both panes and the bar exist.
    divider = new ScriptedDivider(bar, firstMinimum, 50, 'one ', 'two ');
    two = new LPane(PaneRecord('two ', SInt16(firstWidth + 8), 0, 300, 100), &root);
    root.FinishHierarchy();
  }
  SInt32 BarLeft() { return divider->GetFrameLocation().h; }
  ControlRoot root{760, 200};
  LPane* one;
  ScriptedDivider* divider;
  LPane* two;
};

// The bar's target is 204 + dragBy less the 4-pixel grab offset. A drag of -150 asks for 50 and is
// held at the first minimum, 100. A drag of +300 asks for 500 and is held at 450, leaving 'two '
// its 50. With home at 400, a target of 420 snaps to 400, while 431 stays.
TEST_F(Dividers, DragsKeepTheMinimumsAndSnapHome) {
  const struct Case {
    const char* what;
    SInt16 firstMinimum, home, dragBy;
    SInt32 wantBar;
  } cases[] = {
      {"the first minimum holds", 100, 0, -150, 100},
      {"the second minimum holds", 100, 0, 300, 450},
      {"near home it snaps", 100, 400, 220, 400},
      {"farther off it does not", 100, 400, 231, 431},
      {"a free drag", 0, 0, 40, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panes p(c.firstMinimum, c.home);
    ASSERT_TRUE(p.divider->IsVertical());
    p.divider->DragTo(SInt16(204 + c.dragBy));
    // The bar's left edge equals the width of 'one '. 'two ' starts 8 past the bar and is 500
    // minus the bar's left wide, so together they always fill 508.
    EXPECT_EQ(p.BarLeft(), c.wantBar);
    EXPECT_EQ(p.one->GetPaneSize().width, c.wantBar);
    EXPECT_EQ(p.two->GetPaneSize().width, 500 - c.wantBar);
    EXPECT_EQ(p.two->GetFrameLocation().h, c.wantBar + 8);
  }
}

TEST_F(Dividers, ADragToZeroHidesTheFirstPaneAndBackShowsIt) {
  Panes p(0);
  // A target of 0 hides 'one ' rather than leaving a zero-width pane shown.
  p.divider->DragTo(4);
  EXPECT_EQ(p.one->GetPaneSize().width, 0);
  EXPECT_FALSE(p.one->IsShown());
  EXPECT_EQ(p.divider->GetRememberedSize(), 100);  // 0 is not remembered
  // Dragging to 150 shows the pane again and stores 150 as the size to come back to.
  p.divider->DragTo(154);
  EXPECT_TRUE(p.one->IsShown());
  EXPECT_EQ(p.one->GetPaneSize().width, 150);
  EXPECT_EQ(p.divider->GetRememberedSize(), 150);
}

TEST_F(Dividers, SettingTheFirstPaneSize) {
  Panes p(0);
  // A size of 15 is applied but keeps the remembered 100, while 21 replaces it, so small sizes are
  // set without being remembered.
  p.divider->SetFirstPaneSize(15, false);
  EXPECT_EQ(p.divider->GetFirstPaneSize(), 15);
  EXPECT_EQ(p.divider->GetRememberedSize(), 100);
  p.divider->SetFirstPaneSize(21, false);
  EXPECT_EQ(p.divider->GetRememberedSize(), 21);
  EXPECT_EQ(p.BarLeft(), 21);
  p.divider->CollapseFirstPane();
  EXPECT_EQ(p.divider->GetFirstPaneSize(), 0);
}

// gCurrentScene is swapped for a local scene with OpenGL on, and the old scene is put back at the
// end. Hiding 120 pixels takes eight steps of 14 (112) and a last step of 8. Showing the
// remembered 120 is a single move.
TEST_F(Dividers, AnAnimatedHideStepsBy14AndAShowRestoresInOneMove) {
  TScene scene;
  scene.SetOpenGLAvailable(true);
  TScene* const oldScene = gCurrentScene;
  gCurrentScene = &scene;
  Panes p(0, 0, 120);
  p.divider->SetFirstPaneSize(120, false);
  p.divider->moves.clear();
  p.divider->SetFirstPaneSize(0, true);
  EXPECT_FALSE(p.one->IsShown());
  EXPECT_EQ(p.divider->moves, (std::vector<SInt32>{-14, -14, -14, -14, -14, -14, -14, -14, -8}));
  EXPECT_EQ(p.BarLeft(), 0);
  p.divider->moves.clear();
  p.divider->SetFirstPaneSize(p.divider->GetRememberedSize(), false);
  EXPECT_EQ(p.divider->moves, (std::vector<SInt32>{120}));
  EXPECT_TRUE(p.one->IsShown());
  EXPECT_EQ(p.one->GetPaneSize().width, 120);
  // Without OpenGL in the current view the move is not animated.
  scene.SetOpenGLAvailable(false);
  p.divider->moves.clear();
  p.divider->SetFirstPaneSize(0, true);
  EXPECT_EQ(p.divider->moves.size(), 1u);
  gCurrentScene = oldScene;
}

// The right view starts at 225 with width 475, so its right edge is at 700. It follows the tabs'
// edge to 25 when collapsed and to 0 when the pane is hidden, while its right edge stays at 700.
TEST_F(Dividers, TheRightViewFollowsTheSidePane) {
  SidePane side;
  side.AddPanel("Find", 200);
  SetDefaultView(&side.root);
  SPaneRecord right = PaneRecord('Topp', 225, 0, 475, 440);
  auto* view = new TRightView(right, SViewRecord{});
  side.tabs->Subscribe(view);
  side.tabs->Collapse(false);
  EXPECT_EQ(view->GetFrameLocation().h, 25);
  EXPECT_EQ(view->GetPaneSize().width, 675);
  side.tabs->HidePane();
  EXPECT_EQ(view->GetFrameLocation().h, 0);
  EXPECT_EQ(view->GetPaneSize().width, 700);
  side.tabs->ShowPane();
  side.tabs->Expand(false);
  EXPECT_EQ(view->GetFrameLocation().h, 225);
  EXPECT_EQ(view->GetPaneSize().width, 475);
}

}  // namespace
