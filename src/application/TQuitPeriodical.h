// The quit task: every 0.1 s it closes the document window it was given (each document asks
// about its own changes), waits while windows or a modal dialog remain, settles running
// downloads, and then lets the application quit. The windows tell it which one was activated
// last: while it exists that window is the one it closes on its next tick.
#pragma once

#include "framework/core/LPeriodical.h"

class LWindow;

class TQuitPeriodical : public LPeriodical {
 public:
  // Becomes gQuitPeriodical and ticks every 0.1 s, also while the edition is suspended.
  TQuitPeriodical();
  ~TQuitPeriodical() override;

  void OnTick(const SEventRecord& event) override;

  LWindow* fPendingWindow = nullptr;
};

// The quit periodical made last, or null.
extern TQuitPeriodical* gQuitPeriodical;

// The window activated last becomes the quit periodical's pending window, when there is one.
void NoteActivatedWindow(LWindow* window);
// A window that goes is forgotten.
void ForgetActivatedWindow(LWindow* window);
