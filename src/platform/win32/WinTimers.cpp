/*
 * Keeps each thread's timers in ThreadQueue::timers and turns them into WM_TIMER messages only
 * when asked. A timer becomes ready once its due time passes and stays ready until a removing take
 * clears it, so each timer has at most one tick pending.
 */
#include "platform/win32/WinTimers.h"

#include <algorithm>

#include "platform/win32/WinQueue.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinWindowTable.h"

namespace WinLayer {

namespace {
UINT_PTR gNextThreadTimerId = 0x7F00;

void Refresh(Timer& t, int64_t now) {
  if (t.ready || now < t.due) return;
  t.ready = true;
  t.due += t.elapse;
  // Example: with elapse 100, due 1000 and now 1350, due becomes 1100. That is still not past now,
  // so due moves to 1450 and one tick is ready.
  if (t.due <= now) t.due = now + t.elapse;  // late ticks are dropped, not queued
}
}  // namespace

bool TakeDueTimer(ThreadQueue& q, HWND filter, bool remove, MSG* out) {
  const int64_t now = NowMs();
  for (Timer& t : q.timers) {
    Refresh(t, now);
    if (!t.ready || !PassesFilter(t.window, WM_TIMER, filter, 0, 0)) continue;
    *out = MSG{t.window,
               WM_TIMER,
               t.id,
               reinterpret_cast<LPARAM>(t.proc),
               static_cast<DWORD>(GetTickCount()),
               {0, 0}};
    // A peek leaves the timer ready, so the next take sees the same tick.
    if (remove) t.ready = false;
    return true;
  }
  return false;
}

int MillisecondsToNextTimer(ThreadQueue& q, int cap) {
  const int64_t now = NowMs();
  int64_t wait = cap;
  // A ready timer makes the wait zero. An overdue one gives a negative value, which the max turns
  // into zero.
  for (const Timer& t : q.timers) wait = std::min<int64_t>(wait, t.ready ? 0 : t.due - now);
  return static_cast<int>(std::max<int64_t>(0, wait));
}

void KillTimersOf(HWND window) {
  auto& timers = MyQueue().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [window](const Timer& t) { return t.window == window; }),
               timers.end());
}

}  // namespace WinLayer

using namespace WinLayer;

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (window && !Find(window)) {
    SetLastError(1400);
    return 0;
  }
  elapse = std::max<UINT>(elapse, USER_TIMER_MINIMUM);
  auto& timers = MyQueue().timers;
  if (!window) {
    auto known = std::find_if(timers.begin(), timers.end(),
                              [id](const Timer& t) { return !t.window && t.id == id && id; });
    // A nonzero id that names an existing thread timer is reused. Any other id, zero included,
    // gets a fresh one.
    if (known == timers.end()) id = gNextThreadTimerId++;
  }
  const Timer fresh{window, id, elapse, proc, NowMs() + elapse, false};
  for (Timer& t : timers)
    if (t.window == window && t.id == id) {
      t = fresh;  // replacing restarts the interval
      // A window timer reports its id, or 1 when that id is zero.
      return window ? (id ? id : 1) : id;
    }
  timers.push_back(fresh);
  return window ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto& timers = MyQueue().timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const Timer& t) { return t.window == window && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}
