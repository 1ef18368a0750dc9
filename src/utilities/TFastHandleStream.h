// A growable in-memory stream that grows its block in steps, so writing byte by byte resizes
// it only every step bytes; the block never shrinks while the stream lives.
#pragma once

#include "framework/core/LStream.h"

class TFastHandleStream : public LStream {
 public:
  // The step is clamped to 20 ... 1,000,000. Throws the memory error when no block can be had.
  explicit TFastHandleStream(SInt32 step);
  ~TFastHandleStream() override;

  void SetLength(SInt32 length) override;
  SInt32 WriteRaw(const void* buffer, SInt32& count) override;
  SInt32 ReadRaw(void* buffer, SInt32& count) override;

  // Hands the block, cut to the length, to the caller and starts again empty.
  Handle DetachHandle();

  SInt32 GetGrowthStep() const { return fStep; }
  SInt32 GetCapacity() const { return fCapacity; }
  Handle GetDataHandle() const { return fData; }

 private:
  void MakeEmptyBlock();

  SInt32 fStep;
  SInt32 fCapacity = 0;
  Handle fData = nullptr;
};
