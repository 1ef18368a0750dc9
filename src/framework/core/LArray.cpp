/*
 * Stores fixed-size items in one heap block, indexed from 1, with room that grows geometrically
 * and shrinks when much of it lies free. With keep-sorted set, inserts pass through a binary
 * search for their place. Otherwise the array tracks whether it is still sorted, and its searches
 * choose between a binary and a linear scan on that. Mutations take no effect while the lock count
 * is above zero. Every insert or removal is reported to the intrusive list of cursors so they can
 * renumber.
 */
#include "framework/core/LArray.h"

#include <cstdlib>
#include <cstring>

#include "framework/core/LException.h"
#include "framework/core/StScopeObjects.h"
#include "graphics/TTavroOS.h"
#include "framework/core/TSortProgressIndicator.h"

namespace {
// Comparators chosen here are shared and never deleted by the array; a 4-byte item gets the long
// comparator even where pointers are also 4 bytes.
LComparator* SharedComparatorFor(SInt32 itemSize) {
  if (itemSize == 4) return GetLongComparator();
  if (itemSize == static_cast<SInt32>(sizeof(void*))) return GetPointerComparator();
  return GetDefaultComparator();
}
}  // namespace

LArray::LArray(SInt32 itemSize, LComparator* comparator, bool keepSorted)
    : fItemSize(itemSize), fComparator(comparator), fKeepSorted(keepSorted) {
  // A comparator passed in is owned and deleted with the array.
  if (fComparator)
    fOwnsComparator = true;
  else
    fComparator = SharedComparatorFor(itemSize);
}

// Cursors and the lock count are not copied; the new array starts with neither.
LArray::LArray(const LArray& other) : fItemSize(other.fItemSize), fComparator(nullptr) {
  CopyFrom(other);
}

LArray& LArray::operator=(const LArray& other) {
  // A locked array ignores the assignment and keeps its contents.
  if (this == &other || IsLocked()) return *this;
  std::free(fItems);
  fItems = nullptr;
  fAllocatedBytes = fUsedBytes = fCount = 0;
  if (fOwnsComparator) delete fComparator;
  fComparator = nullptr;
  fOwnsComparator = false;
  fItemSize = other.fItemSize;
  CopyFrom(other);
  return *this;
}

void LArray::CopyFrom(const LArray& other) {
  if (other.fUsedBytes > 0) {
    // The copy's block holds exactly the used bytes, with no spare room.
    fItems = static_cast<char*>(TTavroOS::Allocate(other.fUsedBytes));
    if (!fItems) RaiseError('nilP');
    std::memcpy(fItems, other.fItems, other.fUsedBytes);
    fAllocatedBytes = other.fUsedBytes;
  }
  fCount = other.fCount;
  fUsedBytes = other.fUsedBytes;
  fIsSorted = other.fIsSorted;
  fKeepSorted = other.fKeepSorted;
  fOwnsComparator = other.fOwnsComparator;
  // An owned comparator is duplicated so each array deletes only its own.
  fComparator = other.fOwnsComparator ? other.fComparator->Duplicate() : other.fComparator;
}

LArray::~LArray() {
  if (fOwnsComparator) delete fComparator;
  std::free(fItems);
  // Surviving cursors are marked kArrayGone so they stop touching this array and skip unlinking in
  // their destructors.
  DetachCursors();
}

void LArray::DetachCursors() {
  for (LArrayCursor* c = fCursors; c;) {
    LArrayCursor* next = c->fNextCursor;
    c->Detach();
    c = next;
  }
  fCursors = nullptr;
}

bool LArray::ValidIndex(SInt32& index) const {
  // kLastIndex is rewritten through the reference: with 5 items it becomes 5, and on an empty
  // array it becomes 0, which is invalid.
  if (index == kLastIndex) index = fCount;
  return index >= 1 && index <= fCount;
}

SInt32 LArray::ItemSize() const { return fItemSize; }

SInt32 LArray::SizeOfItem(SInt32) const { return fItemSize; }

void* LArray::ItemPtr(SInt32 index) const { return ItemAddress(index); }

