/*
 * Keeps a stream's bytes in one relocatable handle, while the base class's fMarker and fLength
 * track the position and the handle size. Writes past the end grow the handle through SetLength
 * before copying. Reads stop at fLength. Both copy through the handle's master pointer and then
 * advance the marker with Seek. AdoptHandle and DetachHandle move ownership of the handle in and
 * out.
 */
#include "framework/core/LHandleStream.h"

#include <cstdlib>
#include <cstring>

#include "framework/core/LException.h"
#include "graphics/TTavroOS.h"
#include "platform/quicktime/QTMemory.h"

Handle LHandleStream::NewEmptyHandle() {
  Handle h = NewHandle(0);
  // When MemError reports no error for a null result, memFullErr is raised instead, so a null
  // handle never gets through.
  if (!h) RaiseError(MemError() != noErr ? MemError() : OSErr(memFullErr));
  return h;
}

LHandleStream::LHandleStream() : fDataH(NewEmptyHandle()) {}

LHandleStream::LHandleStream(Handle handle) : fDataH(handle) {
  fLength = handle ? GetHandleSize(handle) : 0;
}

LHandleStream::~LHandleStream() {
  if (fDataH) DisposeHandle(fDataH);
}

void LHandleStream::SetLength(SInt32 length) {
  if (!fDataH) {
    fDataH = NewHandle(length);
    if (!fDataH) RaiseError(MemError() != noErr ? MemError() : OSErr(memFullErr));
  } else {
    SetHandleSize(fDataH, length);
    if (const OSErr err = MemError()) RaiseError(err);
  }
  LStream::SetLength(length);
}

SInt32 LHandleStream::WriteRaw(const void* buffer, SInt32& count) {
  SInt32 result = noErr;
  if (count < 0) count = 0;
  // Summed in 64 bits: with marker 0x7FFFFF00 and count 0x200 the end is 0x80000100, which is
  // refused below instead of wrapping negative.
  const int64_t end = static_cast<int64_t>(fMarker) + count;
  if (end > fLength) {
    try {
      if (end > 0x7FFFFFFF) RaiseError(memFullErr);
      SetLength(static_cast<SInt32>(end));
    } catch (const LException& e) {
      // Copies only what the current length holds: length 100, marker 90 and count 30 copy 10
      // bytes and answer the caught error code.
      count = fLength - fMarker;
      result = e.GetErrorCode();
    }
  }
  if (count > 0) {
    std::memcpy(*fDataH + fMarker, buffer, count);
    // The growth above made the length at least marker + count, so the clamping Seek moves the
    // full count.
    Seek(count, kStreamFromMarker);
  }
  return result;
}

SInt32 LHandleStream::ReadRaw(void* buffer, SInt32& count) {
  SInt32 result = noErr;
  if (count < 0) count = 0;
  if (static_cast<int64_t>(fMarker) + count > fLength) {
    // Length 10, marker 8, count 5: two bytes are read and readErr is answered.
    count = fLength - fMarker;
    result = readErr;
  }
  if (count > 0) {
    std::memcpy(buffer, *fDataH + fMarker, count);
    Seek(count, kStreamFromMarker);
  }
  return result;
}

void LHandleStream::AdoptHandle(Handle handle) {
  if (fDataH) DisposeHandle(fDataH);
  fDataH = handle;
  fLength = handle ? GetHandleSize(handle) : 0;
  fMarker = 0;
}

Handle LHandleStream::DetachHandle() {
  // The new handle is made first, so if that throws, the stream still owns the old one unchanged.
  Handle fresh = NewEmptyHandle();
  Handle detached = fDataH;
  fDataH = fresh;
  fMarker = 0;
  fLength = 0;
  return detached;
}

SInt32 LHandleStream::ReadLine(char* buffer, SInt32 count) {
  SInt32 n = 0;
  if (!fDataH) return 0;
  const char* data = *fDataH;
  // Stops at count, at the end, or just after a copied LF; no terminator is written.
  while (n < count && fMarker + n < fLength) {
    const char c = data[fMarker + n];
    buffer[n++] = c;
    if (c == '\n') break;
  }
  Seek(n, kStreamFromMarker);
  return n;
}

void* HandleToNewBlock(Handle handle) {
  if (!handle) return nullptr;
  void* block = nullptr;
  {
    LHandleStream stream(handle);  // owns and disposes of the handle
    const SInt32 size = stream.GetLength();
    if (size > 0) {
      block = TTavroOS::Allocate(size);
      // A short read gives null rather than a partly filled block.
      if (block && stream.ReadUpTo(block, size) < size) {
        std::free(block);
        block = nullptr;
      }
    }
  }
  return block;
}
