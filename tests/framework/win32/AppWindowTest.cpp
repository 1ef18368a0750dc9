// The hidden application window and the timers of periodicals that tick through it.
#include <gtest/gtest.h>

#include "framework/core/LCommander.h"
#include "framework/core/LPeriodical.h"
#include "framework/win32/AppWindow.h"
#include "framework/win32/LView.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinSystem.h"

namespace {

// Counts its ticks and keeps the event kind of the last one. The initial 99 shows whether any tick
// has set it to kNullEvent.
class Ticker : public LPeriodical {
 public:
  // The flag passes to the base; the suspender test makes its ticker with it true.
  explicit Ticker(bool suspendable) : LPeriodical(suspendable) {}
  void OnTick(const SEventRecord& e) override {
    ++ticks;
    lastWhat = e.what;
  }
  int ticks = 0;
  UInt16 lastWhat = 99;
};

// Runs the queue for a while, as a loop would.
void RunFor(DWORD milliseconds) {
  // Unsigned subtraction keeps the elapsed time right even if the tick counter wraps.
  const DWORD start = GetTickCount();
  MSG msg;
  while (GetTickCount() - start < milliseconds) {
    // Drains every waiting message, then sleeps 2 ms, so timer messages are dispatched as they
    // arrive.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(2);
  }
}

class AppWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, so the class is registered once per process and later tests reuse the result.
    static bool registered = RegisterAppWindowClass(nullptr) != 0;
    ASSERT_TRUE(registered);
    ASSERT_NE(CreateAppWindow(nullptr, "Orvane SKU A"), nullptr);
  }
  void TearDown() override {
    // Destroying the window is expected to reset gMainHWND to null.
    DestroyWindow(gMainHWND);
    EXPECT_EQ(gMainHWND, nullptr);
  }
};

TEST_F(AppWindow, IsHiddenAndFoundByClassAndTitle) {
  EXPECT_EQ(FindWindowA(kAppWindowClassName, "Orvane SKU A"), gMainHWND);
  EXPECT_FALSE(IsWindowVisible(gMainHWND));
  EXPECT_EQ(GetWindowLongA(gMainHWND, GWL_EXSTYLE) & WS_EX_APPWINDOW, WS_EX_APPWINDOW);
}

TEST_F(AppWindow, PeriodicalTimersTickThroughItAndSuspendersDropTicks) {
  Ticker ticker(true);
  // 0.02 seconds; the call answers 0 when the timer has started.
  ASSERT_EQ(ticker.StartIdleEvery(0.02), 0);
  EXPECT_EQ(ticker.GetTimerTask()->GetWindow(), gMainHWND);
  RunFor(150);
  // 150 ms at 20 ms allows up to seven ticks; at least two leaves slack for a slow queue.
  EXPECT_GE(ticker.ticks, 2);
  EXPECT_EQ(ticker.lastWhat, kNullEvent);
  int before = 0;
  {
    LTimerSuspender suspender;
    before = ticker.ticks;
    RunFor(100);
    EXPECT_EQ(ticker.ticks, before);
  }
  // Ticks missed while suspended are not replayed afterwards, so at most about one due tick
  // arrives in 15 ms.
  RunFor(15);  // at most the tick that is due now; none were saved up
  EXPECT_LE(ticker.ticks, before + 2);
  RunFor(100);
  EXPECT_GT(ticker.ticks, before + 2);
  ticker.EndIdleTicks();
  const int stopped = ticker.ticks;
  RunFor(60);
  EXPECT_EQ(ticker.ticks, stopped);
}

TEST_F(AppWindow, FunctorTimersStartAtOnce) {
  // Static so the captureless lambda can count without capturing anything.
  static int calls = 0;
  calls = 0;
  // The functor's timer runs from construction, every 15 ms, with no separate start call.
  LTimerTaskFunctor task(gMainHWND, 0.015, [](LTimerTask*) { ++calls; });
  EXPECT_TRUE(task.IsRunning());
  RunFor(100);
  EXPECT_GE(calls, 2);
}

// A commander that is also a pane takes the keyboard focus to its window when it becomes the
// target.
class FieldPane : public LPane, public LCommander {
 public:
  explicit FieldPane(LCommander* superior) : LCommander(superior) {}
};

TEST_F(AppWindow, APaneBecomingTheTargetFocusesItsWindow) {
  HWND top = CreateWindowExA(0, kAppWindowClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100,
                             nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExA(0, kAppWindowClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top,
                               nullptr, nullptr, nullptr);
  LCommander top_commander(nullptr);
  auto* field = new FieldPane(&top_commander);
  field->SetOwnHWND(child);
  // Becoming the target should move the keyboard focus to the pane's own child window.
  ASSERT_TRUE(LCommander::RequestTarget(field));
  EXPECT_EQ(GetFocus(), child);
  // The target is released and the handle detached before the top window, and its child with it,
  // is destroyed.
  LCommander::SwitchDuty(nullptr);
  field->SetOwnHWND(nullptr);
  DestroyWindow(top);
}

}  // namespace
