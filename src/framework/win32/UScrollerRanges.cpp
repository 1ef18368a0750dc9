/*
 * Turns one axis of a scrolling view into scroll bar units, rounding up, and maps a bar part to a
 * step in units.
 */
#include "framework/win32/UScrollerRanges.h"

#include <algorithm>
#include <cstdlib>

SScrollBarRange CalcScrollBarRange(SInt32 position, SInt32 image, SInt32 frame, SInt32 unit) {
  if (unit < 1) unit = 1;
  // What lies beyond the frame: the overscroll before the start and the image past the end.
  SInt32 beyond = std::abs(position);
  const SInt32 below = image - position - frame;
  // With image 100 and frame 40: position 10 gives 10 + 50 = 60. Position -5 gives an overscroll
  // of 5 and a below of 65, and the larger, 65, is kept.
  if (below > 0) beyond = position >= 0 ? beyond + below : std::max(beyond, below);
  SScrollBarRange r;
  r.maximum = beyond < 1 ? 0 : (beyond + unit - 1) / unit;
  r.value = position > 0 ? (position + unit - 1) / unit : 0;
  r.page = (frame + unit - 1) / unit;
  return r;
}

SInt32 ScrollStepsForPart(SInt16 part, SInt32 frame, SInt32 unit) {
  if (unit < 1) unit = 1;
  const SInt32 perPage = frame / unit;
  // Frame 40 at unit 10 is four units per page, so a page step of 3 keeps one unit in view.
  const SInt32 page = perPage > 1 ? perPage - 1 : 1;
  switch (part) {
    case kPartLineUp:
      return -1;
    case kPartLineDown:
      return 1;
    case kPartPageUp:
      return -page;
    case kPartPageDown:
      return page;
    default:
      return 0;
  }
}