bool LArray::CopyItemOut(SInt32 index, void* buffer, SInt32& size) const {
  if (!ValidIndex(index)) return false;
  // The caller's size is clipped to the item size and written back.
  if (size > fItemSize) size = fItemSize;
  CopyOut(index, buffer, size);
  return true;
}

bool LArray::ReadItem(SInt32 index, void* buffer) const {
  if (!ValidIndex(index)) return false;
  CopyOut(index, buffer, fItemSize);
  return true;
}

SInt32 LArray::BinarySearch(ESearch kind, const void* what, SInt32 size, SInt32& last) const {
  // The lock keeps the array from being changed by comparator code during the search.
  LArrayLockGuard lock(*this);
  SInt32 low = 1, high = fCount, mid = 1;
  last = 0;
  while (low <= high) {
    mid = (low + high) / 2;
    last = kind == ESearch::kData
               ? fComparator->CompareItems(ItemAddress(mid), what, fItemSize, size)
               : fComparator->CompareWithKey(ItemAddress(mid), fItemSize, what);
    if (last == 0) break;
    if (last > 0)
      high = mid - 1;
    else
      low = mid + 1;
  }
  // On a miss, mid is the last probe and the sign of last tells which side of it the value belongs
  // on. On an empty array it returns 1 with last 0.
  return mid;
}

SInt32 LArray::IndexOfData(const void* data, SInt32 size) const {
  if (fCount == 0 || !data) return 0;
  // A size of 0 means the whole item.
  if (size == 0) size = fItemSize;
  if (fIsSorted) {
    SInt32 last;
    const SInt32 mid = BinarySearch(ESearch::kData, data, size, last);
    // Binary search finds some equal item; the linear scan below finds the first.
    return last == 0 ? mid : 0;
  }
  LArrayLockGuard lock(*this);
  for (SInt32 i = 1; i <= fCount; ++i)
    if (fComparator->ItemsEqual(ItemAddress(i), data, fItemSize, size)) return i;
  return 0;
}

SInt32 LArray::IndexOfKey(const void* key) const {
  if (fCount == 0) return 0;
  if (fIsSorted) {
    SInt32 last;
    const SInt32 mid = BinarySearch(ESearch::kKey, key, 0, last);
    return last == 0 ? mid : 0;
  }
  LArrayLockGuard lock(*this);
  for (SInt32 i = 1; i <= fCount; ++i)
    if (fComparator->MatchesKey(ItemAddress(i), fItemSize, key)) return i;
  return 0;
}

SInt32 LArray::InsertIndexOfData(const void* data, SInt32 size) const {
  if (!fIsSorted || !data) return kLastIndex;
  if (size == 0) size = fItemSize;
  SInt32 last;
  const SInt32 mid = BinarySearch(ESearch::kData, data, size, last);
  // Items 10, 20, 30: inserting 25 ends at mid 3 with last > 0, giving 3; inserting 35 ends at mid
  // 3 with last < 0, giving 4. An equal item yields its own index, so the new one goes before it.
  return last < 0 ? mid + 1 : mid;
}

SInt32 LArray::InsertIndexOfKey(const void* key) const {
  if (!fIsSorted) return kLastIndex;
  SInt32 last;
  const SInt32 mid = BinarySearch(ESearch::kKey, key, 0, last);
  return last < 0 ? mid + 1 : mid;
}

SInt32 LArray::InsertAt(SInt32 count, SInt32 index, const void* data, SInt32 size) {
  // A keep-sorted array needs data to find a place, so null data is refused there.
  if (count <= 0 || IsLocked() || (fKeepSorted && !data)) return 0;
  if (size == 0) size = fItemSize;
  if (fKeepSorted) {
    if (!fIsSorted) SortItems();
    // In a keep-sorted array the caller's index is ignored.
    index = InsertIndexOfData(data, size);
  }
  // Out-of-range indexes are clamped: past the end appends, below 1 inserts at the front.
  if (index > fCount) index = fCount + 1;
  if (index < 1) index = 1;

  const SInt32 oldCount = fCount;
  AdjustStorage(count);
  // The tail is moved up after growing, because AdjustStorage may move the block.
  if (index <= oldCount) MoveBlock(index + count, index, RangeBytes(index, oldCount));
  // An insert into an unsorted-by-policy array clears fIsSorted even when the items land in order.
  fIsSorted = fKeepSorted;
  // With null data the new slots are left as they are.
  if (data) FillItems(index, count, data, size);
  NotifyInserted(count, index);
  // Returns the index of the first new item, or 0 when nothing was inserted.
  return index;
}

