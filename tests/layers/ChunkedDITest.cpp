/*
 * Exercises the chunked data interface over catalogue files that BuildChunkedFile makes in memory
 * and that are written to a temporary directory. Before each test the fixture turns file mapping
 * off and reports no physical memory; afterwards it turns mapping back on, and Open turns mapping
 * on only when asked. Most tests give a TChunkerBase a visible box and drive it through
 * VisitLoadedChunks then VisitPendingChunks, or through VisitVisibleChunks. A Recorder collects
 * every chunk the callback gets, and the tests then check block states, loaded data, releases and
 * purges. Other tests cover index entry decoding, file length comparison and how damaged files,
 * blocks and chunks are handled.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/LException.h"
#include "framework/core/LFileStream.h"
#include "layers/ChunkedFileBuilder.h"
#include "layers/TChunkedDI.h"
#include "stars/ChunkedHeader.h"
#include "stars/TChunkerBase.h"
#include "support/TestSupport.h"

namespace {

using OrvaneTest::BuildChunkedFile;
using OrvaneTest::ChunkedFileSpec;
using Chunk = std::array<int, 3>;  // block, column, row from the payload

// Records every chunk handed to the callback. A 4-byte payload that starts with 'K' is a chunk the
// builder wrote, and it yields its block, column and row. Anything else is recorded as {-1, -1,
// length}, so an empty chunk shows as {-1, -1, 0}.
struct Recorder : TChunkActionMixin {
  std::vector<Chunk> seen;
  void OnChunk(const UInt8* data, SInt32 length, TChunkUser*) {
    if (length == 4 && data[0] == 'K')
      seen.push_back({data[1], data[2], data[3]});
    else
      seen.push_back({-1, -1, length});
  }
};
// The member function is cast to the callback type so the interface can call OnChunk on the
// Recorder passed as the action mixin.
const ChunkCallback kRecord = static_cast<ChunkCallback>(&Recorder::OnChunk);

class ChunkedDI : public ::testing::Test {
 protected:
  // Each test starts unmapped, with physical memory reported as zero and the second argument
  // false. Budgets and purges then depend only on what the test itself sets.
  void SetUp() override {
    TMetaChunkedDI::SetMappingUsable(false);
    TMetaChunkedDI::SetPhysicalMemory(0, false);
  }
  // Turns mapping back on for whatever runs after this fixture.
  void TearDown() override { TMetaChunkedDI::SetMappingUsable(true); }

  // Returns the path of catalogue.qxd under a temporary directory; both Open and the file length
  // test read it back.
  std::string Write(const std::vector<uint8_t>& bytes) {
    const std::string path = OrvaneTest::MakeTempDir("chunks") + "/catalogue.qxd";
    OrvaneTest::WriteFile(path, OrvaneTest::AsString(bytes));
    return path;
  }
  // A new interface over the file; throws what the reader throws (the stream is closed).
  std::unique_ptr<TMetaChunkedDI> Open(const std::vector<uint8_t>& bytes, bool mapped = false) {
    // The mapping flag is static, so it is set just before the interface is built; the tests then
    // check IsMapped against it.
    TMetaChunkedDI::SetMappingUsable(mapped);
    // On success the stream goes to the interface and is not deleted here. If opening the fork,
    // reading the header or constructing throws, the catch deletes the stream and rethrows, so
    // EXPECT_THROW sees the reader's own exception.
    auto* stream = new LFileStream(LFile(Write(bytes)));
    try {
      stream->OpenDataFork(fsRdPerm);
      const MetaChunkedHeader header(*stream);
      return std::make_unique<TMetaChunkedDI>(stream, header);
    } catch (...) {
      delete stream;
      throw;
    }
  }
  // Boxes are in cells, given as top, left, bottom, right; the comma expression assigns all four.
  static SCellBox Box(SInt32 top, SInt32 left, SInt32 bottom, SInt32 right) {
    SCellBox box;
    box.top = top, box.left = left, box.bottom = bottom, box.right = right;
    return box;
  }
};

// Each case decodes one 8-byte entry for its format and compares offset, length and level. The
// outputs start at 1, 2 and 3, so a field the decoder leaves unwritten shows up as a mismatch.
TEST(ChunkIndex, EntriesDecodeAsLaidOut) {
  struct Case {
    SInt32 format;
    std::array<UInt8, 8> bytes;
    UInt32 offset;
    SInt32 length;
    SInt16 level;
  } cases[] = {
      {1000, {0x80, 0x00, 0x7F, 0xFF, 0, 0, 0, 5}, 5, 32767, -32768},
      {1000, {0x01, 0x2C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF, -1, 300},
      {2000, {0, 0, 0, 0, 0, 0, 0, 0}, 0, 0, -400},
      {2000, {0x00, 0x3F, 0xFF, 0xFF, 0, 0, 1, 0}, 256, 4194303, -400},
      {2000, {0xFF, 0xC0, 0x00, 0x00, 0, 0, 0, 0}, 0, 0, 3692},
      {2000, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFFFFFF, 4194303, 3692},
      {2000, {0x19, 0x00, 0x00, 0x10, 0, 0, 0, 8}, 8, 16, 0},  // code 100
  };
  for (const Case& c : cases) {
    UInt32 offset = 1;
    SInt32 length = 2;
    SInt16 level = 3;
    TChunkedDI::DecodeIndexEntry(c.format, c.bytes.data(), offset, length, level);
    EXPECT_EQ(offset, c.offset);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(level, c.level);
  }
  UInt32 offset = 1;
  SInt32 length = 2;
  SInt16 level = 3;
  const std::array<UInt8, 8> any{1, 2, 3, 4, 5, 6, 7, 8};
  // For the unknown format 3000 nothing is written: the sentinels 1, 2 and 3 come back unchanged.
  TChunkedDI::DecodeIndexEntry(3000, any.data(), offset, length, level);
  EXPECT_EQ(offset, 1u);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(level, 3);
}

TEST_F(ChunkedDI, WrappedColumnsVisitEachBlockOnce) {
  ChunkedFileSpec spec;  // 4 x 4 cells, polar caps of one row, two middle blocks of 2 x 2
  for (bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "mapped" : "read block by block");
    auto di = Open(BuildChunkedFile(spec), mapped);
    EXPECT_EQ(di->IsMapped(), mapped);
    TChunkerBase chunker(4, 4, di.get());
    // Middle rows, columns 2 .. 9: past the last column, more than one turn.
    chunker.SetVisibleBox(Box(1, 2, 3, 9));
    Recorder recorder;
    TChunkUser user;
    // Unmapped, the first pass finds the middle blocks unloaded and returns a nonzero count of
    // bytes wanted, and the pending pass then visits their chunks. Mapped, nothing is wanted.
    const SInt32 wanted = di->VisitLoadedChunks(&user, &chunker, kRecord, &recorder);
    EXPECT_EQ(wanted == 0, mapped);
    di->VisitPendingChunks(&user, &chunker, kRecord, &recorder);
    std::map<Chunk, int> counts;
    for (const Chunk& c : recorder.seen) ++counts[c];
    // Eight chunks are expected: rows 1 and 2 times columns 0 to 3. Each must come once, even
    // though the box wraps past column 3 twice.
    EXPECT_EQ(counts.size(), 8u);
    for (const auto& [chunk, n] : counts) {
      EXPECT_EQ(n, 1) << "block " << chunk[0] << " column " << chunk[1] << " row " << chunk[2];
      // A middle column c lies in block 2 + c / 2. For example, column 1 is in block 2 and column
      // 3 is in block 3.
      EXPECT_EQ(chunk[0], 2 + chunk[1] / 2);
    }
    EXPECT_EQ(di->GetBlock(0).data, nullptr);  // the caps were not in view
  }
}

TEST_F(ChunkedDI, CapsInViewAreVisited) {
  ChunkedFileSpec spec;
  auto di = Open(BuildChunkedFile(spec));
  TChunkerBase chunker(4, 4, di.get());
  chunker.SetVisibleBox(Box(0, 0, 1, 1));  // the north pole's chunk only
  Recorder recorder;
  TChunkUser user;
  di->VisitVisibleChunks(&user, &chunker, kRecord, &recorder);
  ASSERT_EQ(recorder.seen.size(), 1u);
  EXPECT_EQ(recorder.seen[0], (Chunk{0, 0, 0}));
  // Row 0 is the north cap, block 0, and row 3 the south cap, block 1, whatever the column. Middle
  // rows give 2 + column / 2. Column 6 wraps to column 2, so it is block 3.
  EXPECT_EQ(di->BlockOfChunk(3, 0), 0);
  EXPECT_EQ(di->BlockOfChunk(3, 3), 1);
  EXPECT_EQ(di->BlockOfChunk(3, 2), 3);
  EXPECT_EQ(di->BlockOfChunk(6, 1), 3);  // a column one turn on
}

// With no polar rows the builder still writes two empty cap blocks, and they stay unloaded.
// metaRows of 2 gives the four middle blocks 2 to 5. Each of them is 4 entries of 8 bytes plus 4
// payloads of 4 bytes, which is 48 bytes.
TEST_F(ChunkedDI, WithoutPolarRowsEveryMiddleBlockIsResetReleasedAndPurged) {
  ChunkedFileSpec spec;
  spec.polarRows = 0;
  spec.metaRows = 2;  // blocks 2 .. 5
  auto di = Open(BuildChunkedFile(spec));
  ASSERT_EQ(di->GetBlockCount(), 4);
  TChunkerBase chunker(4, 4, di.get());
  Recorder recorder;
  TChunkUser user;
  chunker.SetVisibleBox(Box(0, 0, 4, 4));
  di->VisitLoadedChunks(&user, &chunker, kRecord, &recorder);
  di->VisitPendingChunks(&user, &chunker, kRecord, &recorder);
  EXPECT_EQ(recorder.seen.size(), 16u);
  EXPECT_EQ(di->GetBlock(0).data, nullptr);
  EXPECT_EQ(di->GetBlock(1).data, nullptr);
  for (int b = 2; b <= 5; ++b) EXPECT_NE(di->GetBlock(b).data, nullptr) << b;

  // Next frame only block 2 is in view: the others, the last two included, were reset.
  chunker.SetVisibleBox(Box(0, 0, 2, 2));
  di->VisitLoadedChunks(&user, &chunker, kRecord, &recorder);
  EXPECT_GT(user.fReusedBlocks, 0);
  EXPECT_EQ(di->GetBlock(2).state, TMetaChunkedDI::kVisited);
  for (int b = 3; b <= 5; ++b) EXPECT_EQ(di->GetBlock(b).state, TMetaChunkedDI::kUnseen) << b;
  // The budget is far above the 192 bytes of the four blocks, so it never stops the release early;
  // only block states decide what is freed.
  SInt32 budget = 1000000;
  di->ReleaseMemory(budget, false);
  EXPECT_NE(di->GetBlock(2).data, nullptr);
  for (int b = 3; b <= 5; ++b) EXPECT_EQ(di->GetBlock(b).data, nullptr) << b;

  // A forced release frees the visited block too.
  budget = 1000000;
  di->ReleaseMemory(budget, true);
  EXPECT_EQ(di->GetBlock(2).data, nullptr);

  // The purge: idle blocks above a fifteenth of physical memory go, those below stay.
  chunker.SetVisibleBox(Box(0, 0, 4, 4));
  di->VisitVisibleChunks(&user, &chunker, kRecord, &recorder);
  chunker.SetVisibleBox(Box(0, 0, 0, 0));
  di->VisitLoadedChunks(&user, &chunker, kRecord, &recorder);  // all idle now
  const UInt64 idle = 4 * di->GetBlock(5).length;
  // The idle total is 4 × 48 = 192 and physical memory is 2880. A fifteenth of that is exactly
  // 192, not above it, so the unforced purge keeps everything. A 25th is 115.2, which 192 exceeds,
  // so the forced purge frees all.
  TMetaChunkedDI::SetPhysicalMemory(idle * 15, true);
  di->PurgeChunks(false);
  EXPECT_NE(di->GetBlock(5).data, nullptr);
  di->PurgeChunks(true);  // forced: above a 25th
  for (int b = 2; b <= 5; ++b) EXPECT_EQ(di->GetBlock(b).data, nullptr) << b;
}

// Both interfaces share one chunker built with no interface; the mapped one still delivers chunks
// in its first pass while wanting 0 bytes.
TEST_F(ChunkedDI, AMappedInterfaceWantsNothingAndEndsTheRelease) {
  ChunkedFileSpec spec;
  auto mapped = Open(BuildChunkedFile(spec), true);
  auto loaded = Open(BuildChunkedFile(spec), false);
  ASSERT_TRUE(mapped->IsMapped());
  ASSERT_FALSE(loaded->IsMapped());
  TChunkerBase chunker(4, 4, nullptr);
  chunker.SetVisibleBox(Box(0, 0, 4, 4));
  Recorder recorder;
  TChunkUser user;
  EXPECT_EQ(mapped->VisitLoadedChunks(&user, &chunker, kRecord, &recorder), 0);
  EXPECT_FALSE(recorder.seen.empty());
  loaded->VisitVisibleChunks(&user, &chunker, kRecord, &recorder);
  chunker.SetVisibleBox(Box(0, 0, 0, 0));
  loaded->VisitLoadedChunks(&user, &chunker, kRecord, &recorder);  // every block idle

  SInt32 budget = 1000000;
  mapped->ReleaseMemory(budget, false);
  // The mapped interface sets the budget to -1. Passed on to the loaded interface, that budget
  // makes it free nothing, even though every block is idle.
  EXPECT_EQ(budget, -1);
  loaded->ReleaseMemory(budget, false);
  // Blocks of zero length are skipped, since they never hold data.
  for (int b = 0; b < loaded->GetTableSize(); ++b)
    if (loaded->GetBlock(b).length) {
      EXPECT_NE(loaded->GetBlock(b).data, nullptr) << b;
    }
}

// Block 2 is built with its first index word zero, so its first entry is empty.
TEST_F(ChunkedDI, ALoadedBlockWithAZeroFirstWordIsWantedThenVisited) {
  ChunkedFileSpec spec;
  spec.zeroFirstWord = {2};
  auto di = Open(BuildChunkedFile(spec));
  TChunkerBase chunker(4, 4, di.get());
  chunker.SetVisibleBox(Box(1, 0, 3, 2));  // block 2 only
  Recorder recorder;
  TChunkUser user;
  di->VisitVisibleChunks(&user, &chunker, kRecord, &recorder);
  ASSERT_NE(di->GetBlock(2).data, nullptr);
  recorder.seen.clear();
  // The south cap touches the box (its ends compared inclusively) and is not loaded either.
  EXPECT_EQ(di->VisitLoadedChunks(&user, &chunker, kRecord, &recorder),
            SInt32(di->GetBlock(2).length + di->GetBlock(1).length));
  EXPECT_TRUE(recorder.seen.empty());
  EXPECT_EQ(di->GetBlock(2).state, TMetaChunkedDI::kWanted);
  di->VisitPendingChunks(&user, &chunker, kRecord, &recorder);
  ASSERT_EQ(recorder.seen.size(), 4u);
  EXPECT_EQ(recorder.seen[0], (Chunk{-1, -1, 0}));  // its first chunk is the empty one
  EXPECT_EQ(di->GetBlock(2).state, TMetaChunkedDI::kVisited);
}

// The test expects the same length, or one byte more, to match, and two bytes more not to match.
TEST_F(ChunkedDI, TheSameFileLengthWithinAByte) {
  ChunkedFileSpec spec;
  const std::vector<uint8_t> bytes = BuildChunkedFile(spec);
  auto di = Open(bytes);
  for (int extra : {0, 1, 2}) {
    std::vector<uint8_t> other = bytes;
    other.resize(bytes.size() + extra);
    LFileStream stream(LFile(Write(other)));
    stream.OpenDataFork(fsRdPerm);
    EXPECT_EQ(di->HasSameFileLength(&stream), extra < 2) << extra;
  }
}

// Offsets into a built file (spec defaults): the header's fields and the block table.
constexpr size_t kRowsAt = 10, kPolarRowsAt = 90, kBlockRowsAt = 86, kTableOffsetAt = 96;
// With the default spec, which is not custom, the header is 104 bytes and the block table follows
// straight after it. Each table entry is 16 bytes: six zero bytes, a 32-bit offset at +6, a 32-bit
// length at +10, then two zero bytes.
constexpr size_t kTableAt = 104;

// Every damage must make Open throw LException. For example, setting byte 91 makes polar rows 3,
// more than half of the 4 rows, and a table length of 16 holds only one of the six blocks.
TEST_F(ChunkedDI, DamagedFilesAreRefused) {
  ChunkedFileSpec spec;
  const std::vector<uint8_t> good = BuildChunkedFile(spec);
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
  } cases[] = {
      {"a truncated header", [](std::vector<uint8_t>& f) { f.resize(60); }},
      {"no rows", [](std::vector<uint8_t>& f) { f[kRowsAt] = 0, f[kRowsAt + 1] = 0; }},
      {"negative block rows", [](std::vector<uint8_t>& f) { f[kBlockRowsAt] = 0xFF; }},
      {"polar rows past half", [](std::vector<uint8_t>& f) { f[kPolarRowsAt + 1] = 3; }},
      {"a block table past the end",
       [](std::vector<uint8_t>& f) { OrvaneTest::Set32(f, kTableOffsetAt, 0x7FFFFFF0); }},
      {"a block table shorter than the grid",
       [](std::vector<uint8_t>& f) { OrvaneTest::Set32(f, kTableOffsetAt + 4, 16); }},
      {"a truncated block table", [](std::vector<uint8_t>& f) { f.resize(kTableAt + 20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    EXPECT_THROW(Open(bytes), LException);
  }
}

TEST_F(ChunkedDI, DamagedBlocksAndChunksAreSkipped) {
  ChunkedFileSpec spec;
  const std::vector<uint8_t> good = BuildChunkedFile(spec);
  // Reads the big-endian 32-bit offset of a block from +6 in its table entry, so chunk damage can
  // reach inside block 2 itself.
  auto blockStart = [&good](int block) {
    return size_t(good[kTableAt + block * 16 + 6]) << 24 |
           size_t(good[kTableAt + block * 16 + 7]) << 16 |
           size_t(good[kTableAt + block * 16 + 8]) << 8 | good[kTableAt + block * 16 + 9];
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"a block past the end of the file",
       [](std::vector<uint8_t>& f) { OrvaneTest::Set32(f, kTableAt + 2 * 16 + 10, 0x10000); }},
      {"a block offset past the end",
       [](std::vector<uint8_t>& f) { OrvaneTest::Set32(f, kTableAt + 2 * 16 + 6, 0xFFFFFFF0); }},
      {"a chunk past its block",
       [&](std::vector<uint8_t>& f) { OrvaneTest::Set32(f, blockStart(2) + 4, 0x7FFFFFFF); }},
      {"a chunk longer than its block",
       [&](std::vector<uint8_t>& f) { OrvaneTest::Set32(f, blockStart(2), 0x193FFFFF); }},
      {"a block too short for its index",
       [](std::vector<uint8_t>& f) { OrvaneTest::Set32(f, kTableAt + 2 * 16 + 10, 12); }},
  };
  // Of the 4 chunks of block 2 in view.
  const size_t expected[] = {0, 0, 3, 3, 0};
  for (size_t i = 0; i < std::size(cases); ++i) {
    for (bool mapped : {false, true}) {
      SCOPED_TRACE(std::string(cases[i].what) + (mapped ? ", mapped" : ""));
      std::vector<uint8_t> bytes = good;
      cases[i].damage(bytes);
      auto di = Open(bytes, mapped);
      TChunkerBase chunker(4, 4, di.get());
      chunker.SetVisibleBox(Box(1, 0, 3, 2));
      Recorder recorder;
      TChunkUser user;
      di->VisitLoadedChunks(&user, &chunker, kRecord, &recorder);
      di->VisitPendingChunks(&user, &chunker, kRecord, &recorder);
      EXPECT_EQ(recorder.seen.size(), expected[i]);
      // Whatever survives must still come from block 2 and no other block.
      for (const Chunk& c : recorder.seen) EXPECT_EQ(c[0], 2);
    }
  }
}

}  // namespace
