/*
 * Keeps two process-wide lists of periodicals, which TickIdlePeriodicals and TickRepeatPeriodicals
 * walk, calling OnTick on each member. Each periodical can also have one timer task of its own.
 * The task is made on first start and bound to the enclosing view's window, the pane's window or
 * the main window. When it fires, it builds a null event holding the tick time, cursor position
 * and current modifiers, then calls OnTick.
 */
#include "framework/core/LPeriodical.h"

#include "framework/core/LApplication.h"
#include "framework/core/TArray.h"
#include "framework/core/UApplicationHooks.h"
#include "framework/win32/AppWindow.h"
#include "framework/win32/LView.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinSystem.h"

namespace {
// Made on first use and kept for the whole run.
TArray<LPeriodical*>* sIdleList = nullptr;
TArray<LPeriodical*>* sRepeatList = nullptr;

void Join(TArray<LPeriodical*>*& list, LPeriodical* p) {
  if (!list) list = new TArray<LPeriodical*>;
  // IndexOf answers 0 for a missing member, so joining twice still leaves one entry.
  if (!list->IndexOf(p)) list->Append(p);
}

void Leave(TArray<LPeriodical*>* list, LPeriodical* p) {
  if (list) list->Remove(p);
}

void Tick(TArray<LPeriodical*>* list, const SEventRecord& event) {
  if (!list) return;
  LPeriodical* p;
  TArrayIterator<LPeriodical*> it(*list);
  while (it.Next(p)) p->OnTick(event);
}
}  // namespace

LPeriodical::LPeriodical(bool suspendable) : fSuspendable(suspendable ? 1 : 0) {}

LPeriodical::~LPeriodical() {
  Leave(sIdleList, this);
  Leave(sRepeatList, this);
  delete fTimerTask;
}

// Both timed start methods share the one timer task, so the later call sets the interval for
// either kind.
SInt32 LPeriodical::StartIdleEvery(double seconds) {
  return StartTimer(seconds);
}
SInt32 LPeriodical::StartRepeating(double seconds) {
  return StartTimer(seconds);
}

void LPeriodical::StartIdleTicks() {
  Join(sIdleList, this);
}
void LPeriodical::StartRepeating() {
  Join(sRepeatList, this);
}

void LPeriodical::EndIdleTicks() {
  Leave(sIdleList, this);
  // Also stops the shared timer, whichever start method began it.
  if (fTimerTask) fTimerTask->Stop();
}

void LPeriodical::EndRepeating() {
  Leave(sRepeatList, this);
  if (fTimerTask) fTimerTask->Stop();
}

bool LPeriodical::IsIdleTicking() const {
  // The shared timer makes IsIdleTicking and IsRepeating both true while it runs.
  return (sIdleList && sIdleList->IndexOf(const_cast<LPeriodical*>(this))) ||
         (fTimerTask && fTimerTask->IsRunning());
}

bool LPeriodical::IsRepeating() const {
  return (sRepeatList && sRepeatList->IndexOf(const_cast<LPeriodical*>(this))) ||
         (fTimerTask && fTimerTask->IsRunning());
}

SInt32 LPeriodical::StartTimer(double seconds) {
  if (!fTimerTask) {
    fTimerTask = new TTimerTask<LPeriodical>(this, &LPeriodical::TimerFired);
    // The suspendable flag is applied only when the task is made, not on later starts.
    fTimerTask->SetSuspendable(fSuspendable != 0);
  }
  HWND window = nullptr;
  // Only periodicals that are also panes get a window of their own; the rest fall back to the main
  // window.
  if (auto* pane = dynamic_cast<LPane*>(this)) {
    LView* super = pane->GetEnclosingView();
    window = super ? super->GetWindowHandle() : pane->GetWindowHandle();
  }
  if (!window) window = gMainHWND;
  fTimerInterval = seconds;
  return fTimerTask->Start(window, seconds);
}

void LPeriodical::TimerFired(LTimerTask*) {
  if (ApplicationHooks().timersSuspended() && !fRunsWhileSuspended) return;
  SEventRecord event;
  event.what = kNullEvent;
  event.message = 0;
  // Milliseconds become sixtieths in 64 bits before the cut to 32: 1000 ms gives 60.
  event.when = static_cast<UInt32>(static_cast<uint64_t>(GetTickCount()) * 60 / 1000);
  POINT p{0, 0};
  GetCursorPos(&p);
  // The cursor is in screen coordinates, cut to 16 bits per axis.
  event.where.v = static_cast<SInt16>(p.y);
  event.where.h = static_cast<SInt16>(p.x);
  if (LApplication* app = LApplication::GetApplication())
    event.modifiers = app->GetCurrentEvent().modifiers;
  OnTick(event);
}

void TickIdlePeriodicals(const SEventRecord& event) {
  Tick(sIdleList, event);
}
void TickRepeatPeriodicals(const SEventRecord& event) {
  Tick(sRepeatList, event);
}
