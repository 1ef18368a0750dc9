/*
 * Keeps every LTimerTask in a list of live tasks and drives it from Win32 timers whose id is the
 * task's address. WM_TIMER reaches TimerTaskProc, and FireTimerTask finds the task by its running
 * id and calls Fire. Firing is skipped for suspendable tasks while sSuspenders, the count of live
 * LTimerSuspender objects, is above zero.
 */
#include "framework/core/LTimerTask.h"

#include <cmath>

#include "framework/core/TArray.h"
#include "platform/win32/WinTimers.h"

namespace {
TArray<LTimerTask*>& LiveTasks() {
  // The list is allocated on first use and never deleted.
  static TArray<LTimerTask*>* tasks = new TArray<LTimerTask*>;
  return *tasks;
}
SInt32 sSuspenders = 0;
}  // namespace

LTimerTask::LTimerTask() {
  LiveTasks().Append(this);
}

LTimerTask::~LTimerTask() {
  LiveTasks().Remove(this);
  Stop();
}

UINT LTimerTask::ElapseFor(double seconds) {
  // An interval of 0.0015 s gives 1.5 ms, truncated to 1. Zero, negative or NaN intervals give 0,
  // and large values are capped at 2147483647.
  const double ms = std::trunc(seconds * 1000.0);
  if (!(ms > 0)) return 0;
  return ms >= 2147483647.0 ? 2147483647u : static_cast<UINT>(ms);
}

SInt32 LTimerTask::Start(HWND window, double seconds) {
  Stop();
  fWindow = window;
  // SetTimer returns 0 when it fails, which Start reports as -50.
  fRunningId = SetTimer(window, reinterpret_cast<UINT_PTR>(this), ElapseFor(seconds), nullptr);
  return fRunningId ? 0 : -50;
}

void LTimerTask::Stop() {
  if (!fRunningId) return;
  KillTimer(fWindow, fRunningId);
  fRunningId = 0;
}

LTimerTaskFunctor::LTimerTaskFunctor(HWND window, double seconds, Function function)
    : fFunction(function) {
  Start(window, seconds);
}

void LTimerTaskFunctor::Fire() {
  if (fFunction) fFunction(this);
}

LTimerSuspender::LTimerSuspender() {
  ++sSuspenders;
}
LTimerSuspender::~LTimerSuspender() {
  --sSuspenders;
}
SInt32 LTimerSuspender::GetCount() {
  return sSuspenders;
}

void FireTimerTask(UINT_PTR id, LTimerTask* task) {
  if (!task) {
    TArray<LTimerTask*>& tasks = LiveTasks();
    // Linear search of the live tasks. An unknown id fires nothing.
    for (SInt32 i = 1; i <= tasks.GetCount() && !task; ++i)
      if (tasks.ItemAt(i)->GetRunningId() == id) task = tasks.ItemAt(i);
    if (!task) return;
  }
  if (sSuspenders > 0 && task->IsSuspendable()) return;
  try {
    task->Fire();
  } catch (...) {
  }
}

void TimerTaskProc(HWND, UINT, UINT_PTR id, DWORD) {
  FireTimerTask(id, nullptr);
}
