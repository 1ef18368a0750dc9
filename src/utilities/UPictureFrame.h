// The frame of a stored picture.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/QDGeometry.h"

// The four big-endian 16-bit values after the picture's size word: top, left, bottom, right.
// A null or too short picture gives the empty rectangle and false.
bool GetPICTFrame(Handle picture, QDRect& frame);
