// Menus of the menu bar: ids and synthetic commands, insertion, disabling and marks, and the
// application's refresh of every item from the command chain.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "WindowTestSupport.h"
#include "application/TXApplication.h"
#include "framework/core/LException.h"
#include "framework/win32/LMenuBar.h"
#include "platform/win32/WinMenus.h"

using namespace WindowTest;

namespace {

std::string Text(LMenu& menu, SInt16 index) {
  LStr255 text;
  menu.GetItemText(index, text);
  return text.ToStdString();
}

TEST(Menus, SyntheticCommandsComeFromTheMenuIdAndTheIndex) {
  ResetMenuIdCounter();
  LMenu first(CreatePopupMenu(), nullptr, 0);
  LMenu other(CreatePopupMenu(), nullptr, 1);
  EXPECT_EQ(first.GetMenuID(), 0);
  EXPECT_EQ(other.GetMenuID(), 1);
  first.InsertItem(LStr255("One"), -1, 0);
  first.InsertItem(LStr255("Two"), 42, 1);
  EXPECT_EQ(first.CommandAtIndex(1), -1);  // menu 0: -(0 * 65536 + 1)
  EXPECT_EQ(first.CommandAtIndex(2), 42);
  EXPECT_EQ(first.SyntheticCommand(0), 0);
  EXPECT_EQ(first.IndexOfCommand(-2), 0);  // menu 0's synthetic commands are not resolved
  EXPECT_EQ(other.SyntheticCommand(2), -(65536 + 2));
  EXPECT_EQ(first.IndexOfCommand(-(5 * 65536 + 3)), 3);  // asked of any menu
  EXPECT_THROW(LMenu(nullptr, nullptr, 0), LException);
}

TEST(Menus, InsertingDisablingAndMarking) {
  LMenu menu(CreatePopupMenu(), nullptr, 0);
  menu.InsertItem(LStr255("B"), 2, 0);
  menu.InsertItem(LStr255("A"), 1, 40000);  // above 32766: first
  menu.InsertItem(LStr255("D"), 4, 99);     // past the end: appended
  menu.InsertItem(LStr255("C"), 3, 2);
  menu.InsertItem(LStr255("-(anything"), 77, 2);
  ASSERT_EQ(menu.GetItemCount(), 5);
  EXPECT_EQ(Text(menu, 1), "A");
  EXPECT_EQ(Text(menu, 2), "B");
  EXPECT_EQ(GetMenuState(menu.GetMenuHandle(), 2, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
  EXPECT_EQ(Text(menu, 4), "C");
  EXPECT_EQ(menu.CommandAtIndex(5), 4);
  EXPECT_EQ(menu.IndexOfCommand(3), 4);

  menu.DisableItem(1);
  menu.SetItemChecked(1, true);
  EXPECT_FALSE(menu.IsItemEnabled(1));
  EXPECT_EQ(GetMenuState(menu.GetMenuHandle(), 0, MF_BYPOSITION), UINT(MF_GRAYED | MF_CHECKED));
  menu.EnableItem(1);
  EXPECT_TRUE(menu.IsItemEnabled(1));  // a checked item is still enabled
  menu.SetItemText(2, LStr255("Bee"));
  EXPECT_EQ(Text(menu, 2), "Bee");
  menu.SetItemCommand(9, 5);  // outside the menu: nothing
  menu.RemoveCommand(3);
  EXPECT_EQ(menu.GetItemCount(), 4);

  // A menu that drops disabled items deletes them and inserts no separators.
  menu.SetDropsDisabledItems(true);
  menu.DisableItem(1);
  EXPECT_EQ(menu.GetItemCount(), 3);
  menu.InsertItem(LStr255("-("), 0, 0);
  EXPECT_EQ(menu.GetItemCount(), 3);
  menu.DisableItem(0);
  EXPECT_EQ(menu.GetItemCount(), 0);
}

TEST(Menus, TheBarWrapsEveryPopupAndVisitsEveryCommand) {
  LMenuBar bar(130);
  ASSERT_EQ(LMenuBar::GetAppMenuBar(), &bar);
  ASSERT_NE(LMenuBar::GetAcceleratorTable(), nullptr);
  int menus = 0;
  LMenu* menu = nullptr;
  while (bar.NextMenu(menu)) {
    ++menus;
    EXPECT_TRUE(menu->IsInBar());
    EXPECT_EQ(bar.FindMenuWithId(menu->GetMenuID()), menu);
  }
  EXPECT_EQ(menus, 9 + 20);  // the bar's menus and every nested pop-up
  std::set<SInt32> commands;
  SInt16 index = 0;
  SInt32 command = 0;
  menu = nullptr;
  while (bar.NextItem(index, menu, command)) commands.insert(command);
  for (SInt32 c : {102, 110, 5052, 5085, 4809, 8055}) EXPECT_TRUE(commands.count(c)) << c;
  EXPECT_FALSE(commands.count(-1));
  // A missing resource gives an empty bar.
  LMenuBar none(133);
  EXPECT_EQ(LMenuBar::GetSharedMenuHandle(), nullptr);
  menu = nullptr;
  EXPECT_FALSE(none.NextMenu(menu));
}

// A target that enables only some commands, marks one and renames one.
class StateTarget : public LCommander {
 public:
  explicit StateTarget(LCommander* super) : LCommander(super) {}
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override {
    asked.insert(command);
    enabled = enabledCommands.count(command) != 0;
    if (command == 5001) {
      usesMark = true;
      mark = 1;
    }
    if (command == 4490) {
      const char* title = "Show Toolbar";
      text[0] = UInt8(std::strlen(title));
      std::memcpy(text + 1, title, text[0]);
    }
  }
  std::set<SInt32> asked;
  std::set<SInt32> enabledCommands{102, 4490, 5001};
};

LMenu* MenuTitled(LMenuBar& bar, const char* title) {
  char buffer[64];
  for (int i = 0; i < GetMenuItemCount(bar.GetMenuHandle()); ++i) {
    GetMenuStringA(bar.GetMenuHandle(), UINT(i), buffer, sizeof buffer, MF_BYPOSITION);
    if (std::string(buffer) != title) continue;
    LMenu* menu = nullptr;
    while (bar.NextMenu(menu))
      if (menu->GetMenuHandle() == GetSubMenu(bar.GetMenuHandle(), i)) return menu;
  }
  return nullptr;
}

TEST(Menus, RefreshingAsksTheTargetForEveryItem) {
  TXApplication app;
  LMenuBar bar(130);
  auto* target = new StateTarget(&app);
  ASSERT_TRUE(LCommander::RequestTarget(target));
  LMenu* file = MenuTitled(bar, "&File");
  LMenu* view = MenuTitled(bar, "&View");
  LMenu* labels = MenuTitled(bar, "&Labels");
  ASSERT_TRUE(file && view && labels);
  // An item without a command is asked with its synthetic command.
  file->InsertItem(LStr255("Untitled item"), -1, 0);
  target->enabledCommands.insert(file->SyntheticCommand(1));
  app.RefreshMenus();
  EXPECT_TRUE(file->IsItemEnabled(1));

  EXPECT_TRUE(target->asked.count(file->SyntheticCommand(1)));
  EXPECT_TRUE(target->asked.count(file->SyntheticCommand(0)));  // the menu's title
  EXPECT_TRUE(file->IsItemEnabled(file->IndexOfCommand(102)));
  EXPECT_FALSE(file->IsItemEnabled(file->IndexOfCommand(103)));
  EXPECT_EQ(Text(*view, view->IndexOfCommand(4490)), "Show Toolbar");
  // An empty text leaves the item's own.
  EXPECT_EQ(Text(*file, file->IndexOfCommand(102)), "&New File\tCtrl+N");
  EXPECT_TRUE(GetMenuState(view->GetMenuHandle(), 5001, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(view->GetMenuHandle(), 5002, MF_BYCOMMAND) & MF_CHECKED);
  // Separators are disabled; a menu without enabled items is greyed whole.
  EXPECT_TRUE(GetMenuState(file->GetMenuHandle(), 3, MF_BYPOSITION) & MF_GRAYED);
  EXPECT_TRUE(target->asked.count(labels->SyntheticCommand(0)));
  for (SInt16 i = 1; i <= labels->GetItemCount(); ++i) EXPECT_FALSE(labels->IsItemEnabled(i));
}

}  // namespace
