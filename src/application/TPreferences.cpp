#include "application/TPreferences.h"

TPreferences::TPreferences() {
  fDefaultTimeStep.SetValue(1.0 / 1440);
  fDefaultTimeStep.SetName(LStr255(kTimeTextsListID, kMinutesUnitName));
}

TPreferences& CurrentPreferences() {
  static TPreferences preferences;
  return preferences;
}
