/*
 * Converts double vectors to and from 32-bit fixed-point components. It moves the fixed form
 * through streams as three unsigned words and writes it to or reads it from text as
 * comma-separated integers.
 */
#include "utilities/TPackedVector.h"

#include <cstdio>

#include "framework/core/LStream.h"
#include "utilities/UGeometryMath.h"
#include "utilities/UValueText.h"

namespace {
// Multiplying by this maps 2147483647 to 1.0, so -2147483648 comes out slightly below -1.
constexpr double kFixed31ToFraction = 4.656612875245797e-10;  // 1 / 2147483647
}

void TPackedVector::FromCartesian(const TCartesian& v) {
  x = FractionToFixed31(v.x);
  y = FractionToFixed31(v.y);
  z = FractionToFixed31(v.z);
}

TCartesian TPackedVector::ToCartesian() const {
  return TCartesian(x * kFixed31ToFraction, y * kFixed31ToFraction, z * kFixed31ToFraction);
}

void TPackedVector::Read(LStream& stream) {
  // Each unsigned word is reinterpreted as signed, so 0xFFFFFFFF becomes -1; the separate
  // statements fix the read order to x, y, z.
  SInt32 inX = static_cast<SInt32>(stream.ReadUInt32());
  SInt32 inY = static_cast<SInt32>(stream.ReadUInt32());
  SInt32 inZ = static_cast<SInt32>(stream.ReadUInt32());
  x = inX;
  y = inY;
  z = inZ;
}

void TPackedVector::Write(LStream& stream) const {
  stream.WriteUInt32(static_cast<UInt32>(x));
  stream.WriteUInt32(static_cast<UInt32>(y));
  stream.WriteUInt32(static_cast<UInt32>(z));
}

void TPackedMatrix3::Set(SInt32 m00, SInt32 m01, SInt32 m02, SInt32 m10, SInt32 m11, SInt32 m12,
                         SInt32 m20, SInt32 m21, SInt32 m22) {
  const SInt32 values[9] = {m00, m01, m02, m10, m11, m12, m20, m21, m22};
  for (int i = 0; i < 9; ++i) m[i] = values[i];
}

std::string PackedVectorToValueText(const TPackedVector& v) {
  char buffer[48];
  // Each SInt32 needs at most 11 characters, so three values, two commas and the terminator take
  // 36 bytes and always fit.
  std::snprintf(buffer, sizeof buffer, "%d,%d,%d", v.x, v.y, v.z);
  return buffer;
}

bool PackedVectorFromValueText(const std::string& text, TPackedVector& v) {
  SInt32* fields[3] = {&v.x, &v.y, &v.z};
  return ReadIntegerFields(text, fields, 3);
}
