// The framework's growable container: fixed-size items in one heap block, addressed by 1-based
// indexes, with an optional comparator for sorted insertion and search, a re-entrancy lock and
// cursors that stay valid while items come and go.
#pragma once

#include "framework/core/LComparator.h"
#include "platform/quicktime/MacTypes.h"

class LArrayCursor;

// The index that stands for the last item.
constexpr SInt32 kLastIndex = 0x7FFFFFFF;

// Copying duplicates an owned comparator and shares any other one.
class LArray {
 public:
  explicit LArray(SInt32 itemSize, LComparator* comparator = nullptr, bool keepSorted = false);
  LArray(const LArray& other);
  LArray& operator=(const LArray& other);
  virtual ~LArray();

  SInt32 GetCount() const { return fCount; }
  SInt32 GetAllocatedBytes() const { return fAllocatedBytes; }
  bool IsSorted() const { return fIsSorted; }
  bool IsKeepSorted() const { return fKeepSorted; }
  // While locked, InsertAt, Append, RemoveAt, both Pop methods and assignment return without
  // changing anything.
  bool IsLocked() const { return fLockCount > 0; }
  void MarkUnsorted() { fIsSorted = false; }
  // Rewrites kLastIndex to the item count before checking 1 ≤ index ≤ count.
  bool ValidIndex(SInt32& index) const;
  LComparator* GetComparator() const { return fComparator; }

  virtual SInt32 ItemSize() const;
  virtual SInt32 SizeOfItem(SInt32 index) const;
  virtual bool CopyItemOut(SInt32 index, void* buffer, SInt32& size) const;
  virtual bool ReadItem(SInt32 index, void* buffer) const;
  virtual SInt32 IndexOfData(const void* data, SInt32 size = 0) const;
  virtual SInt32 Append(const void* data, SInt32 size = 0);
  virtual SInt32 InsertAt(SInt32 count, SInt32 index, const void* data, SInt32 size = 0);
  virtual void RemoveAt(SInt32 count, SInt32 index);
  virtual bool PopLast(void* buffer, SInt32& size);
  virtual bool PopLastItem(void* buffer);
  virtual SInt32 AssignRange(SInt32 count, SInt32 index, const void* data, SInt32 size = 0);
  virtual void Swap(SInt32 indexA, SInt32 indexB);
  virtual void Move(SInt32 from, SInt32 to);
  virtual SInt32 RemoveData(const void* data, SInt32 size = 0);
  virtual void* ItemPtr(SInt32 index) const;
  virtual void Reserve(SInt32 count);
  virtual void SortItems();
  virtual SInt32 IndexOfKey(const void* key) const;
  virtual SInt32 InsertIndexOfData(const void* data, SInt32 size = 0) const;
  virtual SInt32 InsertIndexOfKey(const void* key) const;

  bool ContainsData(const void* data, SInt32 size = 0) const {
    return IndexOfData(data, size) != 0;
  }
  void SetComparator(LComparator* comparator, bool takeOwnership = true);
  void SetKeepSorted(bool keepSorted);
  void AddLock() const { ++fLockCount; }
  // Never drops below zero, so an extra release does not unbalance later locks.
  void ReleaseLock() const {
    if (fLockCount > 0) --fLockCount;
  }
  // First and last are inclusive: (3, 5) covers 3 items.
  SInt32 RangeBytes(SInt32 first, SInt32 last) const { return (last - first + 1) * fItemSize; }

 protected:
  virtual void NotifyInserted(SInt32 count, SInt32 index);
  virtual void NotifyRemoved(SInt32 count, SInt32 index);
  virtual void CopyOut(SInt32 index, void* buffer, SInt32 size) const;
  virtual void CopyIn(SInt32 index, const void* data, SInt32 size);
  virtual void ResizeStorage(SInt32 bytes);
  virtual void AdjustStorage(SInt32 deltaItems);
  virtual void MoveBlock(SInt32 toIndex, SInt32 fromIndex, SInt32 bytes);
  virtual void FillItems(SInt32 index, SInt32 count, const void* data, SInt32 size);
  virtual void SwapStored(SInt32 indexA, SInt32 indexB);
  virtual void MoveStored(SInt32 from, SInt32 to);
  virtual void CopyStored(SInt32 toIndex, SInt32 fromIndex);

  // Index 1 is the start of the block.
  char* ItemAddress(SInt32 index) const { return fItems + (index - 1) * fItemSize; }

  SInt32 fItemSize;
  SInt32 fCount = 0;
  // Bytes taken by fCount items; fAllocatedBytes may be larger and is the size of the block.
  SInt32 fUsedBytes = 0;
  SInt32 fAllocatedBytes = 0;
  char* fItems = nullptr;
  // Mutable so const searches can hold the lock while they call the comparator.
  mutable SInt32 fLockCount = 0;
  // Head of the singly linked cursor list, chained through LArrayCursor::fNextCursor.
  LArrayCursor* fCursors = nullptr;
  LComparator* fComparator;
  bool fOwnsComparator = false;
  // Starts true because an empty array is in order; inserts and edits clear it unless keep-sorted
  // is set.
  bool fIsSorted = true;
  bool fKeepSorted = false;

 private:
  friend class LArrayCursor;
  enum class ESearch { kData, kKey };
  // Binary search; sets `last` to the final comparator result.
  SInt32 BinarySearch(ESearch kind, const void* what, SInt32 size, SInt32& last) const;
  void CopyFrom(const LArray& other);
  void DetachCursors();
};

// Holds an array's lock for a scope.
class LArrayLockGuard {
 public:
  explicit LArrayLockGuard(const LArray& array) : fArray(array) { fArray.AddLock(); }
  ~LArrayLockGuard() { fArray.ReleaseLock(); }
  LArrayLockGuard(const LArrayLockGuard&) = delete;
  LArrayLockGuard& operator=(const LArrayLockGuard&) = delete;

 private:
  const LArray& fArray;
};

// A walk through an array that survives insertions and removals.
class LArrayCursor {
 public:
  // Index values besides item indexes.
  enum : SInt32 {
    // Index values that no item can have; the negatives mark states beyond the two ends.
    kBeforeFirst = 0,
    kAfterLast = -2,
    // The current item was removed; fNext then holds the first item behind the gap.
    kItemRemoved = -4,
    // Set when the array is destroyed while the cursor is still alive.
    kArrayGone = -6,
  };

  explicit LArrayCursor(LArray& array, SInt32 position = 0);
  ~LArrayCursor();
  LArrayCursor(const LArrayCursor&) = delete;
  LArrayCursor& operator=(const LArrayCursor&) = delete;

  void Reset(SInt32 position = 0);
  bool Next(void* buffer);
  bool Previous(void* buffer);
  SInt32 GetCurrentIndex() const { return fCurrent; }
  SInt32 GetNextIndex() const { return fNext; }

 private:
  friend class LArray;
  void ComputeNext();
  bool CopyOutCurrent(void* buffer) const;
  void ItemsInserted(SInt32 count, SInt32 start);
  void ItemsRemoved(SInt32 count, SInt32 start);
  void Detach();

  LArrayCursor* fNextCursor = nullptr;
  LArray* fArray;
  // An item index or one of the state values above.
  SInt32 fCurrent = 0;
  // Precomputed by ComputeNext, so Next can step even after a removal cleared fCurrent.
  SInt32 fNext = 0;
};
