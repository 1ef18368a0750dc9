#include "widgets/UUnitPreferences.h"

// The field-of-view units are TUnit.cpp's. No time unit list is kept yet: nothing is read or
// written.
void LoadTimeUnits(const TValueList&) {}
void SaveTimeUnits(TValueList&) {}
