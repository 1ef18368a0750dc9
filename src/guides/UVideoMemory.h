// Whether the graphics adapter has the video memory the all-sky images need.
#pragma once

#include "platform/quicktime/MacTypes.h"

// True unless the adapter's memory is known and below the figure (megabytes).
bool HasEnoughVideoMemory(SInt32 megaBytes);
// The adapter's memory in megabytes as the OpenGL set-up found it; 0: unknown.
void SetDetectedVideoMemory(SInt32 megaBytes);
