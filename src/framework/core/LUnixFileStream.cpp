/*
 * Wraps a C FILE for the stream interface. The position calls raise 'nilP' on a null file. Raw
 * reads and writes return error codes and put the count actually moved back into count.
 */
#include "framework/core/LUnixFileStream.h"

#include "framework/core/LException.h"

LUnixFileStream::LUnixFileStream(FILE* file) : fFile(file) {}

LUnixFileStream::~LUnixFileStream() = default;

void LUnixFileStream::Seek(SInt32 offset, SInt16 origin) {
  if (!fFile) RaiseError('nilP');
  const int whence = origin == kStreamFromMarker ? SEEK_CUR
                     : origin == kStreamFromEnd  ? SEEK_END
                                                 : SEEK_SET;
  // The result of fseek is not checked.
  std::fseek(fFile, offset, whence);
}

SInt32 LUnixFileStream::GetMarker() const {
  if (!fFile) RaiseError('nilP');
  return static_cast<SInt32>(std::ftell(fFile));
}

SInt32 LUnixFileStream::GetLength() const {
  if (!fFile) RaiseError('nilP');
  // Seeks to the end to read the size, then back to the old marker, so the position is unchanged.
  const long here = std::ftell(fFile);
  std::fseek(fFile, 0, SEEK_END);
  const long end = std::ftell(fFile);
  std::fseek(fFile, here, SEEK_SET);
  return static_cast<SInt32>(end);
}

SInt32 LUnixFileStream::WriteRaw(const void* buffer, SInt32& count) {
  // A null file or a negative count gives fnOpnErr, with count set to 0.
  if (!fFile || count < 0) {
    count = 0;
    return fnOpnErr;
  }
  const size_t asked = static_cast<size_t>(count);
  const size_t written = std::fwrite(buffer, 1, asked, fFile);
  count = static_cast<SInt32>(written);
  return written < asked ? fnOpnErr : noErr;
}

SInt32 LUnixFileStream::ReadRaw(void* buffer, SInt32& count) {
  if (!fFile || count < 0) {
    count = 0;
    return fnOpnErr;
  }
  const size_t asked = static_cast<size_t>(count);
  const size_t got = std::fread(buffer, 1, asked, fFile);
  count = static_cast<SInt32>(got);
  // A short read gives eofErr, and count holds the bytes actually read.
  return got < asked ? eofErr : noErr;
}
