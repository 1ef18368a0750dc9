// Work done regularly without a message of its own: ticked once per pass of the main loop
// (idle list), also per pass of modal loops (repeat list), or by a timer of its own.
#pragma once

#include "framework/core/LTimerTask.h"
#include "framework/core/SEventRecord.h"

class LPeriodical {
 public:
  // Suspendable periodicals' timers are held back by LTimerSuspender.
  explicit LPeriodical(bool suspendable = false);
  // Leaves both lists and stops and deletes its timer.
  virtual ~LPeriodical();
  LPeriodical(const LPeriodical&) = delete;
  LPeriodical& operator=(const LPeriodical&) = delete;

  // Both start the periodical's own timer; 0, or -50 when refused.
  virtual SInt32 StartIdleEvery(double seconds);
  virtual void StartIdleTicks();
  virtual void EndIdleTicks();
  virtual SInt32 StartRepeating(double seconds);
  virtual void StartRepeating();
  virtual void EndRepeating();
  virtual void OnTick(const SEventRecord& event) = 0;

  bool IsIdleTicking() const;
  bool IsRepeating() const;
  // Timer ticks keep coming while the edition's suspend flag is on.
  void SetRunsWhileSuspended(bool runs) { fRunsWhileSuspended = runs ? 1 : 0; }
  double GetTimerInterval() const { return fTimerInterval; }
  const LTimerTask* GetTimerTask() const { return fTimerTask; }

 private:
  SInt32 StartTimer(double seconds);
  void TimerFired(LTimerTask* task);

  TTimerTask<LPeriodical>* fTimerTask = nullptr;
  double fTimerInterval = 1.0;
  UInt8 fRunsWhileSuspended = 0;
  UInt8 fSuspendable;
};

// Tick every member of the list in order; members may leave or join meanwhile.
void TickIdlePeriodicals(const SEventRecord& event);
void TickRepeatPeriodicals(const SEventRecord& event);
