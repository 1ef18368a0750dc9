// A QuickDraw-style colour: three unsigned 16-bit channels.
#pragma once

#include "platform/quicktime/MacTypes.h"

struct QDColour {
  UInt16 red, green, blue;
};
