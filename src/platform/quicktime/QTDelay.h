// Waiting a number of ticks (sixtieths of a second).
#pragma once

#include "platform/quicktime/MacTypes.h"

// Returns after the ticks have passed; what was drawn meanwhile reaches the screen, but no
// input is taken. The tick count at the end goes to finalTicks when given.
void Delay(UInt32 ticks, UInt32* finalTicks);
