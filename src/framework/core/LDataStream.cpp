/*
 * Reads and writes raw bytes between callers and a caller-owned block at the stream marker. Each
 * transfer is cut at the smaller of the stream length and the block capacity.
 */
#include "framework/core/LDataStream.h"

#include <cstring>

LDataStream::LDataStream() = default;

LDataStream::LDataStream(void* buffer, SInt32 length) {
  SetBuffer(buffer, length);
}

LDataStream::~LDataStream() = default;

void LDataStream::SetBuffer(void* buffer, SInt32 length) {
  fBuffer = static_cast<char*>(buffer);
  // A null buffer or a length of 0 or less gives capacity 0, so no byte can move. The length is
  // still recorded whenever the buffer is non-null.
  fCapacity = buffer && length > 0 ? length : 0;
  LStream::SetLength(buffer ? length : 0);
}

void* LDataStream::GetBuffer() const {
  return fBuffer;
}

SInt32 LDataStream::WriteRaw(const void* buffer, SInt32& count) {
  SInt32 result = noErr;
  if (count < 0) count = 0;
  // Widening to 64 bits keeps marker + count from overflowing. For example, with limit 10, marker
  // 8 and count 5, count becomes 2, those 2 bytes are written and writErr is returned.
  if (static_cast<int64_t>(fMarker) + count > Limit()) {
    count = fMarker < Limit() ? Limit() - fMarker : 0;
    result = writErr;
  }
  if (count > 0) {
    std::memcpy(fBuffer + fMarker, buffer, count);
    // The marker advances only by the bytes actually moved.
    Seek(count, kStreamFromMarker);
  }
  return result;
}

SInt32 LDataStream::ReadRaw(void* buffer, SInt32& count) {
  SInt32 result = noErr;
  if (count < 0) count = 0;
  if (static_cast<int64_t>(fMarker) + count > Limit()) {
    count = fMarker < Limit() ? Limit() - fMarker : 0;
    // Reads are cut short the same way as writes. The count tells the caller how many bytes
    // arrived.
    result = readErr;
  }
  if (count > 0) {
    std::memcpy(buffer, fBuffer + fMarker, count);
    Seek(count, kStreamFromMarker);
  }
  return result;
}
