// Controls: panes that carry a 32-bit value bounded by a minimum and a maximum, and broadcast
// their value message to their listeners when the value changes.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/win32/LPane.h"

class LControl : public LPane, public LBroadcaster {
 public:
  // The pane record, then value message, value, minimum and maximum, stored as read.
  explicit LControl(LStream* stream);
  LControl(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, SInt32 minimum,
           SInt32 maximum);

  SInt32 GetMinValue() const { return fMinValue; }
  SInt32 GetMaxValue() const { return fMaxValue; }
  SInt32 GetValueMessage() const { return fValueMessage; }

  SInt32 GetNumericValue() override { return fValue; }
  // Clamps to minimum..maximum; a change is broadcast with the value message (when not 0).
  void SetNumericValue(SInt32 value) override;

  virtual void AddToValue(SInt32 delta) { SetNumericValue(fValue + delta); }
  virtual void SetMinimum(SInt32 minimum);
  virtual void SetMaximum(SInt32 maximum);
  virtual void BroadcastValue();

 protected:
  SInt32 fValueMessage = 0;
  SInt32 fValue = 0;
  SInt32 fMinValue = 0;
  SInt32 fMaxValue = 0;
};
