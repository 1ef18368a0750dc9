// The keyboard's modifier keys and single-key queries, refreshed on every query.
#pragma once

#include "platform/quicktime/MacTypes.h"

// The program-wide modifier table; command is the Control key.
struct SModifierKeys {
  UInt8 control = 0;
  UInt8 alt = 0;
  UInt8 shift = 0;
  UInt8 command = 0;
};

extern SModifierKeys gModifierKeys;

bool IsKeyDown(SInt32 virtualKey);
// Down now, or pressed since the last query of that key.
bool IsKeyDownOrPressed(SInt32 virtualKey);
void UpdateModifierKeys();
bool IsControlKeyDown();
bool IsAltKeyDown();
bool IsShiftKeyDown();
bool IsCommandModifierDown();
bool IsSpaceKeyDown();
