// The receiver of an alert's answer when the alert belongs to a window: the answer code comes
// as a command to its HandleCommand. While the answer is pending it may hold timers back.
#pragma once

#include <memory>

#include "framework/core/LCommander.h"
#include "framework/core/LTimerTask.h"

class TCompletionObject : public LCommander {
 public:
  explicit TCompletionObject(LCommander* superCommander) : LCommander(superCommander) {}
  // Timers run again.
  ~TCompletionObject() override = default;

  // Holds suspendable timers back until the object goes.
  void SuspendTimers() {
    if (!fSuspender) fSuspender = std::make_unique<LTimerSuspender>();
  }
  bool SuspendsTimers() const { return fSuspender != nullptr; }

 private:
  std::unique_ptr<LTimerSuspender> fSuspender;
};