SInt32 LArray::Append(const void* data, SInt32 size) {
  if (fKeepSorted) return InsertAt(1, 0, data, size);
  if (IsLocked()) return 0;
  if (size == 0) size = fItemSize;
  fIsSorted = false;
  AdjustStorage(1);
  if (data) CopyIn(fCount, data, size);
  NotifyInserted(1, fCount);
  return fCount;
}

void LArray::RemoveAt(SInt32 count, SInt32 index) {
  if (IsLocked() || count <= 0 || !ValidIndex(index)) return;
  // The count is clipped to the items from index onward: removing 5 at index 3 of 4 items removes
  // 2.
  if (count > fCount - index + 1) count = fCount - index + 1;
  const SInt32 firstAfter = index + count;
  // The tail is closed up before shrinking, so the bytes move while the block still holds them.
  if (firstAfter <= fCount) MoveBlock(index, firstAfter, RangeBytes(firstAfter, fCount));
  AdjustStorage(-count);
  NotifyRemoved(count, index);
}

bool LArray::PopLast(void* buffer, SInt32& size) {
  if (fCount == 0 || IsLocked()) return false;
  CopyItemOut(fCount, buffer, size);
  RemoveAt(1, fCount);
  return true;
}

bool LArray::PopLastItem(void* buffer) {
  if (fCount == 0 || IsLocked()) return false;
  ReadItem(fCount, buffer);
  RemoveAt(1, fCount);
  return true;
}

SInt32 LArray::AssignRange(SInt32 count, SInt32 index, const void* data, SInt32 size) {
  if (count <= 0 || !ValidIndex(index)) return 0;
  if (size == 0) size = fItemSize;
  if (fKeepSorted) {
    RemoveAt(count, index);
    // Keep-sorted ranges are taken out and the same number of copies of data is put back at their
    // sorted place.
    return InsertAt(count, 0, data, size);
  }
  SInt32 last = index + count - 1;
  // The range is clipped at the last item.
  if (last > fCount) last = fCount;
  if (data) FillItems(index, last - index + 1, data, size);
  fIsSorted = false;
  return index;
}

void LArray::Swap(SInt32 indexA, SInt32 indexB) {
  if (fKeepSorted || !ValidIndex(indexA) || !ValidIndex(indexB)) return;
  if (indexA != indexB) SwapStored(indexA, indexB);
  fIsSorted = false;
}

void LArray::Move(SInt32 from, SInt32 to) {
  if (fKeepSorted || !ValidIndex(from) || !ValidIndex(to)) return;
  if (from != to) MoveStored(from, to);
  fIsSorted = false;
}

SInt32 LArray::RemoveData(const void* data, SInt32 size) {
  const SInt32 index = IndexOfData(data, size);
  if (index != 0) RemoveAt(1, index);
  return index;
}

// Sizes the block for exactly fCount + count items.
void LArray::Reserve(SInt32 count) { ResizeStorage((fCount + count) * fItemSize); }

void LArray::SortItems() {
  // An empty or one-item array is marked sorted without comparing anything.
  if (fIsSorted || fCount < 2) {
    fIsSorted = true;
    return;
  }
  StMemoryBlock scratch(fItemSize);
  SInt32 gap = 1;
  while (gap < fCount / 9) gap = 3 * gap + 1;
  for (; gap > 0; gap /= 3) {
    for (SInt32 i = gap + 1; i <= fCount; ++i) {
      std::memcpy(scratch.Get(), ItemAddress(i), fItemSize);
      SInt32 j = i - gap;
      while (j > 0 &&
             fComparator->CompareItems(scratch.Get(), ItemAddress(j), fItemSize, fItemSize) < 0) {
        CopyStored(j + gap, j);
        j -= gap;
      }
      std::memcpy(ItemAddress(j + gap), scratch.Get(), fItemSize);
      if (gSortProgressIndicator) gSortProgressIndicator->Tick();
    }
  }
  fIsSorted = true;
}

