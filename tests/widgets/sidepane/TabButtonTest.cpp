// Tab buttons: the press, drag and release hooks with the messages they broadcast, the pressed
// title, the near-top test and the title colour of an inactive window.
#include <gtest/gtest.h>

#include "SidePaneFixture.h"
#include "application/USidePanePreferences.h"
#include "graphics/TTavroGDI.h"

namespace {

class TabButton : public SidePaneTest {};

// Counts the title's white pixels inside the tab.
int WhitePixels(ControlRoot& root, LPane* tab) {
  QDRect r;
  tab->GetPortFrameRect(r);
  int n = 0;
  const QImage& image = root.Buffer();
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += image.pixelColor(x, y).lightness() >= 250;
  return n;
}

// An unselected tab shows as pressed, with a white title; the selected tab does not press. 23232
// is always heard. A release inside adds the value message 'tb2 ' with param 1 for an unselected
// tab, or 23231 for the selected one.
TEST_F(TabButton, PressDragAndReleaseBroadcastInOrder) {
  const struct Case {
    const char* what;
    bool selected;
    bool releasedInside;
    std::vector<SInt32> wantNumbers;
    SInt32 wantValue;
  } cases[] = {
      {"unselected, released outside", false, false, {23232}, 0},
      {"unselected, released inside", false, true, {23232, SInt32('tb2 ')}, 1},
      {"selected, released inside", true, true, {23232, 23231}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SidePane side;
    side.AddPanel("Find", 200);
    side.AddPanel("Options", 200);
    TVerticalTabButton* tab = side.Tab(c.selected ? 1 : 2);
    Recorder tabHeard;
    tab->Subscribe(&tabHeard);
    side.root.DrawAll();
    // The tracking of a control: pressed inside, maybe dragged out, then let go.
    tab->HighlightPart(1, true, false);
    EXPECT_EQ(tab->IsPressed(), !c.selected);
    if (!c.selected) {
      EXPECT_GT(WhitePixels(side.root, tab), 0) << "white title while pressed";
    }
    if (!c.releasedInside) {
      // Dragging out clears the pressed state and the white title before the release.
      tab->HighlightPart(1, false, true);
      EXPECT_FALSE(tab->IsPressed());
      EXPECT_EQ(WhitePixels(side.root, tab), 0);
    }
    tab->UnhighlightPart(1, c.releasedInside);
    EXPECT_EQ(tabHeard.Numbers(), c.wantNumbers);
    if (c.wantNumbers.size() == 2 && !c.selected) {
      EXPECT_EQ(tabHeard.heard[1].param, 1);
    }
    EXPECT_EQ(tab->GetNumericValue(), c.wantValue);
    EXPECT_FALSE(tab->IsPressed());
  }
}

TEST_F(TabButton, NearTopAndInactiveTitles) {
  ControlRoot root;
  SetDefaultView(&root);
  SVerticalTabSpec spec;
  spec.textTraitsId = 165;
  // IsNearTop holds at a top of 15 and not at 16.
  for (SInt16 top : {15, 16}) {
    TVerticalTabButton tab(PaneRecord('tb1 ', 10, top, 19, 60), &root, 0, LStr255("Find"), spec,
                           nullptr);
    EXPECT_EQ(tab.IsNearTop(), top == 15) << top;
  }
  TVerticalTabButton tab(PaneRecord('tb1 ', 10, 20, 19, 60), &root, 0, LStr255("Find"), spec,
                         nullptr);
  root.FinishHierarchy();
  // PrepareDrawing must succeed before DrawTitle sets the fore colour that the test then reads
  // back.
  ASSERT_TRUE(tab.PrepareDrawing(&tab));
  tab.DrawTitle();
  QDColour c;
  gGDI.GetForeColour(c);
  EXPECT_EQ(c.red, 0);
  // Once deactivated, the title is drawn with 0x7FFF in each channel instead of a red of 0.
  tab.DeactivatePane();
  ASSERT_TRUE(tab.PrepareDrawing(&tab));
  tab.DrawTitle();
  gGDI.GetForeColour(c);
  EXPECT_EQ(c.red, 0x7FFF);
  EXPECT_EQ(c.green, 0x7FFF);
  EXPECT_EQ(c.blue, 0x7FFF);
  // Clears the default view, which still points at the local root.
  SetDefaultView(nullptr);
}

TEST_F(TabButton, TheFixedWidthPreferenceRaisesTheMinimum) {
  ControlRoot root;
  SVerticalTabSpec spec;
  spec.minPanelWidth = 120;
  spec.maxPanelWidth = 400;
  TVerticalTabButton tab(PaneRecord('tb1 ', 0, 0, 19, 60), &root, 0, LStr255("Find"), spec,
                         nullptr);
  // With the fixed-width preference on, as SetUp leaves it, the minimum reads 280 despite the
  // spec's 120. With it off, the spec's 120 and 400 hold.
  EXPECT_EQ(tab.GetMinPanelWidth(), 280);
  SetFixedPanelWidthOn(false);
  EXPECT_EQ(tab.GetMinPanelWidth(), 120);
  EXPECT_EQ(tab.GetMaxPanelWidth(), 400);
}

}  // namespace
