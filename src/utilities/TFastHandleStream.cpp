/*
 * Holds the bytes in a memory handle whose allocated size, fCapacity, runs ahead of the stream
 * length kept by LStream. WriteRaw grows the block through SetLength when a write would pass the
 * capacity, ReadRaw copies only up to the length, and both move the marker with Seek. DetachHandle
 * gives the block away and installs a new empty one.
 */
#include "utilities/TFastHandleStream.h"

#include <algorithm>
#include <cstring>

#include "framework/core/LException.h"
#include "platform/quicktime/QTMemory.h"

namespace {
[[noreturn]] void RaiseMemoryError() {
  RaiseError(MemError() != noErr ? MemError() : OSErr(memFullErr));
}
}  // namespace

TFastHandleStream::TFastHandleStream(SInt32 step) : fStep(std::clamp<SInt32>(step, 20, 1000000)) {
  MakeEmptyBlock();
}

TFastHandleStream::~TFastHandleStream() {
  if (fData) DisposeHandle(fData);
}

void TFastHandleStream::MakeEmptyBlock() {
  fData = NewHandle(0);
  if (!fData) RaiseMemoryError();
  fCapacity = GetHandleSize(fData);
  fMarker = fLength = 0;
}

void TFastHandleStream::SetLength(SInt32 length) {
  // The target always exceeds the length asked for.
  const int64_t target =
      std::min<int64_t>((static_cast<int64_t>(length) / fStep + 1) * fStep, 0x7FFFFFFF);
  // The target is the next multiple of the step above the length, capped at 0x7FFFFFFF: with step
  // 20, a length of 45 or of 40 both give 60. The block only grows here.
  if (fCapacity < target) {
    SetHandleSize(fData, static_cast<SInt32>(target));
    if (MemError() != noErr) RaiseMemoryError();
    fCapacity = GetHandleSize(fData);
  }
  LStream::SetLength(length);
}

SInt32 TFastHandleStream::WriteRaw(const void* buffer, SInt32& count) {
  SInt32 result = noErr;
  if (count < 0) count = 0;
  const int64_t end = static_cast<int64_t>(fMarker) + count;
  if (end > fCapacity) {
    try {
      if (end > 0x7FFFFFFF) RaiseError(memFullErr);
      SetLength(static_cast<SInt32>(end));
    } catch (const LException& e) {
      result = e.GetErrorCode();
      // On failure the write is cut to the room the block already has, and the error is returned
      // rather than raised.
      count = std::max(0, fCapacity - fMarker);
    }
  }
  // The bytes that were taken count as part of the stream, also after a failure.
  if (fMarker + count > fLength) fLength = fMarker + count;
  if (count > 0) {
    std::memcpy(*fData + fMarker, buffer, count);
    Seek(count, kStreamFromMarker);
  }
  return result;
}

SInt32 TFastHandleStream::ReadRaw(void* buffer, SInt32& count) {
  SInt32 result = noErr;
  if (count < 0) count = 0;
  if (static_cast<int64_t>(fMarker) + count > fLength) {
    count = std::max(0, fLength - fMarker);
    result = readErr;
  }
  if (count > 0) {
    std::memcpy(buffer, *fData + fMarker, count);
    Seek(count, kStreamFromMarker);
  }
  return result;
}

Handle TFastHandleStream::DetachHandle() {
  // The new block is made before the old one is handed over, so a failure raises with the stream
  // unchanged.
  Handle fresh = NewHandle(0);
  if (!fresh) RaiseMemoryError();
  SetHandleSize(fData, fLength);
  Handle detached = fData;
  fData = fresh;
  fCapacity = GetHandleSize(fData);
  fMarker = fLength = 0;
  return detached;
}
