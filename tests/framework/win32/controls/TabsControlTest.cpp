// Tabs controls, their tab buttons and disclosure triangles, built from the tabs test layout and
// worked with clicks; the tab group of fields on the panel; the picture is saved for a look when
// ORVANE_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>

#include "ControlsFixture.h"
#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LStreamReader.h"
#include "framework/win32/LDisclosureTriangle.h"
#include "framework/win32/LEditText.h"
#include "framework/win32/LGADisclosureTriangleImp.h"
#include "framework/win32/LGATabsButton.h"
#include "framework/win32/LGATabsControlImp.h"
#include "framework/win32/LTabsControl.h"
#include "framework/win32/UControlClasses.h"
#include "framework/win32/UControlColours.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UPaneClasses.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

namespace {

// Colours come to the screen in 8-bit channels, rounded.
::testing::AssertionResult Near(const QColor& got, const QDColour& want) {
  // QuickDraw channels are 16-bit, so shifting by 8 gives the 8-bit screen value: 32639 becomes
  // 127. Each channel may differ by 1 for rounding.
  const int r = want.red >> 8, g = want.green >> 8, b = want.blue >> 8;
  if (std::abs(got.red() - r) <= 1 && std::abs(got.green() - g) <= 1 &&
      std::abs(got.blue() - b) <= 1)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << got.red() << "," << got.green() << ","
                                       << got.blue() << " for " << r << "," << g << "," << b;
}

// Reads the four bytes from the highest down and skips zero bytes, so the three-character code
// 'tb1' prints as "tb1".
std::string CodeText(FourCharCode code) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8)
    if (char c = char(code >> shift)) s += c;
  return s;
}

// Each test gets the layout 9450 built into a 480 x 300 root, with every broadcaster in it
// connected to the recorder. After SetUp nothing has been heard yet, because the first draw's
// broadcasts are cleared.
class Tabs : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestResources();
    RegisterPaneClasses();
    RegisterControlClasses();
    // dynamic_cast returns null if the top pane is not a view, and the ASSERT then ends SetUp.
    dialog = dynamic_cast<LView*>(BuildPaneFromPPob(9450, &root, &chain));
    ASSERT_NE(dialog, nullptr);
    // The tabs controls are control views: broadcasters, not controls.
    ConnectBroadcastersToListener(&heard, dialog, 9450);
    tabs = Find<LTabsControl>('tabs');
    large = Find<LTabsControl>('tabL');
    ASSERT_TRUE(tabs && large);
    imp = Imp(tabs);
    root.DrawAll();
    RunPasses();
    // Anything broadcast while the layout was built and drawn is cleared, so each test hears only
    // what it causes.
    heard.heard.clear();
  }
  // The active target and the scripted key states are process-wide, so they are reset or they
  // would carry into the next test.
  void TearDown() override {
    LCommander::SetTarget(nullptr);
    PlatformSetKeyState(VK_SHIFT, false);
    PlatformSetKeyState(VK_CONTROL, false);
  }

  template <class T>
  T* Find(FourCharCode id) {
    // Null when no pane has the id or the pane is of another class.
    return dynamic_cast<T*>(dialog->FindPaneWithId(id));
  }
  static LGATabsControlImp* Imp(LTabsControl* control) {
    // The tabs control keeps its implementation on its subpane, not on itself.
    return dynamic_cast<LGATabsControlImp*>(control->GetSubPane()->GetImplementation());
  }
  static LGADisclosureTriangleImp* Imp(LDisclosureTriangle* triangle) {
    return dynamic_cast<LGADisclosureTriangleImp*>(triangle->GetImplementation());
  }
  // A click with the pointer released over the point, as the window procedure hands it on.
  void ClickAt(SInt16 h, SInt16 v) {
    POINT screen{h, v};
    ClientToScreen(root.Window(), &screen);
    PlatformScriptPointer(screen, 0);
    SendMessageA(root.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(h, v));
    SendMessageA(root.Window(), WM_LBUTTONUP, 0, MAKELPARAM(h, v));
    PlatformEndPointerScript();
  }
  // The middle of a pane, in the root's (port) coordinates.
  void ClickOn(LPane* pane) {
    QDRect r;
    // An ASSERT failing here returns only from this helper; the test goes on.
    ASSERT_TRUE(pane->GetPortFrameRect(r));
    ClickAt(SInt16((r.left + r.right) / 2), SInt16((r.top + r.bottom) / 2));
  }
  // The params of every broadcast with the given message, in the order heard.
  std::vector<SInt32> Heard(SInt32 number) {
    std::vector<SInt32> out;
    for (const ::Heard& h : heard.heard)
      if (h.number == number) out.push_back(h.param);
    return out;
  }
  std::vector<std::string> PaneIds(LGATabsControlImp* control) {
    std::vector<std::string> ids;
    // Tab indices run from 1 to GetTabCount.
    for (SInt32 i = 1; i <= control->GetTabCount(); ++i)
      ids.push_back(CodeText(control->GetTabButton(i)->GetPaneId()));
    return ids;
  }
  QColor Pixel(int x, int y) { return root.Buffer().pixelColor(x, y); }

  ControlRoot root{480, 300};
  LCommander chain{nullptr};
  Recorder heard;
  LView* dialog = nullptr;
  LTabsControl* tabs = nullptr;
  LTabsControl* large = nullptr;
  LGATabsControlImp* imp = nullptr;
};

