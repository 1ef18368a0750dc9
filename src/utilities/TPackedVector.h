// Unit vectors and rotation matrices packed into 32-bit integers: each component in [-1, 1] times
// 2147483647.
#pragma once

#include <string>

#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"

class LStream;
class LString;
class TValueList;

struct TPackedVector {
  SInt32 x = 0;
  SInt32 y = 0;
  SInt32 z = 0;

  void FromCartesian(const TCartesian& v);
  TCartesian ToCartesian() const;

  // Three big-endian 32-bit words x, y, z (bytes past the stream's end read as zero).
  void Read(LStream& stream);
  void Write(LStream& stream) const;

  // As a value-list entry (see PackedVectorToValueText).
  void WriteToValueList(TValueList& list, const LString& key, bool flagged) const;
  bool ReadFromValueList(const TValueList& list, const LString& key);
};

struct TPackedMatrix3 {
  SInt32 m[9] = {};

  // All nine entries in storage order (row by row).
  void Set(SInt32 m00, SInt32 m01, SInt32 m02, SInt32 m10, SInt32 m11, SInt32 m12, SInt32 m20,
           SInt32 m21, SInt32 m22);
};

// Text form of a value-list entry: three decimal integers joined by "," (no blank).
std::string PackedVectorToValueText(const TPackedVector& v);
// As CartesianFromValueText, with integers.
bool PackedVectorFromValueText(const std::string& text, TPackedVector& v);
