// A stream over a runtime-library FILE that the stream does not own.
#pragma once

#include <cstdio>

#include "framework/core/LStream.h"

class LUnixFileStream : public LStream {
 public:
  explicit LUnixFileStream(FILE* file);
  ~LUnixFileStream() override;

  // Origin 3 is SEEK_CUR, 2 SEEK_END with the offset as given, any other SEEK_SET. Without a
  // file, positioning and the size raise 'nilP'.
  void Seek(SInt32 offset, SInt16 origin) override;
  SInt32 GetMarker() const override;
  SInt32 GetLength() const override;
  // -38 without a file or when fewer bytes were written; -39 when fewer were read.
  SInt32 WriteRaw(const void* buffer, SInt32& count) override;
  SInt32 ReadRaw(void* buffer, SInt32& count) override;

 private:
  FILE* fFile;
};
