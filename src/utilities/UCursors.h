// The mouse cursor for the interface's cursor kinds.
#pragma once

#include "platform/quicktime/MacTypes.h"

// Cursor kinds.
enum : SInt16 {
  kCursorArrow = 0,
  kCursorArrowToo = 10,
  kCursorSizeWE = 15,
  kCursorSizeWE2 = 16,
  kCursorSizeWE3 = 17,
  kCursorSizeNS = 299,
  kCursorResource312 = 3,
  kCursorResource308 = 8,
  kCursorResource303 = 9,
};

// Sets the cursor of a kind; an unknown kind, or a resource cursor that is missing, leaves the
// cursor as it is. Always 0.
SInt16 SetCursorByID(SInt16 kind);
