// The window procedures: key translation, dialog answers, system commands, clicks behind the
// front window, menus, and the three layers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "WindowTestSupport.h"
#include "application/TProduct.h"
#include "application/TXApplication.h"
#include "framework/win32/LPane.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowList.h"
#include "framework/win32/UWindowProcs.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindows.h"

using namespace WindowTest;

namespace {

// Attributes of an ordinary window that starts enabled; the floating and modal tests build their
// own combinations instead.
constexpr UInt32 kRegular = kWindowRegular | kWindowEnabledAtCreation;

// Records what the window procedure hands to the window itself, as opposed to its target: keys
// offered to the window, and which of the minimize, maximize and restore hooks ran.
class TestWindow : public LWindow {
 public:
  TestWindow(SInt16 templateId, UInt32 attributes, LCommander* super)
      : LWindow(templateId, attributes, super) {}
  bool HandleKey(const SEventRecord& event) override {
    keys.push_back(event);
    return true;
  }
  void OnMinimize() override { systemCommands.push_back(SC_MINIMIZE); }
  void OnMaximize() override { systemCommands.push_back(SC_MAXIMIZE); }
  void OnRestore() override { systemCommands.push_back(SC_RESTORE); }
  std::vector<SEventRecord> keys;
  // Holds the SC_ constant of the hook that ran, not the WPARAM that was sent, so a test can check
  // that masked codes reach the right hook.
  std::vector<WPARAM> systemCommands;
};

// A pane over the whole window that counts the presses it takes.
class PressPane : public LPane {
 public:
  // The record is made from the window's current size, so the pane covers the whole content and
  // any click inside the window lands on it; Record is static because it must run before the LPane
  // base exists.
  explicit PressPane(LView* window) : LPane(Record(window), nullptr) { PutInside(window, true); }
  void OnClick(const SMouseDownRecord&) override { ++presses; }
  int presses = 0;

 private:
  static SPaneRecord Record(LView* window) {
    SPaneRecord r;
    r.paneID = 'prss';
    r.width = window->GetPaneSize().width;
    r.height = window->GetPaneSize().height;
    r.visible = true;
    r.enabled = true;
    return r;
  }
};

// Before each test, SetUpWindows prepares resources and classes (only on its first call) and
// GetProduct(true) runs; after each test the platform's key states are cleared so none carry into
// the next test; app is the superior commander of every window made here.
class Procedures : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUpWindows();
    TProduct::GetProduct(true);
  }
  void TearDown() override { PlatformClearKeyStates(); }
  TXApplication app;
};

// Each WM_KEYDOWN sent to the window must reach the current target (the Recorder), not the window,
// as exactly one key-down event with the expected message; rows with message 0 (a letter, Shift,
// Space) must give no event at all.
TEST_F(Procedures, KeysBecomeKeyEventsForTheTarget) {
  auto* w = new TestWindow(kNoMenuTemplate, kRegular, &app);
  auto* target = new Recorder(w);
  ASSERT_TRUE(LCommander::RequestTarget(target));
  struct Case {
    WPARAM key;
    UInt32 message;  // 0: no key event
  } cases[] = {
      {VK_F1, 0x7A10},  {VK_F2, 0x7810},  {VK_F3, 0x6310},  {VK_F4, 0x7610},  {VK_F5, 0x6010},
      {VK_F6, 0x6110},  {VK_F7, 0x6210},  {VK_F8, 0x6410},  {VK_F9, 0x6510},  {VK_F10, 0x6D10},
      {VK_F11, 0x6710}, {VK_F12, 0x6F10}, {VK_F13, 0x6910}, {VK_F14, 0x6B10}, {VK_F15, 0x7110},
      {VK_RETURN, 13},  {VK_ESCAPE, 27},  {VK_LEFT, 28},    {VK_RIGHT, 29},   {VK_UP, 30},
      {VK_DOWN, 31},    {'A', 0},         {VK_SHIFT, 0},    {VK_SPACE, 0},
  };
  // The record is cleared before every key so the count of 1 belongs to this key alone.
  for (const Case& c : cases) {
    target->keys.clear();
    SendMessageA(w->GetWindowHandle(), WM_KEYDOWN, c.key, 0);
    if (c.message == 0) {
      EXPECT_TRUE(target->keys.empty()) << c.key;
      continue;
    }
    ASSERT_EQ(target->keys.size(), 1u) << c.key;
    EXPECT_EQ(target->keys[0].message, c.message) << c.key;
    EXPECT_EQ(target->keys[0].what, kKeyDownEvent) << c.key;
  }
  // System keys take the same road; characters arrive as WM_CHAR.
  target->keys.clear();
  SendMessageA(w->GetWindowHandle(), WM_SYSKEYDOWN, VK_F10, 0);
  SendMessageA(w->GetWindowHandle(), WM_CHAR, 'q', 0);
  // Both arrive in send order: the system F10 carries the same message as the plain F10 row of the
  // table, and the character carries its own code.
  ASSERT_EQ(target->keys.size(), 2u);
  EXPECT_EQ(target->keys[0].message, 0x6D10u);
  EXPECT_EQ(target->keys[1].message, UInt32('q'));
  delete w;
}

