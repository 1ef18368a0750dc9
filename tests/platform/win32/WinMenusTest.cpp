// Menus: items by position and by command, states and texts, window bars on screen with
// WM_INITMENU, WM_MENUSELECT and WM_COMMAND; accelerator translation; the program's own menu
// and accelerator resources.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <map>

#include "WinTestWindows.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMenuRecords.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinModule.h"
#include "platform/win32/WinQtBridge.h"

using namespace WinTest;

namespace {

// Returns the item's text by position, cut to 255 characters.
std::string TextAt(HMENU menu, int index) {
  char buffer[256];
  GetMenuStringA(menu, UINT(index), buffer, sizeof buffer, MF_BYPOSITION);
  return buffer;
}

// Save is inserted before Exit by command through the bar, so it lands in the File menu at
// position 2. The menu then holds New, the separator, Save and Exit.
TEST(Menus, ItemsByPositionAndByCommand) {
  const HMENU bar = CreateMenu();
  const HMENU file = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuA(file, MF_STRING, 102, "&New\tCtrl+N"));
  ASSERT_TRUE(AppendMenuA(file, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuA(file, MF_STRING | MF_GRAYED, 110, "E&xit"));
  ASSERT_TRUE(AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File"));
  // By command the search goes into the sub-menus.
  ASSERT_TRUE(InsertMenuA(bar, 110, MF_BYCOMMAND | MF_STRING, 105, "&Save"));
  EXPECT_EQ(GetMenuItemCount(file), 4);
  EXPECT_EQ(GetMenuItemID(file, 2), 105u);
  // A pop-up item has no command, so its ID reads as -1 cast to unsigned.
  EXPECT_EQ(GetMenuItemID(bar, 0), 0xFFFFFFFFu);  // a pop-up item
  EXPECT_EQ(GetSubMenu(bar, 0), file);
  EXPECT_EQ(TextAt(file, 0), "&New\tCtrl+N");

  // EnableMenuItem returns the item's previous state: MF_GRAYED for Exit, and -1 when no item has
  // the command.
  EXPECT_EQ(EnableMenuItem(bar, 110, MF_BYCOMMAND | MF_ENABLED), BOOL(MF_GRAYED));
  EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION), 0u);
  EXPECT_EQ(EnableMenuItem(bar, 999, MF_BYCOMMAND), -1);
  // CheckMenuItem also returns the previous state, here 0 because New was not checked.
  EXPECT_EQ(CheckMenuItem(file, 0, MF_BYPOSITION | MF_CHECKED), 0u);
  // Greying keeps the check mark.
  EnableMenuItem(file, 0, MF_BYPOSITION | MF_GRAYED);
  EXPECT_EQ(GetMenuState(file, 0, MF_BYPOSITION), UINT(MF_GRAYED | MF_CHECKED));
  EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), UINT(MF_SEPARATOR));
  // For a pop-up item the high byte holds the sub-menu's item count. File has 4 items, so the
  // state is 0x400 | MF_POPUP.
  EXPECT_EQ(GetMenuState(bar, 0, MF_BYPOSITION), (4u << 8) | MF_POPUP);

  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_TYPE;
  info.fType = MFT_STRING;
  info.dwTypeData = const_cast<char*>("Save &As...");
  // MIIM_TYPE replaces only the text of Save; its command 105 stays, as the read-back below shows.
  ASSERT_TRUE(SetMenuItemInfoA(file, 2, TRUE, &info));
  char buffer[6];
  info = MENUITEMINFOA{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_TYPE | MIIM_ID;
  info.dwTypeData = buffer;
  // cch of 6 leaves room for five characters and the terminator, so "Save &As..." comes back cut.
  info.cch = sizeof buffer;
  ASSERT_TRUE(GetMenuItemInfoA(file, 2, TRUE, &info));
  EXPECT_STREQ(buffer, "Save ");  // cut to the buffer
  EXPECT_EQ(info.wID, 105u);

  ASSERT_TRUE(DeleteMenu(file, 105, MF_BYCOMMAND));
  // The command is gone after the first delete, so a second delete finds nothing and fails.
  EXPECT_FALSE(DeleteMenu(file, 105, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(file), 3);
  // Deleting a pop-up item destroys its sub-menu; removing keeps it.
  const HMENU spare = CreatePopupMenu();
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(spare), "Spare");
  // RemoveMenu detaches the pop-up but leaves the sub-menu alive, so it has to be destroyed by
  // hand.
  ASSERT_TRUE(RemoveMenu(bar, 1, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(spare));
  DestroyMenu(spare);
  ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(bar));
  // A destroyed menu answers -1 for its item count.
  EXPECT_EQ(GetMenuItemCount(bar), -1);
}

