/*
 * Reads and writes the chunked catalogue headers field by field through the stream's typed calls.
 * The meta header's constructor reads the 86 base bytes first and then its own 18. Its Write emits
 * the base fields first, so reading and writing keep the same order. Each read step checks the
 * bytes left beforehand.
 */
#include "stars/ChunkedHeader.h"

#include <cstring>

#include "framework/core/LException.h"
#include "framework/core/LStream.h"

namespace {
constexpr SInt32 kNameBytes = 64;
constexpr SInt32 kEndOfFileErr = -39;

// The typed reads fill a short read with zeros; a header must be there whole.
void RequireBytes(LStream& stream, SInt32 count) {
  if (stream.GetLength() - stream.GetMarker() < count) RaiseError(kEndOfFileErr);
}
}  // namespace

ChunkedHeader::ChunkedHeader(LStream& stream) {
  ReadFields(stream);
}

void ChunkedHeader::ReadFields(LStream& stream) {
  // 1 type + 1 pad + 4 format + four 2-byte fields + two 4-byte offsets + 64 name bytes = 86.
  RequireBytes(stream, kSize);
  fDataType = stream.ReadUInt8();
  stream.ReadUInt8();  // pad
  fFormat = stream.ReadInt32();
  fMinimumLevel = stream.ReadInt16();
  fMaximumLevel = stream.ReadInt16();
  fRows = stream.ReadInt16();
  fColumns = stream.ReadInt16();
  fIndexOffset = stream.ReadUInt32();
  fIndexLength = stream.ReadUInt32();
  unsigned char name[kNameBytes];
  stream.ReadOrThrow(name, kNameBytes);
  // The first byte counts the name's characters. A count above 63 is cut to 63 so the copy stays
  // inside the buffer: a count of 200 reads 63.
  const UInt8 length = name[0] < kNameBytes ? name[0] : kNameBytes - 1;
  fName.AssignBytes(name + 1, length);
}

void ChunkedHeader::Write(LStream& stream) const {
  stream.WriteUInt8(fDataType);
  stream.WriteUInt8(0);
  stream.WriteInt32(fFormat);
  stream.WriteInt16(fMinimumLevel);
  stream.WriteInt16(fMaximumLevel);
  stream.WriteInt16(fRows);
  stream.WriteInt16(fColumns);
  stream.WriteUInt32(fIndexOffset);
  stream.WriteUInt32(fIndexLength);
  // Zero-filled so every byte past the name is written as zero.
  unsigned char name[kNameBytes] = {};
  const UInt8 length = fName.GetLength() < kNameBytes ? fName.GetLength() : kNameBytes - 1;
  name[0] = length;
  std::memcpy(name + 1, fName.GetCharsPtr(), length);
  SInt32 count = kNameBytes;
  stream.WriteRaw(name, count);
}

MetaChunkedHeader::MetaChunkedHeader(LStream& stream) : ChunkedHeader(stream) {
  ReadMetaFields(stream);
}

void MetaChunkedHeader::ReadMetaFields(LStream& stream) {
  // 104 - 86 = 18 bytes: five 2-byte fields and two 4-byte ones.
  RequireBytes(stream, kSize - ChunkedHeader::kSize);
  fBlockRows = stream.ReadInt16();
  fBlockColumns = stream.ReadInt16();
  fPolarRows = stream.ReadInt16();
  fMetaRows = stream.ReadInt16();
  fMetaColumns = stream.ReadInt16();
  fBlockTableOffset = stream.ReadUInt32();
  fBlockTableLength = stream.ReadUInt32();
}

void MetaChunkedHeader::Write(LStream& stream) const {
  ChunkedHeader::Write(stream);
  stream.WriteInt16(fBlockRows);
  stream.WriteInt16(fBlockColumns);
  stream.WriteInt16(fPolarRows);
  stream.WriteInt16(fMetaRows);
  stream.WriteInt16(fMetaColumns);
  stream.WriteUInt32(fBlockTableOffset);
  stream.WriteUInt32(fBlockTableLength);
}
