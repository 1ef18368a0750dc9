// Object type codes as search patterns: four characters, most significant first, where 'x'
// accepts any character from its place on.
#pragma once

#include "platform/quicktime/MacTypes.h"

// Exact: the codes are equal. Otherwise 'xxxx' matches every code; else the first characters
// must be equal and, from the second on, an 'x' in the pattern accepts the rest while any other
// character must equal the code's.
bool MatchTypeCode(FourCharCode pattern, FourCharCode code, bool exact);
