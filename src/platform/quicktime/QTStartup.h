// The media layer's start-up. The layer here is always present: starting it succeeds.
#pragma once

#include "platform/quicktime/MacTypes.h"

// Flags of InitializeQTML.
enum : SInt32 { kInitializeQTMLUseGDIFlag = 2, kInitializeQTMLEnableDoubleBufferedSurface = 64 };

// noErr; the flags are kept for QTMLGetStartFlags.
OSErr InitializeQTML(SInt32 flags);
void TerminateQTML();
SInt32 QTMLGetStartFlags();
