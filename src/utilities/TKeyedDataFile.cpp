/*
 * Keeps the index in fEntries, each entry naming the stream that holds its block: this file for
 * blocks read in place, or a memory stream from GetBlockStream, which fMemoryStreams owns.
 * ReadIndex must read the header first, since that leaves the marker at the first index entry.
 * WriteBack writes a companion file (header, placeholder index, blocks, then the index again with
 * final offsets), exchanges it with this one and points every entry back at this file.
 */
#include "utilities/TKeyedDataFile.h"

#include <cstdio>
#include <new>

#include "framework/core/LException.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/UFileHelpers.h"

namespace {

// Five 4-byte words, as WriteHeader writes them; an index entry is seven words.
constexpr SInt32 kHeaderBytes = 20;
constexpr SInt32 kEntryBytes = 28;
constexpr SInt32 kNewBlockStep = 500;
constexpr SInt32 kRewrittenBlockStep = 510;

}  // namespace

TKeyedDataFile::TKeyedDataFile(const LFile& file) : LFileStream(file) {
  ReadIndex();
}

TKeyedDataFile::~TKeyedDataFile() {
  if (!fModified) return;
  try {
    if (const SInt32 err = WriteBack()) {
      std::string path;
      GetPath(path);
      std::fprintf(stderr, "keyed data file %s was not saved (error %d)\n", path.c_str(),
                   static_cast<int>(err));
    }
  } catch (...) {
    // nothing may leave a destructor; WriteBack reports its failures as codes
  }
}

