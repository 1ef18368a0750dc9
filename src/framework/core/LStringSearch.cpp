// Comparing and searching: every candidate range goes through the string's compare function
// with equal lengths, so a case-insensitive string also searches case-insensitively.
#include <algorithm>
#include <cstring>

#include "framework/core/LString.h"

// Position 1 is GetCharsPtr()[0]. Both lengths are n, so only the content, as judged by fCompare,
// decides the result.
bool LString::RangeEquals(SInt32 position, const void* bytes, SInt32 n) const {
  return fCompare(GetCharsPtr() + position - 1, bytes, n, n) == 0;
}

// How strings of different lengths order is left entirely to the compare function.
SInt16 LString::CompareTo(const LString& other) const {
  return fCompare(GetCharsPtr(), other.GetCharsPtr(), GetLength(), other.GetLength());
}

bool operator==(const LString& a, const LString& b) {
  return a.CompareTo(b) == 0;
}

bool operator!=(const LString& a, const LString& b) {
  return !(a == b);
}

// The test goes through fCompare, so a case-insensitive compare function also accepts "yes" or
// "YES".
bool LString::EqualsYes() const {
  return fCompare(GetCharsPtr(), "Yes", GetLength(), 3) == 0;
}

bool LString::StartsWithBytes(const void* bytes, SInt32 n) const {
  if (n < 0 || n > GetLength()) return false;
  return RangeEquals(1, bytes, n);
}

bool LString::StartsWithString(const LString& other) const {
  return StartsWithBytes(other.GetCharsPtr(), other.GetLength());
}

bool LString::EndsWithBytes(const void* bytes, SInt32 n) const {
  if (n < 0 || n > GetLength()) return false;
  // The tail starts at GetLength() - n + 1. For a length of 10 and n = 4, that is position 7,
  // covering 7..10.
  return RangeEquals(GetLength() - n + 1, bytes, n);
}

bool LString::EndsWithString(const LString& other) const {
  return EndsWithBytes(other.GetCharsPtr(), other.GetLength());
}

SInt32 LString::FindBytes(const void* bytes, SInt32 n, SInt32 from) const {
  if (!bytes || n < 0) return 0;
  // A from below 1 is treated as 1. The last start tried is GetLength() - n + 1; for example,
  // length 5 and n = 2 give 4. When n exceeds the length, the loop never runs and the result is 0.
  for (SInt32 p = std::max<SInt32>(from, 1); p <= GetLength() - n + 1; ++p)
    if (RangeEquals(p, bytes, n)) return p;
  return 0;
}

SInt32 LString::FindCString(const char* text, SInt32 from) const {
  return FindBytes(text, CStringLength255(text), from);
}

SInt32 LString::FindString(const LString& other, SInt32 from) const {
  return FindBytes(other.GetCharsPtr(), other.GetLength(), from);
}

SInt32 LString::FindPString(const unsigned char* counted, SInt32 from) const {
  return counted ? FindBytes(counted + 1, counted[0], from) : 0;
}

SInt32 LString::FindChar(char c, UInt8 from) const {
  return FindBytes(&c, 1, from);
}

SInt32 LString::FindBytesBackward(const void* bytes, SInt32 n, SInt32 from) const {
  if (!bytes || n < 0 || n > GetLength()) return 0;
  // Starts at the lower of from and the last possible start, so the default 255 means the end of
  // the string. Each step moves one position toward the front.
  for (SInt32 p = std::min<SInt32>(from, GetLength() - n + 1); p >= 1; --p)
    if (RangeEquals(p, bytes, n)) return p;
  return 0;
}

SInt32 LString::FindCharBackward(char c, SInt32 from) const {
  return FindBytesBackward(&c, 1, from);
}

SInt32 LString::FindStringBackward(const LString& other, UInt8 from) const {
  return FindBytesBackward(other.GetCharsPtr(), other.GetLength(), from);
}

SInt32 LString::FindInBuffer(const void* buffer, SInt32 bufferLength, SInt32 from) const {
  const SInt32 n = GetLength();
  // The roles are reversed here: this string is the pattern and the buffer is the text. A from
  // below 1 returns 0, whereas FindBytes would clamp it to 1.
  if (!buffer || from < 1 || n > bufferLength) return 0;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  for (SInt32 p = from; p <= bufferLength - n + 1; ++p)
    if (fCompare(bytes + p - 1, GetCharsPtr(), n, n) == 0) return p;
  return 0;
}

SInt32 LString::FindInString(const LString& other, UInt8 from) const {
  return FindInBuffer(other.GetCharsPtr(), other.GetLength(), from);
}