// OK and Cancel arrive as keys of the window's own HandleKey (TestWindow::keys), not of the
// target.
TEST_F(Procedures, OkAndCancelBecomeReturnAndEscapeForTheWindow) {
  auto* w = new TestWindow(kNoMenuTemplate, kRegular, &app);
  auto* target = new Recorder(w);
  ASSERT_TRUE(LCommander::RequestTarget(target));
  SendMessageA(w->GetWindowHandle(), WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
  SendMessageA(w->GetWindowHandle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 1), 0);
  ASSERT_EQ(w->keys.size(), 2u);
  EXPECT_EQ(w->keys[0].message, 13u);
  // The Cancel answer is compared as a whole and differs from the 27 that the Escape key gives in
  // the key table.
  EXPECT_EQ(w->keys[1].message, 0x351Bu);
  // Unlike keys from WM_KEYDOWN, the OK answer carries what 0.
  EXPECT_EQ(w->keys[0].what, 0);
  EXPECT_TRUE(target->commands.empty());  // never command 1 or 2
  // Other ids are commands of the target; codes other than menu and accelerator are not.
  SendMessageA(w->GetWindowHandle(), WM_COMMAND, MAKEWPARAM(4004, 1), 0);
  SendMessageA(w->GetWindowHandle(), WM_COMMAND, MAKEWPARAM(4005, 2), 0);
  EXPECT_EQ(target->commands, std::vector<SInt32>{4004});
  delete w;
}

// Win32 keeps the low four bits of a WM_SYSCOMMAND code for its own use, so each code here is sent
// with some of them set and must still reach the hook of its masked value.
TEST_F(Procedures, SystemCommandsAreComparedWithoutTheirLowBits) {
  auto* w = new TestWindow(kNoMenuTemplate, kRegular, &app);
  w->ShowPane();
  struct Case {
    WPARAM code;
    WPARAM told;
  } cases[] = {{SC_MINIMIZE, SC_MINIMIZE},
               {SC_MINIMIZE | 0x2, SC_MINIMIZE},
               {SC_RESTORE | 0xF, SC_RESTORE},
               {SC_MAXIMIZE | 0x1, SC_MAXIMIZE},
               {SC_RESTORE, SC_RESTORE}};
  for (const Case& c : cases) {
    w->systemCommands.clear();
    SendMessageA(w->GetWindowHandle(), WM_SYSCOMMAND, c.code, 0);
    // Exactly one hook per message: a masked code must neither be missed nor reach two hooks.
    ASSERT_EQ(w->systemCommands.size(), 1u) << std::hex << c.code;
    EXPECT_EQ(w->systemCommands[0], c.told);
  }
  delete w;
}

TEST_F(Procedures, AClickBehindTheFrontWindowActivatesWithoutReachingThePane) {
  auto* back = new TestWindow(kNoMenuTemplate, kRegular, &app);
  // The pane must exist before the window is shown, so the click at (50, 50) below hits it.
  auto* pane = new PressPane(back);
  back->ShowPane();
  auto* front = new TestWindow(kToolTemplate, kRegular, &app);
  front->ShowPane();
  // Lets the activation messages queued by showing both windows run before the stacking is
  // checked.
  Pump();
  ASSERT_TRUE(IsFrontInLayer(front));
  // While another window is in front, a client-area click activates this one and the click is
  // discarded (MA_ACTIVATEANDEAT), which the pane's press count of 0 below confirms.
  EXPECT_EQ(SendMessageA(back->GetWindowHandle(), WM_MOUSEACTIVATE, 0, HTCLIENT),
            MA_ACTIVATEANDEAT);

  QWidget* widget = PlatformWidget(back->GetWindowHandle());
  ASSERT_NE(widget, nullptr);
  // Sends a press and a release to the Qt widget behind the window handle at a local point mapped
  // to global coordinates, then pumps so messages posted in answer run before the checks.
  auto click = [&] {
    const QPoint local(50, 50);
    const QPointF global = widget->mapToGlobal(QPointF(local));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    Pump();
  };
  click();
  EXPECT_EQ(GetActiveWindow(), back->GetWindowHandle());
  EXPECT_TRUE(back->IsActiveAndShown());
  EXPECT_FALSE(front->IsActiveAndShown());
  EXPECT_EQ(pane->presses, 0);
  // In front now, the next click reaches the pane.
  EXPECT_EQ(SendMessageA(back->GetWindowHandle(), WM_MOUSEACTIVATE, 0, HTCLIENT), MA_ACTIVATE);
  click();
  EXPECT_EQ(pane->presses, 1);
  delete front;
  delete back;
}

