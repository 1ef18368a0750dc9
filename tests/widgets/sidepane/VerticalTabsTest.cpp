// The side pane's tabs: opening and closing by clicks, widths with and without the fixed-width
// preference, the grip, tab ids and their renumbering, selection by value, removal, titles and
// the saved tab state.
#include <gtest/gtest.h>

#include "SidePaneFixture.h"
#include "application/USidePanePreferences.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinWindows.h"

namespace {

class VerticalTabs : public SidePaneTest {};

std::string Code(FourCharCode id) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s += char(id >> shift);
  return s;
}

TEST_F(VerticalTabs, ClicksOpenCloseAndSwitchPanels) {
  enum Step { kFirst = 1, kSecond = 2 };
  const struct Case {
    const char* what;
    bool fixedWidth;
    bool collapseFirst;
    Step click;
    SInt16 wantWidth;
  } cases[] = {
      {"the selected tab of an open pane collapses it", true, false, kFirst, 25},
      {"the selected tab of a collapsed pane opens it", true, true, kFirst, 225},
      {"another tab while collapsed opens to its width", true, true, kSecond, 285},
      {"another tab while collapsed, fixed width off", false, true, kSecond, 285},
      {"another tab while open keeps the fixed width", true, false, kSecond, 225},
      {"another tab while open takes its width", false, false, kSecond, 285},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetFixedPanelWidthOn(c.fixedWidth);
    SidePane side;
    TestPanel* first = side.AddPanel("Find", 200);
    TestPanel* second = side.AddPanel("Options", 260);
    ASSERT_EQ(side.tabs->GetSelectedTabIndex(), 1);
    if (c.collapseFirst) {
      side.Click(side.Tab(1));
      ASSERT_TRUE(side.tabs->IsCollapsed());
    }
    side.Click(side.Tab(c.click));
    EXPECT_EQ(side.Width(), c.wantWidth);
    EXPECT_EQ(side.tabs->IsCollapsed(), c.wantWidth == 25);
    EXPECT_EQ(side.tabs->GetSelectedTabIndex(), c.click);
    EXPECT_EQ(side.tabs->GetNumericValue(), c.click);
    EXPECT_EQ(side.Tab(c.click)->GetNumericValue(), 1);
    EXPECT_EQ(side.Tab(3 - c.click)->GetNumericValue(), 0);
    EXPECT_EQ(side.mpv->GetCurrentIndex(), c.click);
    EXPECT_EQ((c.click == kFirst ? first : second)->IsShown(), c.wantWidth != 25);
    // The shown panel takes the keys; a closed pane hands them to its default target.
    LCommander* wantTarget = c.wantWidth == 25   ? static_cast<LCommander*>(side.tabs)
                             : c.click == kFirst ? first
                                                 : second;
    EXPECT_EQ(LCommander::GetActiveTarget(), wantTarget);
  }
}

TEST_F(VerticalTabs, TheGripResizesThePanelWithinItsLimits) {
  const struct Case {
    bool fixedWidth;
    SInt16 mouseH;
    SInt16 wantPanel;
  } cases[] = {{true, 0, 280}, {false, 0, 120}, {false, 262, 260}, {true, 700, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mouseH);
    SetFixedPanelWidthOn(c.fixedWidth);
    SidePane side;
    side.AddPanel("Find", 200, true, 120, 500);
    // The grip band lies between the panel (200) and the strip (206); the button is up at once.
    POINT screen{c.mouseH, 100};
    ClientToScreen(side.root.Window(), &screen);
    PlatformScriptPointer(screen, 0);
    SMouseDownRecord press;
    press.portPoint = press.localPoint = QDPoint(202, 100);
    side.tabs->OnClick(press);
    EXPECT_EQ(side.Tab(1)->GetPanelWidth(), c.wantPanel);
    EXPECT_EQ(side.Width(), c.wantPanel + 25);
  }
}

