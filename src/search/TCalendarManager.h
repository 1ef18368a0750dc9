// What the application asks of the calendar manager: its start-up stages, its shut-down and
// the periodical that updates it.
#pragma once

#include "framework/core/LPeriodical.h"

// Runs one start-up stage (0, 1, 2 ...); false when there is no such stage.
bool RunCalendarManagerStartupStage(SInt32 stage);
void ShutDownCalendarManager();

class TCalendarManagerUpdatePeriodical : public LPeriodical {
 public:
  // Repeats every 0.5 s.
  TCalendarManagerUpdatePeriodical();
  ~TCalendarManagerUpdatePeriodical() override;
  void OnTick(const SEventRecord& event) override;
  static TCalendarManagerUpdatePeriodical* Running();
};
