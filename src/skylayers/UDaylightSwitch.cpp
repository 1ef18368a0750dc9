/*
 * One process-wide switch state is shared by every situation: the lookup ignores its situation and
 * reports the stored level and visibility only once marked present.
 */
#include "skylayers/UDaylightSwitch.h"

namespace {
bool sPresent = false;
double sLevel = 1;
bool sVisible = true;
}  // namespace

bool FindDaylightSwitch(const TSituation*, double& level, bool& visible) {
  if (!sPresent) return false;
  level = sLevel;
  visible = sVisible;
  return true;
}

void SetDaylightSwitchStandIn(bool present, double level, bool visible) {
  sPresent = present;
  sLevel = level;
  sVisible = visible;
}
