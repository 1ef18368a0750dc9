// An LFile whose open data fork is a stream. Positioning and sizing throw the file manager's
// errors; reads and writes answer them.
#pragma once

#include "framework/core/LFile.h"
#include "framework/core/LStream.h"

class LFileStream : public LFile, public LStream {
 public:
  LFileStream();
  explicit LFileStream(const LFile& file);
  explicit LFileStream(const SFileSpec& spec);
  ~LFileStream() override;

  void Seek(SInt32 offset, SInt16 origin) override;
  SInt32 GetMarker() const override;
  void SetLength(SInt32 length) override;
  SInt32 GetLength() const override;
  SInt32 WriteRaw(const void* buffer, SInt32& count) override;
  SInt32 ReadRaw(void* buffer, SInt32& count) override;
};
