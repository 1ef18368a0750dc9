// What the drawer's presets ask of the GL star sprites.
#pragma once

// Whether the GL star textures are loaded.
bool AreStarTexturesLoaded();