TEST(TabGeometry, HeightsPanelsWidthsAndPaneIds) {
  struct Case {
    bool large;
    SInt16 height, panel;
    // A title 25 wide gives 25 + 20 = 45 small and 25 + 24 = 49 large; an icon adds 20 more, so 65
    // and 69.
    SInt32 plain, withIcon;  // a title 25 pixels wide
  } cases[] = {{false, 19, 18, 45, 65}, {true, 23, 22, 49, 69}};
  for (const Case& c : cases) {
    EXPECT_EQ(TabHeight(c.large), c.height) << c.large;
    EXPECT_EQ(TabPanelOffset(c.large), c.panel) << c.large;
    EXPECT_EQ(TabWidthForTitleWidth(25, c.large, false), c.plain) << c.large;
    EXPECT_EQ(TabWidthForTitleWidth(25, c.large, true), c.withIcon) << c.large;
  }
  // The pane id is 'tb' followed by the number in decimal, with one or two digits.
  EXPECT_EQ(TabPaneId(1), FourCharCode('tb1'));
  EXPECT_EQ(TabPaneId(42), FourCharCode('tb42'));
  EXPECT_EQ(TabPaneId(99), FourCharCode('tb99'));
}

TEST(TabGeometry, TitleTraitsFallBackOnlyForAMissingVerdana) {
  OpenTestResources();
  struct Case {
    SInt16 id;
    bool installed;
    SInt16 want;
  } cases[] = {{144, true, 144}, {144, false, 145}, {9400, false, 9400}, {0, false, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(TabTitleTraits(c.id, c.installed), c.want) << c.id << " " << c.installed;
}

TEST(TriangleGeometry, RectanglesAndMasks) {
  struct Rects {
    QDRect frame, want;
  } rects[] = {
      {QDRect(0, 0, 20, 16), QDRect(4, 2, 16, 14)},
      {QDRect(30, 40, 42, 52), QDRect(30, 40, 42, 52)},
      {QDRect(0, 0, 13, 15), QDRect(0, 1, 12, 13)},
  };
  for (const Rects& r : rects) {
    const QDRect got = CentredTriangleRect(r.frame);
    EXPECT_EQ(got.left, r.want.left);
    EXPECT_EQ(got.top, r.want.top);
    EXPECT_EQ(got.right, r.want.right);
    EXPECT_EQ(got.bottom, r.want.bottom);
  }

  // The rows of mask 0 that the design gives.
  const DisclosureMask& right = *GetDisclosureMask(kMaskRight);
  // The entries of one row from column from to column to, inclusive.
  auto row = [&](int r, int from, int to) {
    std::vector<int> out;
    for (int c = from; c <= to; ++c) out.push_back(right[r][c]);
    return out;
  };
  // Each entry is a ramp colour index; -1 marks a cell left undrawn.
  EXPECT_EQ(row(0, 3, 5), (std::vector<int>{-1, 13, -1}));
  EXPECT_EQ(row(5, 3, 10), (std::vector<int>{-1, 13, 16, 17, 17, 18, 13, -1}));
  EXPECT_EQ(row(6, 3, 11), (std::vector<int>{-1, 13, 16, 17, 18, 13, 7, 4, -1}));
  EXPECT_EQ(row(10, 3, 7), (std::vector<int>{-1, 13, 7, 4, -1}));
  EXPECT_EQ(row(11, 4, 6), (std::vector<int>{-1, 4, -1}));
  // Indices outside the table give null instead of a mask.
  EXPECT_EQ(GetDisclosureMask(19), nullptr);
  EXPECT_EQ(GetDisclosureMask(-1), nullptr);

  // Every mask draws a triangle in ramp colours only; the down mask is mask 0 turned.
  for (SInt16 m = 0; m < kDisclosureMaskCount; ++m) {
    int drawn = 0;
    for (const auto& r : *GetDisclosureMask(m))
      for (SInt8 b : r) {
        // Every entry is -1 or a valid ramp index, and each mask draws more than 30 cells.
        EXPECT_TRUE(b == -1 || (b >= 0 && b < kRampColourCount)) << m;
        drawn += b != -1;
      }
    EXPECT_GT(drawn, 30) << m;
  }
  const DisclosureMask& down = *GetDisclosureMask(kMaskDown);
  const DisclosureMask& left = *GetDisclosureMask(kMaskLeft);
  for (int r = 0; r < kDisclosureMaskSize; ++r)
    for (int c = 0; c < kDisclosureMaskSize; ++c) {
      // Down is right transposed, and left is right mirrored across its columns.
      EXPECT_EQ(down[r][c], right[c][r]) << r << "," << c;
      EXPECT_EQ(left[r][c], right[r][kDisclosureMaskSize - 1 - c]) << r << "," << c;
    }
}

TEST(TriangleGeometry, TheMaskForEachStateAndScreen) {
  struct Case {
    bool pushed, expanded, left, live;
    SInt16 colour, mono;
    bool monoGrey;
  } cases[] = {
      {false, false, false, true, kMaskRight, kMonoMaskRight, false},
      {false, false, true, true, kMaskLeft, kMonoMaskLeft, false},
      {false, true, false, true, kMaskDown, kMonoMaskDown, false},
      {false, true, true, true, kMaskDown, kMonoMaskDown, false},
      {true, false, false, true, kMaskRightPushed, kMonoMaskRightPushed, false},
      {true, false, true, true, kMaskLeftPushed, kMonoMaskLeftPushed, false},
      {true, true, false, true, kMaskDownPushed, kMonoMaskDownPushed, false},
      {false, false, false, false, kMaskRightDisabled, kMonoMaskRightPushed, true},
      {false, false, true, false, kMaskLeftDisabled, kMonoMaskLeftPushed, true},
      {false, true, false, false, kMaskDownDisabled, kMonoMaskDownPushed, true},
  };
  // Each case is checked at two depths; grey starts true to prove that the colour call writes
  // false.
  for (const Case& c : cases) {
    STriangleLook look;
    look.pushed = c.pushed;
    look.expanded = c.expanded;
    look.leftFacing = c.left;
    look.live = c.live;
    bool grey = true;
    EXPECT_EQ(ChooseDisclosureMask(look, 32, grey), c.colour);
    EXPECT_FALSE(grey);
    // With depth 1 a disabled triangle uses the pushed mono mask and sets grey, so it is greyed
    // rather than drawn in its own shape.
    EXPECT_EQ(ChooseDisclosureMask(look, 1, grey), c.mono);
    EXPECT_EQ(grey, c.monoGrey);
  }
}

TEST_F(Tabs, TheLayoutGivesTabsAboveTheirPanel) {
  EXPECT_EQ(PaneIds(imp), (std::vector<std::string>{"tb1", "tb2", "tb3"}));
  // The control's value is the selected tab's 1-based index, and only that tab's button has value
  // 1.
  EXPECT_EQ(tabs->GetNumericValue(), 2);  // the layout's first tab
  EXPECT_EQ(imp->GetSelectedIndex(), 2);
  EXPECT_EQ(imp->GetTabButton(2)->GetNumericValue(), 1);
  EXPECT_EQ(imp->GetTabButton(1)->GetNumericValue(), 0);
  EXPECT_EQ(tabs->GetSubPane()->GetMinValue(), 1);
  EXPECT_EQ(tabs->GetSubPane()->GetMaxValue(), 3);
  EXPECT_EQ(imp->IndexOfTabWithTitle(LStr255("Deep Sky")), 3);
  // A title no tab has gives index 0.
  EXPECT_EQ(imp->IndexOfTabWithTitle(LStr255("Comets")), 0);

  struct Case {
    LTabsControl* control;
    SInt16 tabHeight, rectTop;
  } cases[] = {{tabs, 19, 18 + 4}, {large, 23, 22 + 4}};
  for (const Case& c : cases) {
    LGATabsControlImp* each = Imp(c.control);
    LView* view = each->GetTabsView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPaneId(), kTabsViewId);
    EXPECT_EQ(view->GetSuperView(), c.control);
    EXPECT_EQ(view->GetPaneSize().height, c.tabHeight);
    EXPECT_EQ(view->GetFrameLocation().v, c.control->GetFrameLocation().v);
    // The tabs sit side by side from the left, each its title's width and 20 (24 large).
    SInt32 left = c.control->GetFrameLocation().h;
    // The tabs' text traits are applied before measuring, so GetTextWidth uses the same font the
    // tabs were sized with.
    ApplyTextTraits(each->GetTextTraitsId());
    for (SInt32 i = 1; i <= each->GetTabCount(); ++i) {
      LGATabsButton* tab = each->GetTabButton(i);
      LStr255 title;
      tab->GetTitleText(title);
      EXPECT_EQ(tab->GetFrameLocation().h, left) << i;
      EXPECT_EQ(tab->GetPaneSize().width, gGDI.GetTextWidth(title) + (tab->IsLarge() ? 24 : 20));
      EXPECT_EQ(tab->GetPaneSize().height, c.tabHeight);
      left += tab->GetPaneSize().width;
    }
    // Part data: the panel inset by 4, relative to the control.
    Rect panel{};
    SInt32 written = 0;
    // 'rect' fills a Rect of four 16-bit fields, so 8 bytes are written.
    c.control->GetPartData(0, 'rect', sizeof panel, &panel, &written);
    EXPECT_EQ(written, 8);
    QDRect frame;
    c.control->GetSubPane()->GetLocalFrameRect(frame);
    EXPECT_EQ(panel.top - frame.top, c.rectTop);
    EXPECT_EQ(panel.left - frame.left, 4);
    EXPECT_EQ(frame.right - panel.right, 4);
    EXPECT_EQ(frame.bottom - panel.bottom, 4);
  }
  EXPECT_TRUE(Imp(large)->IsLarge());
  EXPECT_FALSE(imp->IsLarge());
}

TEST_F(Tabs, PressingATabSelectsItOnceAndTheSelectedOneNotAtAll) {
  LGATabsButton* planets = imp->GetTabButton(2);
  LGATabsButton* deepSky = imp->GetTabButton(3);
  // The selected tab shows no pressed state; another one does while the mouse is in it.
  planets->HighlightPart(1, true, false);
  EXPECT_FALSE(planets->IsPressed());
  deepSky->HighlightPart(1, true, false);
  EXPECT_TRUE(deepSky->IsPressed());
  deepSky->HighlightPart(1, false, true);
  EXPECT_FALSE(deepSky->IsPressed());

  // Clicking the selected tab changes nothing and broadcasts nothing.
  ClickOn(planets);
  EXPECT_TRUE(heard.heard.empty());
  EXPECT_EQ(tabs->GetNumericValue(), 2);

  ClickOn(deepSky);
  // A press on another tab broadcasts the new index once, on message 9450, and moves the selection
  // to it.
  EXPECT_EQ(Heard(9450), std::vector<SInt32>{3});
  EXPECT_EQ(heard.heard.size(), 1u);
  EXPECT_EQ(tabs->GetNumericValue(), 3);
  EXPECT_EQ(deepSky->GetNumericValue(), 1);
  EXPECT_EQ(planets->GetNumericValue(), 0);
  EXPECT_FALSE(deepSky->IsPressed());

  // Setting the value selects quietly: only the control's own message is heard.
  heard.heard.clear();
  // Setting the value also broadcasts it once, on the same message, and moves the button values.
  tabs->SetNumericValue(1);
  EXPECT_EQ(Heard(9450), std::vector<SInt32>{1});
  EXPECT_EQ(heard.heard.size(), 1u);
  EXPECT_EQ(imp->GetTabButton(1)->GetNumericValue(), 1);
  EXPECT_EQ(deepSky->GetNumericValue(), 0);

  // A disabled tab takes no press.
  heard.heard.clear();
  tabs->SetTabEnabled(2, false);
  UInt8 enabled = 1;
  SInt32 written = 0;
  // 'enab' writes a single byte, 0 for a disabled tab.
  tabs->GetPartData(2, 'enab', 1, &enabled, &written);
  EXPECT_EQ(enabled, 0);
  EXPECT_EQ(written, 1);
  ClickOn(planets);
  EXPECT_TRUE(heard.heard.empty());
  EXPECT_EQ(tabs->GetNumericValue(), 1);
  tabs->SetTabEnabled(2, true);
  tabs->GetPartData(2, 'enab', 1, &enabled, &written);
  EXPECT_EQ(enabled, 1);
  // Other tags are ignored; a missing tab's state is an error.
  tabs->SetPartData(1, 'what', 1, &enabled);
  EXPECT_NO_THROW(tabs->GetPartData(1, 'what', 1, &enabled, &written));
  EXPECT_EQ(written, 0);
  EXPECT_THROW(tabs->GetPartData(9, 'enab', 1, &enabled, &written), LException);
}

TEST_F(Tabs, RemovingAndInsertingKeepTheSelectionAndTheRow) {
  tabs->SetNumericValue(3);
  heard.heard.clear();
  // The selected last tab goes: the new last one is selected, and that is broadcast.
  imp->RemoveTab(3);
  EXPECT_EQ(imp->GetTabCount(), 2);
  EXPECT_EQ(imp->GetSelectedIndex(), 2);
  EXPECT_EQ(tabs->GetNumericValue(), 2);
  EXPECT_EQ(Heard(9450), std::vector<SInt32>{2});
  EXPECT_EQ(tabs->GetSubPane()->GetMaxValue(), 2);

  // A tab put in front of the selected one moves it, and the rest, along.
  heard.heard.clear();
  // The left edge of the slot where the new tab goes, which it must take over.
  const SInt32 secondLeft = imp->GetTabButton(2)->GetFrameLocation().h;
  // Inserted at index 2, the new tab pushes the selected tab to 3; the selection stays at index 2
  // and nothing is broadcast.
  imp->InsertTab(LStr255("Comets"), 0, 2);
  ASSERT_EQ(imp->GetTabCount(), 3);
  const SInt32 width = imp->GetTabButton(2)->GetPaneSize().width;
  EXPECT_EQ(imp->GetTabButton(2)->GetFrameLocation().h, secondLeft);
  EXPECT_EQ(imp->GetTabButton(3)->GetFrameLocation().h, secondLeft + width);
  EXPECT_EQ(imp->FindTabByTitle(LStr255("Comets")), imp->GetTabButton(2));
  // The selected tab stood at index 2: the new tab there takes over the selection, quietly.
  EXPECT_EQ(imp->GetSelectedIndex(), 2);
  EXPECT_EQ(imp->GetTabButton(2)->GetNumericValue(), 1);
  EXPECT_EQ(imp->GetTabButton(3)->GetNumericValue(), 0);
  EXPECT_TRUE(heard.heard.empty());

  // In front of another tab the selection stays with its tab and the value follows it.
  imp->InsertTab(LStr255("Moons"), 0, 1);
  EXPECT_EQ(imp->GetSelectedIndex(), 3);
  EXPECT_EQ(tabs->GetNumericValue(), 3);
  EXPECT_EQ(tabs->GetSubPane()->GetMaxValue(), 4);
  // Beyond the end appends, below 1 adds nothing.
  imp->InsertTab(LStr255("Sun"), 0, 9);
  imp->InsertTab(LStr255("Never"), 0, 0);
  EXPECT_EQ(imp->GetTabCount(), 5);
  LStr255 last;
  EXPECT_TRUE(imp->GetTabTitle(last, 5));
  EXPECT_EQ(last.ToStdString(), "Sun");
  EXPECT_FALSE(imp->GetTabTitle(last, 6));
  imp->RemoveTab(0);
  imp->RemoveTab(6);
  EXPECT_EQ(imp->GetTabCount(), 5);

  // A tab removed before the selected one: the row closes up, the value follows.
  const SInt32 firstLeft = imp->GetTabButton(1)->GetFrameLocation().h;
  // Removing tab 1 moves the rest left into its place, and the selection goes from 3 to 2.
  imp->RemoveTab(1);
  EXPECT_EQ(imp->GetTabButton(1)->GetFrameLocation().h, firstLeft);
  EXPECT_EQ(imp->GetSelectedIndex(), 2);
  EXPECT_EQ(tabs->GetNumericValue(), 2);

  // With no tabs there is no selected button and no tab number, and selecting tab 1 selects
  // nothing.
  imp->RemoveAllTabs();
  EXPECT_EQ(imp->GetTabCount(), 0);
  EXPECT_EQ(imp->GetSelectedButton(), nullptr);
  EXPECT_EQ(imp->GetTabNumber(), 0);
  imp->SelectTab(1, false);  // nothing to select
  EXPECT_EQ(imp->GetSelectedIndex(), 0);
}

TEST_F(Tabs, WithoutItsTabListAControlHasNoTabs) {
  // The tab list id sits in the control record's value field; both 9449 and -5 give a control with
  // no tabs.
  for (SInt16 list : {SInt16(9449), SInt16(-5)}) {
    LHandleStream stream;
    SPaneRecord pane = PaneRecord('none', 10, 250, 200, 40);
    pane.superView = 0;
    stream.WritePaneRecord(pane);
    stream.WriteViewRecord(SViewRecord());
    stream.WriteControlRecord(SControlRecord{9460, list, 0, 0});
    stream.WriteInt16(0);
    stream.WriteInt16(144);
    stream.WritePString(LStr255(""));
    stream.WriteInt16(2);
    stream.Seek(0, kStreamFromStart);
    // A stack control, built from the stream and destroyed at the end of each pass.
    LTabsControl control(&stream);
    LGATabsControlImp* empty = Imp(&control);
    EXPECT_EQ(empty->GetTabCount(), 0) << list;
    EXPECT_EQ(empty->GetSelectedIndex(), 0) << list;
    empty->SelectTab(1, false);
    EXPECT_EQ(empty->GetSelectedButton(), nullptr) << list;
    EXPECT_EQ(control.GetNumericValue(), 0) << list;
  }
}

TEST_F(Tabs, TabNumbersStartAgainBeforeTheyPass99) {
  // Three tabs plus 4..99 make 99 tabs, numbered tb1 to tb99.
  for (int i = 4; i <= 99; ++i) imp->AddTab(LStr255(SInt32(i)), 0, false);
  ASSERT_EQ(imp->GetTabCount(), 99);
  EXPECT_EQ(PaneIds(imp).back(), "tb99");
  // After the removal the ids are tb2..tb99, so the next tab would need 'tb100'; instead all tabs
  // are numbered again from tb1.
  imp->RemoveTab(1);
  // The hundredth tab made: every tab is numbered again from 'tb1', the new one last.
  imp->AddTab(LStr255("New"), 0, false);
  const std::vector<std::string> ids = PaneIds(imp);
  ASSERT_EQ(ids.size(), 99u);
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], "tb" + std::to_string(i + 1));
  // The value message follows the pane id, and the tab number is back to 99.
  EXPECT_EQ(imp->GetTabButton(99)->GetValueMessage(), SInt32('tb99'));
  EXPECT_EQ(imp->GetTabNumber(), 99);
  // Put in at the front, the tab takes 'tb1' once all are numbered again in their new order.
  imp->RemoveTab(99);
  // The front tab gets 'tb1' and the rest shift up, the last ending at tb99.
  imp->InsertTab(LStr255("Front"), 0, 1);
  EXPECT_EQ(PaneIds(imp).front(), "tb1");
  EXPECT_EQ(PaneIds(imp).back(), "tb99");
  EXPECT_EQ(imp->IndexOfTabWithTitle(LStr255("Front")), 1);
}

