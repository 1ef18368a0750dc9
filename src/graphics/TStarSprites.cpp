#include "graphics/TStarSprites.h"

bool AreStarTexturesLoaded() {
  return false;
}
