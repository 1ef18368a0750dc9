// Text services: code-page conversion, case mapping and locale comparison of the program's
// single-byte text. The ANSI code page (CP_ACP) is Windows-1252.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/WinTypes.h"

enum : LCID {
  LOCALE_USER_DEFAULT = 0x0400,
  LOCALE_SYSTEM_DEFAULT = 0x0800,
};

enum : DWORD {
  NORM_IGNORECASE = 0x00000001,
};

// Results of CompareStringA; 0 means the call failed.
enum : int {
  CSTR_LESS_THAN = 1,
  CSTR_EQUAL = 2,
  CSTR_GREATER_THAN = 3,
};

enum : UINT {
  CP_ACP = 0,
  CP_1252 = 1252,
  CP_UTF8 = 65001,
};

// Conversion flags (precomposed characters are the only form this layer produces).
inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;

enum : DWORD {
  ERROR_INVALID_FLAGS = 1004,
  ERROR_NO_UNICODE_TRANSLATION = 1113,
};

// Compares two texts by the collation of the user's locale (taken from the environment); a
// negative count means the text ends at its NUL. Under the C or POSIX locale the order is
// letters by base letter, then accents, then case (lower first), as Windows sorts.
int CompareStringA(LCID locale, DWORD flags, LPCSTR text1, int count1, LPCSTR text2, int count2);

// Case mapping of Windows-1252 text in place; answer the number of characters processed.
DWORD CharUpperBuffA(LPSTR text, DWORD length);
DWORD CharLowerBuffA(LPSTR text, DWORD length);

// Locale comparison of NUL-terminated texts: negative, zero or positive.
int lstrcmpA(LPCSTR text1, LPCSTR text2);
int lstrcmpiA(LPCSTR text1, LPCSTR text2);

// Code-page conversion for CP_ACP (1252) and CP_UTF8. A negative source count includes the
// terminating NUL. With a destination size of 0 the required size is answered; a destination
// too small fails with ERROR_INSUFFICIENT_BUFFER and answers 0. Units that the code page
// cannot show become the default character ('?' unless given).
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceCount,
                        LPWSTR destination, int destinationCount);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceCount,
                        LPSTR destination, int destinationCount, LPCSTR defaultChar,
                        BOOL* usedDefaultChar);

// The layer's edges: the program's Windows-1252 bytes to and from UTF-8 (file names, toolkit
// text). Characters that Windows-1252 cannot show, and malformed UTF-8, become '?'.
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);

// The Unicode code point of a Windows-1252 byte (the five unassigned bytes map to themselves,
// as Windows does), and the byte for a code point, or -1 when there is none.
char32_t AnsiCharToUnicode(unsigned char c);
int UnicodeToAnsiChar(char32_t u);
