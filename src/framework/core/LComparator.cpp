/*
 * Provides interchangeable comparators for array items. The base compares raw bytes, one subclass
 * compares 32-bit integers and another compares pointer-size values. Each can be copied with
 * Duplicate, and one shared instance of each is built on first use.
 */
#include "framework/core/LComparator.h"

#include <cstdint>
#include <cstring>

LComparator::~LComparator() = default;

SInt32 LComparator::CompareItems(const void* itemA, const void* itemB, SInt32 sizeA,
                                 SInt32 sizeB) const {
  const auto* a = static_cast<const UInt8*>(itemA);
  const auto* b = static_cast<const UInt8*>(itemB);
  // Bytes are compared up to the shorter size, then the sizes decide. For example, "ab" against
  // "abc" gives 2 - 3 = -1, and a byte of 1 against 255 gives -254.
  const SInt32 common = sizeA < sizeB ? sizeA : sizeB;
  for (SInt32 i = 0; i < common; ++i)
    if (a[i] != b[i]) return static_cast<SInt32>(a[i]) - static_cast<SInt32>(b[i]);
  return sizeA - sizeB;
}

bool LComparator::ItemsEqual(const void* itemA, const void* itemB, SInt32 sizeA,
                             SInt32 sizeB) const {
  return CompareItems(itemA, itemB, sizeA, sizeB) == 0;
}

// Answering 1 for every key makes MatchesKey false for all items.
SInt32 LComparator::CompareWithKey(const void*, SInt32, const void*) const { return 1; }

bool LComparator::MatchesKey(const void* item, SInt32 size, const void* key) const {
  return CompareWithKey(item, size, key) == 0;
}

// Comparators hold no state, so a fresh instance is an exact copy.
LComparator* LComparator::Duplicate() const { return new LComparator; }

namespace {
SInt32 Load32(const void* p) {
  SInt32 v;
  // Copying through memcpy reads items that may not be aligned for SInt32.
  std::memcpy(&v, p, sizeof v);
  return v;
}
}  // namespace

SInt32 LLongComparator::CompareItems(const void* itemA, const void* itemB, SInt32,
                                     SInt32) const {
  // Wrapping subtraction, as 32-bit arithmetic does.
  return static_cast<SInt32>(static_cast<UInt32>(Load32(itemA)) -
                             static_cast<UInt32>(Load32(itemB)));
}

bool LLongComparator::ItemsEqual(const void* itemA, const void* itemB, SInt32, SInt32) const {
  return Load32(itemA) == Load32(itemB);
}

LComparator* LLongComparator::Duplicate() const { return new LLongComparator; }

SInt32 LPointerComparator::CompareItems(const void* itemA, const void* itemB, SInt32,
                                        SInt32) const {
  uintptr_t a, b;
  // Both items are read as pointer-width integers, whatever sizes are passed.
  std::memcpy(&a, itemA, sizeof a);
  std::memcpy(&b, itemB, sizeof b);
  return a < b ? -1 : (a > b ? 1 : 0);
}

bool LPointerComparator::ItemsEqual(const void* itemA, const void* itemB, SInt32,
                                    SInt32) const {
  return std::memcmp(itemA, itemB, sizeof(uintptr_t)) == 0;
}

LComparator* LPointerComparator::Duplicate() const { return new LPointerComparator; }

LComparator* GetDefaultComparator() {
  // A function-local static is built once, on the first call.
  static LComparator* sComparator = new LComparator;
  return sComparator;
}

LComparator* GetLongComparator() {
  static LComparator* sComparator = new LLongComparator;
  return sComparator;
}

LComparator* GetPointerComparator() {
  static LComparator* sComparator = new LPointerComparator;
  return sComparator;
}
