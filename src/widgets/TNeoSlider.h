// The slider control, as far as the options use it: a low and a high value (doubles), whether
// the user is dragging it, and the message with its pane id that it sends on a change.
#pragma once

#include "framework/win32/LControl.h"

class TNeoSlider : public LControl {
 public:
  // Sends its pane id as its value message.
  explicit TNeoSlider(const SPaneRecord& pane) : LControl(pane, SInt32(pane.paneID), 0, 0, 0) {}

  double GetLowValue() const { return fLow; }
  double GetHighValue() const { return fHigh; }
  // Stores the value; the flag (redraw) does nothing here.
  void SetLowValue(double value, bool = true) { fLow = value; }
  void SetHighValue(double value, bool = true) { fHigh = value; }
  bool IsTracking() const { return false; }

 private:
  double fLow = 0.0;
  double fHigh = 0.0;
};
