// The interface texture set: the Moon's 29 phase pictures the calendar views show.
#pragma once

#include "platform/quicktime/MacTypes.h"

class TUITexture;

// The size of the interface texture set.
inline constexpr SInt16 kUITextureCount = 29;

// Texture `index` (0 to 28) of the set, none for another index. The first call loads all 29
// from the data folder ("Moon Phases/MoonPhase1.png" to "MoonPhase29.png", string list 10040
// items 3 and 4); a missing file leaves its texture empty (not loaded).
TUITexture* GetUITexture(SInt16 index);
