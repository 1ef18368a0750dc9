// Keyboard navigation of dialogs: Tab among the tab stops, Return and Escape as IDOK and
// IDCANCEL, and messages of other windows left alone.
#include <gtest/gtest.h>

#include "WinTestWindows.h"
#include "platform/win32/WinDialogs.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMessageBox.h"

using namespace WinTest;

namespace {

TEST(DialogNavigation, TabReturnAndEscape) {
  const HWND dialog = MakeTopLevel(WS_POPUP | WS_VISIBLE);
  const HWND a = MakeChild(dialog, {10, 10, 60, 30}, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  const HWND skipped = MakeChild(dialog, {10, 40, 60, 60}, WS_CHILD | WS_VISIBLE);
  const HWND b = MakeChild(dialog, {10, 70, 60, 90}, WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  const HWND elsewhere = MakeTopLevel();
  RunPasses();
  SetFocus(a);
  MSG tab{a, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_TRUE(IsDialogMessageA(dialog, &tab));
  EXPECT_EQ(GetFocus(), b);
  tab.hwnd = b;
  EXPECT_TRUE(IsDialogMessageA(dialog, &tab));
  EXPECT_EQ(GetFocus(), a);  // wraps, past the control without a tab stop
  EXPECT_EQ(GetNextDlgTabItem(dialog, a, TRUE), b);
  (void)skipped;

  Log().clear();
  MSG key{a, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
  EXPECT_TRUE(IsDialogMessageA(dialog, &key));
  key.wParam = VK_ESCAPE;
  EXPECT_TRUE(IsDialogMessageA(dialog, &key));
  const std::vector<Seen> commands = Only(WM_COMMAND);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(LOWORD(commands[0].wParam), IDOK);
  EXPECT_EQ(LOWORD(commands[1].wParam), IDCANCEL);
  EXPECT_EQ(commands[0].window, dialog);

  MSG other{elsewhere, WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_FALSE(IsDialogMessageA(dialog, &other));
  DestroyWindow(elsewhere);
  DestroyWindow(dialog);
}

}  // namespace
