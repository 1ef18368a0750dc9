/*
 * Checks how TFastHandleStream sizes its handle block: a growth step taken from the constructor,
 * and a capacity that grows by whole steps and never shrinks. Reading, writing and detaching are
 * then checked on top of that block.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/quicktime/QTMemory.h"
#include "utilities/TFastHandleStream.h"

// The step is at least 20 and at most 1000000, and a negative request gets 20.
TEST(TFastHandleStream, GrowsInStepsAndNeverShrinks) {
  const struct {
    SInt32 asked, step;
  } steps[] = {{5, 20}, {20, 20}, {500, 500}, {5000000, 1000000}, {-3, 20}};
  for (const auto& s : steps) EXPECT_EQ(TFastHandleStream(s.asked).GetGrowthStep(), s.step);

  TFastHandleStream stream(20);
  EXPECT_EQ(stream.GetCapacity(), 0);
  // Setting a length reserves one step past it, so 0 gives 20 and 40 gives 60. A shorter length
  // leaves the capacity alone.
  stream.SetLength(0);
  EXPECT_EQ(stream.GetCapacity(), 20);  // the target always exceeds the length
  stream.SetLength(0);
  EXPECT_EQ(stream.GetCapacity(), 20);
  stream.SetLength(40);
  EXPECT_EQ(stream.GetCapacity(), 60);
  stream.SetLength(5);
  EXPECT_EQ(stream.GetCapacity(), 60);
  EXPECT_EQ(stream.GetLength(), 5);

  // Byte by byte: the block is resized only every step bytes.
  TFastHandleStream bytes(20);
  SInt32 resizes = 0, last = bytes.GetCapacity();
  for (int i = 0; i < 100; ++i) {
    bytes.WriteUInt8(static_cast<UInt8>(i));
    if (bytes.GetCapacity() != last) ++resizes, last = bytes.GetCapacity();
  }
  EXPECT_EQ(resizes, 5);
  EXPECT_EQ(bytes.GetLength(), 100);
}

TEST(TFastHandleStream, ReadsWritesAndDetaches) {
  TFastHandleStream stream(20);
  // The C string is written as 4 bytes ahead of its 6 characters, as detaching shows them from
  // offset 4. Reading 10 bytes from offset 6 therefore gets only 4, answers readErr and sets count
  // to what was read.
  stream.WriteCString("abcdef");
  EXPECT_EQ(stream.GetLength(), 10);
  stream.Seek(6, kStreamFromStart);
  char out[10];
  SInt32 count = 10;
  EXPECT_EQ(stream.ReadRaw(out, count), readErr);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(std::string(out, 4), "cdef");
  EXPECT_EQ(stream.GetMarker(), 10);

  // A block that cannot grow: what fits is written and the memory error answered.
  HLock(stream.GetDataHandle());
  stream.Seek(0, kStreamFromEnd);
  const std::string many(100, 'z');
  count = 100;
  EXPECT_EQ(stream.WriteRaw(many.data(), count), memFullErr);
  EXPECT_EQ(count, 10);  // the capacity was 20
  EXPECT_EQ(stream.GetLength(), 20);
  HUnlock(stream.GetDataHandle());

  // Detaching hands the block to the caller, who disposes of it. The stream is left empty with no
  // block, ready to be written again.
  Handle h = stream.DetachHandle();
  EXPECT_EQ(GetHandleSize(h), 20);
  EXPECT_EQ(std::string(*h + 4, 6), "abcdef");
  DisposeHandle(h);
  EXPECT_EQ(stream.GetLength(), 0);
  EXPECT_EQ(stream.GetMarker(), 0);
  EXPECT_EQ(stream.GetCapacity(), 0);
  stream.WriteInt16(7);
  EXPECT_EQ(stream.GetLength(), 2);
}
