// The arithmetic of scroller views: a scroll bar's range, value and page from the scrolling
// view's position, image and frame along one axis, and the units one bar part scrolls by.
#pragma once

#include "platform/quicktime/MacTypes.h"

struct SScrollBarRange {
  SInt32 maximum = 0;  // minimum is 0
  SInt32 value = 0;
  SInt32 page = 0;
};

// Scroll bar part codes.
enum : SInt16 { kPartLineUp = 20, kPartLineDown = 21, kPartPageUp = 22, kPartPageDown = 23 };

// position: the scroll position (negative when the image is pulled past its start); image and
// frame: sizes along the axis; unit: the scroll unit (taken as 1 when below 1).
SScrollBarRange CalcScrollBarRange(SInt32 position, SInt32 image, SInt32 frame, SInt32 unit);

// Units a click on the part scrolls by: one line, or a frame less one unit for a page (at least
// one); 0 for any other part.
SInt32 ScrollStepsForPart(SInt16 part, SInt32 frame, SInt32 unit);
