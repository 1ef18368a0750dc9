// Windows fonts made from a face name and a pixel size.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinFonts.h"

class LString;

// Face name: the first 31 characters of the name; height -size (the character height in
// pixels); escapement and orientation in tenths of a degree; antialiased quality, default pitch,
// everything else 0. The description goes to the out argument when one is given.
HFONT CreateFontByName(const LString& name, SInt32 size, LOGFONTA* description,
                       SInt32 escapement);
