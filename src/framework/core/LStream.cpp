/*
 * Implements the base stream: the marker and length live in fMarker and fLength, and byte movement
 * is left to subclasses through WriteRaw and ReadRaw, which every other operation here calls.
 * Typed values are byte-reversed through a small buffer, so on a little-endian host they appear
 * big-endian in the stream; records and colours are fixed sequences of those values. Counted
 * strings carry a length byte. C and standard strings carry a 32-bit length, checked by peeking
 * before the marker moves.
 */
#include "framework/core/LStream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "graphics/TTavroOS.h"

namespace {

// Size of the on-stack buffer CopyFrom moves bytes through per pass.
constexpr SInt32 kCopyBufferSize = 4096;

}  // namespace

LStream::LStream() = default;
LStream::~LStream() = default;

void LStream::Seek(SInt32 offset, SInt16 origin) {
  int64_t target;
  switch (origin) {
    case kStreamFromStart:
      target = offset;
      break;
    case kStreamFromEnd:
      // Length 100 and offset 10 give 90.
      target = static_cast<int64_t>(GetLength()) - offset;
      break;
    case kStreamFromMarker:
      target = static_cast<int64_t>(GetMarker()) + offset;
      break;
    default:
      return;
  }
  // Marker 5 with offset -8 gives -3, stored as 0; GetLength is virtual, so a subclass's own
  // length bounds the result.
  fMarker = static_cast<SInt32>(std::clamp<int64_t>(target, 0, GetLength()));
}

SInt32 LStream::GetMarker() const {
  return fMarker;
}

void LStream::SetLength(SInt32 length) {
  fLength = length;
  // Goes through Seek so that subclasses overriding it move their own position too.
  if (fMarker > length) Seek(length, kStreamFromStart);
}

SInt32 LStream::GetLength() const {
  return fLength;
}

SInt32 LStream::WriteRaw(const void*, SInt32& count) {
  // Count is set to zero so callers see that nothing moved.
  count = 0;
  return writErr;
}

SInt32 LStream::ReadRaw(void*, SInt32& count) {
  count = 0;
  return readErr;
}

SInt32 LStream::ReadUpTo(void* buffer, SInt32 count) {
  // The error code is dropped; only the count moved reaches the caller.
  ReadRaw(buffer, count);
  return count;
}

SInt32 LStream::WriteBuffer(const void* buffer, SInt32 count) {
  WriteRaw(buffer, count);
  return count;
}

void LStream::ReadOrThrow(void* buffer, SInt32 count) {
  if (const SInt32 err = ReadRaw(buffer, count)) RaiseError(err);
}

void LStream::WriteOrThrow(const void* buffer, SInt32 count) {
  if (const SInt32 err = WriteRaw(buffer, count)) RaiseError(err);
}

SInt32 LStream::BytesLeft() const {
  return std::max<SInt32>(0, GetLength() - GetMarker());
}

// Values are moved as bytes, most significant first in the stream.
void LStream::ReadBigEndian(void* value, SInt32 size) {
  // Zero-filled so that bytes a short read misses come out as zero; size must be at most 8.
  unsigned char bytes[8] = {};
  ReadUpTo(bytes, size);
  auto* out = static_cast<unsigned char*>(value);
  // Size 2 with stream bytes 0x12 0x34 stores 0x34 then 0x12, which a little-endian host reads as
  // 0x1234.
  for (SInt32 i = 0; i < size; ++i) out[i] = bytes[size - 1 - i];
}

SInt32 LStream::WriteBigEndian(const void* value, SInt32 size) {
  unsigned char bytes[8];
  const auto* in = static_cast<const unsigned char*>(value);
  for (SInt32 i = 0; i < size; ++i) bytes[i] = in[size - 1 - i];
  return WriteBuffer(bytes, size);
}

// Reversing floats and doubles byte for byte relies on these sizes.
static_assert(sizeof(float) == 4 && sizeof(double) == 8, "IEEE formats");