void LArray::SetComparator(LComparator* comparator, bool takeOwnership) {
  if (!comparator) return;
  // The same pointer passed again is not deleted.
  if (fOwnsComparator && comparator != fComparator) delete fComparator;
  fComparator = comparator;
  fOwnsComparator = takeOwnership;
  // Arrays with more than one item may now be out of order for the new comparator.
  if (fCount > 1) fIsSorted = false;
  if (fKeepSorted) SortItems();
}

void LArray::SetKeepSorted(bool keepSorted) {
  fKeepSorted = keepSorted;
  if (keepSorted) SortItems();
}

void LArray::NotifyInserted(SInt32 count, SInt32 index) {
  for (LArrayCursor* c = fCursors; c; c = c->fNextCursor) c->ItemsInserted(count, index);
}

void LArray::NotifyRemoved(SInt32 count, SInt32 index) {
  for (LArrayCursor* c = fCursors; c; c = c->fNextCursor) c->ItemsRemoved(count, index);
}

void LArray::CopyOut(SInt32 index, void* buffer, SInt32 size) const {
  if (!buffer) return;
  // Four-byte items go through a word copy; other sizes copy the smaller of the caller's size and
  // the item size.
  if (size == 4 && fItemSize == 4) {
    UInt32 word;
    std::memcpy(&word, ItemAddress(index), 4);
    std::memcpy(buffer, &word, 4);
  } else {
    std::memmove(buffer, ItemAddress(index), size < fItemSize ? size : fItemSize);
  }
}

void LArray::CopyIn(SInt32 index, const void* data, SInt32 size) {
  std::memmove(ItemAddress(index), data, size < fItemSize ? size : fItemSize);
}

void LArray::ResizeStorage(SInt32 bytes) {
  if (bytes == fAllocatedBytes) return;
  char* block = static_cast<char*>(TTavroOS::Allocate(bytes));
  // An allocation failure raises 'nilP' with the old block untouched.
  if (!block) RaiseError('nilP');
  // Only the used bytes are carried over, cut to the new size when shrinking.
  const SInt32 keep = fUsedBytes < bytes ? fUsedBytes : bytes;
  if (keep > 0) std::memcpy(block, fItems, keep);
  std::free(fItems);
  fItems = block;
  fAllocatedBytes = bytes;
}

void LArray::AdjustStorage(SInt32 deltaItems) {
  const SInt32 newCount = fCount + deltaItems;
  const SInt32 needed = newCount * fItemSize;
  if (needed > fAllocatedBytes) {
    // Growth is at least the added bytes and at least the current allocation. With 4-byte items,
    // 40 bytes allocated and 10 items, adding one grows the block to 80.
    SInt32 growth = deltaItems * fItemSize;
    if (growth < fAllocatedBytes) growth = fAllocatedBytes;
    try {
      ResizeStorage(fAllocatedBytes + growth);
    } catch (const LException&) {
      // If the doubled size cannot be had, only the exact need is retried.
      ResizeStorage(needed);
    }
  } else if (deltaItems < 0) {
    // Room is measured against the used size before the removal. More than 8192 spare bytes
    // shrinks the block to the new need plus half of that room.
    const SInt32 room = fAllocatedBytes - fUsedBytes;
    if (room > 8192) ResizeStorage(needed + room / 2);
  }
  fCount = newCount;
  fUsedBytes = needed;
}

void LArray::MoveBlock(SInt32 toIndex, SInt32 fromIndex, SInt32 bytes) {
  if (bytes > 0) std::memmove(ItemAddress(toIndex), ItemAddress(fromIndex), bytes);
}

void LArray::FillItems(SInt32 index, SInt32 count, const void* data, SInt32 size) {
  for (SInt32 i = 0; i < count; ++i) CopyIn(index + i, data, size);
}

void LArray::SwapStored(SInt32 indexA, SInt32 indexB) {
  StMemoryBlock scratch(fItemSize);
  std::memcpy(scratch.Get(), ItemAddress(indexA), fItemSize);
  std::memcpy(ItemAddress(indexA), ItemAddress(indexB), fItemSize);
  std::memcpy(ItemAddress(indexB), scratch.Get(), fItemSize);
}

