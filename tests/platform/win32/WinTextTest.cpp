/*
 * These tests check the text functions. They cover locale comparison with and without case
 * folding, and in-place case mapping across the ANSI code page. They check that every ANSI byte
 * round-trips through UTF-16 and UTF-8. They also check the counts, failures and '?' substitutions
 * the converters give for short buffers, unmappable units and malformed UTF-8.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/WinSystem.h"
#include "platform/win32/WinText.h"

namespace {

int Compare(const char* a, const char* b, DWORD flags = 0) {
  // A length of -1 makes both strings run to their NUL. The result is a CSTR_ value, or 0 on
  // failure.
  return CompareStringA(LOCALE_USER_DEFAULT, flags, a, -1, b, -1);
}

TEST(WinText, CompareStringOrdersLikeADictionary) {
  struct {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"apple", "Banana", CSTR_LESS_THAN},
      {"a", "A", CSTR_LESS_THAN},
      {"abc", "abc", CSTR_EQUAL},
      {"abc", "abcd", CSTR_LESS_THAN},
      {"r\xE9sum\xE9", "resume", CSTR_GREATER_THAN},
      {"r\xE9sum\xE9", "rf", CSTR_LESS_THAN},
      {"\xC9t\xE9", "Ete", CSTR_GREATER_THAN},
      {"9", "a", CSTR_LESS_THAN},
      {" x", "x", CSTR_LESS_THAN},
  };
  for (const auto& c : cases) EXPECT_EQ(Compare(c.a, c.b), c.expected) << c.a << " vs " << c.b;

  EXPECT_EQ(Compare("HeLLo", "hello", NORM_IGNORECASE), CSTR_EQUAL);
  EXPECT_EQ(Compare("\xC9t\xE9", "\xE9T\xC9", NORM_IGNORECASE), CSTR_EQUAL);
  // With counts of 3, only "abc" against "abc" is compared, so the differing fourth bytes are
  // never seen.
  EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, "abcx", 3, "abcy", 3), CSTR_EQUAL);
  EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, nullptr, 0, "a", 1), 0);
  // A flag bit the function does not accept makes it fail with 0 and set ERROR_INVALID_FLAGS.
  EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, 0x80000, "a", 1, "a", 1), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);

  // This is a word sort rather than a byte sort: "a" comes before "B" even though 'B' has the
  // lower byte value.
  EXPECT_LT(lstrcmpA("a", "B"), 0);
  EXPECT_LT(lstrcmpA("b", "B"), 0);  // lower case first
  EXPECT_EQ(lstrcmpiA("Moon", "mOON"), 0);
}

TEST(WinText, CaseMappingCoversTheCodePage) {
  char text[] = "abz\xE0\xFE\xF7\xFF\x9A\x9C\x9E\xDF\xB5";
  // The count excludes the terminating NUL, so the call returns the number of bytes it processed.
  // Lowering the result must give back the original exactly, so every mapping used here must
  // round-trip.
  EXPECT_EQ(CharUpperBuffA(text, sizeof text - 1), sizeof text - 1);
  EXPECT_STREQ(text, "ABZ\xC0\xDE\xF7\x9F\x8A\x8C\x8E\xDF\xB5");
  CharLowerBuffA(text, sizeof text - 1);
  EXPECT_STREQ(text, "abz\xE0\xFE\xF7\xFF\x9A\x9C\x9E\xDF\xB5");
}

TEST(WinText, CodePage1252RoundTrips) {
  // Every byte survives ANSI -> UTF-16 -> ANSI and ANSI -> UTF-8 -> ANSI.
  std::string all;
  // The bytes run from 1 to 255, so index b - 1 in wide holds byte b.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  WCHAR wide[256];
  const int n = MultiByteToWideChar(CP_ACP, 0, all.data(), 255, wide, 256);
  ASSERT_EQ(n, 255);
  EXPECT_EQ(wide[0x80 - 1], 0x20AC);
  EXPECT_EQ(wide[0x9F - 1], 0x0178);
  EXPECT_EQ(wide[0xE9 - 1], 0x00E9);
  // A byte with no assigned character comes back as the code unit of the same value. That is what
  // lets all 255 bytes round-trip.
  EXPECT_EQ(wide[0x81 - 1], 0x0081);
  char back[256];
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, n, back, 256, nullptr, nullptr), 255);
  EXPECT_EQ(std::string(back, 255), all);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
  EXPECT_EQ(AnsiToUtf8("\x80 caf\xE9"), "\xE2\x82\xAC caf\xC3\xA9");
}

TEST(WinText, ConversionSizesAndFailures) {
  // A length of -1 counts the terminating NUL: "abc" gives 4.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, nullptr, 0), 4);  // with the NUL
  WCHAR two[2];
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, two, 2), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

  // The units are 'a', one BMP character, a surrogate pair, a lone high surrogate and 'z'. That
  // makes 6 units and 5 characters.
  const WCHAR units[] = {'a', 0x4E2D, 0xD83D, 0xDE00, 0xD800, 'z'};
  BOOL usedDefault = FALSE;
  char out[8];
  const int n = WideCharToMultiByte(CP_ACP, 0, units, 6, out, 8, nullptr, &usedDefault);
  EXPECT_EQ(std::string(out, n), "a???z");  // a surrogate pair is one character
  EXPECT_TRUE(usedDefault);
  // The first 4 units are a 1-byte, a 3-byte and a 4-byte UTF-8 form, so the size is 1 + 3 + 4 =
  // 8.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, units, 4, nullptr, 0, nullptr, nullptr), 8);

  // Malformed UTF-8: a stray continuation, an overlong form, a cut sequence.
  EXPECT_EQ(Utf8ToAnsi("a\x80"
                       "b\xC0\xAF"
                       "c\xE2\x82"),
            "a?b??c??");
  EXPECT_EQ(Utf8ToAnsi("\xE2\x82\xAC\xF0\x9F\x98\x80"), "\x80?");
}

}  // namespace
