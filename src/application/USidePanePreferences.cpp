/*
 * Reads and writes two switches of the current preference record, going to CurrentPreferences() on
 * every call so nothing is cached here.
 */
#include "application/USidePanePreferences.h"

#include "application/TPreferences.h"

// Rows 110 (10108/58) and 199 (10108/102) of the preference record.

bool IsPanelAnimationOn() {
  // Panel animation lives in the record's fGraphPaneSwitch field, fixed panel width in
  // fVerticalTabsSwitch.
  return CurrentPreferences().fGraphPaneSwitch;
}

void SetPanelAnimationOn(bool on) {
  CurrentPreferences().fGraphPaneSwitch = on;
}

bool IsFixedPanelWidthOn() {
  return CurrentPreferences().fVerticalTabsSwitch;
}

void SetFixedPanelWidthOn(bool on) {
  CurrentPreferences().fVerticalTabsSwitch = on;
}
