#include "widgets/UUnitPreferences.h"

// No unit lists are kept yet: nothing is read or written.
void LoadFOVUnits(const TValueList&) {}
void SaveFOVUnits(TValueList&) {}
void LoadTimeUnits(const TValueList&) {}
void SaveTimeUnits(TValueList&) {}
