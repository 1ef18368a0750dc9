/*
 * Checks the stream classes byte for byte: big-endian encoding of numbers, strings and layout
 * records; marker clamping; and the error code each stream kind gives on a short read or write.
 * Cases run against handle streams built from literal bytes, fixed data blocks, stdio FILE streams
 * and file-manager file streams. Bytes and HandleOf turn handles into strings and back, keeping
 * embedded NULs. CodeOf turns a thrown LException into its code so that failures can be compared
 * as numbers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LFileStream.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LStream.h"
#include "framework/core/LString.h"
#include "framework/core/LUnixFileStream.h"
#include "platform/quicktime/QTMemory.h"
#include "support/TestSupport.h"

namespace {

// Copies the whole handle by its size, so NUL bytes are compared too.
std::string Bytes(const LHandleStream& stream) {
  Handle h = stream.GetDataHandle();
  return std::string(*h, GetHandleSize(h));
}

// The length comes from the string's size, not from a terminator, so embedded NULs reach the
// handle.
Handle HandleOf(const std::string& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, static_cast<SInt32>(bytes.size()));
  return h;
}

// Answers 0 when f returns normally. Exceptions that are not LException pass through.
SInt32 CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

}  // namespace

// Each case writes into a fresh handle stream and checks both the returned byte count and the
// exact bytes. For example, -2 as int32 is FF FF FF FE, and 1.0f is the IEEE pattern 3F 80 00 00.
// operator<< returns the stream, so its marker stands in for a count.
TEST(LStream, WritesEncodeBigEndianByteForByte) {
  const LStr255 abc("abc");
  const LFile noPath;
  const struct {
    const char* what;
    std::function<SInt32(LStream&)> write;
    std::string bytes;
    SInt32 result;  // what the write answers
  } cases[] = {
      {"int32 1", [](LStream& s) { return s.WriteInt32(1); }, std::string("\0\0\0\1", 4), 4},
      {"int32 -2", [](LStream& s) { return s.WriteInt32(-2); }, "\xFF\xFF\xFF\xFE", 4},
      {"int16 -2", [](LStream& s) { return s.WriteInt16(-2); }, "\xFF\xFE", 2},
      {"uint16", [](LStream& s) { return s.WriteUInt16(0xABCD); }, "\xAB\xCD", 2},
      {"int8 -1", [](LStream& s) { return s.WriteInt8(-1); }, "\xFF", 1},
      {"uint32 code", [](LStream& s) { return s.WriteUInt32('KeyL'); }, "KeyL", 4},
      {"operator<<", [](LStream& s) { return (s << 258).GetMarker(); }, std::string("\0\0\1\2", 4),
       4},
      {"bool true", [](LStream& s) { return s.WriteBool(true); }, "\x01", 1},
      {"bool false", [](LStream& s) { return s.WriteBool(false); }, std::string("\0", 1), 1},
      {"float 1.0", [](LStream& s) { return s.WriteFloat(1.0f); }, std::string("\x3F\x80\0\0", 4),
       4},
      {"double 1.0", [](LStream& s) { return s.WriteDouble(1.0); },
       std::string("\x3F\xF0\0\0\0\0\0\0", 8), 8},
      {"double -2.5", [](LStream& s) { return s.WriteDouble(-2.5); },
       std::string("\xC0\x04\0\0\0\0\0\0", 8), 8},
      {"colour",
       [](LStream& s) {
         QDColour c;
         // Red, green and blue each go out as a big-endian 16-bit value: 00 01, 02 03, FF FF.
         c.Set(1, 0x0203, 0xFFFF);
         return s.WriteRGBColor(c);
       },
       std::string("\0\1\2\3\xFF\xFF", 6), 6},
      {"C string", [](LStream& s) { return s.WriteCString("abc"); }, std::string("\0\0\0\3abc", 7),
       7},
      {"std string", [](LStream& s) { return s.WriteStdString(std::string("a\0b", 3)); },
       std::string("\0\0\0\1a", 5), 5},  // stops at the NUL, as a NUL-terminated string
      {"Pascal string", [&](LStream& s) { return s.WritePString(abc); }, "\3abc", 4},
      {"empty Pascal", [](LStream& s) { return s.WritePString(nullptr); }, std::string("\0", 1), 1},
      {"file without path", [&](LStream& s) { return s.WriteFilePath(noPath); },
       std::string("\0\0\0\0", 4), 4},
  };
  for (const auto& c : cases) {
    LHandleStream stream;
    EXPECT_EQ(c.write(stream), c.result) << c.what;
    EXPECT_EQ(Bytes(stream), c.bytes) << c.what;
  }
}

// Every read must leave the marker at the end. In the two-byte uint32 case, the missing low bytes
// read as zero, giving AA BB 00 00, and the marker stops at 2.
TEST(LStream, ReadsDecodeAndMissingBytesReadAsZero) {
  const struct {
    const char* what;
    std::string bytes;
    std::function<double(LStream&)> read;
    double value;
  } cases[] = {
      {"int32", "\xFF\xFF\xFF\xFE", [](LStream& s) { return s.ReadInt32(); }, -2},
      {"uint32", "\xFF\xFF\xFF\xFE", [](LStream& s) { return s.ReadUInt32(); }, 4294967294.0},
      {"int16", "\xFF\xFE", [](LStream& s) { return s.ReadInt16(); }, -2},
      {"uint8", "\xFE", [](LStream& s) { return s.ReadUInt8(); }, 254},
      {"int8", "\xFE", [](LStream& s) { return s.ReadInt8(); }, -2},
      {"bool 02", "\x02", [](LStream& s) { return s.ReadBool(); }, 1},
      {"float", std::string("\x3F\x80\0\0", 4), [](LStream& s) { return s.ReadFloat(); }, 1.0},
      {"double", std::string("\xC0\x04\0\0\0\0\0\0", 8), [](LStream& s) { return s.ReadDouble(); },
       -2.5},
      {"int32 from two bytes", "\xAA\xBB", [](LStream& s) { return s.ReadUInt32(); },
       double(0xAABB0000u)},
      {"int16 at the end", "", [](LStream& s) { return s.ReadInt16(); }, 0},
      {"operator>>", std::string("\0\0\1\2", 4),
       [](LStream& s) {
         SInt32 v = 0;
         s >> v;
         return v;
       },
       258},
  };
  for (const auto& c : cases) {
    LHandleStream stream(HandleOf(c.bytes));
    EXPECT_EQ(c.read(stream), c.value) << c.what;
    EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << c.what;
  }

  // The point is read v first, then h: 00 01 is 1 and FF FE is -2. The next six bytes give the
  // colour's 7, 8 and 9.
  LHandleStream point(HandleOf(std::string("\0\1\xFF\xFE\0\7\0\x08\0\x09", 10)));
  const QDPoint p = point.ReadPoint();
  EXPECT_EQ(p.v, 1);
  EXPECT_EQ(p.h, -2);
  const QDColour colour = point.ReadRGBColor();
  EXPECT_EQ(colour.red, 7);
  EXPECT_EQ(colour.green, 8);
  EXPECT_EQ(colour.blue, 9);
}

// The four records are 30, 26, 12 and 16 bytes long, read back to back, so the marker ends at 84.
// In the pane bytes, the binding flags 1,1,0,2 show that any nonzero byte reads as true.
TEST(LStream, LayoutRecordsReadInStreamOrder) {
  const std::string pane(
      "pan1\0\x10\xFF\xFF\1\0\1\1\0\2\0\0\0\5\xFF\xFF\xFF\xFB\0\0\0\7\xFF\xFF\xFF\xFF", 30);
  const std::string view("\0\0\1\0\0\0\2\0\0\0\0\3\0\0\0\4\0\0\0\0\0\0\0\1\0\1", 26);
  const std::string scroller("\0\1\xFF\xFF\0\3\0\4VIEW", 12);
  const std::string control("\0\0\0\1\0\0\0\2\xFF\xFF\xFF\xFD\0\0\0\4", 16);
  LHandleStream stream(HandleOf(pane + view + scroller + control));
  const SPaneRecord p = stream.ReadPaneRecord();
  EXPECT_EQ(p.paneID, FourCharCode('pan1'));
  EXPECT_EQ(p.width, 16);
  EXPECT_EQ(p.height, -1);
  EXPECT_TRUE(p.visible);
  EXPECT_FALSE(p.enabled);
  EXPECT_TRUE(p.bindLeft && p.bindTop && p.bindBottom);
  EXPECT_FALSE(p.bindRight);
  EXPECT_EQ(p.left, 5);
  EXPECT_EQ(p.top, -5);
  EXPECT_EQ(p.userCon, 7);
  EXPECT_EQ(p.superView, -1);
  EXPECT_EQ(stream.GetMarker(), 30);
  const SViewRecord v = stream.ReadViewRecord();
  EXPECT_EQ(v.imageWidth, 256);
  EXPECT_EQ(v.imageHeight, 512);
  EXPECT_EQ(v.scrollPosH, 3);
  EXPECT_EQ(v.scrollPosV, 4);
  EXPECT_EQ(v.scrollUnitH, 0);
  EXPECT_EQ(v.scrollUnitV, 1);
  EXPECT_EQ(v.reconcileOverscroll, 1);
  const SScrollerRecord s = stream.ReadScrollerRecord();
  EXPECT_EQ(s.horizBarLeftIndent, 1);
  EXPECT_EQ(s.horizBarRightIndent, -1);
  EXPECT_EQ(s.vertBarBottomIndent, 4);
  EXPECT_EQ(s.scrollingViewID, FourCharCode('VIEW'));
  const SControlRecord c = stream.ReadControlRecord();
  EXPECT_EQ(c.valueMessage, 1);
  EXPECT_EQ(c.minValue, -3);
  EXPECT_EQ(c.maxValue, 4);
  EXPECT_EQ(stream.GetMarker(), 84);
}

// From the end, offsets count backward: 10 from the end of 100 is 90. Results clamp to 0..length:
// 50+500 gives 100 and 50-60 gives 0. An origin the stream does not know leaves the marker where
// it was.
TEST(LStream, SeekClampsAndSetLengthPullsTheMarkerBack) {
  char block[100] = {};
  const struct {
    SInt32 start, offset;
    SInt16 origin;
    SInt32 marker;
  } cases[] = {
      {0, 10, kStreamFromEnd, 90},       {50, -5, kStreamFromStart, 0},
      {50, 500, kStreamFromMarker, 100}, {50, -60, kStreamFromMarker, 0},
      {50, -10, kStreamFromEnd, 100},    {50, 9, 7, 50},  // unknown origin: no move
  };
  for (const auto& c : cases) {
    LDataStream stream(block, 100);
    stream.Seek(c.start, kStreamFromStart);
    stream.Seek(c.offset, c.origin);
    EXPECT_EQ(stream.GetMarker(), c.marker) << c.offset << " from " << c.origin;
  }
  LDataStream stream(block, 100);
  stream.Seek(50, kStreamFromStart);
  stream.SetLength(10);
  // Shrinking the length below the marker pulls the marker back to the new end.
  EXPECT_EQ(stream.GetMarker(), 10);
}

TEST(LStream, ShortReadsAndWritesAnswerTheirErrorCodes) {
  const std::string dir = OrvaneTest::MakeTempDir();
  char block[8];
  const char ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  char out[16];

  // A fixed block: writes stop at its end.
  LDataStream data(block, 8);
  SInt32 count = 10;
  // Only 8 of the 10 bytes fit, and count is set to what was actually written.
  EXPECT_EQ(data.WriteRaw(ten, count), writErr);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(data.GetMarker(), 8);
  data.SetLength(100);  // a longer length still does not let writes leave the block
  count = 4;
  EXPECT_EQ(data.WriteRaw(ten, count), writErr);
  EXPECT_EQ(count, 0);
  data.Seek(4, kStreamFromStart);
  count = 10;
  data.SetLength(8);
  // From marker 4 with length 8, only 4 bytes can be read, and the marker lands at the end.
  EXPECT_EQ(data.ReadRaw(out, count), readErr);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(data.GetMarker(), 8);

  // A handle stream grows to exactly marker + count; a handle that cannot grow gives a short
  // write with the memory error.
  LHandleStream grow;
  grow.WriteBuffer(ten, 3);
  grow.Seek(1, kStreamFromStart);
  count = 10;
  // Writing 10 bytes at marker 1 grows the handle to exactly 11.
  EXPECT_EQ(grow.WriteRaw(ten, count), noErr);
  EXPECT_EQ(grow.GetLength(), 11);
  EXPECT_EQ(GetHandleSize(grow.GetDataHandle()), 11);
  // Locking the handle keeps it from growing, so a 5-byte write at 9 stores just 2 bytes and the
  // length stays 11.
  HLock(grow.GetDataHandle());
  count = 5;
  grow.Seek(9, kStreamFromStart);
  EXPECT_EQ(grow.WriteRaw(ten, count), memFullErr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(grow.GetLength(), 11);
  HUnlock(grow.GetDataHandle());
  count = 5;
  // The short write left the marker at 11, the end, so nothing can be read.
  EXPECT_EQ(grow.ReadRaw(out, count), readErr);
  EXPECT_EQ(count, 0);

  // The base stream moves nothing.
  struct Bare : LStream {
  } bare;
  count = 3;
  EXPECT_EQ(bare.WriteRaw(ten, count), writErr);
  EXPECT_EQ(bare.ReadRaw(out, count), readErr);
  EXPECT_EQ(CodeOf([&] { bare.WriteOrThrow(ten, 1); }), writErr);

  // A FILE stream: -38 for a failed write or no file, -39 for a short read, 'nilP' when
  // positioning without a file.
  OrvaneTest::WriteFile(dir + "/f", "xyz");
  FILE* readOnly = std::fopen((dir + "/f").c_str(), "rb");
  LUnixFileStream unix(readOnly);
  count = 2;
  // The file is open for reading only, so the write fails and the length stays 3.
  EXPECT_EQ(unix.WriteRaw(ten, count), fnOpnErr);
  EXPECT_EQ(unix.GetLength(), 3);
  count = 10;
  EXPECT_EQ(unix.ReadRaw(out, count), eofErr);
  EXPECT_EQ(count, 3);
  std::fclose(readOnly);
  LUnixFileStream none(nullptr);
  count = 1;
  EXPECT_EQ(none.ReadRaw(out, count), fnOpnErr);
  // With no FILE, positioning and length throw 'nilP' instead of returning a code.
  EXPECT_EQ(CodeOf([&] { none.Seek(0, kStreamFromStart); }), SInt32('nilP'));
  EXPECT_EQ(CodeOf([&] { none.GetLength(); }), SInt32('nilP'));

  // A file stream passes the file manager's codes on: a full disk on write, the end of file
  // on read and on a seek past it.
  LFile path(dir + "/g", kPathCreateFile);
  LFileStream file(path);
  file.OpenDataFork(fsRdWrPerm);
  {
    // The size limit stops the write after 6 of its 10 bytes.
    OrvaneTest::ScopedFileSizeLimit full(6);
    count = 10;
    EXPECT_EQ(file.WriteRaw(ten, count), dskFulErr);
    EXPECT_EQ(count, 6);
  }
  // 2 back from the end of the 6-byte file is 4, so only 2 bytes remain to read.
  file.Seek(2, kStreamFromEnd);
  EXPECT_EQ(file.GetMarker(), 4);
  count = 10;
  EXPECT_EQ(file.ReadRaw(out, count), eofErr);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(CodeOf([&] { file.Seek(7, kStreamFromStart); }), eofErr);
  EXPECT_EQ(file.GetMarker(), 6);
  file.SetLength(3);
  // SetLength truncates the file on disk to its first three bytes.
  EXPECT_EQ(OrvaneTest::ReadFile(dir + "/g"), std::string("\1\2\3", 3));
}

// ReadCString reads a 4-byte length and then the bytes, and the buffer must also hold the
// terminator. So 7 fits 8 exactly, while 8 gives paramErr. Lengths that run past the stream,
// including 0xFFFFFFFF and negative 0x80000000, give readErr.
TEST(LStream, StringLengthsAreBoundedByTheBufferAndTheStream) {
  char buffer[8];
  const struct {
    const char* what;
    std::string bytes;
    SInt32 bufferSize;
    SInt32 error;
  } cases[] = {
      {"fits", std::string("\0\0\0\3abc", 7), 8, 0},
      {"exactly fills", std::string("\0\0\0\7abcdefg", 11), 8, 0},
      {"too long for the buffer",
       std::string("\0\0\0\x08"
                   "abcdefgh",
                   12),
       8, paramErr},
      {"runs past the end", std::string("\0\0\0\5ab", 6), 8, readErr},
      {"huge length",
       "\xFF\xFF\xFF\xFF"
       "abc",
       8, readErr},
      {"negative length",
       "\x80\0\0\0"
       "abc",
       8, readErr},
      {"no length", std::string("\0\0", 2), 8, readErr},
  };
  for (const auto& c : cases) {
    LHandleStream stream(HandleOf(c.bytes));
    std::memset(buffer, '#', sizeof buffer);
    const SInt32 err = CodeOf([&] { stream.ReadCString(buffer, c.bufferSize); });
    EXPECT_EQ(err, c.error) << c.what;
    if (err) {
      EXPECT_EQ(stream.GetMarker(), 0) << c.what;  // nothing consumed
      std::string text;  // a standard string has no buffer limit, only the stream's
      // Only the stream's length limit applies here, so the too-long-for-buffer case succeeds.
      EXPECT_EQ(CodeOf([&] { stream.ReadStdString(text); }), c.error == readErr ? readErr : 0)
          << c.what;
    } else {
      // The copied text is NUL-terminated, and its length equals the data minus the 4 length
      // bytes.
      EXPECT_EQ(std::strlen(buffer), static_cast<size_t>(c.bytes.size() - 4)) << c.what;
    }
  }

  LHandleStream ok(HandleOf(std::string("\0\0\0\3abc\0\0\0\0", 11)));
  std::string text;
  // The 7 is the 4 length bytes plus "abc".
  EXPECT_EQ(ok.ReadStdString(text), 7);
  EXPECT_EQ(text, "abc");
  LFile file(OrvaneTest::HomeDir() + "/keep");
  EXPECT_EQ(ok.ReadFilePath(file), 4);  // an empty path leaves the file alone
  EXPECT_EQ(*file.GetPathPtr(), OrvaneTest::HomeDir() + "/keep");

  // Counted strings: the length byte is at most 255, and a short stream is an error.
  LHandleStream shortP(
      HandleOf("\xC8"
               "abc"));
  Str255 storage = {0};
  // The length byte claims 200, but only 3 bytes follow, so the read fails and storage keeps its
  // zero length.
  EXPECT_EQ(CodeOf([&] { shortP.ReadPString(storage); }), readErr);
  EXPECT_EQ(storage[0], 0);
  LHandleStream goodP(HandleOf("\3abcX"));
  LStr255 read;
  // 4 counts the length byte plus "abc"; the trailing X stays unread.
  EXPECT_EQ(goodP.ReadPString(read), 4);
  EXPECT_EQ(read.ToStdString(), "abc");
  LHandleStream newP(HandleOf("\5ab"));
  // The new array holds the length byte plus the claimed 5 bytes, and the 3 missing bytes read as
  // zero. The caller frees it with delete[].
  unsigned char* fresh = newP.ReadPStringNew();
  EXPECT_EQ(std::string(reinterpret_cast<char*>(fresh), 6), std::string("\5ab\0\0\0", 6));
  delete[] fresh;
}

TEST(LStream, WholeStreamOperationsKeepTheMarker) {
  LHandleStream stream(HandleOf("0123456789"));
  stream.Seek(4, kStreamFromStart);
  char peek[3];
  // Peeking copies bytes without moving the marker.
  EXPECT_EQ(stream.PeekBytes(peek, 3), 3);
  EXPECT_EQ(std::string(peek, 3), "456");
  EXPECT_EQ(stream.GetMarker(), 4);
  stream.Seek(0, kStreamFromStart);
  SInt32 size = 0;
  // The size 11 counts the 10 characters plus the terminator. The block is released with free.
  char* text = stream.ReadAllAsCString(size);
  EXPECT_EQ(size, 11);
  EXPECT_STREQ(text, "0123456789");
  std::free(text);

  LHandleStream target;
  target.WriteBuffer("ab", 2);
  stream.Seek(7, kStreamFromStart);
  EXPECT_EQ(target.CopyFrom(&stream, 100), noErr);  // only 3 are left
  // CopyFrom writes at the target's marker, which is 2 after the first write.
  EXPECT_EQ(Bytes(target), "ab789");
  EXPECT_EQ(target.CopyFrom(nullptr, 5), paramErr);
}

TEST(LHandleStream, HandlesLinesAdoptionAndDetaching) {
  LHandleStream stream(HandleOf("ab\ncd"));
  char line[10];
  // A line's count includes its newline. The last line has none, and at the end the count is 0.
  EXPECT_EQ(stream.ReadLine(line, 10), 3);
  EXPECT_EQ(std::string(line, 3), "ab\n");
  EXPECT_EQ(stream.ReadLine(line, 10), 2);
  EXPECT_EQ(stream.ReadLine(line, 10), 0);

  // Detaching hands the handle out and leaves the stream empty, with length and marker both 0.
  Handle detached = stream.DetachHandle();
  EXPECT_EQ(GetHandleSize(detached), 5);
  EXPECT_EQ(stream.GetLength(), 0);
  EXPECT_EQ(stream.GetMarker(), 0);
  stream.AdoptHandle(detached);
  EXPECT_EQ(stream.GetLength(), 5);
  // Adopting no handle also leaves the stream empty.
  stream.AdoptHandle(nullptr);
  EXPECT_EQ(stream.GetLength(), 0);

  // The contents are copied into a block released with free, and an empty handle gives no block.
  void* block = HandleToNewBlock(HandleOf("xyz"));
  EXPECT_EQ(std::string(static_cast<char*>(block), 3), "xyz");
  std::free(block);
  EXPECT_EQ(HandleToNewBlock(HandleOf("")), nullptr);
}
