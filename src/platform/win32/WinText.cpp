/*
 * Converts between Windows-1252 bytes, UTF-16 units and UTF-8, always passing through code points.
 * A 1252 byte equals its code point except in 0x80-0x9F, which goes through kHighControls. GetUtf8
 * reads UTF-8 and rejects malformed input one byte at a time. The wide conversions split or join
 * surrogate pairs around that step. Case mapping works on 1252 bytes in place, and lstrcmp wraps
 * CompareStringA.
 */
#include "platform/win32/WinText.h"

#include <cstring>

#include "platform/win32/WinSystem.h"

namespace {

// Bytes 0x80-0x9F of Windows-1252; the rest of the code page is Latin-1. The five unassigned
// bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends a code point as UTF-8.
void PutUtf8(std::string& out, char32_t u) {
  // For example, U+20AC becomes E2 82 AC.
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else if (u < 0x10000) {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (u >> 18));
    out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

// Lies above every code point, so it cannot be mistaken for one.
constexpr char32_t kBadCodePoint = 0xFFFFFFFF;

// Reads one code point of UTF-8 at index i and advances i; malformed input (bad lead byte,
// missing continuation, overlong form, surrogate, beyond U+10FFFF) consumes one byte and
// answers kBadCodePoint.
char32_t GetUtf8(std::string_view s, size_t& i) {
  // i must be below s.size().
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return ++i, c;
  int extra;
  char32_t u, min;
  if ((c & 0xE0) == 0xC0) {
    extra = 1, u = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2, u = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3, u = c & 0x07, min = 0x10000;
  } else {
    return ++i, kBadCodePoint;
  }
  // All continuation bytes must fit: a lone C3 at the end is bad.
  if (i + extra >= s.size()) return ++i, kBadCodePoint;
  for (int k = 1; k <= extra; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return ++i, kBadCodePoint;
    u = (u << 6) | (d & 0x3F);
  }
  // C0 80 decodes to 0, below 0x80, so it is rejected as overlong.
  if (u < min || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return ++i, kBadCodePoint;
  i += extra + 1;
  return u;
}

// CP_ACP and CP_1252 are handled the same way.
bool KnownCodePage(UINT codePage) {
  return codePage == CP_ACP || codePage == CP_1252 || codePage == CP_UTF8;
}

// Decodes the source into code points, one per character.
std::u32string DecodeMultiByte(UINT codePage, std::string_view source) {
  std::u32string out;
  if (codePage == CP_UTF8) {
    for (size_t i = 0; i < source.size();) {
      const char32_t u = GetUtf8(source, i);
      out += u == kBadCodePoint ? char32_t(0xFFFD) : u;
    }
  } else {
    for (char c : source) out += AnsiCharToUnicode(static_cast<unsigned char>(c));
  }
  return out;
}

}  // namespace

// 0x80 gives U+20AC, while 0x41 and 0xE9 are their own code points.
char32_t AnsiCharToUnicode(unsigned char c) {
  return c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : c;
}

// Code points 0x80-0x9F not in the table, and anything above 0xFF such as U+0100, give -1.
int UnicodeToAnsiChar(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  for (int k = 0; k < 32; ++k)
    if (kHighControls[k] == u) return 0x80 + k;
  return -1;
}

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (char c : ansi) PutUtf8(out, AnsiCharToUnicode(static_cast<unsigned char>(c)));
  return out;
}

// Each bad byte, and each code point with no 1252 byte, becomes one '?'.
std::string Utf8ToAnsi(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const char32_t u = GetUtf8(utf8, i);
    const int b = u == kBadCodePoint ? -1 : UnicodeToAnsiChar(u);
    out += b < 0 ? '?' : static_cast<char>(b);
  }
  return out;
}

