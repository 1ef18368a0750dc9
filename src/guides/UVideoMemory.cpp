/*
 * Stores the detected memory; while it is zero (unknown), every check passes.
 */
#include "guides/UVideoMemory.h"

namespace {
SInt32 sVideoMemory = 0;
}

bool HasEnoughVideoMemory(SInt32 megaBytes) {
  return sVideoMemory == 0 || sVideoMemory >= megaBytes;
}

void SetDetectedVideoMemory(SInt32 megaBytes) {
  sVideoMemory = megaBytes;
}
