/*
 * Helpers on counted strings (length byte first) and NUL-terminated text: copies, bounded copies
 * and appends, conversions to and from four-character codes and integers, four compare functions
 * sharing one signature, and in-place percent decoding. The bounded functions cap a counted string
 * at 255 characters, the most its length byte can hold.
 */
#include "framework/core/UPStrings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/core/LString.h"
#include "framework/win32/UTextCompare.h"
#include "graphics/TTavroOS.h"
#include "platform/win32/WinText.h"

unsigned char* CopyPStringToNew(const unsigned char* counted) {
  const size_t n = counted ? counted[0] : 0;
  // The copy comes from new[], so the caller frees it with delete[].
  auto* copy = new unsigned char[n + 1];
  copy[0] = static_cast<unsigned char>(n);
  if (n > 0) std::memcpy(copy + 1, counted + 1, n);
  return copy;
}

char* PStringToNewCString(const unsigned char* counted) {
  const size_t n = counted ? counted[0] : 0;
  // n + 1 bytes, the last one the terminator; free with delete[].
  auto* copy = new char[n + 1];
  if (n > 0) std::memcpy(copy, counted + 1, n);
  copy[n] = '\0';
  return copy;
}

void CopyPStringToNewBlock(const unsigned char* counted, void*& block, SInt32& size) {
  block = nullptr;
  size = 0;
  if (!counted) return;
  block = TTavroOS::Allocate(counted[0]);
  if (!block) return;
  // Reached only after allocation succeeded; size is set after the copy, so a failed call leaves
  // null and 0.
  std::memcpy(block, counted + 1, counted[0]);
  size = counted[0];
}

void CopyPStringLimited(const unsigned char* source, unsigned char* destination,
                        SInt32 destinationSize) {
  if (!destination || destinationSize < 1) return;
  // n = min(source length, destinationSize - 1, 255): a 20-character source copied into 10 bytes
  // keeps 9.
  const SInt32 n =
      source ? std::min<SInt32>(source[0], std::min<SInt32>(destinationSize - 1, 255)) : 0;
  // memmove lets source and destination overlap.
  if (n > 0) std::memmove(destination + 1, source + 1, n);
  destination[0] = static_cast<unsigned char>(n);
}

void AppendPStringToBuffer(unsigned char* buffer, const unsigned char* counted, SInt32 bufferSize) {
  if (!buffer || !counted || bufferSize < 1) return;
  // Room is the capacity less the present length: bufferSize 8 and a 5-character buffer leave 2,
  // so appending "xyz" adds "xy"; a full buffer returns unchanged.
  const SInt32 room = std::min<SInt32>(bufferSize - 1, 255) - buffer[0];
  const SInt32 n = std::min<SInt32>(counted[0], room);
  if (n <= 0) return;
  std::memmove(buffer + 1 + buffer[0], counted + 1, n);
  buffer[0] = static_cast<unsigned char>(buffer[0] + n);
}

FourCharCode PStringToFourCharCode(const unsigned char* counted) {
  if (!counted) return 0;
  FourCharCode code = 0;
  // Shifts in one byte per position: "ab" gives 'a' << 24 | 'b' << 16.
  for (int k = 1; k <= 4; ++k) code = (code << 8) | (k <= counted[0] ? counted[k] : 0);
  return code;
}

void FourCharCodeToPString(FourCharCode code, unsigned char* storage) {
  if (!storage) return;
  storage[0] = 4;
  // Most significant byte first, the inverse of PStringToFourCharCode for four-character texts.
  for (int k = 0; k < 4; ++k) storage[k + 1] = static_cast<unsigned char>(code >> (24 - 8 * k));
}

void IntToPString(SInt32 value, unsigned char* storage) {
  if (!storage) return;
  char text[16];
  // At most 11 characters ("-2147483648"), so storage needs 12 bytes.
  const int n = std::snprintf(text, sizeof text, "%d", value);
  std::memcpy(storage + 1, text, n);
  storage[0] = static_cast<unsigned char>(n);
}

UInt8 CStringLength255(const char* text) {
  if (!text) return 0;
  UInt8 n = 0;
  while (n < 255 && text[n]) ++n;
  return n;
}

void ConvertCRToLF(void* bytes, SInt32 count) {
  auto* p = static_cast<unsigned char*>(bytes);
  for (SInt32 k = 0; p && k < count; ++k)
    if (p[k] == '\r') p[k] = '\n';
}

// Compare functions ---------------------------------------------------------------------------