// A count of -1 includes the NUL, so it is converted and counted: "é" gives 2 units.
int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR source, int sourceCount, LPWSTR destination,
                        int destinationCount) {
  if (!source || !KnownCodePage(codePage) || destinationCount < 0 ||
      (destinationCount > 0 && !destination)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t n = sourceCount < 0 ? std::strlen(source) + 1 : static_cast<size_t>(sourceCount);
  const std::u32string points = DecodeMultiByte(codePage, std::string_view(source, n));
  std::u16string units;
  for (char32_t u : points) {
    // U+1F600 becomes D83D DE00: 0xF600 >> 10 = 0x3D and 0xF600 & 0x3FF = 0x200.
    if (u >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(u);
    }
  }
  // A size query answers before the buffer is touched.
  if (destinationCount == 0) return static_cast<int>(units.size());
  if (units.size() > static_cast<size_t>(destinationCount)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  for (size_t k = 0; k < units.size(); ++k) destination[k] = units[k];
  return static_cast<int>(units.size());
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR source, int sourceCount, LPSTR destination,
                        int destinationCount, LPCSTR defaultChar, BOOL* usedDefaultChar) {
  // Reset first, so the flag is FALSE even on failure.
  if (usedDefaultChar) *usedDefaultChar = FALSE;
  if (!source || !KnownCodePage(codePage) || destinationCount < 0 ||
      (destinationCount > 0 && !destination)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t n = 0;
  if (sourceCount < 0) {
    while (source[n]) ++n;
    ++n;
  } else {
    n = static_cast<size_t>(sourceCount);
  }
  // Only the first byte of defaultChar is used.
  const char fallback = defaultChar ? *defaultChar : '?';
  std::string out;
  for (size_t k = 0; k < n; ++k) {
    char32_t u = source[k];
    // A pair is joined only when the low half lies within the count; any other surrogate stays
    // lone.
    if (u >= 0xD800 && u <= 0xDBFF && k + 1 < n && source[k + 1] >= 0xDC00 &&
        source[k + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (source[k + 1] - 0xDC00);
      ++k;
    }
    const bool lone = u >= 0xD800 && u <= 0xDFFF;
    // In UTF-8, lone surrogates become U+FFFD and never the default character; usedDefaultChar is
    // left alone for them.
    if (codePage == CP_UTF8) {
      PutUtf8(out, lone ? char32_t(0xFFFD) : u);
      continue;
    }
    const int b = lone ? -1 : UnicodeToAnsiChar(u);
    if (b < 0) {
      out += fallback;
      if (usedDefaultChar) *usedDefaultChar = TRUE;
    } else {
      out += static_cast<char>(b);
    }
  }
  if (destinationCount == 0) return static_cast<int>(out.size());
  if (out.size() > static_cast<size_t>(destinationCount)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(destination, out.data(), out.size());
  return static_cast<int>(out.size());
}

// Case pairs of Windows-1252 beyond ASCII: the Latin-1 letters 0xC0-0xDE (except the
// multiplication sign) and Š, Œ, Ž, Ÿ. ß, ª, º, µ and ƒ have no single-byte partner.
static unsigned char UpperAnsi(unsigned char c) {
  // 0xE0-0xFE, except 0xF7 (the division sign), drop 32: 0xE9 becomes 0xC9. 0xFF maps to 0x9F.
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0x9A:
      return 0x8A;
    case 0x9C:
      return 0x8C;
    case 0x9E:
      return 0x8E;
    case 0xFF:
      return 0x9F;
  }
  return c;
}

static unsigned char LowerAnsi(unsigned char c) {
  // 0xC0-0xDE, except 0xD7, gain 32, so 0xDF is left alone.
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  switch (c) {
    case 0x8A:
      return 0x9A;
    case 0x8C:
      return 0x9C;
    case 0x8E:
      return 0x9E;
    case 0x9F:
      return 0xFF;
  }
  return c;
}

// Exactly length bytes are mapped; NULs do not stop the loop.
DWORD CharUpperBuffA(LPSTR text, DWORD length) {
  if (!text) return 0;
  for (DWORD k = 0; k < length; ++k)
    text[k] = static_cast<char>(UpperAnsi(static_cast<unsigned char>(text[k])));
  return length;
}

DWORD CharLowerBuffA(LPSTR text, DWORD length) {
  if (!text) return 0;
  for (DWORD k = 0; k < length; ++k)
    text[k] = static_cast<char>(LowerAnsi(static_cast<unsigned char>(text[k])));
  return length;
}

// A null text sorts before a non-null one, and two nulls are equal. Otherwise, subtracting
// CSTR_EQUAL turns 1, 2 and 3 into -1, 0 and 1.
int lstrcmpA(LPCSTR text1, LPCSTR text2) {
  if (!text1 || !text2) return text1 ? 1 : (text2 ? -1 : 0);
  return CompareStringA(LOCALE_USER_DEFAULT, 0, text1, -1, text2, -1) - CSTR_EQUAL;
}

int lstrcmpiA(LPCSTR text1, LPCSTR text2) {
  if (!text1 || !text2) return text1 ? 1 : (text2 ? -1 : 0);
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, text1, -1, text2, -1) - CSTR_EQUAL;
}
