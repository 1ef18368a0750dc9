// The message queue: posting, sending, peeking, quitting, translating, timers and
// window-procedure replacement.
#include <gtest/gtest.h>

#include <thread>

#include "WinTestWindows.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinTimers.h"

using namespace WinTest;

namespace {

class Queue : public ::testing::Test {
 protected:
  // The creation messages are drained and the log is cleared, so each test sees only the messages
  // it causes.
  void SetUp() override {
    window = MakeTopLevel();
    ASSERT_NE(window, nullptr);
    RunPasses();
    Log().clear();
  }
  void TearDown() override { DestroyWindow(window); }
  HWND window = nullptr;
};

TEST_F(Queue, PostedMessagesArriveOnceInOrder) {
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(PostMessageA(window, WM_USER + i, i, -i));
  RunPasses();
  std::vector<UINT> numbers;
  for (const Seen& s : Log())
    if (s.message >= WM_USER && s.message < WM_USER + 5) {
      numbers.push_back(s.message);
      // Each lParam must be the negation of its own wParam, which shows that parameters stay with
      // their message.
      EXPECT_EQ(static_cast<LPARAM>(-static_cast<int>(s.wParam)), s.lParam);
    }
  EXPECT_EQ(numbers,
            (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4}));
  MSG msg;
  // Each posted message was delivered exactly once, so nothing in the range is left in the queue.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
}

TEST_F(Queue, SentMessageRunsAtOnceAndAnswers) {
  struct Answer {
    static LRESULT Proc(HWND, UINT m, WPARAM w, LPARAM) { return m == WM_USER ? w * 2 : 0; }
  };
  const WNDPROC old = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Answer::Proc)));
  // A sent message calls the procedure directly and returns its result, 21 × 2.
  EXPECT_EQ(SendMessageA(window, WM_USER, 21, 0), 42);
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  EXPECT_EQ(SendMessageA(window, WM_USER + 1, 5, 6), 0);
  // The sent message is logged before any pass runs, and nothing for it is left queued.
  ASSERT_EQ(Only(WM_USER + 1).size(), 1u);  // before any pass
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, window, WM_USER, WM_USER + 1, PM_NOREMOVE));
}

LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// gOriginal holds the procedure that SetWindowLongPtrA replaced. SubclassProc passes messages on
// to it through CallWindowProcA.
WNDPROC gOriginal = nullptr;
std::vector<UINT> gSubclassSaw;
LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  gSubclassSaw.push_back(message);
  if (message == WM_USER + 2) return 99;  // swallowed here
  return CallWindowProcA(gOriginal, window, message, wParam, lParam);
}

TEST_F(Queue, ReplacedProcedureSeesMessagesFirstAndPassesThemOn) {
  gOriginal = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  ASSERT_NE(gOriginal, nullptr);
  gSubclassSaw.clear();
  PostMessageA(window, WM_USER + 1, 0, 0);
  RunPasses();
  EXPECT_EQ(SendMessageA(window, WM_USER + 2, 0, 0), 99);
  // Both the posted and the sent message reach the replacement first.
  EXPECT_EQ(gSubclassSaw, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  EXPECT_EQ(Only(WM_USER + 1).size(), 1u);  // passed on
  EXPECT_TRUE(Only(WM_USER + 2).empty());   // swallowed
  EXPECT_EQ(GetWindowLongPtrA(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SubclassProc));
}

TEST_F(Queue, PeekFiltersAndNoRemove) {
  HWND child = MakeChild(window, {0, 0, 10, 10});
  HWND other = MakeTopLevel();
  PostMessageA(other, WM_USER + 1, 0, 0);
  PostMessageA(child, WM_USER + 2, 0, 0);
  PostMessageA(nullptr, WM_USER + 3, 0, 0);
  MSG msg;
  // A window filter takes its children's messages too, and nothing else.
  ASSERT_TRUE(PeekMessageA(&msg, window, WM_USER, WM_USER + 9, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, child);
  ASSERT_TRUE(PeekMessageA(&msg, window, WM_USER, WM_USER + 9, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&msg, window, WM_USER, WM_USER + 9, PM_REMOVE));
  // (HWND)-1 takes thread messages only; a range filter skips what lies outside.
  ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), WM_USER, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 3u);
  // Only the other window's WM_USER + 1 is left, and it lies outside the range 2..9.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER + 2, WM_USER + 9, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, other);
  DestroyWindow(other);
}

TEST_F(Queue, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  // Quit is posted first but is retrieved only after the posted WM_USER.
  PostQuitMessage(3);
  PostMessageA(window, WM_USER, 0, 0);
  MSG msg;
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
  EXPECT_EQ(msg.message, WM_USER + 0u);
  // GetMessageA returns FALSE for WM_QUIT, with the exit code in wParam.
  ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(GetMessageA(&msg, reinterpret_cast<HWND>(0x4), 0, 0), -1);  // no such window
}