void TKeyedDataFile::ReadIndex() {
  if (!Exists()) {
    CreateEmptyFile();
    OpenDataFork(fsRdWrPerm);
    WriteHeader(*this);
    CloseDataFork();
  }
  OpenDataFork(fsRdPerm);
  fEntries.clear();
  if (!ReadHeader(*this)) return;  // another magic: no entries
  const SInt32 count = fHeaderCount;
  if (count <= 0) return;
  const SInt32 fileLength = GetLength();
  const SInt32 indexStart = GetMarker();
  // The index and every block must lie inside the file.
  if (count > (fileLength - indexStart) / kEntryBytes) RaiseError(readErr);
  try {
    fEntries.resize(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    RaiseError('nilP');
  }
  for (Entry& entry : fEntries) {
    ReadIndexEntry(*this, entry);
    // Comparing the length with the room after the offset avoids overflowing offset plus length.
    if (entry.offset < 0 || entry.length < 0 || entry.offset > fileLength ||
        entry.length > fileLength - entry.offset) {
      fEntries.clear();
      RaiseError(readErr);
    }
  }
}

bool TKeyedDataFile::ReadHeader(LStream& stream) {
  const SInt32 magic = stream.ReadInt32();
  fVersion = stream.ReadInt32();
  stream.ReadInt32();
  // The second reserved word exists only above version 0, so a version-0 header is 16 bytes and a
  // version-1 header 20.
  if (fVersion > 0) stream.ReadInt32();
  fHeaderCount = stream.ReadInt32();
  return magic == kMagic;
}

void TKeyedDataFile::WriteHeader(LStream& stream) {
  stream.WriteInt32(kMagic);
  stream.WriteInt32(kVersion);
  stream.WriteInt32(0);
  stream.WriteInt32(0);
  stream.WriteInt32(static_cast<SInt32>(fEntries.size()));
}

void TKeyedDataFile::ReadIndexEntry(LStream& stream, Entry& entry) {
  entry.keyA = stream.ReadInt32();
  entry.keyB = stream.ReadInt32();
  entry.offset = stream.ReadInt32();
  entry.length = stream.ReadInt32();
  for (SInt32& word : entry.reserved) word = stream.ReadInt32();
  // Blocks listed in the file are read in place from this stream.
  entry.stream = this;
}

void TKeyedDataFile::WriteIndexEntry(LStream& stream, Entry& entry) {
  stream.WriteInt32(entry.keyA);
  stream.WriteInt32(entry.keyB);
  stream.WriteInt32(entry.offset);
  stream.WriteInt32(entry.length);
  for (SInt32& word : entry.reserved) {
    word = 0;
    stream.WriteInt32(0);
  }
}

LStream* TKeyedDataFile::FindBlock(SInt32 keyA, SInt32 keyB, SInt32& offset, SInt32& length) {
  for (const Entry& entry : fEntries)
    if (entry.keyA == keyA && entry.keyB == keyB) {
      offset = entry.offset;
      length = entry.length;
      return entry.stream;
    }
  offset = length = 0;
  return nullptr;
}

bool TKeyedDataFile::ReadBlockWord(SInt32 keyA, SInt32 keyB, SInt32& value) {
  SInt32 offset = 0, length = 0;
  LStream* stream = FindBlock(keyA, keyB, offset, length);
  // A block moved to memory carries the negative length marker, so it fails here too.
  if (!stream || length <= 3) return false;
  stream->Seek(offset, kStreamFromStart);
  value = stream->ReadInt32();
  return true;
}

TFastHandleStream* TKeyedDataFile::GetBlockStream(SInt32 keyA, SInt32 keyB) {
  // Set before the lookup, so even a null answer makes the destructor rewrite the file.
  fModified = true;
  for (Entry& entry : fEntries) {
    if (entry.keyA != keyA || entry.keyB != keyB) continue;
    // A block from the file gets a step 10 above its length, so its old size fits without growing:
    // length 100 gives step 110. The stream it had before stays in fMemoryStreams, so pointers
    // handed out earlier remain valid until WriteBack.
    const SInt32 step = entry.length == kLengthOfStream ? kRewrittenBlockStep : entry.length + 10;
    std::unique_ptr<TFastHandleStream> stream(new (std::nothrow) TFastHandleStream(step));
    if (!stream) RaiseError('nilP');
    entry.stream = stream.get();
    entry.offset = 0;
    entry.length = kLengthOfStream;
    fMemoryStreams.push_back(std::move(stream));
    return static_cast<TFastHandleStream*>(entry.stream);
  }
  try {
    // Reserving first means the push into fMemoryStreams cannot fail after the entry was added, so
    // no entry points at an unowned stream.
    fMemoryStreams.reserve(fMemoryStreams.size() + 1);
    std::unique_ptr<TFastHandleStream> stream(new TFastHandleStream(kNewBlockStep));
    Entry entry;
    entry.keyA = keyA;
    entry.keyB = keyB;
    entry.stream = stream.get();
    entry.offset = 0;
    entry.length = kLengthOfStream;
    fEntries.push_back(entry);
    fMemoryStreams.push_back(std::move(stream));
    return static_cast<TFastHandleStream*>(fEntries.back().stream);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Writes the whole new file into temp; the entries get their new offsets and lengths.
SInt32 TKeyedDataFile::WriteInto(LFileStream& temp, std::vector<Entry>& entries) {
  temp.SetLength(0);
  WriteHeader(temp);
  const SInt32 indexStart = temp.GetMarker();
  // These placeholders carry the old offsets; the loop after the blocks overwrites them.
  for (Entry& entry : entries) WriteIndexEntry(temp, entry);
  // The header and the placeholders go through the plain writers: check they landed whole.
  if (indexStart != kHeaderBytes ||
      temp.GetMarker() != indexStart + kEntryBytes * static_cast<SInt32>(entries.size()))
    return dskFulErr;
  for (Entry& entry : entries) {
    const SInt32 length =
        entry.length == kLengthOfStream ? entry.stream->GetLength() : entry.length;
    std::vector<char> buffer;
    try {
      buffer.resize(static_cast<size_t>(length));
    } catch (const std::bad_alloc&) {
      return memFullErr;
    }
    // File blocks are read from their old offset in this file; memory streams from 0.
    entry.stream->Seek(entry.offset, kStreamFromStart);
    const SInt32 got = entry.stream->ReadUpTo(buffer.data(), length);
    if (got != length) return readErr;
    entry.offset = temp.GetMarker();
    temp.WriteOrThrow(buffer.data(), length);
    entry.length = length;
  }
  temp.Seek(indexStart, kStreamFromStart);
  for (Entry& entry : entries) {
    unsigned char bytes[kEntryBytes];
    // Written in one piece so that a short write cannot pass unnoticed.
    const SInt32 words[7] = {entry.keyA, entry.keyB, entry.offset, entry.length, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
      for (int b = 0; b < 4; ++b)
        bytes[i * 4 + b] = static_cast<unsigned char>(words[i] >> (24 - 8 * b));
    temp.WriteOrThrow(bytes, kEntryBytes);
  }
  return noErr;
}

SInt32 TKeyedDataFile::WriteBack() {
  if (!fModified) return noErr;
  LFile companion;
  if (!MakeSuffixedFile(companion)) return kFileRefusedErr;
  std::vector<Entry> entries = fEntries;  // committed only when the file was replaced
  SInt32 result = noErr;
  {
    LFileStream temp(companion);
    try {
      temp.OpenDataFork(fsRdWrPerm);
      result = WriteInto(temp, entries);
      temp.CloseDataFork();
    } catch (const LException& e) {
      result = e.GetErrorCode();
    }
  }
  try {
    // This file's fork is closed before the exchange; a failure to close is ignored.
    CloseDataFork();
  } catch (const LException&) {
  }
  if (result == noErr) {
    LFile keyed(*this);
    result = ExchangeFileContents(companion, keyed);
  }
  // The companion is deleted whether or not the exchange ran.
  companion.Delete();
  if (result == noErr) {
    for (Entry& entry : entries) entry.stream = this;
    fEntries = entries;
    // Releasing the memory streams invalidates every pointer GetBlockStream returned.
    fMemoryStreams.clear();
    fModified = false;
  }
  // Reopened for reading on success and failure alike, as the constructor left it.
  OpenDataFork(fsRdPerm);
  return result;
}
