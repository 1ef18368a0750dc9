#include "application/TQuitPeriodical.h"

namespace {
LWindow* sLastActivated = nullptr;
}

void NoteActivatedWindow(LWindow* window) {
  sLastActivated = window;
}

void ForgetActivatedWindow(LWindow* window) {
  if (sLastActivated == window) sLastActivated = nullptr;
}

LWindow* GetLastActivatedWindow() {
  return sLastActivated;
}
