#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BrowserFixture.h"
#include "framework/win32/LMenuBar.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMessages.h"
#include "utilities/TValueList.h"
#include "utilities/UCursors.h"

namespace {

// A browser under its header strip with three sortable columns: A (100, 50..150), B (60,
// 30..200) and C (40, fixed).
struct Header {
  TestRoot root{300, 200};
  TestBrowser* browser;
  TColumnHeaderControl* header = nullptr;
  explicit Header(const char* name = "Cols") {
    // The settings keys are made from string list 10202.
    OpenTestResources();
    browser = new TestBrowser(300, 200, name, &root);
    root.CompleteCreation();
    Add('AAAA', 100, 50, 150);
    Add('BBBB', 60, 30, 200);
    Add('CCCC', 40, 40, 40);
    header = browser->GetHeaderControl();
  }
  void Add(FourCharCode tag, SInt16 width, SInt16 minimum, SInt16 maximum) {
    browser->AddColumn(new TColumnInfo(tag, LStr255(tag), LStr255(tag), minimum, maximum, width,
                                       true, 0, false, false, true),
                       true);
  }
  // The columns in list order with their order values, as "A1B2C3".
  std::string Order() {
    std::string s;
    for (SInt32 i = 1; i <= browser->GetColumns().GetCount(); ++i) {
      TColumnInfo* c = browser->GetColumns().ItemAt(i);
      s += char(c->fTag >> 24);
      s += std::to_string(int(c->fOrder));
    }
    return s;
  }
  // A press on the header at h that follows the horizontal path (button down) and is let go at
  // the last point.
  void Drag(SInt16 h, std::vector<SInt16> path) {
    std::vector<std::pair<POINT, UINT>> steps;
    auto screen = [&](SInt16 x) {
      QDPoint p(x, 10);
      header->ConvertLocalToPort(p);
      root.PortToGlobal(p);
      return POINT{p.h, p.v};
    };
    steps.push_back({screen(h), MK_LBUTTON});
    // The pointer rests a while at each point: the loops read it more than once per step.
    for (SInt16 x : path)
      for (int i = 0; i < 3; ++i) steps.push_back({screen(x), MK_LBUTTON});
    steps.push_back({screen(path.empty() ? h : path.back()), 0});
    PlatformScriptPointerPath(steps);
    header->OnClick(Press(h, 10));
    PlatformEndPointerScript();
  }
};

HCURSOR CursorOf(SInt16 kind) {
  SetCursorByID(kind);
  return GetCursor();
}

TEST(Columns, PartsAndResizing) {
  Header t;
  ASSERT_NE(t.header, nullptr);
  // The header strip took 21 pixels above the browser.
  EXPECT_EQ(t.browser->GetFrameLocation().v, 21);
  // A second column with a tag already present is listed once.
  auto duplicate = std::make_unique<TColumnInfo>('AAAA', LStr255("x"), LStr255("x"), 1, 9, 5, false,
                                                 0, false, false, true);
  t.browser->AddColumn(duplicate.get(), true);
  EXPECT_EQ(t.browser->GetColumns().GetCount(), 3);
  struct Part {
    SInt16 h;
    SInt16 part;
  } parts[] = {{10, 401},  {94, 401},  {96, 101},  {104, 101},
               {106, 402}, {196, 403}, {203, 403}, {206, 0}};
  for (const Part& p : parts) EXPECT_EQ(t.header->FindPartAt(QDPoint(p.h, 10)), p.part) << p.h;
  // A resize drag stops at the maximum with cursor 15.
  const HCURSOR maxCursor = CursorOf(kCursorSizeWE);
  SetCursorByID(kCursorArrow);
  t.Drag(98, {140, 260});
  EXPECT_EQ(t.browser->FindColumn('AAAA')->GetWidth(), 150);
  EXPECT_EQ(GetCursor(), maxCursor);
  EXPECT_EQ(t.browser->TotalColumnWidth(), 250);
  EXPECT_EQ(t.browser->GetSortColumn(), 0u);
}

TEST(Columns, SortingAndReordering) {
  Header t;
  // A click on a title sorts by it; on the sorted title it reverses the order.
  t.Drag(20, {});
  EXPECT_EQ(t.browser->GetSortColumn(), FourCharCode('AAAA'));
  EXPECT_EQ(t.browser->GetSortDirection(), 0);
  t.Drag(20, {});
  EXPECT_EQ(t.browser->GetSortDirection(), 1);
  // A press that moves more than 4 pixels reorders and does not sort: A dropped on the right
  // half of B lands after it; C dropped on the left half of B lands before it.
  t.Drag(130, {140, 150});
  EXPECT_EQ(t.browser->GetSortColumn(), FourCharCode('AAAA'));
  EXPECT_EQ(t.Order(), "A1B2C3");
  t.Drag(20, {30, 150});
  EXPECT_EQ(t.Order(), "B1A2C3");
  EXPECT_EQ(t.browser->GetSortDirection(), 1);
  t.Drag(180, {100, 10});
  EXPECT_EQ(t.Order(), "C1B2A3");
  // Hiding every column leaves one empty header cell over the whole strip.
  for (SInt32 i = 1; i <= 3; ++i) t.browser->GetColumns().ItemAt(i)->SetShown(false);
  QDRect empty;
  EXPECT_TRUE(t.header->GetColumnRect(nullptr, empty));
  EXPECT_EQ(empty.left, 0);
  EXPECT_EQ(empty.right, 300);
  EXPECT_EQ(t.header->FindPartAt(QDPoint(10, 10)), 0);
}

TEST(Columns, SettingsComeBackUnderTheSameName) {
  TValueList preferences;
  SetBrowserPreferences(&preferences);
  {
    Header t("Planner");
    t.browser->FindColumn('BBBB')->SetShown(false);
    t.browser->FindColumn('AAAA')->SetWidth(120);
    // C now spans 120..160.
    t.Drag(140, {5});
    EXPECT_EQ(t.Order(), "C1A2B3");
  }
  {
    Header t("Planner");
    EXPECT_FALSE(t.browser->FindColumn('BBBB')->IsShown());
    EXPECT_EQ(t.browser->FindColumn('AAAA')->GetWidth(), 120);
    EXPECT_EQ(t.Order(), "C1A2B3");
  }
  {
    // A damaged width is brought within the column's limits.
    preferences.SetShort(LStr255("Planner_AAAA_Width"), 999, false);
    Header t("Planner");
    EXPECT_EQ(t.browser->FindColumn('AAAA')->GetWidth(), 150);
  }
  {
    // Another name keeps the constructor's values.
    Header t("Other");
    EXPECT_TRUE(t.browser->FindColumn('BBBB')->IsShown());
    EXPECT_EQ(t.Order(), "A1B2C3");
  }
  SetBrowserPreferences(nullptr);
}

TEST(Columns, PopUpAndColumnsSubmenu) {
  Header t;
  // The header's pop-up lists the columns with their marks; a choice toggles one.
  std::vector<std::string> listed;
  PlatformSetPopupMenuHandler([&](HMENU menu) -> UINT {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[64] = {};
      GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
      const bool checked = GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_CHECKED;
      listed.push_back(std::string(text) + (checked ? "+" : "-"));
    }
    return 1002;
  });
  SMouseDownRecord press = Press(20, 10);
  t.header->OnRightClick(press);
  PlatformSetPopupMenuHandler(nullptr);
  EXPECT_EQ(listed, (std::vector<std::string>{"AAAA+", "BBBB+", "CCCC+"}));
  EXPECT_FALSE(t.browser->FindColumn('BBBB')->IsShown());
  // The Columns submenu lists the target's columns and is emptied when another commander
  // becomes the target; its commands toggle the columns.
  LMenuBar bar(1);
  auto* menu = new LMenu(CreatePopupMenu(), nullptr, 0);
  bar.InstallMenu(menu);
  SetColumnsSubmenuId(menu->GetMenuID());
  ASSERT_TRUE(LCommander::RequestTarget(t.browser));
  bool enabled = false, usesMark = false;
  UInt16 mark = 0;
  unsigned char text[256] = {};
  t.browser->GetCommandState(kCmdColumnsMenuState, enabled, usesMark, mark, text);
  EXPECT_TRUE(enabled);
  ASSERT_EQ(menu->GetItemCount(), 3);
  EXPECT_EQ(menu->CommandAtIndex(2), 6302);
  t.browser->GetCommandState(6302, enabled, usesMark, mark, text);
  EXPECT_TRUE(usesMark);
  EXPECT_EQ(mark, 0);
  EXPECT_TRUE(t.browser->HandleCommand(6302, nullptr));
  EXPECT_TRUE(t.browser->FindColumn('BBBB')->IsShown());
  EXPECT_TRUE(t.browser->HandleCommand(6350, nullptr));
  LCommander other(nullptr);
  ASSERT_TRUE(LCommander::RequestTarget(&other));
  EXPECT_EQ(menu->GetItemCount(), 0);
  LCommander::RequestTarget(nullptr);
  SetColumnsSubmenuId(0);
}

}  // namespace
