// A small container file of data blocks, each found by a pair of 32-bit keys. Blocks are read
// in place from the file; new contents are written into memory streams and the whole file is
// rewritten, beside the file and then put in its place, when the object is destroyed (or
// earlier through WriteBack).
//
// File layout, all numbers signed 32-bit big-endian: magic 0x0BD16A6D, version (1), a reserved
// word, a second reserved word when the version is above 0, the entry count N, N index entries
// of 28 bytes (key A, key B, offset of the block from the start of the file, length, three
// reserved words), then the blocks in index order.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/LFileStream.h"

class TFastHandleStream;

class TKeyedDataFile : public LFileStream {
 public:
  static constexpr SInt32 kMagic = 0x0BD16A6D;
  static constexpr SInt32 kVersion = 1;
  // The length of a block written since the file was opened: its memory stream's length.
  static constexpr SInt32 kLengthOfStream = -9999;

  struct Entry {
    SInt32 keyA = 0;
    SInt32 keyB = 0;
    LStream* stream = nullptr;  // this file, or a memory stream owned by the file object
    SInt32 offset = 0;
    SInt32 length = 0;
    SInt32 reserved[3] = {0, 0, 0};
  };

  // Reads the index; a missing file is created with an empty index first. A file whose index
  // does not fit in it, or whose blocks lie outside it, raises readErr; one with another magic
  // reads as empty. The data fork stays open for reading.
  explicit TKeyedDataFile(const LFile& file);
  ~TKeyedDataFile() override;

  void ReadIndex();
  bool ReadHeader(LStream& stream);
  void WriteHeader(LStream& stream);
  void ReadIndexEntry(LStream& stream, Entry& entry);
  void WriteIndexEntry(LStream& stream, Entry& entry);

  // The first entry with both keys: the stream holding the block, its offset and length (a
  // block written since opening has offset 0 and length kLengthOfStream); null and zeros when
  // there is none.
  LStream* FindBlock(SInt32 keyA, SInt32 keyB, SInt32& offset, SInt32& length);
  // The block's first big-endian word; false when there is no block of more than 3 bytes in
  // the file.
  bool ReadBlockWord(SInt32 keyA, SInt32 keyB, SInt32& value);
  // A memory stream for the block's complete new contents (owned by this object); null when a
  // new entry cannot be made.
  TFastHandleStream* GetBlockStream(SInt32 keyA, SInt32 keyB);

  // Rewrites the file when modified: the new bytes are written beside it and then take its
  // place, so on failure the file keeps its old contents and the error is answered.
  SInt32 WriteBack();
  bool IsModified() const { return fModified; }
  SInt32 GetEntryCount() const { return static_cast<SInt32>(fEntries.size()); }
  SInt32 GetVersion() const { return fVersion; }

 private:
  SInt32 WriteInto(LFileStream& temp, std::vector<Entry>& entries);

  std::vector<Entry> fEntries;
  SInt32 fVersion = 0;
  SInt32 fHeaderCount = 0;
  bool fModified = false;
  std::vector<std::unique_ptr<TFastHandleStream>> fMemoryStreams;
};