TEST(Menus, AWindowTakesItsBarWithItAndTheBarTakesClientRoom) {
  const HWND window = MakeTopLevel(WS_OVERLAPPEDWINDOW, {100, 100, 420, 340});
  RECT before;
  GetClientRect(window, &before);
  const HMENU bar = CreateMenu();
  AppendMenuA(bar, MF_STRING, 7, "Go");
  ASSERT_TRUE(SetMenu(window, bar));
  RECT after;
  GetClientRect(window, &after);
  // Setting a bar takes 19 pixels from the bottom of the client area.
  EXPECT_EQ(after.bottom, before.bottom - 19);
  EXPECT_EQ(GetMenu(window), bar);
  DestroyWindow(window);
  // Destroying the window also destroys the bar that was set on it.
  EXPECT_FALSE(IsMenu(bar));
}

// Logs the four menu messages. sOnInit, when set, runs while WM_INITMENU is handled, so a test can
// change items before the menu is shown.
struct Recorder {
  static LRESULT Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_INITMENU && sOnInit) sOnInit();
    if (m == WM_INITMENU || m == WM_INITMENUPOPUP || m == WM_MENUSELECT || m == WM_COMMAND)
      Log().push_back({w, m, wp, lp});
    return DefWindowProcA(w, m, wp, lp);
  }
  static inline void (*sOnInit)() = nullptr;
};

// The class is registered once, on the first call, through the static initializer.
HWND MakeRecordingWindow() {
  static const char* name = [] {
    WNDCLASSA c{};
    c.lpfnWndProc = &Recorder::Proc;
    c.lpszClassName = "MenuRecorder";
    RegisterClassA(&c);
    return "MenuRecorder";
  }();
  return CreateWindowExA(0, name, "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 400, 300,
                         nullptr, nullptr, nullptr, nullptr);
}

TEST(Menus, ChoosingFromTheBarSendsTheMenuMessagesAndPostsTheCommand) {
  const HWND window = MakeRecordingWindow();
  const HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 102, "&New");
  AppendMenuA(file, MF_STRING, 103, "&Open...\tCtrl+O");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  SetMenu(window, bar);
  RunPasses();
  QMenuBar* qbar = PlatformMenuBarWidget(window);
  ASSERT_NE(qbar, nullptr);
  ASSERT_EQ(qbar->actions().size(), 1);
  EXPECT_EQ(qbar->actions()[0]->text(), "&File");
  // The window greys New while it handles WM_INITMENU; the open menu shows that.
  static HMENU sFile;
  // The menu is kept in a static because only a lambda without captures converts to the sOnInit
  // function pointer.
  sFile = file;
  Recorder::sOnInit = [] { EnableMenuItem(sFile, 102, MF_GRAYED); };
  Log().clear();
  // The bar's one item shows in Qt as an action with its own QMenu. Opening that menu sends
  // WM_INITMENU first, so New is already greyed when it is listed.
  QMenu* menu = qbar->actions()[0]->menu();
  menu->popup(QPoint(70, 90));
  RunPasses();
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_FALSE(menu->actions()[0]->isEnabled());
  EXPECT_EQ(menu->actions()[1]->text(), "&Open...\tCtrl+O");
  menu->actions()[1]->trigger();
  menu->close();
  // Extra passes deliver the posted WM_COMMAND and the closing WM_MENUSELECT.
  for (int i = 0; i < 5; ++i) RunPasses();
  Recorder::sOnInit = nullptr;

  std::vector<UINT> order;
  for (const Seen& s : Log()) order.push_back(s.message);
  ASSERT_GE(order.size(), 4u);
  // WM_INITMENU comes first and names the bar in wParam.
  EXPECT_EQ(order[0], WM_INITMENU);
  EXPECT_EQ(Log()[0].wParam, reinterpret_cast<WPARAM>(bar));
  const std::vector<Seen> selects = Only(WM_MENUSELECT);
  ASSERT_FALSE(selects.empty());
  // The last WM_MENUSELECT, with 0xFFFF in the high word and lParam 0, reports that the menu
  // closed.
  EXPECT_EQ(HIWORD(selects.back().wParam), 0xFFFF);  // closed
  EXPECT_EQ(selects.back().lParam, 0);
  const std::vector<Seen> commands = Only(WM_COMMAND);
  ASSERT_EQ(commands.size(), 1u);
  // The command arrives with its ID in the low word and 0 in the high word, as sent from a menu.
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(103, 0));
  DestroyWindow(window);
}

