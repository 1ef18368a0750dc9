// A stream over a fixed block of memory that the caller owns; it never grows.
#pragma once

#include "framework/core/LStream.h"

class LDataStream : public LStream {
 public:
  LDataStream();
  LDataStream(void* buffer, SInt32 length);
  ~LDataStream() override;

  SInt32 WriteRaw(const void* buffer, SInt32& count) override;
  SInt32 ReadRaw(void* buffer, SInt32& count) override;

  virtual void SetBuffer(void* buffer, SInt32 length);
  virtual void* GetBuffer() const;

 private:
  // Reads and writes stay inside the block even when the length is set beyond it.
  SInt32 Limit() const { return fLength < fCapacity ? fLength : fCapacity; }
  char* fBuffer = nullptr;
  SInt32 fCapacity = 0;
};
