/*
 * Tests the TArray container: growth and shrinking of its storage, clamping of indices, locking,
 * the keep-sorted mode, its Shell sort with progress ticks, and keyed lookup. Indices run from 1;
 * 0 means not found or invalid, and kLastIndex names the last item. InsertAt and RemoveAt take the
 * item count first and the index second. TArrayIterator cursors are checked as they follow
 * insertions, removals and the deletion of their array, along with the byte and long comparators
 * and LList.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/TArray.h"
#include "framework/core/TSortProgressIndicator.h"

namespace {

// Copies the items in index order, 1 to GetCount, into a vector for comparison.
std::vector<SInt32> Items(const TArray<SInt32>& a) {
  std::vector<SInt32> v;
  for (SInt32 i = 1; i <= a.GetCount(); ++i) v.push_back(a.ItemAt(i));
  return v;
}

TArray<SInt32> Filled(std::initializer_list<SInt32> values) {
  TArray<SInt32> a;
  for (SInt32 v : values) a.Append(v);
  return a;
}

TEST(LArray, NewArrayIsEmptyAndSorted) {
  TArray<SInt32> a;
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_TRUE(a.IsSorted());
  SInt32 x = 5;
  EXPECT_EQ(a.IndexOfData(&x), 0);
}

// For SInt32 items the storage is 4, 8, then 16 bytes: exact at first, then doubled. Appending
// marks the array unsorted even when the values arrive in order.
TEST(LArray, GrowsExactlyFirstThenDoubles) {
  TArray<SInt32> a;
  std::vector<SInt32> sizes;
  for (SInt32 v : {1, 2, 3}) {
    a.Append(v);
    sizes.push_back(a.GetAllocatedBytes());
  }
  EXPECT_EQ(sizes, (std::vector<SInt32>{4, 8, 16}));
  EXPECT_FALSE(a.IsSorted());
}

TEST(LArray, ShrinksOnlyWhenMuchRoomIsFree) {
  TArray<SInt32> a;
  for (SInt32 i = 0; i < 4000; ++i) a.Append(i);  // 16000 bytes used, 16384 allocated
  // The count comes first, so this removes 3000 items from index 1 and leaves 1000 (2999 through
  // 3999).
  a.RemoveAt(3000, 1);  // room before the change is 384: no shrink
  EXPECT_EQ(a.GetAllocatedBytes(), 16384);
  a.RemoveAt(1, 1);  // room before is 12384 > 8192: shrink to needed + room / 2
  EXPECT_EQ(a.GetAllocatedBytes(), 999 * 4 + 12384 / 2);
  EXPECT_EQ(a.ItemAt(1), 3001);
}

// An insert index past the end goes to the end, while 0 or a negative index goes to the front.
// InsertAt answers the index actually used. Removing 10 items from index 2 of five stops at the
// end and leaves {1}.
TEST(LArray, IndexClampingAndRemovalCuts) {
  struct Case {
    SInt32 insertIndex;
    std::vector<SInt32> expect;
  };
  for (const Case& c : {Case{99, {1, 2, 3, 9}}, Case{0, {9, 1, 2, 3}}, Case{-5, {9, 1, 2, 3}},
                        Case{2, {1, 9, 2, 3}}}) {
    TArray<SInt32> a = Filled({1, 2, 3});
    SInt32 nine = 9;
    const SInt32 used = a.InsertAt(1, c.insertIndex, &nine);
    EXPECT_EQ(Items(a), c.expect) << "insert at " << c.insertIndex;
    EXPECT_EQ(a.ItemAt(used), 9);
  }
  TArray<SInt32> a = Filled({1, 2, 3, 4, 5});
  a.RemoveAt(10, 2);
  EXPECT_EQ(Items(a), (std::vector<SInt32>{1}));
  a.RemoveAt(1, 0);  // invalid index: nothing
  EXPECT_EQ(a.GetCount(), 1);
}

TEST(LArray, LastIndexAndInvalidReads) {
  TArray<SInt32> a = Filled({7, 8, 9});
  SInt32 x = 0;
  EXPECT_TRUE(a.ReadItem(kLastIndex, &x));
  EXPECT_EQ(x, 9);
  EXPECT_FALSE(a.ReadItem(0, &x));
  EXPECT_FALSE(a.ReadItem(4, &x));
  SInt32 size = 2;
  // The size argument is in and out; asking for 2 bytes of a 4-byte item succeeds and leaves it at
  // 2.
  EXPECT_TRUE(a.CopyItemOut(1, &x, size));
  EXPECT_EQ(size, 2);
}

// While the guard holds the lock, Append and InsertAt answer 0, RemoveAt changes nothing and
// PopLast fails. AssignItemsAt still replaces item 2. After the guard ends, Append works again and
// answers the new index 3.
TEST(LArray, LockRefusesInsertionButNotAssignment) {
  TArray<SInt32> a = Filled({1, 2});
  {
    LArrayLockGuard lock(a);
    EXPECT_EQ(a.Append(3), 0);
    SInt32 v = 4;
    EXPECT_EQ(a.InsertAt(1, 1, &v), 0);
    a.RemoveAt(1, 1);
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a.AssignItemsAt(1, 2, 42), 2);
    SInt32 out;
    EXPECT_FALSE(a.PopLast(out));
  }
  EXPECT_EQ(Items(a), (std::vector<SInt32>{1, 42}));
  EXPECT_EQ(a.Append(3), 3);
}

// In keep-sorted mode, appends land in order, and Swap and Move leave the order unchanged.
// Inserting a null item answers 0. Reassigning item 1 (the 1) to 9 moves it to index 4.
TEST(LArray, KeepSortedInsertsInOrderAndRefusesReordering) {
  TArray<SInt32> a(nullptr, true);
  for (SInt32 v : {5, 1, 3}) a.Append(v);
  EXPECT_EQ(Items(a), (std::vector<SInt32>{1, 3, 5}));
  a.Swap(1, 3);
  a.Move(1, 3);
  EXPECT_EQ(Items(a), (std::vector<SInt32>{1, 3, 5}));
  SInt32 four = 4;
  EXPECT_EQ(a.InsertAt(1, 1, &four), 3);  // the sorted place wins over the index
  EXPECT_EQ(a.InsertAt(1, 1, nullptr), 0);
  EXPECT_EQ(a.AssignItemsAt(1, 1, 9), 4);  // reassigned items move to their place
  EXPECT_EQ(Items(a), (std::vector<SInt32>{3, 4, 5, 9}));
  EXPECT_EQ(a.IndexOf(5), 3);
  EXPECT_EQ(a.IndexOf(6), 0);
}

// An unsorted array answers kLastIndex. Sorted {1, 3} places 2 at index 2, 10 after the end at 3,
// and 0 at 1; an empty array answers 1.
TEST(LArray, InsertIndexOfData) {
  TArray<SInt32> a = Filled({3, 1});
  SInt32 v = 2;
  EXPECT_EQ(a.InsertIndexOfData(&v), kLastIndex);  // unsorted
  a.SortItems();
  EXPECT_EQ(a.InsertIndexOfData(&v), 2);
  SInt32 big = 10, small = 0;
  EXPECT_EQ(a.InsertIndexOfData(&big), 3);
  EXPECT_EQ(a.InsertIndexOfData(&small), 1);
  TArray<SInt32> empty;
  EXPECT_EQ(empty.InsertIndexOfData(&v), 1);
}

struct CountingIndicator : TSortProgressIndicator {
  int ticks = 0;
  void Tick() override { ++ticks; }
};

TEST(LArray, SortUsesShellGapsAndTicksProgress) {
  CountingIndicator indicator;
  // The global indicator receives a Tick for each placement. It is cleared before the local
  // indicator goes out of scope.
  gSortProgressIndicator = &indicator;
  TArray<SInt32> one = Filled({4});
  one.MarkUnsorted();
  one.SortItems();
  EXPECT_TRUE(one.IsSorted());
  EXPECT_EQ(indicator.ticks, 0);

  TArray<SInt32> two = Filled({2, 1});
  two.SortItems();
  EXPECT_EQ(Items(two), (std::vector<SInt32>{1, 2}));
  EXPECT_EQ(indicator.ticks, 1);  // gap 1 only: one placement

  // 100 items: gaps 13, 4, 1 give (100-13) + (100-4) + (100-1) placements.
  indicator.ticks = 0;
  TArray<SInt32> many;
  // Since 37 and 100 share no factor, (i * 37) % 100 is a permutation of 0 to 99, so index i ends
  // up holding i - 1.
  for (SInt32 i = 0; i < 100; ++i) many.Append((i * 37) % 100);
  many.SortItems();
  gSortProgressIndicator = nullptr;
  EXPECT_EQ(indicator.ticks, 87 + 96 + 99);
  for (SInt32 i = 1; i <= 100; ++i) ASSERT_EQ(many.ItemAt(i), i - 1);
}

TEST(LArray, SwapMoveAndPop) {
  TArray<SInt32> a = Filled({1, 2, 3, 4, 5});
  // Move(from, to) takes the item out and puts it back at the new index, shifting the ones
  // between.
  a.Move(1, 4);
  EXPECT_EQ(Items(a), (std::vector<SInt32>{2, 3, 4, 1, 5}));
  a.Move(5, 1);
  EXPECT_EQ(Items(a), (std::vector<SInt32>{5, 2, 3, 4, 1}));
  a.Swap(1, kLastIndex);
  EXPECT_EQ(Items(a), (std::vector<SInt32>{1, 2, 3, 4, 5}));
  SInt32 last;
  EXPECT_TRUE(a.PopLast(last));
  EXPECT_EQ(last, 5);
  // Remove takes a value, not an index: it removes the item equal to 3 and answers where that item
  // was.
  EXPECT_EQ(a.Remove(3), 3);
  EXPECT_EQ(Items(a), (std::vector<SInt32>{1, 2, 4}));
  a.RemoveItemsAfter(1);
  EXPECT_EQ(Items(a), (std::vector<SInt32>{1}));
}

TEST(LArray, CopyKeepsOwnedLongComparatorOrder) {
  TArray<SInt32> a(new LLongComparator, true);
  for (SInt32 v : {30, -10, 20}) a.Append(v);
  // The copy gets its own comparator object (the pointers differ) and keeps sorting the new item
  // into place.
  TArray<SInt32> b(a);
  b.Append(0);
  EXPECT_EQ(Items(b), (std::vector<SInt32>{-10, 0, 20, 30}));
  EXPECT_NE(a.GetComparator(), b.GetComparator());
  TArray<SInt32> c;
  c = b;
  EXPECT_EQ(Items(c), Items(b));
}

struct Record {
  SInt16 key;
  char name[6];
};

struct RecordKeyComparator : LComparator {
  SInt32 CompareItems(const void* a, const void* b, SInt32, SInt32) const override {
    // Subtracting the two SInt16 keys cannot overflow the SInt32 result.
    return static_cast<const Record*>(a)->key - static_cast<const Record*>(b)->key;
  }
  SInt32 CompareWithKey(const void* item, SInt32, const void* key) const override {
    return static_cast<const Record*>(item)->key - *static_cast<const SInt16*>(key);
  }
};

TEST(LArray, KeyedLookupSortedAndUnsorted) {
  TArray<Record> a(new RecordKeyComparator, false);
  a.Append(Record{7, "seven"});
  a.Append(Record{2, "two"});
  a.Append(Record{5, "five"});
  SInt16 key = 5;
  // Unsorted, the key is found by scanning, at index 3. Once sorted to {2, 5, 7}, it is at index
  // 2. The missing key 4 answers 0, and its insertion place is 2.
  EXPECT_EQ(a.IndexOfKey(&key), 3);  // linear scan
  a.SortItems();
  EXPECT_EQ(a.IndexOfKey(&key), 2);  // binary search
  key = 4;
  EXPECT_EQ(a.IndexOfKey(&key), 0);
  EXPECT_EQ(a.InsertIndexOfKey(&key), 2);
}

TEST(LArrayCursor, SurvivesRemovalAndInsertion) {
  TArray<SInt32> a = Filled({10, 20, 30, 40, 50});
  SInt32 x = 0;
  {
    TArrayIterator<SInt32> it(a, 3);
    // Removing the cursor's own item (30) leaves Next to go on with the item after it.
    a.RemoveAt(1, 3);
    EXPECT_TRUE(it.Next(x));
    EXPECT_EQ(x, 40);
  }
  a = Filled({10, 20, 30, 40, 50});
  {
    TArrayIterator<SInt32> it(a, 3);
    a.RemoveAt(1, 1);
    EXPECT_EQ(it.GetCurrentIndex(), 2);
    EXPECT_TRUE(it.Next(x));
    EXPECT_EQ(x, 40);
    EXPECT_EQ(it.GetCurrentIndex(), 3);
  }
  a = Filled({10, 20, 30, 40, 50});
  {
    TArrayIterator<SInt32> it(a, 3);
    SInt32 v = 0;
    // Two items inserted before the cursor move it from 3 to 5, so it still points at 30.
    a.InsertAt(2, 1, &v);
    EXPECT_EQ(it.GetCurrentIndex(), 5);
    EXPECT_TRUE(it.Next(x));
    EXPECT_EQ(x, 40);
  }
}

TEST(LArrayCursor, WalksBothWaysAndRemovingTheLastItemEndsTheWalk) {
  TArray<SInt32> a = Filled({1, 2, 3});
  TArrayIterator<SInt32> it(a);
  std::vector<SInt32> seen;
  SInt32 x;
  while (it.Next(x)) seen.push_back(x);
  EXPECT_EQ(seen, (std::vector<SInt32>{1, 2, 3}));
  seen.clear();
  while (it.Previous(x)) seen.push_back(x);
  EXPECT_EQ(seen, (std::vector<SInt32>{3, 2, 1}));

  it.Reset(3);
  // After its item is removed the cursor reports kItemRemoved; with nothing after the gap, Next
  // fails.
  a.RemoveAt(1, 3);
  EXPECT_EQ(it.GetCurrentIndex(), LArrayCursor::kItemRemoved);
  EXPECT_FALSE(it.Next(x));
  it.Reset(2);
  a.RemoveAt(1, 2);
  EXPECT_TRUE(it.Previous(x));  // steps back to the item before the gap
  EXPECT_EQ(x, 1);
}

TEST(LArrayCursor, DeletedArrayLeavesCursorInert) {
  // The cursor outlives the array. Afterwards every step fails and Reset reports kArrayGone
  // instead of an index.
  auto* a = new TArray<SInt32>(Filled({1, 2}));
  TArrayIterator<SInt32> it(*a);
  delete a;
  SInt32 x;
  EXPECT_FALSE(it.Next(x));
  EXPECT_FALSE(it.Previous(x));
  it.Reset(1);
  EXPECT_EQ(it.GetCurrentIndex(), LArrayCursor::kArrayGone);
}

TEST(LComparator, DefaultAndLongOrdering) {
  LComparator bytes;
  const unsigned char ab[] = {'A', 'B'}, abc[] = {'A', 'B', 'C'}, b[] = {'B'};
  // The default comparator compares bytes, with a shorter prefix ordered first: "AB" comes before
  // "ABC", but "B" comes after "ABC".
  EXPECT_LT(bytes.CompareItems(ab, abc, 2, 3), 0);
  EXPECT_GT(bytes.CompareItems(b, abc, 1, 3), 0);
  EXPECT_EQ(bytes.CompareItems(abc, abc, 3, 3), 0);
  EXPECT_FALSE(bytes.MatchesKey(ab, 2, ab));  // the base matches no key

  LLongComparator longs;
  const SInt32 minus = -5, plus = 3;
  EXPECT_LT(longs.CompareItems(&minus, &plus, 4, 4), 0);
  EXPECT_TRUE(longs.ItemsEqual(&plus, &plus, 4, 4));

  LList list;
  int p, q;
  void* pp = &p;
  void* qq = &q;
  // LList stores the pointer values themselves, so IndexOfData matches the address held, and
  // replacing item 2 with pp leaves no item holding qq.
  list.Append(&pp);
  list.Append(&qq);
  EXPECT_EQ(list.IndexOfData(&qq), 2);
  list.SetItemAt(2, &pp);
  EXPECT_EQ(list.IndexOfData(&qq), 0);
}

}  // namespace