// A popup highlighted in WM_MENUSELECT sets the product's suspend flag; the closing message uses
// the Win32 convention of flags 0xFFFF with a null menu handle, and clears it.
TEST_F(Procedures, AnOpenMenuSuspendsTimersUntilItCloses) {
  auto* w = new TestWindow(kNoMenuTemplate, kRegular, &app);
  TProduct* product = TProduct::GetProduct(true);
  SendMessageA(w->GetWindowHandle(), WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE),
               reinterpret_cast<LPARAM>(w));
  EXPECT_TRUE(product->GetSuspendFlag());
  SendMessageA(w->GetWindowHandle(), WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_FALSE(product->GetSuspendFlag());
  delete w;
}

// Showing a modal window removes WS_EX_TOPMOST from the floating window and disables it; only
// hiding the last modal window gives both back.
TEST_F(Procedures, ModalWindowsTakeTheFloatingWindowsTopmostStateAndGiveItBack) {
  auto* floating = new TestWindow(kToolTemplate, kWindowFloating | kWindowEnabledAtCreation, &app);
  floating->ShowPane();
  const HWND f = floating->GetWindowHandle();
  ASSERT_TRUE(GetWindowLongA(f, GWL_EXSTYLE) & WS_EX_TOPMOST);
  auto* lower = new TestWindow(kAlertTemplate, kWindowModal | kWindowEnabledAtCreation, &app);
  lower->ShowPane();
  EXPECT_FALSE(GetWindowLongA(f, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(IsWindowEnabled(f));
  EXPECT_TRUE(IsModalWindowInFront());
  // A second modal window; hiding it brings back the lower one, not the others.
  auto* upper = new TestWindow(kCentredTemplate, kWindowModal | kWindowEnabledAtCreation, &app);
  upper->ShowPane();
  // A second modal window disables the first; hiding it enables and activates the lower one again
  // while the floating window stays disabled.
  EXPECT_FALSE(IsWindowEnabled(lower->GetWindowHandle()));
  upper->HidePane();
  EXPECT_TRUE(IsWindowEnabled(lower->GetWindowHandle()));
  EXPECT_EQ(GetActiveWindow(), lower->GetWindowHandle());
  EXPECT_FALSE(IsWindowEnabled(f));
  lower->HidePane();
  EXPECT_TRUE(IsWindowEnabled(f));
  EXPECT_TRUE(GetWindowLongA(f, GWL_EXSTYLE) & WS_EX_TOPMOST);
  delete upper;
  delete lower;
  delete floating;
}

TEST_F(Procedures, AFloatingWindowMadeUnderAModalWindowIsNotTopmost) {
  auto* modal = new TestWindow(kAlertTemplate, kWindowModal | kWindowEnabledAtCreation, &app);
  modal->ShowPane();
  auto* floating = new TestWindow(kToolTemplate, kWindowFloating | kWindowEnabledAtCreation, &app);
  // Checked before the floating window is shown: made while a modal window is up, it is not
  // topmost from the start.
  EXPECT_FALSE(GetWindowLongA(floating->GetWindowHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  delete floating;
  delete modal;
}

TEST_F(Procedures, ClickingARegularWindowUnderAModalOneActivatesNone) {
  auto* a = new TestWindow(kNoMenuTemplate, kRegular, &app);
  a->ShowPane();
  auto* modal = new TestWindow(kAlertTemplate, kWindowModal | kWindowEnabledAtCreation, &app);
  modal->ShowPane();
  // A click on a regular window beneath a modal one leaves the modal window active and the regular
  // one inactive.
  ActivateWindowOnClick(a);
  EXPECT_FALSE(a->IsActiveAndShown());
  EXPECT_TRUE(modal->IsActiveAndShown());
  delete modal;
  delete a;
}

}  // namespace