TEST(Menus, PopupAnswersTheChoice) {
  const HWND window = MakeRecordingWindow();
  const HMENU popup = CreatePopupMenu();
  AppendMenuA(popup, MF_STRING, 41, "One");
  AppendMenuA(popup, MF_STRING, 42, "Two");
  // TrackPopupMenuEx blocks in a loop of its own, so the choice is scheduled beforehand and runs
  // from a timer while the popup is open.
  QTimer::singleShot(50, [] {
    if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
      open->actions()[1]->trigger();
  });
  // With TPM_RETURNCMD, the call returns the chosen item's command, 42.
  EXPECT_EQ(TrackPopupMenuEx(popup, TPM_RETURNCMD, 100, 100, window, nullptr), 42);
  QTimer::singleShot(50, [] {
    if (QWidget* open = QApplication::activePopupWidget()) open->close();
  });
  // Closing the popup without a choice returns 0.
  EXPECT_EQ(TrackPopupMenuEx(popup, TPM_RETURNCMD, 100, 100, window, nullptr), 0);
  DestroyMenu(popup);
  DestroyWindow(window);
}

TEST(Accelerators, KeysWithTheirModifiersSendCommands) {
  const HWND window = MakeRecordingWindow();
  const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 102},
                           {FVIRTKEY | FCONTROL | FSHIFT, 'N', 7912},
                           {FVIRTKEY, VK_F7, 8101},
                           {FVIRTKEY | FALT, VK_F4, 104}};
  // Asking CopyAcceleratorTableA for zero entries with a null buffer returns the table's entry
  // count.
  const HACCEL table = CreateAcceleratorTableA(entries, 4);
  EXPECT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 4);
  struct Case {
    std::vector<int> held;
    UINT message;
    int key;
    int command;  // 0: not translated
  };
  // Modifiers must match exactly: Ctrl+Shift+N maps to 7912 and not 102, and Shift+F7 matches
  // nothing. Key-ups never translate, and Alt+F4 arrives as WM_SYSKEYDOWN.
  const Case cases[] = {
      {{VK_CONTROL}, WM_KEYDOWN, 'N', 102},
      {{VK_CONTROL, VK_SHIFT}, WM_KEYDOWN, 'N', 7912},
      {{}, WM_KEYDOWN, 'N', 0},
      {{VK_SHIFT}, WM_KEYDOWN, VK_F7, 0},
      {{}, WM_KEYDOWN, VK_F7, 8101},
      {{}, WM_KEYUP, VK_F7, 0},
      {{VK_MENU}, WM_SYSKEYDOWN, VK_F4, 104},
  };
  for (const Case& c : cases) {
    // Each case starts with no keys held, so a modifier from the previous case cannot leak in.
    PlatformClearKeyStates();
    for (int vk : c.held) PlatformSetKeyState(vk, true);
    Log().clear();
    MSG msg{window, c.message, WPARAM(c.key), 0, 0, {0, 0}};
    EXPECT_EQ(TranslateAcceleratorA(window, table, &msg), c.command ? 1 : 0) << c.key;
    const std::vector<Seen> commands = Only(WM_COMMAND);
    if (c.command) {
      ASSERT_EQ(commands.size(), 1u);
      // A translated key sends its command with 1 in the high word of wParam, unlike the 0 that a
      // menu choice carries.
      EXPECT_EQ(commands[0].wParam, MAKEWPARAM(c.command, 1));
    } else {
      EXPECT_TRUE(commands.empty());
    }
  }
  PlatformClearKeyStates();
  DestroyAcceleratorTable(table);
  DestroyWindow(window);
}

