/*
 * Maps the stream operations onto file manager calls on the LFile's data fork. Positioning and
 * sizing raise any error through RaiseError, while raw reads and writes answer the file manager's
 * code with count left holding the bytes moved. The marker and length are read back from the file
 * rather than from the base fields.
 */
#include "framework/core/LFileStream.h"

#include "framework/core/LException.h"

LFileStream::LFileStream() = default;

LFileStream::LFileStream(const LFile& file) : LFile(file, kPathOnly) {}

LFileStream::LFileStream(const SFileSpec& spec) : LFile(spec) {}

LFileStream::~LFileStream() = default;

void LFileStream::Seek(SInt32 offset, SInt16 origin) {
  OSErr err = noErr;
  switch (origin) {
    case kStreamFromStart:
      err = SetFPos(GetDataForkRef(), fsFromStart, offset);
      break;
    // The stream counts back from the end; the file manager adds to it.
    case kStreamFromEnd:
      err = SetFPos(GetDataForkRef(), fsFromLEOF, -offset);
      break;
    case kStreamFromMarker:
      err = SetFPos(GetDataForkRef(), fsFromMark, offset);
      break;
    // Any other origin leaves the file position alone and raises nothing.
    default:
      return;
  }
  if (err) RaiseError(err);
}

SInt32 LFileStream::GetMarker() const {
  SInt32 marker = 0;
  // The position comes from the open fork, so it reflects reads and writes made through ReadRaw
  // and WriteRaw.
  if (const OSErr err = GetFPos(GetDataForkRef(), &marker)) RaiseError(err);
  return marker;
}

void LFileStream::SetLength(SInt32 length) {
  if (const OSErr err = SetEOF(GetDataForkRef(), length)) RaiseError(err);
  // Runs only after SetEOF succeeds, so a refused size throws before the base records it; the
  // base's Seek back lands in this class's Seek.
  LStream::SetLength(length);
}

SInt32 LFileStream::GetLength() const {
  SInt32 length = 0;
  if (const OSErr err = GetEOF(GetDataForkRef(), &length)) RaiseError(err);
  return length;
}

SInt32 LFileStream::WriteRaw(const void* buffer, SInt32& count) {
  return FSWrite(GetDataForkRef(), &count, buffer);
}

SInt32 LFileStream::ReadRaw(void* buffer, SInt32& count) {
  return FSRead(GetDataForkRef(), &count, buffer);
}
