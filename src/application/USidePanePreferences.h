// The side pane's preferences: panel animation (string list 10108 item 58, factory setting off)
// and fixed panel width (item 102, factory setting on).
#pragma once

bool IsPanelAnimationOn();
void SetPanelAnimationOn(bool on);
bool IsFixedPanelWidthOn();
void SetFixedPanelWidthOn(bool on);
