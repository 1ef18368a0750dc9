// Weak: the program entry's definitions take their place when they are linked.
#include "framework/win32/UFpuControl.h"

#include <cfenv>

namespace {
fenv_t sSaved;
bool sHaveSaved = false;
}  // namespace

__attribute__((weak)) void SaveStartupFpuControl() {
  fegetenv(&sSaved);
  sHaveSaved = true;
}

__attribute__((weak)) void RestoreFpuControlWord() {
  if (sHaveSaved) fesetenv(&sSaved);
}