TEST_F(Tabs, ATriangleClickedTwiceComesBackAndBroadcastsTwice) {
  auto* closed = Find<LDisclosureTriangle>('dis1');
  auto* open = Find<LDisclosureTriangle>('dis2');
  auto* left = Find<LDisclosureTriangle>('dis3');
  ASSERT_TRUE(closed && open && left);
  // The triangles read from the layout: kind 64 faces right and kind 67 faces left.
  EXPECT_FALSE(Imp(closed)->IsLeftFacing());  // kind 64
  EXPECT_TRUE(Imp(left)->IsLeftFacing());     // kind 67
  EXPECT_TRUE(Imp(open)->IsExpanded());

  // The triangle sits at (4, 2) - (16, 14) of its 20 x 16 frame.
  QDRect frame, triangle;
  closed->GetLocalFrameRect(frame);
  Imp(closed)->GetTriangleRect(triangle);
  EXPECT_EQ(triangle.left - frame.left, 4);
  EXPECT_EQ(triangle.top - frame.top, 2);
  EXPECT_EQ(triangle.right - frame.left, 16);
  EXPECT_EQ(triangle.bottom - frame.top, 14);

  // Each click toggles the value and broadcasts it on 9452, and the triangle is no longer pushed
  // after the release.
  ClickOn(closed);
  EXPECT_EQ(closed->GetNumericValue(), 1);
  EXPECT_FALSE(Imp(closed)->IsPushed());
  ClickOn(closed);
  EXPECT_EQ(closed->GetNumericValue(), 0);
  EXPECT_EQ(Heard(9452), (std::vector<SInt32>{1, 0}));

  // The value as part data.
  SInt16 value = 1;
  // 'last' carries the value as a 2-byte SInt16 in both directions; an unknown tag writes 0 bytes.
  closed->SetPartData(0, 'last', sizeof value, &value);
  EXPECT_EQ(closed->GetNumericValue(), 1);
  value = 0;
  SInt32 written = 0;
  open->GetPartData(0, 'last', sizeof value, &value, &written);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(written, 2);
  open->GetPartData(0, 'what', sizeof value, &value, &written);
  EXPECT_EQ(written, 0);
}