TEST_F(Queue, RegisteredNumbersAreSharedByName) {
  const UINT a = RegisterWindowMessageA("Some Wakeup Message");
  // Registered numbers lie in 0xC000..0xFFFF. The same name in any case gets the same number, and
  // the empty name gets 0.
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageA("some wakeup message"), a);
  EXPECT_NE(RegisterWindowMessageA("Another"), a);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

TEST_F(Queue, TranslateMakesCharactersForKeys) {
  struct Case {
    int vk;
    bool shift, control;
    int expected;  // -1: no character
  } cases[] = {
      {'A', false, false, 'a'},    {'A', true, false, 'A'},       {'A', false, true, 1},
      {'1', true, false, '!'},     {VK_RETURN, false, false, 13}, {VK_SPACE, false, false, ' '},
      {VK_LEFT, false, false, -1}, {VK_F5, false, false, -1},     {VK_OEM_2, true, false, '?'},
  };
  // Control with a letter gives its control code, so Ctrl+A gives 1. Shift picks the upper symbol
  // of a key, so Shift+1 gives '!'. Arrows and function keys give no character.
  for (const Case& c : cases) {
    PlatformSetKeyState(VK_SHIFT, c.shift);
    PlatformSetKeyState(VK_CONTROL, c.control);
    Log().clear();
    PostMessageA(window, WM_KEYDOWN, c.vk, 1);
    PostMessageA(window, WM_KEYUP, c.vk, 1);
    RunPasses();
    std::vector<UINT> order;
    for (const Seen& s : Log())
      if (s.message >= WM_KEYFIRST && s.message <= WM_KEYLAST) order.push_back(s.message);
    if (c.expected < 0) {
      EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP})) << "vk " << c.vk;
    } else {
      // The character comes right after its key-down, before the key-up.
      EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP})) << "vk " << c.vk;
      ASSERT_EQ(Only(WM_CHAR).size(), 1u);
      EXPECT_EQ(static_cast<int>(Only(WM_CHAR)[0].wParam), c.expected) << "vk " << c.vk;
    }
  }
  PlatformSetKeyState(VK_SHIFT, false);
  PlatformSetKeyState(VK_CONTROL, false);
}

TEST_F(Queue, OtherThreadsPostAndSend) {
  // The worker posts from its own thread. The send blocks until the test thread answers it inside
  // RunPasses.
  std::thread worker([this] {
    PostMessageA(window, WM_USER + 5, 1, 0);
    const LRESULT r = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    PostMessageA(window, WM_USER + 6, static_cast<WPARAM>(r), 0);
  });
  const DWORD start = GetTickCount();
  // The loop waits at most 5 seconds for the worker's last message.
  while (Only(WM_USER + 6).empty() && GetTickCount() - start < 5000) {
    RunPasses();
    Sleep(1);
  }
  worker.join();
  RunPasses();
  ASSERT_EQ(Only(WM_USER + 5).size(), 1u);
  ASSERT_EQ(Only(WM_USER + 6).size(), 1u);
  EXPECT_EQ(Only(WM_USER + 6)[0].wParam, 4u);  // "Test", answered on this thread
}

TEST_F(Queue, TimersTickThroughTheQueueAndStop) {
  // A window timer keeps the ID it was given, and an unknown window gets 0.
  EXPECT_EQ(SetTimer(window, 77, 20, nullptr), 77u);
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x4), 1, 20, nullptr), 0u);
  // A nested loop with a window filter of its own still sees the timer.
  MSG msg;
  const DWORD start = GetTickCount();
  bool ticked = false;
  while (!ticked && GetTickCount() - start < 2000) {
    if (PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      ticked = msg.wParam == 77 && msg.hwnd == window;
      DispatchMessageA(&msg);
    }
  }
  EXPECT_TRUE(ticked);
  EXPECT_EQ(Only(WM_TIMER).size(), 1u);
  // Missed ticks are not queued: after waiting five intervals one WM_TIMER waits.
  Sleep(110);
  int waiting = 0;
  while (PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE)) ++waiting;
  EXPECT_EQ(waiting, 1);
  // A second KillTimer fails because the timer is gone. After 40 ms no further tick has been
  // queued.
  EXPECT_TRUE(KillTimer(window, 77));
  EXPECT_FALSE(KillTimer(window, 77));
  Sleep(40);
  EXPECT_FALSE(PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(Queue, TimerProcedureRunsFromDispatch) {
  // calls is static because the timer procedure is a plain function pointer without captures.
  static int calls = 0;
  struct Tick {
    static void Proc(HWND, UINT message, UINT_PTR, DWORD) { calls += message == WM_TIMER; }
  };
  // With a null window, SetTimer chooses the ID. The procedure runs when the WM_TIMER is
  // dispatched.
  const UINT_PTR id = SetTimer(nullptr, 0, 10, &Tick::Proc);
  EXPECT_NE(id, 0u);
  const DWORD start = GetTickCount();
  while (calls == 0 && GetTickCount() - start < 2000) RunPasses();
  EXPECT_GE(calls, 1);
  KillTimer(nullptr, id);
}

}  // namespace