void LArray::MoveStored(SInt32 from, SInt32 to) {
  StMemoryBlock scratch(fItemSize);
  std::memcpy(scratch.Get(), ItemAddress(from), fItemSize);
  if (from < to)
    MoveBlock(from, from + 1, RangeBytes(from + 1, to));
  else
    MoveBlock(to + 1, to, RangeBytes(to, from - 1));
  std::memcpy(ItemAddress(to), scratch.Get(), fItemSize);
}

void LArray::CopyStored(SInt32 toIndex, SInt32 fromIndex) {
  std::memcpy(ItemAddress(toIndex), ItemAddress(fromIndex), fItemSize);
}

// Cursors

LArrayCursor::LArrayCursor(LArray& array, SInt32 position) : fArray(&array) {
  // New cursors go to the head of the array's list.
  fNextCursor = array.fCursors;
  array.fCursors = this;
  Reset(position);
}

LArrayCursor::~LArrayCursor() {
  // A detached cursor has no list left to leave.
  if (!fArray) return;
  for (LArrayCursor** link = &fArray->fCursors; *link; link = &(*link)->fNextCursor) {
    if (*link == this) {
      *link = fNextCursor;
      break;
    }
  }
}

void LArrayCursor::Detach() {
  fArray = nullptr;
  fNextCursor = nullptr;
  fCurrent = fNext = kArrayGone;
}

void LArrayCursor::Reset(SInt32 position) {
  if (!fArray) return;
  // -1 or a position past the end places the cursor after the last item; any other negative value
  // places it before the first.
  if (position == -1 || position > fArray->GetCount())
    fCurrent = kAfterLast;
  else
    fCurrent = position < 0 ? 0 : position;
  ComputeNext();
}

void LArrayCursor::ComputeNext() {
  if (fCurrent == kAfterLast) {
    fNext = kAfterLast;
    return;
  }
  fNext = fCurrent + 1;
  if (fNext > fArray->GetCount()) fNext = kAfterLast;
}

bool LArrayCursor::CopyOutCurrent(void* buffer) const {
  if (!fArray || fCurrent < 1 || fCurrent > fArray->GetCount()) return false;
  if (buffer) fArray->CopyOut(fCurrent, buffer, fArray->fItemSize);
  return true;
}

bool LArrayCursor::Next(void* buffer) {
  if (!fArray) return false;
  // Steps to the precomputed next index, which after a removal is the first item behind the gap.
  fCurrent = fNext;
  ComputeNext();
  return CopyOutCurrent(buffer);
}

bool LArrayCursor::Previous(void* buffer) {
  if (!fArray) return false;
  if (fCurrent == kItemRemoved)
    fCurrent = fNext == kAfterLast ? fArray->GetCount() : fNext - 1;
  else if (fCurrent == kAfterLast)
    fCurrent = fArray->GetCount();
  else if (fCurrent > 0)
    fCurrent -= 1;
  ComputeNext();
  return CopyOutCurrent(buffer);
}

void LArrayCursor::ItemsRemoved(SInt32 count, SInt32 start) {
  const SInt32 newCount = fArray->GetCount();
  if (fCurrent == kItemRemoved) {
    // Still waiting to step into a gap: keep pointing at the item that follows it.
    if (fNext >= start + count)
      fNext -= count;
    else if (fNext >= start)
      fNext = start > newCount ? kAfterLast : start;
    return;
  }
  if (fCurrent < start) return;
  if (fCurrent >= start + count) {
    fCurrent -= count;
    ComputeNext();
    return;
  }
  // When the removal took the tail, start lies past the new count and there is nothing to step to.
  fNext = start > newCount ? kAfterLast : start;
  fCurrent = kItemRemoved;
}

void LArrayCursor::ItemsInserted(SInt32 count, SInt32 start) {
  if (fCurrent == kItemRemoved) {
    if (fNext >= start) fNext += count;
    return;
  }
  // An insert at the current index pushes the cursor along with its item.
  if (fCurrent >= start) fCurrent += count;
  ComputeNext();
}
