// The media layer's start-up and its version. The layer here is always present: starting it
// succeeds and it reports version 7.0.
#pragma once

#include "platform/quicktime/MacTypes.h"

// Flags of InitializeQTML.
enum : SInt32 { kInitializeQTMLUseGDIFlag = 2, kInitializeQTMLEnableDoubleBufferedSurface = 64 };

// noErr; the flags are kept for QTMLGetStartFlags.
OSErr InitializeQTML(SInt32 flags);
void TerminateQTML();
SInt32 QTMLGetStartFlags();

// The version as the gestalt selector 'qtim' answers it: 0x07008000 for 7.0.
SInt32 GetQuickTimeVersion();
