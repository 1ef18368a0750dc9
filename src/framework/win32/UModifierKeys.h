// The modifier bits of event records, read from the keyboard and mouse-button state now.
#pragma once

#include "platform/quicktime/MacTypes.h"

// 0x80 primary button (the right one when the buttons are swapped), 0x100 Alt, 0x200 Shift,
// 0x400 Caps Lock, 0x800 the command modifier, 0x1000 Control.
UInt16 ReadModifierKeys();