// The value starts at zero, so a read that comes up short yields zero bits.
#define ORVANE_READ_BE(T)              \
  T value = 0;                         \
  ReadBigEndian(&value, sizeof value); \
  return value

SInt8 LStream::ReadInt8() {
  ORVANE_READ_BE(SInt8);
}
UInt8 LStream::ReadUInt8() {
  ORVANE_READ_BE(UInt8);
}
bool LStream::ReadBool() {
  // Any nonzero byte reads as true.
  return ReadUInt8() != 0;
}
SInt16 LStream::ReadInt16() {
  ORVANE_READ_BE(SInt16);
}
UInt16 LStream::ReadUInt16() {
  ORVANE_READ_BE(UInt16);
}
SInt32 LStream::ReadInt32() {
  ORVANE_READ_BE(SInt32);
}
UInt32 LStream::ReadUInt32() {
  ORVANE_READ_BE(UInt32);
}
float LStream::ReadFloat() {
  ORVANE_READ_BE(float);
}
double LStream::ReadDouble() {
  ORVANE_READ_BE(double);
}
#undef ORVANE_READ_BE

QDPoint LStream::ReadPoint() {
  QDPoint point;
  // Vertical first; WritePoint does not exist, so writers must keep this order.
  point.v = ReadInt16();
  point.h = ReadInt16();
  return point;
}

QDColour LStream::ReadRGBColor() {
  QDColour colour;
  colour.red = ReadUInt16();
  colour.green = ReadUInt16();
  colour.blue = ReadUInt16();
  return colour;
}

SPaneRecord LStream::ReadPaneRecord() {
  SPaneRecord r;
  r.paneID = ReadUInt32();
  r.width = ReadInt16();
  r.height = ReadInt16();
  // Each flag takes one byte.
  r.visible = ReadBool();
  r.enabled = ReadBool();
  r.bindLeft = ReadBool();
  r.bindTop = ReadBool();
  r.bindRight = ReadBool();
  r.bindBottom = ReadBool();
  r.left = ReadInt32();
  r.top = ReadInt32();
  r.userCon = ReadInt32();
  r.superView = ReadInt32();
  return r;
}

SViewRecord LStream::ReadViewRecord() {
  SViewRecord r;
  r.imageWidth = ReadInt32();
  r.imageHeight = ReadInt32();
  r.scrollPosH = ReadInt32();
  r.scrollPosV = ReadInt32();
  r.scrollUnitH = ReadInt32();
  r.scrollUnitV = ReadInt32();
  r.reconcileOverscroll = ReadInt16();
  return r;
}

SScrollerRecord LStream::ReadScrollerRecord() {
  SScrollerRecord r;
  r.horizBarLeftIndent = ReadInt16();
  r.horizBarRightIndent = ReadInt16();
  r.vertBarTopIndent = ReadInt16();
  r.vertBarBottomIndent = ReadInt16();
  r.scrollingViewID = ReadUInt32();
  return r;
}

SControlRecord LStream::ReadControlRecord() {
  SControlRecord r;
  r.valueMessage = ReadInt32();
  r.value = ReadInt32();
  r.minValue = ReadInt32();
  r.maxValue = ReadInt32();
  return r;
}

// Field order and widths match ReadPaneRecord exactly: 4 + 2 + 2 + 6 + 16 gives 30 bytes.
void LStream::WritePaneRecord(const SPaneRecord& r) {
  WriteUInt32(r.paneID);
  WriteInt16(r.width);
  WriteInt16(r.height);
  WriteBool(r.visible);
  WriteBool(r.enabled);
  WriteBool(r.bindLeft);
  WriteBool(r.bindTop);
  WriteBool(r.bindRight);
  WriteBool(r.bindBottom);
  WriteInt32(r.left);
  WriteInt32(r.top);
  WriteInt32(r.userCon);
  WriteInt32(r.superView);
}

void LStream::WriteViewRecord(const SViewRecord& r) {
  WriteInt32(r.imageWidth);
  WriteInt32(r.imageHeight);
  WriteInt32(r.scrollPosH);
  WriteInt32(r.scrollPosV);
  WriteInt32(r.scrollUnitH);
  WriteInt32(r.scrollUnitV);
  WriteInt16(r.reconcileOverscroll);
}

