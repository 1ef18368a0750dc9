/*
 * Records the start flags for QTMLGetStartFlags; start-up always reports success, and termination
 * does nothing.
 */
#include "platform/quicktime/QTStartup.h"

namespace {
SInt32 sStartFlags = 0;
}

OSErr InitializeQTML(SInt32 flags) {
  sStartFlags = flags;
  return noErr;
}

void TerminateQTML() {}

SInt32 QTMLGetStartFlags() {
  return sStartFlags;
}
