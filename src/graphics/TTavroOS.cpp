#include "graphics/TTavroOS.h"

#include <cstdlib>

void* TTavroOS::Allocate(SInt32 size) {
  if (size < 0) return nullptr;
  return std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
}