SInt16 CompareStringBytes(const void* a, const void* b, SInt32 lengthA, SInt32 lengthB) {
  const auto* pa = static_cast<const unsigned char*>(a);
  const auto* pb = static_cast<const unsigned char*>(b);
  const SInt32 n = std::min(lengthA, lengthB);
  for (SInt32 k = 0; k < n; ++k)
    if (pa[k] != pb[k]) return pa[k] > pb[k] ? 1 : -1;
  return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

SInt16 CompareStringsIgnoreCase(const void* a, const void* b, SInt32 lengthA, SInt32 lengthB) {
  // Each text is cut to 255 characters before upper-casing, so texts that differ only beyond that
  // compare equal.
  LStr255 upperA(a, static_cast<uchar>(std::clamp<SInt32>(lengthA, 0, 255)));
  LStr255 upperB(b, static_cast<uchar>(std::clamp<SInt32>(lengthB, 0, 255)));
  upperA.UpperCase();
  upperB.UpperCase();
  return CompareStringBytes(upperA.GetCharsPtr(), upperB.GetCharsPtr(), upperA.GetLength(),
                            upperB.GetLength());
}

SInt16 CompareStringsLocale(const void* a, const void* b, SInt32 lengthA, SInt32 lengthB) {
  // Lengths are clamped to 0..32767 to fit the SInt16 parameters.
  return CompareTextLocale(a, b, static_cast<SInt16>(std::clamp<SInt32>(lengthA, 0, 0x7FFF)),
                           static_cast<SInt16>(std::clamp<SInt32>(lengthB, 0, 0x7FFF)));
}

namespace {

// One token of a natural-order comparison read from position i, which it passes: a run of
// digits (with at most one inner '.') is one token whose value grows with the run; any other
// character is a token of its own code. The character that ends a run is consumed with it.
double NaturalToken(const unsigned char* s, SInt32 length, SInt32& i) {
  double value = s[i];
  bool digits = false, fraction = false;
  while (i < length) {
    const unsigned char c = s[i++];
    if (c >= '0' && c <= '9') {
      const int d = c - '0';
      value = fraction ? value + d / 10.0 : value * 10.0 + d;
      digits = true;
    } else if (c == '.' && digits && !fraction) {
      fraction = true;
    } else {
      break;
    }
  }
  return value;
}

}  // namespace

SInt16 CompareNaturalOrder(const void* a, const void* b, SInt32 lengthA, SInt32 lengthB) {
  const auto* pa = static_cast<const unsigned char*>(a);
  const auto* pb = static_cast<const unsigned char*>(b);
  SInt32 i = 0, j = 0;
  while (i < lengthA && j < lengthB) {
    const double va = NaturalToken(pa, lengthA, i);
    const double vb = NaturalToken(pb, lengthB, j);
    // The first unequal token decides; equal tokens move both positions on.
    if (va != vb) return va > vb ? 1 : -1;
  }
  // The loop stops when either text runs out, so one rest is 0. The text with more left is
  // greater: "ab" against "abc" gives -1, and the result is 0 only when both end together.
  const SInt32 restA = lengthA - i, restB = lengthB - j;
  return restA == restB ? 0 : (restA > restB ? 1 : -1);
}

// Percent decoding ----------------------------------------------------------------------------

SInt16 HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return 0;
}

// Stricter than HexDigitValue: among letters only A-F and a-f count, so "%G1" is copied unchanged.
static bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

size_t PercentDecodeBytes(unsigned char* bytes, size_t length) {
  if (!bytes) return 0;
  size_t out = 0;
  for (size_t k = 0; k < length;) {
    // An escape needs both hex digits inside length. out never passes k, so each byte is read
    // before it is overwritten; "%20" becomes byte 32 and three bytes shrink to one.
    if (bytes[k] == '%' && k + 2 < length && IsHexDigit(bytes[k + 1]) && IsHexDigit(bytes[k + 2])) {
      bytes[out++] = static_cast<unsigned char>(HexDigitValue(bytes[k + 1]) * 16 +
                                                HexDigitValue(bytes[k + 2]));
      k += 3;
    } else {
      bytes[out++] = bytes[k++];
    }
  }
  return out;
}

size_t PercentDecodeCString(char* text) {
  if (!text) return 0;
  const size_t n = PercentDecodeBytes(reinterpret_cast<unsigned char*>(text), std::strlen(text));
  // Terminates the text at its new, shorter length.
  text[n] = '\0';
  return n;
}