// A triangle implementation whose highlighting walks a scripted pointer (port points).
class ScriptedTriangleImp : public LGADisclosureTriangleImp {
 public:
  explicit ScriptedTriangleImp(ControlRoot& root) : fRoot(root) {}
  struct Step {
    SInt16 h, v;
    bool down;
  };
  std::deque<Step> script;
  std::vector<bool> pushed;

  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override {
    LGADisclosureTriangleImp::HighlightPart(part, inside, insideBefore);
    pushed.push_back(IsPushed());
    if (script.empty()) return;
    const Step s = script.front();
    script.pop_front();
    POINT p{s.h, s.v};
    ClientToScreen(fRoot.Window(), &p);
    PlatformScriptPointer(p, s.down ? MK_LBUTTON : 0);
  }

 private:
  ControlRoot& fRoot;
};

TEST_F(Tabs, ATriangleFollowsTheMouseUntilItIsLetGo) {
  auto* triangle = Find<LDisclosureTriangle>('dis1');
  QDRect r;
  triangle->GetPortFrameRect(r);
  // A point inside the triangle's frame and one 30 pixels right of it.
  const SInt16 inH = SInt16(r.left + 10), inV = SInt16(r.top + 8), out = SInt16(r.right + 30);
  struct Case {
    const char* what;
    std::vector<ScriptedTriangleImp::Step> script;
    // In the drag-off case the pointer leaves while held (false) and is let go outside, so the
    // value stays 0 and nothing is broadcast.
    std::vector<bool> pushed;  // after each highlight, the last one the release's
    SInt32 value;
  } cases[] = {
      {"let go where pressed", {{inH, inV, false}}, {true, true, false}, 1},
      {"dragged off and let go",
       {{out, inV, true}, {out, inV, false}},
       {true, false, false, false},
       0},
      {"off and back",
       {{out, inV, true}, {inH, inV, true}, {inH, inV, false}},
       {true, false, true, true, false},
       1},
  };
  for (const Case& c : cases) {
    // A new scripted implementation per case, set up as kind 64 with value 0, so no state carries
    // between cases.
    auto* scripted = new ScriptedTriangleImp(root);
    triangle->SetImplementation(scripted);
    scripted->Init(triangle, 64, LStr255(), 0, false);
    triangle->StoreValue(0);
    heard.heard.clear();
    scripted->script.assign(c.script.begin(), c.script.end());
    POINT start{inH, inV};
    ClientToScreen(root.Window(), &start);
    // The pointer starts held at the press point, so tracking begins inside the triangle.
    PlatformScriptPointer(start, MK_LBUTTON);
    SendMessageA(root.Window(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inH, inV));
    PlatformEndPointerScript();
    EXPECT_EQ(scripted->pushed, c.pushed) << c.what;
    EXPECT_EQ(triangle->GetNumericValue(), c.value) << c.what;
    // A single toggle to 1 broadcasts once, so the broadcast count equals the final value.
    EXPECT_EQ(Heard(9452).size(), size_t(c.value)) << c.what;
  }
}

