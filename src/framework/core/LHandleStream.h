// A stream over a relocatable memory handle that it owns and grows as it is written; its
// length is always the handle's size.
#pragma once

#include "framework/core/LStream.h"

class LHandleStream : public LStream {
 public:
  // A new empty handle; throws the memory manager's error (or -108) when none can be had.
  LHandleStream();
  // Takes over an existing handle (null: an empty stream).
  explicit LHandleStream(Handle handle);
  ~LHandleStream() override;

  // Resizes the handle; throws the memory manager's error.
  void SetLength(SInt32 length) override;
  // Grows the handle to marker + count; when it cannot grow, writes what fits and answers the
  // memory error.
  SInt32 WriteRaw(const void* buffer, SInt32& count) override;
  SInt32 ReadRaw(void* buffer, SInt32& count) override;

  // Disposes of the current handle and takes this one; marker 0.
  void AdoptHandle(Handle handle);
  // Hands the handle to the caller and continues on a new empty one.
  Handle DetachHandle();
  Handle GetDataHandle() const { return fDataH; }

  // Reads up to and including the next LF, at most count bytes; answers the bytes read.
  SInt32 ReadLine(char* buffer, SInt32 count);

 private:
  static Handle NewEmptyHandle();
  Handle fDataH = nullptr;
};

// Copies a handle's bytes into a new block of TTavroOS::Allocate and disposes of the handle;
// null for an empty or null handle.
void* HandleToNewBlock(Handle handle);
