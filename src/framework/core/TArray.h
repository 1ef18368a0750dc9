// Typed arrays over LArray, and the list of pointers.
#pragma once

#include <type_traits>

#include "framework/core/LArray.h"

template <typename T>
class TArray : public LArray {
  // LArray copies items as raw bytes, so only trivially copyable types are allowed.
  static_assert(std::is_trivially_copyable_v<T>, "array items are moved as bytes");

 public:
  TArray() : LArray(sizeof(T)) {}
  // The comparator and keepSorted flag are passed to LArray, which orders the items.
  TArray(LComparator* comparator, bool keepSorted) : LArray(sizeof(T), comparator, keepSorted) {}
  TArray(const TArray& other) = default;
  TArray& operator=(const TArray& other) = default;

  SInt32 Append(const T& item) { return LArray::Append(&item, 0); }
  SInt32 IndexOf(const T& item) const { return LArray::IndexOfData(&item, 0); }
  SInt32 Remove(const T& item) { return LArray::RemoveData(&item, 0); }
  bool GetItemAt(SInt32 index, T& item) const { return LArray::ReadItem(index, &item); }
  bool PopLast(T& item) { return LArray::PopLastItem(&item); }
  SInt32 InsertItemsAt(SInt32 count, SInt32 index, const T& item) {
    return LArray::InsertAt(count, index, &item, sizeof(T));
  }
  SInt32 AssignItemsAt(SInt32 count, SInt32 index, const T& item) {
    return LArray::AssignRange(count, index, &item, sizeof(T));
  }
  void RemoveItemsAfter(SInt32 n) {
    // Nothing is removed while the count is n or less. With 10 items and n = 3, RemoveAt(7, 4) is
    // called.
    if (GetCount() > n) RemoveAt(GetCount() - n, n + 1);
  }
  // The item at a valid index (no test).
  T& ItemAt(SInt32 index) const { return *static_cast<T*>(ItemPtr(index)); }
};

// Walks a typed array; survives insertions and removals.
template <typename T>
class TArrayIterator : public LArrayCursor {
 public:
  // position is the cursor's starting place in the array.
  explicit TArrayIterator(TArray<T>& array, SInt32 position = 0) : LArrayCursor(array, position) {}
  bool Next(T& item) { return LArrayCursor::Next(&item); }
  bool Previous(T& item) { return LArrayCursor::Previous(&item); }
};

class LList : public LArray {
 public:
  // Items are the size of a pointer.
  LList() : LArray(sizeof(void*)) {}
  // Reserve makes room for reserveCount items up front.
  LList(SInt32 itemSize, SInt32 reserveCount) : LArray(itemSize) { Reserve(reserveCount); }

  // Overwrites the single item at index through AssignRange; virtual so that subclasses can act on
  // each change.
  virtual SInt32 SetItemAt(SInt32 index, const void* item) { return AssignRange(1, index, item); }
};
