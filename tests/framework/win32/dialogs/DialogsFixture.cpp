/*
 * Shared helpers for the dialog tests: one-time loading of resources and pane classes, a message
 * pump, a repeating timer that acts on the active modal window, and synthetic clicks and keys.
 * WhenDialogUp must be constructed before the code under test enters its modal loop, and its
 * action runs at most once.
 */
#include "DialogsFixture.h"

#include <gtest/gtest.h>

#include "framework/core/TMessage.h"
#include "framework/win32/LDialogBox.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UControlClasses.h"
#include "framework/win32/UPaneClasses.h"
#include "framework/win32/UWindowList.h"
#include "platform/quicktime/QTResources.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinWindows.h"
#include "rc/RcCompiler.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace DialogTest {

namespace {

// A resource script for layout 9500, with one push button 'okay' titled "Done". SetUpDialogs
// compiles it into a resource file at test time.
const char* const kPopupSource =
    "resource 'PPob' 9500\n"
    "object 'PDLG'\n"
    "  int16 3091\n  int16 2\n  int32 0x10620000\n"
    "  int16 0\n  int16 0\n  int16 -1\n  int16 -1\n  int16 -1\n  int16 -1\n  int32 0\n"
    "  code 'okay'\n  int32 -1\n"
    "begin\n"
    "  object 'push'\n"
    "    pane id 'okay' width 75 height 20 left 20 top 20\n"
    "    control message 7 value 0 min 0 max 0\n"
    "    int16 0\n    int16 0\n    text \"Done\"\n    int8 0\n"
    "end\n";

}  // namespace

// The static flag makes this run once per process, although every fixture's SetUp calls it. The
// flag is set before the ASSERTs, so a failed first attempt is not retried.
void SetUpDialogs() {
  static bool done = false;
  if (done) return;
  done = true;
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  ASSERT_NE(OpenProgramResourceFile(), -1);
  const std::string folder = OrvaneTest::MakeTempDir("dialogs");
  const std::string source = folder + "/popup.txt";
  OrvaneTest::WriteFile(source, kPopupSource);
  const std::vector<UInt8> image = CompileResourceSources({source});
  const std::string file = folder + "/DialogTests.qtr";
  OrvaneTest::WriteFile(file, std::string(image.begin(), image.end()));
  ASSERT_NE(OpenResFileAtPath(file), -1);
  RegisterFrameWindowClasses(nullptr);
  RegisterWindowClasses();
  RegisterDialogClasses();
  RegisterPaneClasses();
  RegisterControlClasses();
}

// Drains the queue 20 times over, so messages posted while earlier ones are dispatched get handled
// too.
void Pump() {
  MSG msg;
  for (int i = 0; i < 20; ++i)
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
}

WhenDialogUp::WhenDialogUp(std::function<void(LWindow*)> action, int settle)
    : fAction(std::move(action)), fSettle(settle) {
  StartRepeating();
}

// Counts down fSettle only on ticks that find a modal window: with settle 4, the fifth such tick
// runs the action. The action is moved out and cleared before the call, so a tick during the
// action cannot run it again.
void WhenDialogUp::OnTick(const SEventRecord&) {
  LWindow* modal = GetActiveModalWindow();
  if (!fAction || !modal || fSettle-- > 0) return;
  auto action = std::move(fAction);
  fAction = nullptr;
  action(modal);
}

void ClickButton(LWindow* dialog, FourCharCode paneId) {
  LPane* pane = dialog->FindPaneWithId(paneId);
  ASSERT_NE(pane, nullptr);
  const HWND button = pane->GetNativeWindow();
  SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
  SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

// Posted rather than sent, so the key reaches the focused control through the modal loop. An
// lParam of 1 is a repeat count of one.
void PressKey(WPARAM virtualKey) {
  PostMessageA(GetFocus(), WM_KEYDOWN, virtualKey, 1);
}

}  // namespace DialogTest
