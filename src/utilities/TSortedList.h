// A list of pointers whose subclass decides the order of two items; it sorts with its own
// Shell sort (gaps 1, 4, 13, 40 ... used from the largest below the count down to 1).
#pragma once

#include "framework/core/TArray.h"

class TSortedList : public LList {
 public:
  TSortedList() = default;

  void SortItems() override;
  void Sort() { SortItems(); }
  // CompareItems of the items at 0-based positions a and b.
  SInt32 CompareAt(SInt32 a, SInt32 b) const;
  // 1 when the first item belongs after the second.
  virtual SInt32 CompareItems(const void* itemA, const void* itemB) const = 0;
};
