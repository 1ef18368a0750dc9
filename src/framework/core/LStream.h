// The byte stream every persistent format goes through. One encoding: big-endian, byte-packed,
// no alignment. Typed reads never fail (missing bytes read as zero); the OrThrow reads and
// writes and the string operations throw LException with the stream's error code.
#pragma once

#include <string>

#include "framework/core/SLayoutRecords.h"
#include "graphics/QDColour.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/QDGeometry.h"

class LFile;
class LString;

// Origins of LStream::Seek.
enum : SInt16 {
  kStreamFromStart = 1,
  kStreamFromEnd = 2,  // the offset counts back from the end
  kStreamFromMarker = 3,
};

class LStream {
 public:
  LStream();
  LStream(const LStream&) = delete;
  LStream& operator=(const LStream&) = delete;
  virtual ~LStream();

  // Moves the marker; the result is clamped to 0..length. Other origins change nothing.
  virtual void Seek(SInt32 offset, SInt16 origin);
  virtual SInt32 GetMarker() const;
  // Stores the length; a marker beyond it moves back to it.
  virtual void SetLength(SInt32 length);
  virtual SInt32 GetLength() const;
  // Write or read up to count bytes at the marker, advance it, store the number moved in count
  // and answer an error code (0 when all were moved). The base moves nothing: -20 and -19.
  virtual SInt32 WriteRaw(const void* buffer, SInt32& count);
  virtual SInt32 ReadRaw(void* buffer, SInt32& count);
  // ReadRaw without the error code: answers the bytes read.
  virtual SInt32 ReadUpTo(void* buffer, SInt32 count);

  SInt32 WriteBuffer(const void* buffer, SInt32 count);
  void ReadOrThrow(void* buffer, SInt32 count);
  void WriteOrThrow(const void* buffer, SInt32 count);
  // Bytes between the marker and the end (0 when the marker lies beyond it).
  SInt32 BytesLeft() const;

  SInt8 ReadInt8();
  UInt8 ReadUInt8();
  bool ReadBool();
  SInt16 ReadInt16();
  UInt16 ReadUInt16();
  SInt32 ReadInt32();
  UInt32 ReadUInt32();
  float ReadFloat();
  double ReadDouble();
  QDPoint ReadPoint();
  QDColour ReadRGBColor();
  SPaneRecord ReadPaneRecord();
  SViewRecord ReadViewRecord();
  SScrollerRecord ReadScrollerRecord();
  SControlRecord ReadControlRecord();
  LStream& operator>>(SInt32& value) {
    value = ReadInt32();
    return *this;
  }

  SInt32 WriteInt8(SInt8 value);
  SInt32 WriteUInt8(UInt8 value);
  SInt32 WriteBool(bool value);
  SInt32 WriteInt16(SInt16 value);
  SInt32 WriteUInt16(UInt16 value);
  SInt32 WriteInt32(SInt32 value);
  SInt32 WriteUInt32(UInt32 value);
  SInt32 WriteFloat(float value);
  SInt32 WriteDouble(double value);
  SInt32 WriteRGBColor(const QDColour& colour);
  // The layout records in the layout the readers take.
  void WritePaneRecord(const SPaneRecord& record);
  void WriteViewRecord(const SViewRecord& record);
  void WriteScrollerRecord(const SScrollerRecord& record);
  void WriteControlRecord(const SControlRecord& record);
  LStream& operator<<(SInt32 value) {
    WriteInt32(value);
    return *this;
  }

  // Counted strings: a length byte, then the characters. Each answers the stream bytes used.
  SInt32 ReadPString(unsigned char* storage);  // storage holds 256 bytes
  SInt32 ReadPString(LString& text);           // cut to the string's capacity
  SInt32 WritePString(const unsigned char* counted);
  SInt32 WritePString(const LString& text);
  // A new[] counted string of the length read; bytes missing at the end read as zero.
  unsigned char* ReadPStringNew();

  // NUL-terminated and standard strings: a 32-bit length, then the characters, no terminator.
  // A length that does not fit the buffer (-50) or runs past the end of the stream (-19) is
  // thrown before anything after the length is read; the marker stays where it was.
  SInt32 ReadCString(char* buffer, SInt32 bufferSize);
  SInt32 WriteCString(const char* text);
  SInt32 ReadStdString(std::string& text);
  SInt32 WriteStdString(const std::string& text);
  // A file's path as a standard string; length 0 for a file without path. Reading a non-empty
  // path sets it on the file (mode 0); an empty one leaves the file alone.
  SInt32 WriteFilePath(const LFile& file);
  SInt32 ReadFilePath(LFile& file);

  // Reads from the marker and puts the marker back.
  SInt32 PeekBytes(void* buffer, SInt32 count);
  // The stream from the marker in a block of TTavroOS::Allocate (the caller frees it), with a
  // NUL after the bytes (size = length + 1); null and size 0 when no block can be had.
  char* ReadAllAsCString(SInt32& size);
  // The same without terminator (size = length).
  void* ReadAllToBlock(SInt32& size);
  // Copies up to count bytes from the source's marker to this stream's marker; -50 without
  // a source.
  SInt32 CopyFrom(LStream* source, SInt32 count);

 protected:
  SInt32 fMarker = 0;
  SInt32 fLength = 0;

 private:
  void ReadBigEndian(void* value, SInt32 size);
  SInt32 WriteBigEndian(const void* value, SInt32 size);
  // The 32-bit length ahead of a string, checked against the stream and a limit.
  SInt32 PeekStringLength(SInt32 limit);
};
