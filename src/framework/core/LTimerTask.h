// Win32 timers bound to objects: a task sets a timer on a window and fires when its WM_TIMER
// reaches TimerTaskProc. An LTimerSuspender holds suspendable tasks back while it lives.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

class LTimerTask {
 public:
  // Joins the list of live tasks; not running, not suspendable.
  LTimerTask();
  // Leaves the list, then stops.
  virtual ~LTimerTask();
  LTimerTask(const LTimerTask&) = delete;
  LTimerTask& operator=(const LTimerTask&) = delete;

  virtual void SetTarget(void* target) { fTarget = target; }
  virtual void* GetTarget() const { return fTarget; }
  virtual void Fire() = 0;

  // (Re)starts the timer on the window, its id the task's own address, every interval
  // seconds (truncated to whole milliseconds). 0, or -50 when the timer was refused.
  SInt32 Start(HWND window, double intervalSeconds);
  void Stop();
  bool IsRunning() const { return fRunningId != 0; }
  UINT_PTR GetRunningId() const { return fRunningId; }
  void SetSuspendable(bool suspendable) { fSuspendable = suspendable ? 1 : 0; }
  bool IsSuspendable() const { return fSuspendable != 0; }
  HWND GetWindow() const { return fWindow; }

  // The elapse SetTimer is given for an interval: seconds × 1000 truncated toward zero.
  static UINT ElapseFor(double intervalSeconds);

 private:
  UINT_PTR fRunningId = 0;
  void* fTarget = nullptr;
  UInt8 fSuspendable = 0;
  HWND fWindow = nullptr;
};

// A task that calls a member of an object, taking the task.
template <class T>
class TTimerTask : public LTimerTask {
 public:
  using Callback = void (T::*)(LTimerTask*);
  TTimerTask(T* object, Callback callback) : fObject(object), fCallback(callback) {
    SetTarget(object);
  }
  void Fire() override {
    if (fObject && fCallback) (fObject->*fCallback)(this);
  }

 private:
  T* fObject;
  Callback fCallback;
};

// A task that calls a plain function; it starts at once.
class LTimerTaskFunctor : public LTimerTask {
 public:
  typedef void (*Function)(LTimerTask*);
  LTimerTaskFunctor(HWND window, double intervalSeconds, Function function);
  void Fire() override;

 private:
  Function fFunction;
};

class LTimerSuspender {
 public:
  LTimerSuspender();
  ~LTimerSuspender();
  LTimerSuspender(const LTimerSuspender&) = delete;
  LTimerSuspender& operator=(const LTimerSuspender&) = delete;
  static SInt32 GetCount();
};

// Fires the task, or without one the first live task running with this id. Suspendable
// tasks are held back while a suspender lives; exceptions of the task are swallowed.
void FireTimerTask(UINT_PTR id, LTimerTask* task);
// What the window procedures call for WM_TIMER (wParam as the id).
void TimerTaskProc(HWND window, UINT message, UINT_PTR id, DWORD time);