// While the item that shows the shortcut is greyed, the key is consumed (return 1) and WM_INITMENU
// is sent, but no command follows. Once the item is enabled, the same key sends the command.
TEST(Accelerators, AGreyedMenuItemTakesTheKeyWithoutACommand) {
  const HWND window = MakeRecordingWindow();
  const HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING | MF_GRAYED, 102, "&New\tCtrl+N");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  SetMenu(window, bar);
  const ACCEL entry{FVIRTKEY | FCONTROL, 'N', 102};
  const HACCEL table = CreateAcceleratorTableA(&entry, 1);
  PlatformSetKeyState(VK_CONTROL, true);
  Log().clear();
  MSG msg{window, WM_KEYDOWN, 'N', 0, 0, {0, 0}};
  EXPECT_EQ(TranslateAcceleratorA(window, table, &msg), 1);
  EXPECT_EQ(Only(WM_INITMENU).size(), 1u);
  EXPECT_TRUE(Only(WM_COMMAND).empty());
  EnableMenuItem(file, 0, MF_BYPOSITION | MF_ENABLED);
  EXPECT_EQ(TranslateAcceleratorA(window, table, &msg), 1);
  EXPECT_EQ(Only(WM_COMMAND).size(), 1u);
  PlatformClearKeyStates();
  DestroyAcceleratorTable(table);
  DestroyWindow(window);
}

