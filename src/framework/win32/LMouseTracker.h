// Follows the mouse and tells panes when it enters, moves over and leaves them.
#pragma once

#include "framework/core/LPeriodical.h"
#include "utilities/QDGeometry.h"

class LView;

class LMouseTracker : public LPeriodical {
 public:
  // The window under a screen point, or null.
  typedef LView* (*WindowFinder)(QDPoint screenPoint);

  // Timers do not suspend it.
  LMouseTracker();

  void OnTick(const SEventRecord& event) override;

  // How the tracker finds the window under the mouse; FindWindowAt unless set (null goes back
  // to it).
  static void SetWindowFinder(WindowFinder finder);
};