TEST_F(Tabs, TrianglesDrawTheirMasks) {
  auto* closed = Find<LDisclosureTriangle>('dis1');
  auto* open = Find<LDisclosureTriangle>('dis2');
  auto at = [&](LDisclosureTriangle* t, int row, int column) {
    QDRect r;
    t->GetPortFrameRect(r);
    // The offset (4, 2) is where the triangle rectangle starts in its 20 x 16 frame.
    return Pixel(r.left + 4 + column, r.top + 2 + row);
  };
  root.DrawAll();
  // Right-pointing: the top of its upright edge at row 0, column 4; down-pointing: the left
  // end of its flat edge at row 4, column 0.
  EXPECT_TRUE(Near(at(closed, 0, 4), GetRampColour(13)));
  EXPECT_TRUE(Near(at(closed, 5, 5), GetRampColour(16)));
  EXPECT_TRUE(Near(at(closed, 6, 9), GetRampColour(7)));
  EXPECT_TRUE(Near(at(open, 4, 0), GetRampColour(13)));
  EXPECT_FALSE(Near(at(open, 0, 4), GetRampColour(13)));
  // Pushed, the fill darkens.
  Imp(closed)->HighlightPart(1, true, false);
  // Pushed, cell (5, 5) goes from ramp 16 to 18, and it returns to 16 on release.
  EXPECT_TRUE(Near(at(closed, 5, 5), GetRampColour(18)));
  Imp(closed)->HighlightPart(1, false, true);
  EXPECT_TRUE(Near(at(closed, 5, 5), GetRampColour(16)));
  // Disabled: a grey outline.
  closed->DisablePane();
  root.DrawAll();
  // Disabled, the outline cell at row 0 column 4 is drawn in ramp 7 instead of 13.
  EXPECT_TRUE(Near(at(closed, 0, 4), GetRampColour(7)));
}