TEST(MenuRecords, TemplatesAndTablesRoundTripAndRefuseCutBytes) {
  std::vector<MenuTemplateItem> items(2);
  items[0].flags = MF_POPUP;
  items[0].text = "&File";
  items[0].items.resize(2);
  items[0].items[0].id = 102;
  items[0].items[0].text = "&New\tCtrl+N";
  items[0].items[1].flags = MF_SEPARATOR;
  items[1].id = 7;
  items[1].text = "Go";
  // The template is built and parsed back. The pop-up item reads back with ID -1, and its
  // sub-items keep their texts and commands.
  const std::vector<UInt8> bytes = BuildMenuTemplate(items);
  std::vector<MenuTemplateItem> back;
  ASSERT_TRUE(ParseMenuTemplate(bytes.data(), SInt32(bytes.size()), back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].items[0].text, "&New\tCtrl+N");
  EXPECT_EQ(back[0].items[0].id, 102);
  EXPECT_EQ(back[0].id, -1);
  // Every prefix of the bytes, from empty to one byte short, must be refused.
  for (size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(ParseMenuTemplate(bytes.data(), SInt32(cut), back)) << cut;

  const std::vector<ACCEL> table = {{FVIRTKEY | FCONTROL, 'S', 105}, {FVIRTKEY, VK_F3, 4004}};
  const std::vector<UInt8> tbytes = BuildAcceleratorTable(table);
  std::vector<ACCEL> tback;
  ASSERT_TRUE(ParseAcceleratorTable(tbytes.data(), SInt32(tbytes.size()), tback));
  ASSERT_EQ(tback.size(), 2u);
  EXPECT_EQ(tback[1].key, VK_F3);
  // An accelerator table one byte short is refused too.
  EXPECT_FALSE(ParseAcceleratorTable(tbytes.data(), SInt32(tbytes.size() - 1), tback));
}

TEST(MenuRecords, ShortcutTexts) {
  struct Case {
    const char* text;
    bool ok;
    BYTE flags;
    WORD key;
  };
  // Modifiers are joined to the key by '+'. A trailing '+', an unknown modifier, F25 and a name in
  // parentheses are all refused.
  const Case cases[] = {
      {"Ctrl+N", true, FVIRTKEY | FCONTROL, 'N'},
      {"Ctrl+Shift+P", true, FVIRTKEY | FCONTROL | FSHIFT, 'P'},
      {"Alt+F4", true, FVIRTKEY | FALT, VK_F4},
      {"F11", true, FVIRTKEY, VK_F11},
      {"Ctrl+Shift+Esc", true, FVIRTKEY | FCONTROL | FSHIFT, VK_ESCAPE},
      {"Ctrl+", false, 0, 0},
      {"Hyper+N", false, 0, 0},
      {"F25", false, 0, 0},
      {"(Esc)", false, 0, 0},
  };
  for (const Case& c : cases) {
    ACCEL a;
    EXPECT_EQ(ParseShortcutText(c.text, a), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(a.fVirt, c.flags) << c.text;
    EXPECT_EQ(a.key, c.key) << c.text;
  }
  // The shortcut is the part after the tab, and an item without a tab has none.
  EXPECT_EQ(ShortcutTextOfItem("&Open...\tCtrl+O"), "Ctrl+O");
  EXPECT_EQ(ShortcutTextOfItem("Feet"), "");
}

// Every shortcut a bar's menus show is in the bar's accelerator table with the item's command,
// and no shortcut stands for two commands, in the menus or in the table.
TEST(ProgramResources, AcceleratorTablesHoldWhatTheMenusShow) {
  // Each bar resource has an accelerator table with the same ID. The bar's menus are walked
  // depth-first through an explicit stack of sub-menus.
  const HINSTANCE program = GetModuleHandleA(nullptr);
  for (int id : {128, 129, 130, 131, 132, 136, 137}) {
    const HMENU bar = LoadMenuA(program, MAKEINTRESOURCEA(id));
    ASSERT_NE(bar, nullptr) << id;
    const HACCEL table = LoadAcceleratorsA(program, MAKEINTRESOURCEA(id));
    ASSERT_NE(table, nullptr) << id;
    // The first call only counts the entries, and the second copies them into the sized vector.
    std::vector<ACCEL> entries(CopyAcceleratorTableA(table, nullptr, 0));
    CopyAcceleratorTableA(table, entries.data(), int(entries.size()));
    // byKey maps modifiers and key to a command. A failed emplace means the table binds one key to
    // two commands.
    std::map<std::pair<BYTE, WORD>, WORD> byKey;
    for (const ACCEL& a : entries)
      EXPECT_TRUE(byKey.emplace(std::make_pair(a.fVirt, a.key), a.cmd).second) << id;

    std::map<std::pair<BYTE, WORD>, UINT> shown;
    std::vector<HMENU> menus{bar};
    while (!menus.empty()) {
      const HMENU menu = menus.back();
      menus.pop_back();
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        // Pop-up items have no command of their own, so only their sub-menus are walked.
        if (HMENU sub = GetSubMenu(menu, i)) {
          menus.push_back(sub);
          continue;
        }
        const std::string shortcut = ShortcutTextOfItem(TextAt(menu, i));
        if (shortcut.empty()) continue;
        ACCEL a;
        ASSERT_TRUE(ParseShortcutText(shortcut, a)) << id << " " << shortcut;
        const UINT command = GetMenuItemID(menu, i);
        // shown records which command each shortcut was first seen with, so a second item showing
        // the same shortcut must carry the same command.
        auto [it, fresh] = shown.emplace(std::make_pair(a.fVirt, a.key), command);
        EXPECT_TRUE(fresh || it->second == command)
            << "bar " << id << ": " << shortcut << " shown for " << it->second << " and "
            << command;
        auto entry = byKey.find({a.fVirt, a.key});
        ASSERT_NE(entry, byKey.end()) << "bar " << id << " lacks " << shortcut;
        EXPECT_EQ(entry->second, command) << "bar " << id << ": " << shortcut;
      }
    }
    DestroyMenu(bar);
  }
  EXPECT_EQ(LoadMenuA(program, MAKEINTRESOURCEA(133)), nullptr);  // editions without a bar
  // Resource 134 has no accelerator table.
  EXPECT_EQ(LoadAcceleratorsA(program, MAKEINTRESOURCEA(134)), nullptr);
}

TEST(ProgramResources, StartUpStrings) {
  char text[256];
  ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), 6, text, sizeof text), 0);
  EXPECT_STREQ(text, "Win32Data.qtr");
  ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), 15, text, sizeof text), 0);
  EXPECT_STREQ(text, "Unable to initialize Windows socket library.");
  // With a 7-byte buffer, six characters fit before the terminator, and the count excludes the
  // terminator.
  EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 4, text, 7), 6);
  EXPECT_STREQ(text, "Unable");
  // A missing string returns 0 and leaves the buffer empty.
  EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 9999, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
}

}  // namespace
