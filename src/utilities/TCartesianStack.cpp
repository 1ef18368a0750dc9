/*
 * Owns a fixed heap array of vectors: Allocate always releases the old array first, so each
 * allocation starts empty, and Push and Pop never grow it.
 */
#include "utilities/TCartesianStack.h"

#include <new>

namespace {
// capacity x 24 bytes must fit in 32 bits.
constexpr SInt32 kUnreachableCapacity = 178956971;
}  // namespace

bool TCartesianStack::Allocate(SInt32 inCapacity) {
  Free();
  if (inCapacity < 0 || inCapacity >= kUnreachableCapacity) return false;
  // A zero capacity still gets one element, so success always leaves a non-null array.
  items = new (std::nothrow) TCartesian[inCapacity > 0 ? inCapacity : 1];
  if (items == nullptr) return false;
  capacity = inCapacity;
  return true;
}

void TCartesianStack::Free() {
  delete[] items;
  items = nullptr;
  capacity = 0;
  count = 0;
}

void TCartesianStack::Push(const TCartesian& v) {
  if (count >= capacity) return;
  items[count++] = v;
}

bool TCartesianStack::Pop(TCartesian& out) {
  if (count <= 0) return false;
  out = items[--count];
  return true;
}