TEST_F(Tabs, TabAndShiftTabWalkTheFieldsOnThePanel) {
  auto field = [&](FourCharCode id) { return Find<LEditText>(id); };
  auto target = [&]() -> std::string {
    for (FourCharCode id : {'fld1', 'fld2', 'fld3', 'fld4', 'fld5', 'fld6'})
      if (LCommander::GetActiveTarget() == field(id)) return CodeText(id);
    return "-";
  };
  // Sends the tab character to whichever native window has the focus, as a keystroke would.
  auto tab = [&]() {
    HWND focus = GetFocus();
    ASSERT_NE(focus, nullptr);
    SendMessageA(focus, WM_CHAR, 9, 1);
  };
  // The group waits under the chain: when the chain is focused the first field takes the focus.
  chain.RefocusWaitingChain();
  ASSERT_EQ(target(), "fld1");
  EXPECT_EQ(GetFocus(), field('fld1')->GetNativeWindow());
  // Hidden (fld3), disabled (fld4) and outside the window (fld6) are passed over, both ways.
  for (const char* want : {"fld2", "fld5", "fld1", "fld2"}) {
    tab();
    EXPECT_EQ(target(), want);
  }
  PlatformSetKeyState(VK_SHIFT, true);
  // Backward from fld2 the walk goes fld1, wraps to fld5, then fld2.
  for (const char* want : {"fld1", "fld5", "fld2"}) {
    tab();
    EXPECT_EQ(target(), want);
  }
  PlatformSetKeyState(VK_SHIFT, false);
  // With Control the key is not the group's: the focus stays.
  PlatformSetKeyState(VK_CONTROL, true);
  tab();
  EXPECT_EQ(target(), "fld2");
}

