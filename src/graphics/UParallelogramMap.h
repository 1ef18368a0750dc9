// An upright 32-bit picture mapped onto a parallelogram of a port: the affine mapping that
// takes the picture's top-left, top-right and bottom-left corners to the three points given.
#pragma once

#include "platform/quicktime/QTQuickDraw.h"
#include "utilities/FGeometry.h"

// corners: top-left, top-right and bottom-left of the upright picture in the port's local
// coordinates. The source's rows are read through rowAddresses (one per row of its bounds);
// its pixels must be 32-bit. Each destination pixel whose centre falls inside the
// parallelogram takes the nearest source pixel, blended over what is there at opacity
// percent (100: replaced). The destination pixel map may be null: the port's device context is
// drawn into, within its clip.
void MapPixMapToParallelogram(GrafPtr port, PixMapHandle destination, const FPoint corners[3],
                              PixMapHandle source, Ptr* rowAddresses, SInt32 opacity);
