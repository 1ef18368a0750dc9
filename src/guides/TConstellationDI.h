// The constellation data, as far as selections ask it: which constellation contains a
// direction.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"

enum : SInt32 { kNoConstellation = 100 };

class TConstellationDI {
 public:
  // The index 0 to 88 of the constellation that contains the direction (equatorial J2000);
  // 100 when none does or no constellation data is loaded.
  static SInt32 FindConstellation(const TCartesian& direction);
};
