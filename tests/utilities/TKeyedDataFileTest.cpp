/*
 * Checks TKeyedDataFile's file layout byte for byte: a header, then an index whose entries hold
 * two key words with each block's offset and length, then the blocks. The helpers build that
 * layout from big-endian words. The test class gives each test a fresh temporary folder and keeps
 * the program's resource file open while it runs. The tests cover creating, rewriting and leaving
 * a file untouched, version-0 files, refusing damaged files and a save that the disk cuts short.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/core/LException.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TKeyedDataFile.h"

namespace fs = std::filesystem;
using OrvaneTest::ReadFile;
using OrvaneTest::WriteFile;

namespace {

// The most significant byte comes first, taken from the unsigned form so that negative values keep
// their bits.
std::string Word(SInt32 v) {
  const UInt32 u = static_cast<UInt32>(v);
  return {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
}

// Twenty bytes: the magic, version 1, two zero words and the entry count, so with n entries the
// first block starts at 20 + 28n.
std::string Header(SInt32 count) {
  return "\x0B\xD1\x6A\x6D" + Word(1) + Word(0) + Word(0) + Word(count);
}

// Seven words, 28 bytes, of which the last three are zero.
std::string IndexEntry(SInt32 a, SInt32 b, SInt32 offset, SInt32 length) {
  return Word(a) + Word(b) + Word(offset) + Word(length) + Word(0) + Word(0) + Word(0);
}

std::string BlockOf(TKeyedDataFile& file, SInt32 a, SInt32 b) {
  SInt32 offset = 0, length = 0;
  LStream* stream = file.FindBlock(a, b, offset, length);
  if (!stream) return "<none>";
  if (length == TKeyedDataFile::kLengthOfStream) length = stream->GetLength();
  std::string bytes(length, '\0');
  stream->Seek(offset, kStreamFromStart);
  stream->ReadUpTo(bytes.data(), length);
  return bytes;
}

class KeyedDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_GT(fRef, 0);
    fDir = OrvaneTest::MakeTempDir();
    fPath = fDir + "/private.dat";
  }
  void TearDown() override { CloseResFile(fRef); }
  // Counts the folder's entries, to show that no second file is left beside the data file.
  size_t Entries() const {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(fDir), fs::directory_iterator()));
  }
  SInt16 fRef = -1;
  std::string fDir, fPath;
};

}  // namespace

// One entry puts the block at 20 + 28 = 48, so its 6 bytes make 54 in all. With two entries the
// blocks move to 76 = 20 + 56, the old block first and the new one after it at 82.
TEST_F(KeyedDataFile, CreatedExtendedReopenedAndRewrittenByteForByte) {
  {
    TKeyedDataFile file{LFile(fPath)};
    EXPECT_EQ(ReadFile(fPath), Header(0));  // written before anything else happens
    file.GetBlockStream(1, 2)->WriteBuffer("sixsix", 6);
  }
  const std::string one = Header(1) + IndexEntry(1, 2, 48, 6) + "sixsix";
  EXPECT_EQ(ReadFile(fPath), one);
  EXPECT_EQ(one.size(), 54u);

  {
    TKeyedDataFile file{LFile(fPath)};
    EXPECT_EQ(BlockOf(file, 1, 2), "sixsix");
    file.GetBlockStream(7, -1)->WriteInt32(0x01020304);
  }
  EXPECT_EQ(ReadFile(fPath), Header(2) + IndexEntry(1, 2, 76, 6) + IndexEntry(7, -1, 82, 4) +
                                 "sixsix" + Word(0x01020304));

  {
    // Replacing a block keeps its place in the index; the others keep their bytes.
    TKeyedDataFile file{LFile(fPath)};
    // The rewritten block shrinks to 2 bytes, so the block after it moves up from 82 to 78.
    TFastHandleStream* stream = file.GetBlockStream(1, 2);
    stream->WriteBuffer("AB", 2);
    EXPECT_EQ(BlockOf(file, 1, 2), "AB");
    SInt32 value = 0;
    EXPECT_TRUE(file.ReadBlockWord(7, -1, value));
    EXPECT_EQ(value, 0x01020304);
    EXPECT_FALSE(file.ReadBlockWord(1, 2, value));  // written since opening
  }
  EXPECT_EQ(ReadFile(fPath), Header(2) + IndexEntry(1, 2, 76, 2) + IndexEntry(7, -1, 78, 4) + "AB" +
                                 Word(0x01020304));
  EXPECT_EQ(Entries(), 1u);  // no companion file is left beside it
}

// The two words after the version read 77 and 88, and the block starts at 51, leaving "gap" at
// bytes 48 to 50 between the index and the data. Opening and reading without writing must leave
// all of this, and the modification time, untouched.
TEST_F(KeyedDataFile, AnUnmodifiedFileStaysByteIdentical) {
  // Reserved words and gaps that a rewrite would drop.
  const std::string bytes = "\x0B\xD1\x6A\x6D" + Word(1) + Word(77) + Word(88) + Word(1) + Word(5) +
                            Word(6) + Word(51) + Word(3) + Word(9) + Word(9) + Word(9) + "gapabc";
  WriteFile(fPath, bytes);
  const auto before = fs::last_write_time(fPath);
  {
    TKeyedDataFile file{LFile(fPath)};
    EXPECT_EQ(BlockOf(file, 5, 6), "abc");
    SInt32 value = 0;
    EXPECT_FALSE(file.ReadBlockWord(5, 6, value));  // 3 bytes are not a word
    // A missing key answers no stream and sets both outputs, passed here as the same variable, to
    // 0.
    EXPECT_EQ(file.FindBlock(1, 1, value, value), nullptr);
    EXPECT_EQ(value, 0);
  }
  EXPECT_EQ(ReadFile(fPath), bytes);
  EXPECT_EQ(fs::last_write_time(fPath), before);
}

// The version-0 header is one word shorter, 16 bytes, so its single block sits at 16 + 28 = 44.
// After a change the file is rewritten with the 20-byte header, which moves the blocks to 76.
TEST_F(KeyedDataFile, VersionZeroFilesAreReadAndRewrittenAsVersionOne) {
  WriteFile(fPath,
            "\x0B\xD1\x6A\x6D" + Word(0) + Word(0) + Word(1) + IndexEntry(3, 4, 44, 2) + "hi");
  {
    TKeyedDataFile file{LFile(fPath)};
    EXPECT_EQ(file.GetVersion(), 0);
    EXPECT_EQ(BlockOf(file, 3, 4), "hi");
    file.GetBlockStream(9, 9)->WriteBuffer("!", 1);
  }
  EXPECT_EQ(ReadFile(fPath), Header(2) + IndexEntry(3, 4, 76, 2) + IndexEntry(9, 9, 78, 1) + "hi!");
}

// A wrong magic or a negative count opens as empty. An index that claims more than the file holds,
// or a block outside the file or with a negative offset, makes the constructor throw readErr. The
// wrapping case's 48 + 0x7FFFFFF0 does not fit in 32 bits. Every case leaves the file as it was.
TEST_F(KeyedDataFile, DamagedFilesAreRefusedOrReadAsEmpty) {
  const struct {
    const char* what;
    std::string bytes;
    SInt32 error;  // 0: opens
    SInt32 entries;
  } cases[] = {
      {"another magic", "NOPE" + Word(1) + Word(0) + Word(0) + Word(1), 0, 0},
      {"negative count", Header(-5), 0, 0},
      {"count beyond the file", Header(0x7FFFFFFF), readErr, 0},
      {"index cut short", Header(2) + IndexEntry(1, 1, 76, 0), readErr, 0},
      {"block past the end", Header(1) + IndexEntry(1, 1, 48, 100) + "abc", readErr, 0},
      {"negative offset", Header(1) + IndexEntry(1, 1, -4, 1) + "abc", readErr, 0},
      {"wrapping length", Header(1) + IndexEntry(1, 1, 48, 0x7FFFFFF0) + "abc", readErr, 0},
      {"sound", Header(1) + IndexEntry(1, 1, 48, 3) + "abc", 0, 1},
  };
  for (const auto& c : cases) {
    WriteFile(fPath, c.bytes);
    try {
      TKeyedDataFile file{LFile(fPath)};
      EXPECT_EQ(c.error, 0) << c.what;
      EXPECT_EQ(file.GetEntryCount(), c.entries) << c.what;
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), c.error) << c.what;
    }
    EXPECT_EQ(ReadFile(fPath), c.bytes) << c.what;  // nothing was written
  }
}

TEST_F(KeyedDataFile, AnInterruptedSaveLeavesTheOldFileIntact) {
  {
    TKeyedDataFile file{LFile(fPath)};
    file.GetBlockStream(1, 1)->WriteBuffer("old", 3);
  }
  const std::string old = ReadFile(fPath);
  // "old" alone makes 20 + 28 + 3 = 51 bytes.
  ASSERT_EQ(old.size(), 51u);
  {
    TKeyedDataFile file{LFile(fPath)};
    const std::string big(5000, 'n');
    file.GetBlockStream(2, 2)->WriteBuffer(big.data(), 5000);
    OrvaneTest::ScopedFileSizeLimit full(2000);  // the disk fills up midway through the save
    // A failed save keeps the object's changes pending and its view of the old file, and leaves
    // only the old bytes on disk.
    EXPECT_EQ(file.WriteBack(), dskFulErr);
    EXPECT_TRUE(file.IsModified());
    EXPECT_EQ(BlockOf(file, 1, 1), "old");  // the object still reads the old file
    EXPECT_EQ(ReadFile(fPath), old);
    EXPECT_EQ(Entries(), 1u);
  }  // the limit goes first: the destructor's save then succeeds
  // 76 bytes of header and two index entries, then the 3 and 5000 bytes of the blocks.
  EXPECT_EQ(ReadFile(fPath).size(), 76u + 3 + 5000);
  {
    // Here the limit is declared before the file, so it is still in force when the file's
    // destructor saves.
    OrvaneTest::ScopedFileSizeLimit full(100);
    TKeyedDataFile file{LFile(fPath)};
    file.GetBlockStream(1, 1)->WriteBuffer("x", 1);
  }  // a save that fails in the destructor leaves the file as it was, too
  EXPECT_EQ(ReadFile(fPath).size(), 76u + 3 + 5000);
  // Puts the 51-byte file back for the last save.
  WriteFile(fPath, old);
  EXPECT_EQ(Entries(), 1u);

  {
    TKeyedDataFile file{LFile(fPath)};
    file.GetBlockStream(2, 2)->WriteBuffer("new", 3);
    EXPECT_EQ(file.WriteBack(), noErr);  // a later save goes through
    EXPECT_FALSE(file.IsModified());
    EXPECT_EQ(BlockOf(file, 2, 2), "new");
  }
  // The new block follows the old one at 76 + 3 = 79.
  EXPECT_EQ(ReadFile(fPath),
            Header(2) + IndexEntry(1, 1, 76, 3) + IndexEntry(2, 2, 79, 3) + "oldnew");
}
