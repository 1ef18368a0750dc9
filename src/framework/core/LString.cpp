/*
 * Implements length-prefixed strings. LString works on storage it is handed, where byte 0 holds
 * the length and the characters follow at 1-based positions; LStr255 supplies its own buffer.
 * Edits clamp instead of failing: assigning, appending or inserting past the maximum keeps what
 * fits, and out-of-range positions are pulled into range. Real numbers are formatted and parsed
 * under a C locale so the decimal point is '.'. The case helpers work on ASCII only, except
 * UpperCase, which uses the platform. Free functions build concatenations and a few constant
 * strings.
 */
#include "framework/core/LString.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/quicktime/QTText.h"
#include "platform/win32/WinText.h"

namespace {

// Numbers are read and written with '.' as the decimal point whatever locale the toolkit set.
locale_t CLocale() {
  // Created once on first use and kept for the life of the program.
  static const locale_t sLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  return sLocale;
}

bool IsAsciiSpace(unsigned char c) {
  // Matches space plus the control range from tab through carriage return.
  return c == ' ' || (c >= '\t' && c <= '\r');
}
unsigned char AsciiUpper(unsigned char c) {
  return c >= 'a' && c <= 'z' ? c - 32 : c;
}
unsigned char AsciiLower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? c + 32 : c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// LString

LString::LString(UInt16 capacity, unsigned char* storage)
    : fStorage(storage), fCompare(CompareStringBytes), fCapacity(capacity) {
  // The string starts empty because the length byte is zeroed.
  fStorage[0] = 0;
}

LString::~LString() {}

char* LString::ToCString(char* buffer) const {
  if (!buffer) return nullptr;
  // The buffer needs room for the length plus the terminator.
  std::memcpy(buffer, GetCharsPtr(), GetLength());
  buffer[GetLength()] = '\0';
  return buffer;
}

char* LString::CopyRangeToCString(SInt32 first, SInt32 last, char* buffer) const {
  if (!buffer) return nullptr;
  // Positions are 1-based and inclusive and are clipped to the string. Example: on "hello", first
  // 0 and last 9 copy all five bytes, while first 4 and last 2 give an empty string.
  first = std::max<SInt32>(first, 1);
  last = std::min<SInt32>(last, GetLength());
  const SInt32 n = std::max<SInt32>(last - first + 1, 0);
  if (n > 0) std::memcpy(buffer, GetCharsPtr() + first - 1, n);
  buffer[n] = '\0';
  return buffer;
}

std::string LString::ToStdString() const {
  return std::string(reinterpret_cast<const char*>(GetCharsPtr()), GetLength());
}

LStr255 LString::Mid(SInt32 position, SInt32 count) const {
  LStr255 result;
  result.AssignSubstring(*this, position, count);
  return result;
}

// Assignment ----------------------------------------------------------------------------------

LString& LString::AssignBytes(const void* bytes, SInt32 length) {
  // A null source or a negative length assigns nothing, and a longer source is cut to the maximum
  // length. memmove lets the bytes come from this string's own storage.
  const SInt32 n = bytes ? std::clamp<SInt32>(length, 0, GetMaxLength()) : 0;
  if (n > 0) std::memmove(fStorage + 1, bytes, n);
  fStorage[0] = static_cast<unsigned char>(n);
  return *this;
}

LString& LString::AssignPString(const unsigned char* counted) {
  return counted ? AssignBytes(counted + 1, counted[0]) : AssignBytes(nullptr, 0);
}

LString& LString::AssignCString(const char* text) {
  return AssignBytes(text, CStringLength255(text));
}

LString& LString::AssignChar(char c) {
  return AssignBytes(&c, 1);
}

LString& LString::operator=(const LString& other) {
  if (this != &other) AssignBytes(other.GetCharsPtr(), other.GetLength());
  return *this;
}

LString& LString::AssignSubstring(const LString& other, SInt32 position, SInt32 count) {
  position = std::max<SInt32>(position, 1);
  // A position of 0 or below counts as 1. A start past the end or a non-positive count gives an
  // empty string. Example: "abcdef" with position 3 and count 10 cuts the count to 4, giving
  // "cdef".
  if (!other.fStorage || position > other.GetLength() || count <= 0) return AssignBytes(nullptr, 0);
  count = std::min<SInt32>(count, other.GetLength() - position + 1);
  return AssignBytes(other.GetCharsPtr() + position - 1, count);
}

LString& LString::AssignNumber(SInt32 value) {
  char buffer[16];
  // snprintf's return value, the number of characters written, becomes the length.
  return AssignBytes(buffer, std::snprintf(buffer, sizeof buffer, "%d", value));
}

LString& LString::AssignReal(double value, char kind, SInt16 decimals) {
  char format[16];
  // kind 0 selects exponent notation and any other value fixed notation; negative decimals count
  // as 0. Example: 3.14159 with kind 1 and 2 decimals uses "%.2f" and gives "3.14".
  std::snprintf(format, sizeof format, "%%.%d%c", std::max<int>(decimals, 0),
                kind == 0 ? 'e' : 'f');
  char buffer[256];
  // Switches only this thread's locale for the call and restores the previous one afterwards.
  const locale_t previous = uselocale(CLocale());
  std::snprintf(buffer, sizeof buffer, format, value);
  uselocale(previous);
  return AssignCString(buffer);
}

LString& LString::AssignYesNo(bool flag) {
  return AssignCString(flag ? "Yes" : "No");
}

LString& LString::AssignFourCharCode(FourCharCode code) {
  // The code is stored only when more than four characters fit; otherwise the string is left
  // unchanged.
  if (GetMaxLength() > 4) {
    const unsigned char chars[4] = {
        static_cast<unsigned char>(code >> 24), static_cast<unsigned char>(code >> 16),
        static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
    AssignBytes(chars, 4);
  }
  return *this;
}

LString& LString::AssignWideChars(const UInt16* units, SInt32 count) {
  if (!units || count <= 0) return AssignBytes(nullptr, 0);
  // The first call measures the converted size in the ANSI code page and the second converts. The
  // buffer always has at least one byte, so data() is valid even when nothing converts.
  const int needed = WideCharToMultiByte(CP_ACP, 0, units, count, nullptr, 0, nullptr, nullptr);
  std::vector<char> bytes(std::max(needed, 1));
  const int n =
      WideCharToMultiByte(CP_ACP, 0, units, count, bytes.data(), needed, nullptr, nullptr);
  return AssignBytes(bytes.data(), n);
}

// Appending -----------------------------------------------------------------------------------

LString& LString::AppendChar(char c) {
  // A full string ignores the character.
  if (GetLength() < GetMaxLength()) {
    fStorage[GetLength() + 1] = static_cast<unsigned char>(c);
    ++fStorage[0];
  }
  return *this;
}

LString& LString::AppendBytes(const void* bytes, SInt32 length) {
  // Appending is an insert at one past the end, so it shares InsertBytes's clamping.
  InsertBytes(bytes, length, GetLength() + 1);
  return *this;
}

LString& LString::AppendCString(const char* text) {
  return AppendBytes(text, CStringLength255(text));
}

LString& LString::AppendString(const LString& other) {
  return AppendBytes(other.GetCharsPtr(), other.GetLength());
}

LString& LString::operator+=(const unsigned char* counted) {
  return counted ? AppendBytes(counted + 1, counted[0]) : *this;
}

LString& LString::AppendNumber(SInt32 value) {
  char buffer[16];
  return AppendBytes(buffer, std::snprintf(buffer, sizeof buffer, "%d", value));
}

LString& LString::AppendCRLF() {
  return AppendBytes("\r\n", 2);
}

// Editing -------------------------------------------------------------------------------------

void LString::Erase(SInt32 position, SInt32 count) {
  const SInt32 length = GetLength();
  position = std::max<SInt32>(position, 1);
  if (position > length || count <= 0) return;
  count = std::min<SInt32>(count, length - position + 1);
  // Moves the tail left over the erased span. Example: "abcdef" with position 2 and count 3 moves
  // "ef" down, giving "aef".
  std::memmove(fStorage + position, fStorage + position + count, length - position - count + 1);
  fStorage[0] = static_cast<unsigned char>(length - count);
}

void LString::InsertBytes(const void* bytes, SInt32 count, SInt32 position) {
  const SInt32 length = GetLength();
  // The position is clamped to 1..length+1 and the count to the free room, so an insert into a
  // full string does nothing.
  position = std::clamp<SInt32>(position, 1, length + 1);
  count = bytes ? std::clamp<SInt32>(count, 0, GetMaxLength() - length) : 0;
  if (count == 0) return;
  // The bytes may lie inside this string's own storage: take them before moving the tail.
  unsigned char small[256];
  std::vector<unsigned char> large;
  unsigned char* copy = small;
  if (count > static_cast<SInt32>(sizeof small)) {
    large.resize(count);
    copy = large.data();
  }
  std::memcpy(copy, bytes, count);
  // Shifts the tail right to open the gap before the saved bytes are copied in.
  std::memmove(fStorage + position + count, fStorage + position, length - position + 1);
  std::memcpy(fStorage + position, copy, count);
  fStorage[0] = static_cast<unsigned char>(length + count);
}

void LString::Replace(SInt32 position, SInt32 count, const void* bytes, SInt32 length) {
  // Copy first: the replacement may be part of this string.
  unsigned char copy[256];
  // The replacement is cut to 256 bytes and copied before Erase changes storage it might point
  // into.
  const SInt32 n = bytes ? std::clamp<SInt32>(length, 0, sizeof copy) : 0;
  if (n > 0) std::memcpy(copy, bytes, n);
  Erase(position, count);
  InsertBytes(copy, n, position);
}

void LString::ReplaceWithString(SInt32 position, SInt32 count, const LString& other) {
  Replace(position, count, other.GetCharsPtr(), other.GetLength());
}

void LString::ReplaceWithPString(SInt32 position, SInt32 count, const unsigned char* counted) {
  if (counted)
    Replace(position, count, counted + 1, counted[0]);
  else
    Replace(position, count, nullptr, 0);
}

void LString::ReplaceWithChar(SInt32 position, SInt32 count, char c) {
  Replace(position, count, &c, 1);
}

void LString::StripChar(char c) {
  SInt32 kept = 0;
  // Compacts in place, keeping each byte that differs from c.
  for (SInt32 k = 1; k <= GetLength(); ++k)
    if (fStorage[k] != static_cast<unsigned char>(c)) fStorage[++kept] = fStorage[k];
  fStorage[0] = static_cast<unsigned char>(kept);
}

void LString::TrimTrailingSpaces() {
  while (GetLength() > 0 && fStorage[GetLength()] == ' ') --fStorage[0];
}

void LString::TrimLeadingSpaces() {
  // Counts the leading spaces, then removes them with one Erase.
  SInt32 n = 0;
  while (n < GetLength() && fStorage[n + 1] == ' ') ++n;
  Erase(1, n);
}

void LString::TrimTrailingWhitespace() {
  while (GetLength() > 0 && IsAsciiSpace(fStorage[GetLength()])) --fStorage[0];
}

void LString::TrimTrailingNuls() {
  while (GetLength() > 0 && fStorage[GetLength()] == 0) --fStorage[0];
}

void LString::CollapseSpaces() {
  SInt32 kept = 0;
  for (SInt32 k = 1; k <= GetLength(); ++k) {
    const unsigned char c = fStorage[k];
    // A space is dropped at the start or after a kept space, so runs shrink to one and leading
    // spaces vanish; one trailing space is removed after the loop. Example: "  a   b " gives "a
    // b".
    if (c == ' ' && (kept == 0 || fStorage[kept] == ' ')) continue;
    fStorage[++kept] = c;
  }
  if (kept > 0 && fStorage[kept] == ' ') --kept;
  fStorage[0] = static_cast<unsigned char>(kept);
}

// Removes spaces and makes each word's first letter upper case and the rest lower case, in ASCII.
// Example: "hello wORLD" gives "HelloWorld".
void LString::JoinCapitalizedWords() {
  SInt32 kept = 0;
  bool capital = true;
  for (SInt32 k = 1; k <= GetLength(); ++k) {
    const unsigned char c = fStorage[k];
    if (c == ' ') {
      capital = true;
      continue;
    }
    fStorage[++kept] = capital ? AsciiUpper(c) : AsciiLower(c);
    capital = false;
  }
  fStorage[0] = static_cast<unsigned char>(kept);
}

void LString::UpperCase() {
  // Uses the platform's case mapping for the current code page, unlike the ASCII-only variants.
  CharUpperBuffA(reinterpret_cast<char*>(GetCharsPtr()), GetLength());
}

void LString::UpperCaseAscii() {
  for (SInt32 k = 1; k <= GetLength(); ++k) fStorage[k] = AsciiUpper(fStorage[k]);
}

void LString::LowerCaseAscii() {
  for (SInt32 k = 1; k <= GetLength(); ++k) fStorage[k] = AsciiLower(fStorage[k]);
}

// Numbers and keys ----------------------------------------------------------------------------

SInt32 LString::ToInteger() const {
  // An empty string, or one with no leading number, gives 0. Trailing text is ignored and
  // out-of-range values saturate at the SInt32 limits. Example: "99999999999" gives 2147483647.
  if (GetLength() == 0) return 0;
  char text[256];
  ToCString(text);
  char* end = nullptr;
  const long long value = strtoll_l(text, &end, 10, CLocale());
  if (end == text) return 0;
  return static_cast<SInt32>(std::clamp<long long>(value, std::numeric_limits<SInt32>::min(),
                                                   std::numeric_limits<SInt32>::max()));
}

double LString::ToDouble() const {
  if (GetLength() == 0) return 0.0;
  char text[256];
  ToCString(text);
  char* end = nullptr;
  const double value = strtod_l(text, &end, CLocale());
  // Text that does not start with a number gives NaN, unlike ToInteger's 0, while an empty string
  // gives 0.0.
  return end == text ? std::numeric_limits<double>::quiet_NaN() : value;
}

// Requires at least one character, and each must be an ASCII digit that is also a single-byte
// character in the current script. A digit byte inside a double-byte character therefore fails.
bool LString::IsAllDigits() const {
  if (GetLength() == 0) return false;
  for (SInt32 k = 1; k <= GetLength(); ++k) {
    if (fStorage[k] < '0' || fStorage[k] > '9') return false;
    if (CharacterByteType(const_cast<Ptr>(reinterpret_cast<const char*>(GetCharsPtr())),
                          static_cast<SInt16>(k - 1), smCurrentScript) != smSingleByte)
      return false;
  }
  return true;
}

UInt32 LString::Hash() const {
  // Adds, for each 1-based position i, i cubed times the byte squared to a fixed seed, wrapping in
  // unsigned arithmetic. Example: "AB" adds 1·65² + 8·66² = 4225 + 34848.
  UInt32 hash = 87654321u;
  for (UInt32 i = 1; i <= GetLength(); ++i) {
    const UInt32 b = fStorage[i];
    hash += i * i * i * b * b;
  }
  return hash;
}

// ---------------------------------------------------------------------------------------------
// LStr255

LStr255::LStr255() : LString(sizeof fText, fText) {}

// Each constructor points the base at this object's own buffer before assigning.
LStr255::LStr255(const LStr255& other) : LString(sizeof fText, fText) {
  AssignBytes(other.GetCharsPtr(), other.GetLength());
}

LStr255::LStr255(const LString& other) : LString(sizeof fText, fText) {
  AssignBytes(other.GetCharsPtr(), other.GetLength());
}

LStr255::LStr255(char c) : LString(sizeof fText, fText) {
  AssignChar(c);
}

LStr255::LStr255(unsigned char c) : LString(sizeof fText, fText) {
  AssignChar(static_cast<char>(c));
}

LStr255::LStr255(const void* bytes, uchar length) : LString(sizeof fText, fText) {
  AssignBytes(bytes, length);
}

LStr255::LStr255(const char* text) : LString(sizeof fText, fText) {
  AssignCString(text);
}

LStr255::LStr255(const unsigned char* counted) : LString(sizeof fText, fText) {
  AssignPString(counted);
}

LStr255::LStr255(SInt16 value) : LString(sizeof fText, fText) {
  AssignNumber(value);
}

LStr255::LStr255(SInt32 value) : LString(sizeof fText, fText) {
  AssignNumber(value);
}

LStr255::LStr255(UInt16 value) : LString(sizeof fText, fText) {
  AssignNumber(value);
}

LStr255::LStr255(double value, char kind, SInt16 decimals) : LString(sizeof fText, fText) {
  AssignReal(value, kind, decimals);
}

LStr255::LStr255(FourCharCode code) : LString(sizeof fText, fText) {
  AssignFourCharCode(code);
}

LStr255::LStr255(SInt16 listID, SInt16 index) : LString(sizeof fText, fText) {
  LoadFromResource(listID, index);
}

LStr255::~LStr255() {}

LStr255& LStr255::operator=(const LStr255& other) {
  LString::operator=(static_cast<const LString&>(other));
  std::memcpy(fText, other.fText, sizeof fText);
  return *this;
}

LStr255& LStr255::operator=(const char* text) {
  LString::operator=(text);
  return *this;
}

LStr255& LStr255::operator=(const unsigned char* counted) {
  LString::operator=(counted);
  return *this;
}

LStr255& LStr255::operator=(SInt32 value) {
  LString::operator=(value);
  return *this;
}

LStr255& LStr255::operator+=(char c) {
  LString::AppendChar(c);
  return *this;
}

LStr255 ConcatenateStrings(const LString& a, const LString& b) {
  // The result keeps only what fits, because the append clamps to the maximum length.
  LStr255 result(a);
  result.AppendString(b);
  return result;
}

LStr255 operator+(const LString& a, const LString& b) {
  return ConcatenateStrings(a, b);
}

const LStr255 kStrAll("All");
const LStr255 kStrKillAllButThis("KillAllButThis");
const LStr255 kStrPngSuffix(".png");
