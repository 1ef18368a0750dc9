// The application's loop: start-up failures, quitting, what the loop offers the dialog
// navigation and the accelerators, and the scene's tick.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "application/TSkyWindow.h"
#include "application/UHookAnswers.h"
#include "application/TXApplication.h"
#include "framework/core/LException.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinWindows.h"
#include "scene/TScene.h"
#include "widgets/TDataBrowser.h"

using namespace WindowTest;

namespace {

class Loop : public ::testing::Test {
 protected:
  void SetUp() override { SetUpWindows(); }
  void TearDown() override {
    PlatformClearKeyStates();
    gCurrentScene = nullptr;
  }
};

TEST_F(Loop, AFailedStartUpEndsTheLoopAtOnce) {
  struct Failing : public LApplication {
    void Initialize() override { RaiseError('nilP'); }
    void PumpOneEvent() override { ++passes; }
    int passes = 0;
  } app;
  app.RunEventLoop();
  EXPECT_EQ(app.GetRunState(), LApplication::kNotRunning);
  EXPECT_EQ(app.passes, 0);
}

TEST_F(Loop, QuittingAsksTheChain) {
  struct Refusing : public LCommander {
    using LCommander::LCommander;
    bool QueryQuitSelf(SInt32) override { return allow; }
    bool allow = false;
  };
  LApplication app;
  auto* document = new Refusing(&app);
  app.SetRunState(LApplication::kRunning);
  static_cast<LCommander&>(app).HandleCommand(kCmdExit, nullptr);
  EXPECT_EQ(app.GetRunState(), LApplication::kRunning);
  document->allow = true;
  SetMenusNeedUpdate(true);
  app.RequestQuit('ask ');
  EXPECT_EQ(app.GetRunState(), LApplication::kQuitting);
  EXPECT_FALSE(MenusNeedUpdate());
  bool enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 text{};
  app.GetCommandState(kCmdExit, enabled, usesMark, mark, text);
  EXPECT_TRUE(enabled);
  app.GetCommandState(kCmdUndo, enabled, usesMark, mark, text);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(text + 1), text[0]), "Can't Undo");
}

// Right, Down and Tab always reach the window procedure (a key-down event); other keys of a
// modal window go to the dialog navigation first, which hands them to the window's dialog-key
// rule (the loop's null event kind).
TEST_F(Loop, TheModalWindowsKeysGoToTheDialogNavigationButThree) {
  LApplication app;
  auto* modal = new LWindow(kAlertTemplate, kWindowModal | kWindowEnabledAtCreation, &app);
  modal->ShowPane();
  auto* target = new Recorder(modal);
  ASSERT_TRUE(LCommander::RequestTarget(target));
  ASSERT_EQ(GetActiveWindow(), modal->GetWindowHandle());
  struct Case {
    WPARAM key;
    UInt16 what;
  } cases[] = {{VK_RIGHT, kKeyDownEvent},
               {VK_DOWN, kKeyDownEvent},
               {VK_LEFT, kNullEvent},
               {VK_UP, kNullEvent},
               {VK_RETURN, kNullEvent}};
  for (const Case& c : cases) {
    target->keys.clear();
    PostMessageA(modal->GetWindowHandle(), WM_KEYDOWN, c.key, 0);
    for (int i = 0; i < 3; ++i) app.PumpOneEvent();
    ASSERT_EQ(target->keys.size(), 1u) << c.key;
    EXPECT_EQ(target->keys[0].what, c.what) << c.key;
  }
  // With a data browser as the target nothing goes to the dialog navigation: the application
  // answers so (the plain loop has no application object that would install its answers).
  InstallHookAnswers();
  struct Browser : public TDataBrowser {
    explicit Browser(LCommander* superior)
        : TDataBrowser(SPaneRecord(), SViewRecord(), LStr255("Keys"), nullptr, superior) {}
    bool HandleKey(const SEventRecord& event) override {
      kinds.push_back(event.what);
      return true;
    }
    std::vector<UInt16> kinds;
  };
  auto* browser = new Browser(modal);
  ASSERT_TRUE(LCommander::RequestTarget(browser));
  PostMessageA(modal->GetWindowHandle(), WM_KEYDOWN, VK_LEFT, 0);
  for (int i = 0; i < 3; ++i) app.PumpOneEvent();
  EXPECT_EQ(browser->kinds, std::vector<UInt16>{kKeyDownEvent});
  delete modal;
}

TEST_F(Loop, AcceleratorsOfTheSharedBarBecomeCommandsOfTheTarget) {
  TXApplication app;
  LMenuBar bar(130);
  auto* window = new TSkyWindow(kPlainTemplate, kWindowRegular | kWindowEnabledAtCreation, &app);
  window->ShowPane();
  auto* target = new Recorder(window);
  ASSERT_TRUE(LCommander::RequestTarget(target));
  PlatformSetKeyState(VK_CONTROL, true);
  PostMessageA(window->GetWindowHandle(), WM_KEYDOWN, 'F', 0);
  for (int i = 0; i < 3; ++i) app.PumpOneEvent();
  PlatformSetKeyState(VK_CONTROL, false);
  PostMessageA(window->GetWindowHandle(), WM_KEYDOWN, VK_F7, 0);
  for (int i = 0; i < 3; ++i) app.PumpOneEvent();
  EXPECT_EQ(target->commands, (std::vector<SInt32>{4004, 8101}));
  delete window;
}

TEST_F(Loop, TheSceneTicksOnEverySecondPassOrEveryPassAtFullSpeed) {
  struct NoSleep : public TXApplication {
    bool SkipIdleSleep(TScene*) override { return true; }
  } app;
  TScene scene;
  for (int i = 0; i < 4; ++i) app.PumpOneEvent();  // no scene: nothing ticks
  gCurrentScene = &scene;
  for (int i = 0; i < 4; ++i) app.PumpOneEvent();
  EXPECT_EQ(scene.GetTickCount(), 2);
  app.fPreferences.fUseFixedFrameRate = true;
  for (int i = 0; i < 4; ++i) app.PumpOneEvent();
  EXPECT_EQ(scene.GetTickCount(), 6);
}

}  // namespace