void LStream::WriteScrollerRecord(const SScrollerRecord& r) {
  WriteInt16(r.horizBarLeftIndent);
  WriteInt16(r.horizBarRightIndent);
  WriteInt16(r.vertBarTopIndent);
  WriteInt16(r.vertBarBottomIndent);
  WriteUInt32(r.scrollingViewID);
}

void LStream::WriteControlRecord(const SControlRecord& r) {
  WriteInt32(r.valueMessage);
  WriteInt32(r.value);
  WriteInt32(r.minValue);
  WriteInt32(r.maxValue);
}

SInt32 LStream::WriteInt8(SInt8 value) {
  return WriteBigEndian(&value, 1);
}
SInt32 LStream::WriteUInt8(UInt8 value) {
  return WriteBigEndian(&value, 1);
}
SInt32 LStream::WriteBool(bool value) {
  return WriteUInt8(value ? 1 : 0);
}
SInt32 LStream::WriteInt16(SInt16 value) {
  return WriteBigEndian(&value, 2);
}
SInt32 LStream::WriteUInt16(UInt16 value) {
  return WriteBigEndian(&value, 2);
}
SInt32 LStream::WriteInt32(SInt32 value) {
  return WriteBigEndian(&value, 4);
}
SInt32 LStream::WriteUInt32(UInt32 value) {
  return WriteBigEndian(&value, 4);
}
SInt32 LStream::WriteFloat(float value) {
  return WriteBigEndian(&value, 4);
}
SInt32 LStream::WriteDouble(double value) {
  return WriteBigEndian(&value, 8);
}

SInt32 LStream::WriteRGBColor(const QDColour& colour) {
  // Each write answers its bytes moved, so the sum is 6 when all three succeed.
  return WriteUInt16(colour.red) + WriteUInt16(colour.green) + WriteUInt16(colour.blue);
}

SInt32 LStream::ReadPString(unsigned char* storage) {
  unsigned char text[256];
  ReadOrThrow(text, 1);
  // A length byte of at most 255 always fits the 256-byte buffer; a short read throws before
  // storage is touched.
  ReadOrThrow(text + 1, text[0]);
  std::memcpy(storage, text, text[0] + 1);
  return text[0] + 1;
}

SInt32 LStream::ReadPString(LString& text) {
  Str255 storage;
  const SInt32 used = ReadPString(storage);
  text.AssignPString(storage);
  return used;
}

SInt32 LStream::WritePString(const unsigned char* counted) {
  static const unsigned char kEmpty[1] = {0};
  // Null is written as an empty string, a single zero byte.
  if (!counted) counted = kEmpty;
  WriteOrThrow(counted, counted[0] + 1);
  return counted[0] + 1;
}

SInt32 LStream::WritePString(const LString& text) {
  return WritePString(text.CharAt(0));
}

unsigned char* LStream::ReadPStringNew() {
  const UInt8 length = ReadUInt8();
  // Value-initialised, so bytes a short read misses stay zero; the caller releases it with
  // delete[].
  auto* text = new unsigned char[length + 1]();
  text[0] = length;
  SInt32 count = length;
  ReadRaw(text + 1, count);
  return text;
}

SInt32 LStream::PeekStringLength(SInt32 limit) {
  unsigned char bytes[4];
  // Fewer than four bytes left throws readErr.
  if (PeekBytes(bytes, 4) < 4) RaiseError(readErr);
  const UInt32 n =
      (UInt32(bytes[0]) << 24) | (UInt32(bytes[1]) << 16) | (UInt32(bytes[2]) << 8) | bytes[3];
  // The peek above guarantees at least four bytes left, so the subtraction is not negative: with
  // 10 left, a length of 7 exceeds 6 and throws.
  if (n > static_cast<UInt32>(BytesLeft() - 4)) RaiseError(readErr);
  // The stream check comes first, so a length that fails both raises readErr.
  if (n > static_cast<UInt32>(limit)) RaiseError(paramErr);
  return static_cast<SInt32>(n);
}

