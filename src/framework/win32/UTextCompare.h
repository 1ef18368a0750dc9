// Text comparison by the system's locale, and blank trimming for the wrapped-text drawer.
#pragma once

#include "platform/quicktime/MacTypes.h"

// -1, 0 or 1 as the system locale orders the two texts.
SInt16 CompareTextLocale(const void* text1, const void* text2, SInt16 length1, SInt16 length2);

// The index of the last character at or before index that is not a blank; index 0 is never
// tested, so 0 comes back when every character from 1 to index is a blank.
SInt32 TrimTrailingBlanks(const char* text, SInt32 index);
