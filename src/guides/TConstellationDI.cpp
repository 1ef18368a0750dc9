#include "guides/TConstellationDI.h"

// Answers every direction with kNoConstellation.
SInt32 TConstellationDI::FindConstellation(const TCartesian&) {
  return kNoConstellation;
}
