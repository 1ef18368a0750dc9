// The object-type menu, as far as the layer handlers use it: the type codes marked as used.
#pragma once

#include <set>

#include "platform/quicktime/MacTypes.h"

// Marks the entry of an object type (a four-character code) as used.
void MarkObjectTypeUsed(FourCharCode type);
// The codes marked so far in this process.
const std::set<FourCharCode>& UsedObjectTypes();
