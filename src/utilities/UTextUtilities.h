// Small text utilities the core utilities share: trimming, field splitting, hexadecimal
// conversion and lenient number parsing. Positions are 1-based character positions.
#pragma once

#include "platform/quicktime/MacTypes.h"

class LStream;
class LString;
class LStr255;

// Blanks (32) only.
void TrimTrailingSpaces(LStr255& text);
// Answers how many blanks it removed.
SInt32 TrimLeadingSpaces(LStr255& text);

// `out` gets the text from `position` up to the next `separator` or the end, trimmed of leading
// and then trailing blanks when `trim` is set; `position` moves just past the separator, or to
// length + 2 when the field ran to the end.
void NextField(const LString& line, char separator, SInt32& position, LString& out, bool trim);
void NextTabField(const LString& line, SInt32& position, LString& out, bool trim);
void NextCommaField(const LString& line, SInt32& position, LString& out, bool trim);
// The first four comma fields, each trimmed; missing fields are empty.
void SplitFourCommaFields(const LString& line, LString& a, LString& b, LString& c, LString& d);
// Tab field number `index` (from 0; 0 to 255) untrimmed, its first position and the distance
// from there to the start of the next field. True when that distance is above 0.
bool GetTabFieldSpan(const LString& line, SInt32 index, LString& out, SInt32& start, SInt32& span);

// Puts four blanks in front of the text, within 255 characters.
void PrependSpace(LString& text);

// Two lower-case hexadecimal digits per byte, high digit first; cut at the string's capacity.
void BytesToHex(const void* bytes, SInt32 count, LString& out);
// Reads pairs of lower-case hexadecimal digits into bytes until no complete pair is left or
// `count` bytes (the capacity passed in) are written; `count` becomes the number written.
void HexToBytes(const LString& text, void* buffer, SInt32& count);

// Keeps the text's decimal digits; when any remain, `value` gets them as a number and the
// result is true. Beyond the 32-bit range the value stops at the largest.
bool ParseDigits(const LString& text, SInt32& value);
// As ParseDigits, 0 when no digit remains.
SInt32 DigitsToInteger(const LString& text);
// Keeps the digits, a minus sign when nothing was kept before it and the first point, and
// reads the result as a decimal number; 0 with `ok` false when nothing was kept or it reads
// as no number.
double ParseNumberLoose(const LString& text, bool& ok);
// `out` = `count` characters of `text` from `start`, without trailing zero bytes, then without
// trailing and leading blanks. When `value` is given and `out` is not empty, `value` gets `out`
// read as a decimal number (left as it was when `out` holds none).
void SubstringToNumber(LString& out, const LString& text, SInt32 start, SInt32 count,
                       double* value);

// 'a' to 'z' become 'A' to 'Z'; any other value is returned as it is.
SInt32 ToUpperAscii(SInt32 code);
// Copies the length byte and that many characters.
void CopyPString(unsigned char* destination, const unsigned char* source);
// An overlapping-safe move, source first.
void MoveBytes(const void* source, void* destination, SInt32 count);
// A new[] block holding the two runs one after the other; free it with delete[].
char* ConcatBytes(const void* first, SInt32 firstCount, const void* second, SInt32 secondCount);

// Forward to LStream::ReadDouble and LStream::WriteDouble.
double ReadStreamDouble(LStream& stream);
void WriteStreamDouble(LStream& stream, double value);
