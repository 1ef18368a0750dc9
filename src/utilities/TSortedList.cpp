/*
 * Sorts the list in place by gapped insertion, comparing items through the subclass's
 * CompareItems.
 */
#include "utilities/TSortedList.h"

SInt32 TSortedList::CompareAt(SInt32 a, SInt32 b) const {
  // ItemPtr and Swap take positions from 1, hence the +1.
  return CompareItems(ItemPtr(a + 1), ItemPtr(b + 1));
}

void TSortedList::SortItems() {
  const SInt32 n = GetCount();
  SInt32 h = 1;
  while (h <= n) h = 3 * h + 1;
  h /= 3;
  while (h > 0) {
    for (SInt32 i = h; i < n; ++i)
      for (SInt32 a = i - h; a >= 0 && CompareAt(a, a + h) == 1; a -= h) Swap(a + 1, a + h + 1);
    h /= 3;
  }
}
