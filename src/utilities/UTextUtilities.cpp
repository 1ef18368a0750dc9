#include "utilities/UTextUtilities.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/core/LStream.h"
#include "framework/core/LString.h"

namespace {

bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// Removes blanks at both ends of any counted string.
void TrimBlanks(LString& text) {
  text.TrimLeadingSpaces();
  text.TrimTrailingSpaces();
}

// The kept characters as a NUL-terminated text.
struct Kept {
  char text[256];
  SInt32 length = 0;
  void Add(char c) { text[length++] = c; }
  const char* Done() {
    text[length] = 0;
    return text;
  }
};

}  // namespace

void TrimTrailingSpaces(LStr255& text) {
  text.LString::TrimTrailingSpaces();
}

SInt32 TrimLeadingSpaces(LStr255& text) {
  const SInt32 before = text.GetLength();
  text.LString::TrimLeadingSpaces();
  return before - text.GetLength();
}

void NextField(const LString& line, char separator, SInt32& position, LString& out, bool trim) {
  const SInt32 length = line.GetLength();
  if (position < 1) position = 1;
  SInt32 end = position;
  while (end <= length && *line.CharAt(UInt16(end)) != char(separator)) ++end;
  if (position <= length)
    out.AssignBytes(line.CharAt(UInt16(position)), end - position);
  else
    out.AssignBytes(nullptr, 0);
  if (trim) TrimBlanks(out);
  position = end <= length ? end + 1 : length + 2;
}

void NextTabField(const LString& line, SInt32& position, LString& out, bool trim) {
  NextField(line, '\t', position, out, trim);
}

void NextCommaField(const LString& line, SInt32& position, LString& out, bool trim) {
  NextField(line, ',', position, out, trim);
}

void SplitFourCommaFields(const LString& line, LString& a, LString& b, LString& c, LString& d) {
  SInt32 position = 1;
  for (LString* field : {&a, &b, &c, &d}) NextCommaField(line, position, *field, true);
}

bool GetTabFieldSpan(const LString& line, SInt32 index, LString& out, SInt32& start, SInt32& span) {
  if (index < 0 || index > 255) return false;
  SInt32 position = 1;
  for (SInt32 n = 0; n < index; ++n) NextTabField(line, position, out, false);
  start = position;
  NextTabField(line, position, out, false);
  span = position - start;
  return span > 0;
}

void PrependSpace(LString& text) {
  text.InsertBytes("    ", 4, 1);
}

void BytesToHex(const void* bytes, SInt32 count, LString& out) {
  static const char kDigits[] = "0123456789abcdef";
  out.AssignBytes(nullptr, 0);
  const unsigned char* p = static_cast<const unsigned char*>(bytes);
  for (SInt32 n = 0; p && n < count && out.GetLength() + 2 <= out.GetMaxLength(); ++n) {
    out.AppendChar(kDigits[p[n] >> 4]);
    out.AppendChar(kDigits[p[n] & 15]);
  }
}

void HexToBytes(const LString& text, void* buffer, SInt32& count) {
  const SInt32 capacity = count;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  // A letter from 'a' up counts as its code minus 87, anything else as its code minus 48.
  auto digit = [](unsigned char c) { return c >= 'a' ? c - 87 : c - 48; };
  count = 0;
  for (SInt32 at = 1; out && at + 1 <= text.GetLength() && count < capacity; at += 2)
    out[count++] =
        UInt8(digit(*text.CharAt(UInt16(at))) * 16 + digit(*text.CharAt(UInt16(at + 1))));
}

bool ParseDigits(const LString& text, SInt32& value) {
  Kept kept;
  for (SInt32 n = 1; n <= text.GetLength(); ++n)
    if (IsDigit(*text.CharAt(UInt16(n)))) kept.Add(char(*text.CharAt(UInt16(n))));
  if (kept.length == 0) return false;
  const long long read = std::strtoll(kept.Done(), nullptr, 10);
  value = read > INT32_MAX ? INT32_MAX : SInt32(read);
  return true;
}

SInt32 DigitsToInteger(const LString& text) {
  SInt32 value = 0;
  return ParseDigits(text, value) ? value : 0;
}

double ParseNumberLoose(const LString& text, bool& ok) {
  Kept kept;
  bool point = false, minus = false;
  for (SInt32 n = 1; n <= text.GetLength(); ++n) {
    const unsigned char c = *text.CharAt(UInt16(n));
    if (IsDigit(c)) {
      kept.Add(char(c));
    } else if (c == '-' && !minus && kept.length == 0) {
      minus = true;
      kept.Add('-');
    } else if (c == '.' && !point) {
      point = true;
      kept.Add('.');
    }
  }
  ok = false;
  if (kept.length == 0) return 0;
  const char* start = kept.Done();
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start || std::isnan(value)) return 0;
  ok = true;
  return value;
}

void SubstringToNumber(LString& out, const LString& text, SInt32 start, SInt32 count,
                       double* value) {
  out.AssignSubstring(text, start, count);
  out.TrimTrailingNuls();
  TrimBlanks(out);
  if (!value || out.GetLength() == 0) return;
  char buffer[256];
  out.ToCString(buffer);
  char* end = nullptr;
  const double read = std::strtod(buffer, &end);
  if (end != buffer) *value = read;
}

SInt32 ToUpperAscii(SInt32 code) {
  return code >= 'a' && code <= 'z' ? code - 32 : code;
}

void CopyPString(unsigned char* destination, const unsigned char* source) {
  std::memmove(destination, source, size_t(1 + source[0]));
}

void MoveBytes(const void* source, void* destination, SInt32 count) {
  if (count > 0) std::memmove(destination, source, size_t(count));
}

char* ConcatBytes(const void* first, SInt32 firstCount, const void* second, SInt32 secondCount) {
  if (firstCount < 0) firstCount = 0;
  if (secondCount < 0) secondCount = 0;
  char* block = new char[size_t(firstCount) + size_t(secondCount) + 1];
  if (firstCount) std::memcpy(block, first, size_t(firstCount));
  if (secondCount) std::memcpy(block + firstCount, second, size_t(secondCount));
  return block;
}

double ReadStreamDouble(LStream& stream) { return stream.ReadDouble(); }

void WriteStreamDouble(LStream& stream, double value) { stream.WriteDouble(value); }
