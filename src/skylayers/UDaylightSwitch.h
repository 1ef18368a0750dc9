// The daylight switch of the background layer (layer 1000), as the sky colours read it. There is
// no background layer yet: a switch set here stands in for it.
#pragma once

class TSituation;

// False without a background layer; else its fade level (0 to 1) and whether it is visible.
bool FindDaylightSwitch(const TSituation* situation, double& level, bool& visible);
// Stand-in: with present true every situation has a background layer whose switch has the level.
void SetDaylightSwitchStandIn(bool present, double level = 1, bool visible = true);
