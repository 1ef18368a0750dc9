/*
 * Exercises how periodicals tick through the idle and repeat lists and through timer tasks. Each
 * Counter pushes its number onto the shared gTicks on every tick, so a test reads the tick order
 * straight from that vector. Its optional action runs inside the tick, which lets a test end
 * ticking mid-pass or make a tick throw. Timer ticks are delivered by calling TimerTaskProc with a
 * task's running id, just as a platform timer would.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "framework/core/LPeriodical.h"
#include "framework/core/UApplicationHooks.h"

namespace {

// Shared by every test in this file, so each test clears it first.
std::vector<int> gTicks;

class Counter : public LPeriodical {
 public:
  explicit Counter(int number, bool suspendable = false)
      : LPeriodical(suspendable), fNumber(number) {}
  void OnTick(const SEventRecord&) override {
    gTicks.push_back(fNumber);
    // Runs after the number is recorded, so a tick that ends its own ticking or throws still shows
    // up in gTicks.
    if (action) action();
  }
  int fNumber;
  std::function<void()> action;
};

TEST(LPeriodical, ListsToleratePeriodicalsLeavingDuringATick) {
  gTicks.clear();
  Counter a(1), b(2), c(3);
  a.StartIdleTicks();
  b.StartIdleTicks();
  b.StartIdleTicks();  // once only
  c.StartIdleTicks();
  // b leaves the idle list during its own tick. The first pass still gives 1,2,3, and the second
  // pass skips b while still reaching c.
  b.action = [&] { b.EndIdleTicks(); };
  SEventRecord e;
  TickIdlePeriodicals(e);
  TickIdlePeriodicals(e);
  EXPECT_EQ(gTicks, (std::vector<int>{1, 2, 3, 1, 3}));
  EXPECT_FALSE(b.IsIdleTicking());
  gTicks.clear();
  {
    // Destroyed while repeating, so the repeat tick below must find nothing to call.
    Counter gone(4);
    gone.StartRepeating();
    EXPECT_TRUE(gone.IsRepeating());
  }
  TickRepeatPeriodicals(e);  // the destroyed one left the list
  EXPECT_TRUE(gTicks.empty());
  // Both end idle ticks before they go out of scope.
  a.EndIdleTicks();
  c.EndIdleTicks();
}

TEST(LTimerTask, ElapsesAreTruncatedMilliseconds) {
  struct Case {
    double seconds;
    UINT ms;
  } cases[] = {{0.0015, 1}, {0.0004, 0}, {2.5, 2500}, {0.0999, 99}, {-1, 0}};
  for (const Case& c : cases) EXPECT_EQ(LTimerTask::ElapseFor(c.seconds), c.ms) << c.seconds;
}

TEST(LTimerTask, SuspendersHoldBackSuspendableTasksAndFailuresAreSwallowed) {
  gTicks.clear();
  Counter plain(1), held(2, true);
  ASSERT_EQ(plain.StartIdleEvery(0.05), 0);
  ASSERT_EQ(held.StartRepeating(0.05), 0);
  EXPECT_TRUE(plain.IsIdleTicking());
  const UINT_PTR plainId = plain.GetTimerTask()->GetRunningId();
  const UINT_PTR heldId = held.GetTimerTask()->GetRunningId();
  {
    // While the suspender lives, the plain task still ticks but the suspendable one is dropped.
    // Only the later call after the scope records 2, which gives {1, 2}.
    LTimerSuspender suspender;
    TimerTaskProc(nullptr, 0, plainId, 0);
    TimerTaskProc(nullptr, 0, heldId, 0);  // dropped, not queued
  }
  TimerTaskProc(nullptr, 0, heldId, 0);
  TimerTaskProc(nullptr, 0, 0x1234, 0);  // no such task
  EXPECT_EQ(gTicks, (std::vector<int>{1, 2}));
  plain.action = [] { throw std::runtime_error("tick failed"); };
  // The exception from OnTick does not leave TimerTaskProc, and the timer keeps running.
  EXPECT_NO_THROW(TimerTaskProc(nullptr, 0, plainId, 0));
  EXPECT_TRUE(plain.GetTimerTask()->IsRunning());
  plain.EndIdleTicks();  // stops the timer however it was started
  EXPECT_FALSE(plain.GetTimerTask()->IsRunning());
  EXPECT_FALSE(plain.IsIdleTicking());
}

TEST(LTimerTask, TheSuspendFlagDropsOrdinaryTimerTicksOnly) {
  gTicks.clear();
  Counter ordinary(1), keeps(2);
  keeps.SetRunsWhileSuspended(true);
  ordinary.StartIdleEvery(0.1);
  keeps.StartIdleEvery(0.1);
  ordinary.StartIdleTicks();
  // The edition's suspend flag, answered through the hook.
  static bool suspended = false;
  const SApplicationHooks saved = ApplicationHooks();
  SApplicationHooks hooks = saved;
  // A captureless lambda can read the static flag. The saved hooks are put back below so later
  // tests see the original answer.
  hooks.timersSuspended = [] { return suspended; };
  InstallApplicationHooks(hooks);
  suspended = true;
  TimerTaskProc(nullptr, 0, ordinary.GetTimerTask()->GetRunningId(), 0);
  TimerTaskProc(nullptr, 0, keeps.GetTimerTask()->GetRunningId(), 0);
  SEventRecord e;
  TickIdlePeriodicals(e);  // list ticks still arrive
  suspended = false;
  InstallApplicationHooks(saved);
  // Only keeps ticks by timer (2). ordinary's timer tick is dropped, but its idle-list tick (1)
  // still arrives.
  EXPECT_EQ(gTicks, (std::vector<int>{2, 1}));
  ordinary.EndIdleTicks();
}

}  // namespace