SInt32 LStream::ReadCString(char* buffer, SInt32 bufferSize) {
  if (!buffer || bufferSize < 1) RaiseError(paramErr);
  // The limit leaves one byte for the NUL: a 16-byte buffer takes at most 15 characters.
  const SInt32 n = PeekStringLength(bufferSize - 1);
  // The length is skipped only after both checks pass.
  Seek(4, kStreamFromMarker);
  ReadOrThrow(buffer, n);
  buffer[n] = '\0';
  return n + 4;
}

SInt32 LStream::WriteCString(const char* text) {
  // Null is written as length 0 with no characters.
  const SInt32 n = text ? static_cast<SInt32>(std::strlen(text)) : 0;
  const unsigned char length[4] = {
      static_cast<unsigned char>(n >> 24), static_cast<unsigned char>(n >> 16),
      static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
  WriteOrThrow(length, 4);
  WriteOrThrow(text, n);
  return n + 4;
}

SInt32 LStream::ReadStdString(std::string& text) {
  // The limit keeps n + 1 within SInt32 for the buffer size passed on.
  const SInt32 n = PeekStringLength(0x7FFFFFFE);
  std::vector<char> block(static_cast<size_t>(n) + 1);
  // ReadCString peeks and checks the length again, then skips it.
  ReadCString(block.data(), n + 1);
  text.assign(block.data(), n);
  return n + 4;
}

SInt32 LStream::WriteStdString(const std::string& text) {
  return WriteCString(text.c_str());
}

SInt32 LStream::WriteFilePath(const LFile& file) {
  std::string path;
  file.GetPath(path);
  return WriteStdString(path);
}

SInt32 LStream::ReadFilePath(LFile& file) {
  std::string path;
  const SInt32 used = ReadStdString(path);
  if (!path.empty()) file.SetPath(path, 0);
  return used;
}

SInt32 LStream::PeekBytes(void* buffer, SInt32 count) {
  const SInt32 marker = GetMarker();
  // Errors are ignored; the count shows how much was read.
  ReadRaw(buffer, count);
  // The marker is restored even after a short read.
  Seek(marker, kStreamFromStart);
  return count;
}

char* LStream::ReadAllAsCString(SInt32& size) {
  size = 0;
  const SInt32 length = GetLength();
  // Length 0x7FFFFFFF is refused because length + 1 would not fit SInt32.
  if (length < 0 || length == 0x7FFFFFFF) return nullptr;
  auto* block = static_cast<char*>(TTavroOS::Allocate(length + 1));
  if (!block) return nullptr;
  // Reads from the marker: length 10 with marker 4 gives 6 bytes, and bytes 6 through 10 are
  // zeroed.
  const SInt32 got = PeekBytes(block, length);
  std::memset(block + got, 0, length + 1 - got);
  size = length + 1;
  return block;
}

void* LStream::ReadAllToBlock(SInt32& size) {
  size = 0;
  const SInt32 length = GetLength();
  if (length < 0) return nullptr;
  auto* block = static_cast<char*>(TTavroOS::Allocate(length));
  if (!block) return nullptr;
  const SInt32 got = PeekBytes(block, length);
  if (got < length) std::memset(block + got, 0, length - got);
  size = length;
  return block;
}

SInt32 LStream::CopyFrom(LStream* source, SInt32 count) {
  if (!source) return paramErr;
  // The count is capped by what the source still holds.
  SInt32 remaining = std::min(count, source->BytesLeft());
  char buffer[kCopyBufferSize];
  while (remaining > 0) {
    SInt32 n = std::min(remaining, kCopyBufferSize);
    source->ReadRaw(buffer, n);
    // The loop ends when either side moves nothing.
    if (n <= 0) break;
    WriteRaw(buffer, n);
    if (n <= 0) break;
    remaining -= n;
  }
  // Answers noErr whether or not every byte was moved.
  return noErr;
}
