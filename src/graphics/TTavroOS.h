// The operating-system facade of the drawing layer.
#pragma once

#include <cstddef>

#include "platform/quicktime/MacTypes.h"

class TTavroOS {
 public:
  // A new block from the run-time heap (1 byte for a size of 0), null when no memory is left;
  // release it with std::free.
  static void* Allocate(SInt32 size);
};
