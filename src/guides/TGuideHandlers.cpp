#include "guides/TGuideHandlers.h"

bool HasVideoMemoryFor(SInt32) {
  return true;
}
