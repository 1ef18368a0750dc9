// Animated opening and closing, sliding panel switches, the width slide of messages 3333 to
// 3335, panels built on first use and the keyboard target.
#include <gtest/gtest.h>

#include <algorithm>

#include "SidePaneFixture.h"
#include "application/USidePanePreferences.h"
#include "framework/core/LStreamReader.h"
#include "framework/core/TMessage.h"
#include "scene/TScene.h"

namespace {

// These tests run with SidePaneTest's preference set-up and tear-down.
class PanelSlides : public SidePaneTest {};

// Counts how often the number n appears among the recorded broadcast numbers.
int Count(const std::vector<SInt32>& numbers, SInt32 n) {
  return int(std::count(numbers.begin(), numbers.end(), n));
}

// A step unit of 0 moves the pane in one go even with animation on. Each click is heard once as
// 23243 and once as 23240, and 23242 is never heard.
TEST_F(PanelSlides, OpeningAndClosingInOneStepWithoutAStepUnit) {
  SetPanelAnimationOn(true);
  SidePane side(200, 0);
  side.AddPanel("Find", 200);
  side.heard.heard.clear();
  side.Click(side.Tab(1));
  EXPECT_EQ(side.Width(), 25);
  side.Click(side.Tab(1));
  EXPECT_EQ(side.Width(), 225);
  const auto numbers = side.Heard();
  EXPECT_EQ(Count(numbers, 23243), 2);
  EXPECT_EQ(Count(numbers, 23240), 2);
  EXPECT_EQ(Count(numbers, 23242), 0);
}

TEST_F(PanelSlides, AnimatedOpeningStepsThePaneInFromTheLeft) {
  SetPanelAnimationOn(true);
  SidePane side(200, 50);
  side.AddPanel("Find", 200);
  side.tabs->Collapse(false);
  side.heard.heard.clear();
  side.tabs->Expand(true);
  // 200 pixels in steps of 50: three steps drawn, then the rest.
  EXPECT_EQ(Count(side.Heard(), 23242), 3);
  EXPECT_EQ(side.Heard().front(), 23243);
  EXPECT_EQ(side.Heard().back(), 23241);
  // The tabs view keeps its left edge at 0; only its width grows, from 25 to 225.
  EXPECT_EQ(side.tabs->GetFrameLocation().h, 0);
  EXPECT_EQ(side.Width(), 225);
}

TEST_F(PanelSlides, SlidingSwitches) {
  const struct Case {
    const char* what;
    bool animation;
    UInt16 to;
    UInt16 wantCurrent;
    size_t wantOldMoves;
  } cases[] = {
      {"animated", true, 2, 2, 25},
      {"not animated", false, 2, 2, 0},
      {"to the current panel", true, 1, 1, 0},
      {"past the last panel", true, 3, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetPanelAnimationOn(c.animation);
    SidePane side(250, 10);
    TestPanel* first = side.AddPanel("Find", 250);
    TestPanel* second = side.AddPanel("Options", 250);
    const SPoint32 start = first->GetFrameLocation();
    side.mpv->SwitchToPanel(c.to, false);
    EXPECT_EQ(side.mpv->GetCurrentIndex(), c.wantCurrent);
    // The old panel moves right in steps of 10 and then back to its place; the new one comes
    // from the left.
    std::vector<SInt32> wantOld(c.wantOldMoves, 10), wantNew;
    // With 25 steps of 10, the old panel travels 250, its own width. The new panel is first placed
    // 250 to the left, then steps in beside it, and the old panel jumps back 250 at the end.
    // Switches to the current index, or past the last panel, make no moves.
    if (!wantOld.empty()) {
      wantNew.push_back(-250);
      wantNew.insert(wantNew.end(), wantOld.begin(), wantOld.end());
      wantOld.push_back(-250);
    }
    EXPECT_EQ(first->moves, wantOld);
    EXPECT_EQ(second->moves, wantNew);
    if (c.wantCurrent == 2) {
      EXPECT_FALSE(first->IsShown());
      EXPECT_TRUE(second->IsShown());
    }
    // Both panels end at the first panel's starting place, whichever of them is shown.
    EXPECT_EQ(first->GetFrameLocation().h, start.h);
    EXPECT_EQ(second->GetFrameLocation().h, start.h);
  }
}

TEST_F(PanelSlides, ASwitchDuringAWidthSlideIsDropped) {
  SetPanelAnimationOn(true);
  SidePane side(250, 10);
  side.AddPanel("Find", 250);
  side.AddPanel("Options", 250);
  TestPanel* third = side.AddPanel("Information", 250);
  // A width slide with index 2 and offset -50 starts here. A switch asked for during the slide
  // leaves panel 3 hidden, and 3335 ends the slide at index 2.
  side.mpv->OnMessage(TTabSlideMessage(3333, 2, side.tabs, -50));
  EXPECT_TRUE(side.mpv->IsSliding());
  side.mpv->SwitchToPanel(3, false);
  EXPECT_FALSE(third->IsShown());
  side.mpv->OnMessage(TMessage(3335));
  EXPECT_FALSE(side.mpv->IsSliding());
  EXPECT_EQ(side.mpv->GetCurrentIndex(), 2);
  // A slide to the current panel does not start; its steps then do nothing.
  side.mpv->OnMessage(TTabSlideMessage(3333, 2, side.tabs, 50));
  EXPECT_FALSE(side.mpv->IsSliding());
  side.mpv->OnMessage(TMessage(3334));
  side.mpv->OnMessage(TMessage(3335));
  EXPECT_EQ(side.mpv->GetCurrentIndex(), 2);
}

TEST_F(PanelSlides, GrowingThePaneBringsTheWiderPanelInFromTheRight) {
  SetPanelAnimationOn(true);
  // With the fixed width off, the 300-wide panel can widen the pane from 275 to 325.
  SetFixedPanelWidthOn(false);
  SidePane side(250, 10);
  TestPanel* first = side.AddPanel("Find", 250);
  TestPanel* second = side.AddPanel("Options", 300);
  ASSERT_EQ(side.Width(), 275);
  side.heard.heard.clear();
  side.Click(side.Tab(2));
  EXPECT_EQ(side.Width(), 325);
  EXPECT_EQ(side.mpv->GetPaneSize().width, 300);
  EXPECT_EQ(side.mpv->GetCurrentIndex(), 2);
  ASSERT_FALSE(second->moves.empty());
  // The wider panel is first placed 250 to the right, the old view width. The later moves bring it
  // back by exactly 250, to h 0.
  EXPECT_EQ(second->moves.front(), 250);
  SInt32 travelled = 0;
  for (size_t i = 1; i < second->moves.size(); ++i) travelled -= second->moves[i];
  EXPECT_EQ(travelled, 250);
  EXPECT_EQ(second->GetFrameLocation().h, 0);
  EXPECT_EQ(second->GetPaneSize().width, 300);
  EXPECT_FALSE(first->IsShown());
  EXPECT_EQ(first->GetFrameLocation().h, 0);
  // The old panel is hidden, but it is also resized to the new width of 300.
  EXPECT_EQ(first->GetPaneSize().width, 300);
  // 3333 before the first step, 3334 before each and 3335 after the last.
  const auto numbers = side.Heard();
  EXPECT_EQ(Count(numbers, 3333), 1);
  // The width grows by 50 in steps of 10, giving five steps.
  EXPECT_EQ(Count(numbers, 3334), 5);
  EXPECT_EQ(Count(numbers, 3335), 1);
  EXPECT_EQ(LCommander::GetActiveTarget(), second);
}

TEST_F(PanelSlides, APanelBuiltOnFirstUseFitsTheViewAndGetsTheSceneFirst) {
  TScene scene;
  SidePane side(220, 10);
  side.AddPanel("Find", 220);
  TestPanel* built = nullptr;
  // The builder makes a 40 by 30 panel only for id 9701 and returns nullptr for any other id. The
  // old builder is put back before the first ASSERT, so a failure cannot leave this one installed.
  PaneBuilderFunc old = SetPaneBuilder([&](SInt16 id, LView* super, LCommander*) -> LPane* {
    if (id != 9701) return nullptr;
    SetDefaultView(super);
    built = new TestPanel('late', 40, 30, QDColour(0xFFFF, 0xFFFF, 0xFFFF), "Late");
    return built;
  });
  // The scene is set before the switch, so the panel already has it when OnShown runs.
  side.mpv->SetScene(&scene);
  side.mpv->AddPanel(9701, nullptr, kPanelAtEnd);
  side.mpv->SwitchToPanel(2, false);
  SetPaneBuilder(old);
  ASSERT_NE(built, nullptr);
  // The panel is built small, then resized to the view's 220 by 440.
  EXPECT_EQ(built->GetPaneSize().width, 220);
  EXPECT_EQ(built->GetPaneSize().height, 440);
  EXPECT_EQ(built->sceneWhenShown, &scene);
  EXPECT_EQ(LCommander::GetActiveTarget(), built);
  // A panel met again after the view's scene changed is moved to the new scene.
  TScene other;
  side.mpv->SwitchToPanel(1, false);
  side.mpv->SetScene(&other);
  side.mpv->SwitchToPanel(2, false);
  EXPECT_EQ(built->GetScene(), &other);
  // Both panels' scenes are cleared before the local scenes go out of scope.
  built->SetScene(nullptr);
  side.panels[0]->SetScene(nullptr);
}

}  // namespace