TEST_F(Tabs, LooksRight) {
  root.DrawAll();
  RunPasses();
  QApplication::processEvents();
  // The outline in 16-bit channels; on screen it is 127, 138, 138.
  const QDColour outline{32639, 35466, 35466};
  const QDColour white{0xFFFF, 0xFFFF, 0xFFFF};
  QDRect panel, selected, other;
  tabs->GetPortFrameRect(panel);
  imp->GetTabButton(2)->GetPortFrameRect(selected);
  imp->GetTabButton(1)->GetPortFrameRect(other);
  // The panel's frame, its window-coloured inside, its left edge under the tabs.
  EXPECT_TRUE(Near(Pixel(panel.left, panel.top + 60), outline));
  EXPECT_TRUE(Near(Pixel(panel.right - 1, panel.top + 60), outline));
  EXPECT_TRUE(Near(Pixel(panel.left + 150, panel.bottom - 1), outline));
  EXPECT_TRUE(Near(Pixel(panel.left + 150, panel.bottom - 10), white));
  // The selected tab is open to the panel and stands taller than the others.
  const int middle = (selected.left + selected.right) / 2;
  // The top row of the selected tab is outline and its bottom row is white, so it is open to the
  // panel.
  EXPECT_TRUE(Near(Pixel(middle, selected.top), outline));
  EXPECT_TRUE(Near(Pixel(middle, selected.bottom - 1), white));
  // The unselected tab's top row is not outline but the row two below is, so it stands lower than
  // the selected tab.
  EXPECT_FALSE(Near(Pixel((other.left + other.right) / 2, other.top), outline));
  EXPECT_TRUE(Near(Pixel((other.left + other.right) / 2, other.top + 2), outline));
  EXPECT_TRUE(Near(Pixel((other.left + other.right) / 2, other.bottom - 1), outline));
  // Titles in black.
  int dark = 0;
  for (int y = selected.top; y < selected.bottom; ++y)
    for (int x = selected.left; x < selected.right; ++x) dark += Pixel(x, y).lightness() < 80;
  EXPECT_GT(dark, 10);
  // The picture is saved only when the variable names a folder; without it the test saves nothing.
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    QWidget* window = PlatformWidget(root.Window());
    window->grab().save(QString(dir) + "/tabs-dialog.png");
  }

  // A disabled tab: a paler outline and a grey title.
  tabs->SetTabEnabled(3, false);
  root.DrawAll();
  QDRect third;
  imp->GetTabButton(3)->GetPortFrameRect(third);
  int black = 0;
  for (int y = third.top; y < third.bottom; ++y)
    for (int x = third.left; x < third.right; ++x) black += Pixel(x, y).lightness() < 40;
  // A disabled tab has no pixel darker than 40 and a different outline from the enabled tabs.
  EXPECT_EQ(black, 0);
  EXPECT_FALSE(Near(Pixel((third.left + third.right) / 2, third.top + 2), outline));
  if (const char* dir = std::getenv("ORVANE_SCREENSHOT_DIR")) {
    RunPasses();
    QApplication::processEvents();
    PlatformWidget(root.Window())->grab().save(QString(dir) + "/tabs-dialog-disabled-tab.png");
  }
}

}  // namespace
