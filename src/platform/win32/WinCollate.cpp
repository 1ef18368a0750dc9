// CompareStringA: locale collation of Windows-1252 text.
//
// With a real locale in the environment (LC_ALL, LC_COLLATE or LANG naming something other
// than C or POSIX) the texts are converted to Unicode and collated by that locale; ties are
// broken by the built-in order below, so only identical texts compare equal. Under the C and
// POSIX locales the built-in order alone is used: symbols, then digits, then letters by base
// letter; then accents; then case, lower case first. That keeps results fixed where the tests
// run and close to what Windows answers.
#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/win32/WinSystem.h"
#include "platform/win32/WinText.h"

namespace {

struct Weight {
  uint32_t primary;
  uint8_t secondary;  // accent
  uint8_t tertiary;   // 0 lower case or no case, 1 upper case
};

constexpr uint32_t kSymbolBase = 0x00100;
constexpr uint32_t kDigitBase = 0x20000;
constexpr uint32_t kLetterBase = 0x30000;

// Letters and digits of the upper half of the code page: byte, base ('A'-'Z', 'T'+1 for
// thorn, 'Z'+2 for micro, '0'-'9' for superscript digits), accent number, upper case.
struct HighLetter {
  unsigned char byte;
  char base;
  uint8_t accent;
  bool upper;
};
constexpr char kThorn = 'Z' + 1;
constexpr char kMicro = 'Z' + 2;
constexpr HighLetter kHighLetters[] = {
    {0x83, 'F', 12, false}, {0x8A, 'S', 10, true},  {0x8C, 'O', 9, true},
    {0x8E, 'Z', 10, true},  {0x9A, 'S', 10, false}, {0x9C, 'O', 9, false},
    {0x9E, 'Z', 10, false}, {0x9F, 'Y', 4, true},   {0xAA, 'A', 11, false},
    {0xB2, '2', 11, false}, {0xB3, '3', 11, false}, {0xB5, kMicro, 0, false},
    {0xB9, '1', 11, false}, {0xBA, 'O', 11, false}, {0xDF, 'S', 9, false},
    {0xFF, 'Y', 4, false},
};
// 0xC0-0xDE (upper) and 0xE0-0xFE (lower): base letter and accent; 0 marks the
// multiplication and division signs.
constexpr char kLatin1Base[31] = {'A', 'A', 'A', 'A', 'A', 'A', 'A', 'C', 'E',   'E', 'E',
                                  'E', 'I', 'I', 'I', 'I', 'D', 'N', 'O', 'O',   'O', 'O',
                                  'O', 0,   'O', 'U', 'U', 'U', 'U', 'Y', kThorn};
constexpr uint8_t kLatin1Accent[31] = {2, 1, 3, 5, 4, 6, 9, 7, 2, 1, 3, 4, 2, 1, 3, 4,
                                       8, 5, 2, 1, 3, 5, 4, 0, 8, 2, 1, 3, 4, 1, 0};

Weight LetterWeight(char base, uint8_t accent, bool upper) {
  if (base >= '0' && base <= '9')
    return {kDigitBase + static_cast<uint32_t>(base - '0'), accent, 0};
  return {kLetterBase + static_cast<uint32_t>(base - 'A'), accent, static_cast<uint8_t>(upper)};
}

Weight WeightOf(unsigned char c) {
  if (c >= '0' && c <= '9') return {kDigitBase + (c - '0'), 0, 0};
  if (c >= 'A' && c <= 'Z') return LetterWeight(static_cast<char>(c), 0, true);
  if (c >= 'a' && c <= 'z') return LetterWeight(static_cast<char>(c - 32), 0, false);
  if (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c != 0xDF && c != 0xFF) {
    const int k = c >= 0xE0 ? c - 0xE0 : c - 0xC0;
    return LetterWeight(kLatin1Base[k], kLatin1Accent[k], c < 0xE0);
  }
  for (const HighLetter& h : kHighLetters)
    if (h.byte == c) return LetterWeight(h.base, h.accent, h.upper);
  return {kSymbolBase + AnsiCharToUnicode(c), 0, 0};
}

// Compares one level of weights over both texts: the first difference decides, then length.
template <typename Key>
int CompareLevel(const unsigned char* a, size_t na, const unsigned char* b, size_t nb, Key key) {
  const size_t n = na < nb ? na : nb;
  for (size_t k = 0; k < n; ++k) {
    const uint32_t ka = key(WeightOf(a[k])), kb = key(WeightOf(b[k]));
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  return na == nb ? 0 : (na < nb ? -1 : 1);
}

int BuiltInOrder(const unsigned char* a, size_t na, const unsigned char* b, size_t nb,
                 bool ignoreCase) {
  if (int r = CompareLevel(a, na, b, nb, [](Weight w) { return w.primary; })) return r;
  if (int r = CompareLevel(a, na, b, nb, [](Weight w) { return uint32_t(w.secondary); })) return r;
  if (ignoreCase) return 0;
  return CompareLevel(a, na, b, nb, [](Weight w) { return uint32_t(w.tertiary); });
}

// The collation locale named by the environment, or null for C, POSIX or none.
locale_t EnvironmentCollation() {
  static const locale_t sLocale = []() -> locale_t {
    const char* name = nullptr;
    for (const char* var : {"LC_ALL", "LC_COLLATE", "LANG"}) {
      const char* v = std::getenv(var);
      if (v && *v) {
        name = v;
        break;
      }
    }
    if (!name || !std::strcmp(name, "C") || !std::strcmp(name, "POSIX") ||
        !std::strncmp(name, "C.", 2))
      return nullptr;
    return newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, name, nullptr);
  }();
  return sLocale;
}

std::wstring ToWide(const unsigned char* s, size_t n, bool upper) {
  std::wstring w;
  w.reserve(n);
  for (size_t k = 0; k < n && s[k]; ++k) {
    unsigned char c = s[k];
    if (upper) {
      char t = static_cast<char>(c);
      CharUpperBuffA(&t, 1);
      c = static_cast<unsigned char>(t);
    }
    w += static_cast<wchar_t>(AnsiCharToUnicode(c));
  }
  return w;
}

}  // namespace

int CompareStringA(LCID locale, DWORD flags, LPCSTR text1, int count1, LPCSTR text2, int count2) {
  if (!text1 || !text2 || (locale != LOCALE_USER_DEFAULT && locale != LOCALE_SYSTEM_DEFAULT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (flags & ~DWORD(NORM_IGNORECASE)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const bool ignoreCase = flags & NORM_IGNORECASE;
  const auto* a = reinterpret_cast<const unsigned char*>(text1);
  const auto* b = reinterpret_cast<const unsigned char*>(text2);
  const size_t na = count1 < 0 ? std::strlen(text1) : static_cast<size_t>(count1);
  const size_t nb = count2 < 0 ? std::strlen(text2) : static_cast<size_t>(count2);

  int result = 0;
  if (locale_t loc = EnvironmentCollation()) {
    const std::wstring wa = ToWide(a, na, ignoreCase), wb = ToWide(b, nb, ignoreCase);
    result = wcscoll_l(wa.c_str(), wb.c_str(), loc);
    result = result < 0 ? -1 : (result > 0 ? 1 : 0);
  }
  if (result == 0) result = BuiltInOrder(a, na, b, nb, ignoreCase);
  return result < 0 ? CSTR_LESS_THAN : (result > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL);
}