TEST_F(VerticalTabs, TabsStackWithNumberedIdsAndARange) {
  SidePane side;
  // Below a toolbar, as in the sky window: the tabs still stack from the strip's top, with no
  // gap of the pane's offset between them.
  side.tabs->OffsetBy(0, 36, false);
  side.AddPanel("Find", 200);
  side.AddPanel("Options", 200);
  side.AddPanel("Information", 200);
  TVerticalTabButton* second = side.Tab(2);
  TVerticalTabButton* third = side.Tab(3);
  EXPECT_EQ(side.Tab(1)->GetFrameLocation().v, side.tabs->GetFrameLocation().v);
  EXPECT_EQ(second->GetFrameLocation().v,
            side.Tab(1)->GetFrameLocation().v + side.Tab(1)->GetPaneSize().height);
  EXPECT_EQ(third->GetFrameLocation().v,
            second->GetFrameLocation().v + second->GetPaneSize().height);
  EXPECT_EQ(Code(third->GetPaneId()), "tb3 ");
  EXPECT_EQ(third->GetValueMessage(), SInt32('tb3 '));
  EXPECT_EQ(side.tabs->GetMinValue(), 1);
  EXPECT_EQ(side.tabs->GetMaxValue(), 3);
  EXPECT_EQ(Code(MakeTabPaneIdFor(12)), "tb12");
  EXPECT_EQ(Code(MakeTabPaneIdFor(105)), "tb10");

  // Tabs 4 to 99 come and go; the insertion that takes number 100 renumbers every tab.
  for (int i = 4; i <= 99; ++i) {
    side.tabs->AddTab(LStr255("Passing"), 0, false, 200, false, 100, 100, 3011, 32767);
    side.tabs->RemoveTab(4);
  }
  ASSERT_EQ(side.tabs->GetTabCounter(), 99);
  side.tabs->InsertTab(LStr255("Calendar"), 0, 2, 200, false, 100, 400);
  ASSERT_EQ(side.tabs->CountTabs(), 4);
  LStr255 title;
  ASSERT_TRUE(side.tabs->GetTabTitle(title, 2));
  EXPECT_EQ(title.ToStdString(), "Calendar");
  for (SInt32 i = 1; i <= 4; ++i)
    EXPECT_EQ(Code(side.Tab(i)->GetPaneId()), "tb" + std::to_string(i) + " ");
  EXPECT_EQ(side.tabs->GetTabCounter(), 4);
  // The tabs below the new one moved down by its length.
  EXPECT_EQ(side.Tab(3)->GetFrameLocation().v,
            side.Tab(2)->GetFrameLocation().v + side.Tab(2)->GetPaneSize().height);
  EXPECT_EQ(side.tabs->GetMaxValue(), 4);
  // A renumbered tab still selects its panel.
  side.Click(side.Tab(3));
  EXPECT_EQ(side.tabs->GetSelectedTabIndex(), 3);
}

TEST_F(VerticalTabs, SelectionByValueRemovalAndTitles) {
  SidePane side;
  side.AddPanel("Find", 200);
  side.AddPanel("Options", 200);
  side.AddPanel("Information", 200);
  side.tabs->SetNumericValue(7);
  EXPECT_EQ(side.tabs->GetSelectedTabIndex(), 3);
  EXPECT_EQ(side.mpv->GetCurrentIndex(), 3);
  side.tabs->SetNumericValue(0);
  EXPECT_EQ(side.tabs->GetSelectedTabIndex(), 1);

  EXPECT_EQ(side.tabs->FindTabByTitle(LStr255("Telescope")), nullptr);
  EXPECT_EQ(side.tabs->FindTabIndexByTitle(LStr255("Telescope")), 0);
  EXPECT_EQ(side.tabs->FindTabByTitle(LStr255("Options")), side.Tab(2));
  EXPECT_EQ(side.tabs->GetTabAt(4), nullptr);
  LStr255 title;
  EXPECT_FALSE(side.tabs->GetTabTitle(title, 0));

  // Removing the selected last tab selects the new last one, and its panel.
  side.tabs->SetNumericValue(3);
  side.tabs->RemoveTab(3);
  EXPECT_EQ(side.tabs->CountTabs(), 2);
  EXPECT_EQ(side.tabs->GetSelectedTabIndex(), 2);
  EXPECT_EQ(side.tabs->GetNumericValue(), 2);
  EXPECT_EQ(side.mpv->GetCurrentIndex(), 2);
  side.tabs->RemoveTab(5);  // out of range: nothing
  EXPECT_EQ(side.tabs->CountTabs(), 2);
}

TEST_F(VerticalTabs, ASavedTabStateComesBack) {
  SidePane side;
  side.AddPanel("Find", 200);
  side.AddPanel("Options", 200);
  side.tabs->SaveTabState();
  // A command switches the pane by title, as the sky view does; a search puts it back.
  side.tabs->SelectTab(side.tabs->FindTabByTitle(LStr255("Options")), true, false);
  ASSERT_EQ(side.mpv->GetCurrentIndex(), 2);
  side.tabs->RestoreTabState();
  EXPECT_EQ(side.tabs->GetSelectedTabIndex(), 1);
  EXPECT_EQ(side.mpv->GetCurrentIndex(), 1);

  // Saved open, closed since: restoring opens it again.
  side.tabs->Collapse(false);
  side.tabs->RestoreTabState();
  EXPECT_FALSE(side.tabs->IsCollapsed());
  EXPECT_EQ(side.Width(), 225);

  // Any click on a tab forgets the saved state.
  side.Click(side.Tab(2));
  side.tabs->SelectTab(side.Tab(1), true, false);
  side.tabs->RestoreTabState();
  EXPECT_EQ(side.tabs->GetSelectedTabIndex(), 1);
}

TEST_F(VerticalTabs, ATabListSetsTheRangeAndTheTextTraitsFollowTheFont) {
  SidePane side;
  side.AddPanel("Find", 200);
  side.AddPanel("Options", 200);
  side.AddPanel("Information", 200);
  side.tabs->LoadTabList(9700, 2);
  EXPECT_EQ(side.tabs->GetMaxValue(), 3);
  EXPECT_EQ(side.tabs->GetSelectedTabIndex(), 2);
  // Verdana maps to an installed face here, so the traits stay 165.
  EXPECT_EQ(side.tabs->GetTabTextTraits(), 165);
}

}  // namespace
