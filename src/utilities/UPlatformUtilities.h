// Platform helpers of the data caches and the clipboard.
#pragma once

#include "platform/quicktime/MacTypes.h"

// Bytes the data caches may still take (positive) or should give back (negative): the room up to
// 92 % memory load, not above the available memory and not below -1/15 of the total.
double MemoryBudget();
// A copy of the clipboard's data of the format in a new relocatable block (the caller's), or null
// when the clipboard cannot be opened or holds nothing of that format.
Handle GetClipboardHandle(UInt32 format);
void LockHandle(Handle handle);
