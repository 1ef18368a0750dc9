/*
 * Tests UKeyedList, which keeps chunks of bytes in chains under sorted UInt32 keys. It reads keyed
 * lists from source streams and writes its own live chunks back. The helpers build the stream
 * format from big-endian words: "KeyL", a zero word, and the block count, then for each block the
 * key, the chunk count, and a size and bytes for each chunk. The tests check adding, replacing and
 * deleting chunks, which sources are read and which are written, and that damaged counts or sizes
 * raise readErr. The file also checks TSortedList's Shell sort through the gaps its comparisons
 * span.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/core/LException.h"
#include "framework/core/LHandleStream.h"
#include "platform/quicktime/QTMemory.h"
#include "utilities/TSortedList.h"
#include "utilities/UKeyedList.h"

namespace {

// Produces the most significant byte first, so Word(2) is three zero bytes followed by a byte of
// value 2.
std::string Word(UInt32 v) {
  return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

Handle HandleOf(const std::string& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, static_cast<SInt32>(bytes.size()));
  return h;
}

// Returns the whole handle, regardless of where the stream's marker is.
std::string Bytes(LHandleStream& stream) {
  Handle h = stream.GetDataHandle();
  return std::string(*h, GetHandleSize(h));
}

std::string Chunk(const UKeyedList& list, UInt32 key, SInt32 n) {
  SInt32 size = 0;
  bool fromSource = false, deleted = false;
  char* bytes = list.GetChunk(key, n, size, fromSource, deleted);
  if (!bytes) return "<none>";
  std::string text(bytes, size);
  delete[] bytes;
  return text;
}

// 'KeyL', 0, then the given key blocks.
std::string KeyList(UInt32 blocks, const std::string& body) {
  return "KeyL" + Word(0) + Word(blocks) + body;
}

}  // namespace

TEST(UKeyedList, KeysStaySortedAndChainsGrow) {
  TArray<LStream*> sources;
  UKeyedList list(&sources);
  LHandleStream data(HandleOf("aaabbbcc"));
  // AddChunk returns the chunk's position in its key's chain: 1 for each new key, and 2 for the
  // second chunk under key 3.
  EXPECT_EQ(list.AddChunk(5, &data, 0, 3), 1);
  EXPECT_EQ(list.AddChunk(1, &data, 3, 3), 1);
  EXPECT_EQ(list.AddChunk(3, &data, 6, 2), 1);
  EXPECT_EQ(list.AddChunk(3, &data, 0, 1), 2);
  bool ok = false;
  std::vector<UInt32> keys;
  // GetKeyAt is 0-based and yields 1, 3, 5 even though the keys were added as 5, 1, 3.
  for (SInt32 i = 0; i < list.GetCount(); ++i) keys.push_back(list.GetKeyAt(i, ok));
  EXPECT_EQ(keys, (std::vector<UInt32>{1, 3, 5}));
  // An index equal to the count is out of range and sets ok to false.
  list.GetKeyAt(list.GetCount(), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(list.FindKey(4), -1);
  EXPECT_EQ(Chunk(list, 3, 1), "cc");
  EXPECT_EQ(Chunk(list, 3, 2), "a");
  EXPECT_EQ(Chunk(list, 3, 3), "<none>");

  // Replacing keeps the chain length: chunk 1 becomes "bbb" and chunk 2 becomes "c". A position
  // past the chain or an unknown key gives false.
  EXPECT_TRUE(list.ReplaceChunk(3, 1, &data, 3, 3));
  EXPECT_TRUE(list.ReplaceChunk(3, 2, &data, 6, 1));
  EXPECT_EQ(Chunk(list, 3, 1), "bbb");
  EXPECT_EQ(Chunk(list, 3, 2), "c");
  EXPECT_FALSE(list.ReplaceChunk(3, 3, &data, 0, 1));
  EXPECT_FALSE(list.ReplaceChunk(9, 1, &data, 0, 1));

  EXPECT_TRUE(list.MarkDeleted(5, 1));
  // Key 5 has a single chunk, so position 2 cannot be marked.
  EXPECT_FALSE(list.MarkDeleted(5, 2));
  EXPECT_EQ(list.CountChunks(5, false), 0);
  // With true, chunks marked deleted are counted too; an unknown key counts 0 either way.
  EXPECT_EQ(list.CountChunks(5, true), 1);
  EXPECT_EQ(list.CountChunks(9, true), 0);
}

TEST(UKeyedList, ReadsSourcesAndWritesOnlyItsOwnLiveChunks) {
  LHandleStream readOnly(HandleOf(KeyList(1, Word(7) + Word(1) + Word(2) + "ro")));
  LHandleStream own(HandleOf(KeyList(
      2, Word(2) + Word(1) + Word(3) + "own" + Word(4) + Word(2) + Word(1) + "x" + Word(1) + "y")));
  // A stream that does not begin with a key list is passed over without error, so only keys 7, 2
  // and 4 are read.
  LHandleStream other(HandleOf("not a key list"));
  TArray<LStream*> sources;
  sources.Append(&readOnly);
  sources.Append(&own);
  sources.Append(&other);
  UKeyedList list(&sources);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(Chunk(list, 7, 1), "ro");
  EXPECT_EQ(Chunk(list, 4, 2), "y");
  SInt32 size = 0;
  bool fromSource = false, deleted = true;
  delete[] list.GetChunk(2, 1, size, fromSource, deleted);
  // fromSource is true for a chunk read from a source stream, and deleted is cleared for a live
  // chunk.
  EXPECT_TRUE(fromSource);
  EXPECT_FALSE(deleted);

  // The owner writes its own file back: the read-only file's chunks are not copied, deleted
  // ones are left out, and a key without live chunks is skipped and not counted.
  list.IncludeSource(&own, false);
  list.IncludeSource(&readOnly, true);
  // After these two calls the shared sources array holds two streams, one fewer than before.
  EXPECT_EQ(sources.GetCount(), 2);
  LHandleStream added(HandleOf("new"));
  list.AddChunk(1, &added, 0, 3);
  list.AddChunk(9, &added, 0, 1);
  list.MarkDeleted(9, 1);
  list.MarkDeleted(4, 1);
  LHandleStream out;
  list.Write(out);
  EXPECT_EQ(Bytes(out), KeyList(3, Word(1) + Word(1) + Word(3) + "new" + Word(2) + Word(1) +
                                       Word(3) + "own" + Word(4) + Word(1) + Word(1) + "y"));
  EXPECT_EQ(out.GetMarker(), out.GetLength());

  LHandleStream empty;
  UKeyedList::WriteEmptyKeyList(empty);
  // WriteEmptyKeyList leaves the marker at the start, so the same stream can be read straight back
  // and gives zero keys.
  EXPECT_EQ(empty.GetMarker(), 0);
  TArray<LStream*> one;
  one.Append(&empty);
  EXPECT_EQ(UKeyedList(&one).GetCount(), 0);
}

TEST(UKeyedList, DamagedCountsAndSizesAreErrors) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"huge key count", KeyList(0x7FFFFFFF, "")},
      {"negative key count", KeyList(0x80000000, "")},
      {"huge chunk count", KeyList(1, Word(1) + Word(0x10000000) + Word(1) + "a")},
      {"size past the end", KeyList(1, Word(1) + Word(1) + Word(100) + "abc")},
      {"negative size", KeyList(1, Word(1) + Word(1) + Word(0xFFFFFFFF) + "abc")},
      {"blocks missing", KeyList(3, Word(1) + Word(1) + Word(1) + "a")},
  };
  for (const auto& c : cases) {
    LHandleStream stream(HandleOf(c.bytes));
    TArray<LStream*> sources;
    sources.Append(&stream);
    try {
      UKeyedList list(&sources);
      ADD_FAILURE() << c.what << " was read";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), readErr) << c.what;
    }
  }
}

namespace {

// Orders pointers to ints and records the gaps of the comparisons.
class TIntList : public TSortedList {
 public:
  // a and b point at two slots of the list. Their distance in pointer-sized steps is the gap being
  // compared. Only 1 (greater) or 0 is returned, never a negative value.
  SInt32 CompareItems(const void* a, const void* b) const override {
    const int x = **static_cast<int*const*>(a), y = **static_cast<int*const*>(b);
    gaps.insert(static_cast<SInt32>((static_cast<const char*>(b) - static_cast<const char*>(a)) /
                                    sizeof(void*)));
    return x > y ? 1 : 0;
  }
  mutable std::set<SInt32> gaps;
};

}  // namespace

TEST(TSortedList, ShellSortWithItsGaps) {
  int values[10] = {5, 9, 1, 7, 3, 8, 2, 6, 4, 0};
  TIntList list;
  for (int& v : values) {
    int* p = &v;
    list.Append(&p);
  }
  // For these ten items the comparisons span only gaps of 4 and 1.
  list.Sort();
  std::vector<int> sorted;
  for (SInt32 i = 1; i <= list.GetCount(); ++i)
    sorted.push_back(**static_cast<int**>(list.ItemPtr(i)));
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(list.gaps, (std::set<SInt32>{1, 4}));

  TIntList empty;
  // Sorting an empty list must leave it empty.
  empty.Sort();
  EXPECT_EQ(empty.GetCount(), 0);
}
