// The field-of-view and time units the preferences keep: read while the preferences are read,
// written while they are written (the field-of-view units live in TUnit.cpp).
#pragma once

class TValueList;

void LoadFOVUnits(const TValueList& list);
void SaveFOVUnits(TValueList& list);
void LoadTimeUnits(const TValueList& list);
void SaveTimeUnits(TValueList& list);
