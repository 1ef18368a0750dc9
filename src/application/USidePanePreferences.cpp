#include "application/USidePanePreferences.h"

namespace {
bool gPanelAnimation = false;
bool gFixedPanelWidth = true;
}  // namespace

bool IsPanelAnimationOn() {
  return gPanelAnimation;
}

void SetPanelAnimationOn(bool on) {
  gPanelAnimation = on;
}

bool IsFixedPanelWidthOn() {
  return gFixedPanelWidth;
}

void SetFixedPanelWidthOn(bool on) {
  gFixedPanelWidth = on;
}
