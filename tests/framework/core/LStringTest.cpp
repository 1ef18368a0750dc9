/*
 * Unit tests for the 255-byte counted string LStr255 and the free helpers beside it:
 * counted-storage copies, comparison functions, natural ordering, URL escaping, hashing and number
 * parsing. Most tests are tables of inputs and expected text, checked through Text(). Together
 * they pin down the edge rules: content is cut silently at 255 bytes, positions are 1-based with 0
 * meaning "not found", out-of-range positions give empty or unchanged results, and null pointers
 * read as empty. The compare function set on a string stays with the target of an assignment but
 * is not taken over by a copy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/LString.h"

namespace {

// Converts to std::string so EXPECT_EQ compares and prints ordinary string values.
std::string Text(const LString& s) {
  return s.ToStdString();
}

// Builds the string one AppendChar at a time, so any n above 255 still yields 255 characters.
LStr255 Repeat(char c, int n) {
  LStr255 s;
  for (int k = 0; k < n; ++k) s.AppendChar(c);
  return s;
}

TEST(LStr255, ConstructorsGiveTheirText) {
  const std::string long300(300, 'x');
  // Length-prefixed bytes: the leading 3 is the count, so exactly 'a', 'b', 'c' are read.
  const unsigned char counted[] = {3, 'a', 'b', 'c'};
  struct Case {
    LStr255 s;
    std::string expected;
  } cases[] = {
      {LStr255(), ""},
      {LStr255('q'), "q"},
      {LStr255(static_cast<unsigned char>(0xE9)), "\xE9"},
      {LStr255("abcdef", 3), "abc"},
      {LStr255("hello"), "hello"},
      {LStr255(long300.c_str()), std::string(255, 'x')},
      {LStr255(static_cast<const char*>(nullptr)), ""},
      {LStr255(counted), "abc"},
      {LStr255(static_cast<const unsigned char*>(nullptr)), ""},
      {LStr255(static_cast<SInt16>(-1)), "-1"},
      {LStr255(static_cast<UInt16>(65535)), "65535"},
      {LStr255(-2147483647 - 1), "-2147483648"},
      {LStr255(42), "42"},
      {LStr255(3.14159, 1, 2), "3.14"},
      {LStr255(static_cast<FourCharCode>('xDOC')), "xDOC"},
  };
  for (const Case& c : cases) EXPECT_EQ(Text(c.s), c.expected);
}

TEST(LStr255, CopyAndAssignmentKeepTheTargetsCompareFunction) {
  LStr255 target("abc");
  target.SetCompareFunc(CompareStringsIgnoreCase);
  LStr255 source("XYZ");
  // Assignment copies the text only; the target keeps the case-insensitive function it was given
  // just above.
  target = source;
  EXPECT_EQ(Text(target), "XYZ");
  EXPECT_TRUE(target == LStr255("xyz"));  // still case-insensitive
  // The source never had a compare function set, so it still compares bytes and "XYZ" differs from
  // "xyz".
  EXPECT_FALSE(source == LStr255("xyz"));

  LStr255 copy(target);  // a copy starts with the byte comparison
  EXPECT_FALSE(copy == LStr255("xyz"));

  // Assigning through an LString reference takes the base-class path, which must still copy the
  // text.
  const LString& base = source;
  LStr255 other;
  other = base;
  EXPECT_EQ(Text(other), "XYZ");
  other = "counted?";
  // Integer assignments of each width produce decimal text, with a leading minus for negative
  // signed values.
  other = 7;
  EXPECT_EQ(Text(other), "7");
  other = static_cast<SInt16>(-3);
  EXPECT_EQ(Text(other), "-3");
  other = static_cast<UInt16>(40000);
  EXPECT_EQ(Text(other), "40000");
  other = 'c';
  EXPECT_EQ(Text(other), "c");
}

TEST(LString, AppendingCutsAtTheLimit) {
  LStr255 s = Repeat('a', 250);
  // 250 + 10 bytes exceed 255, so only "01234" fits; once full, the char, += char and += int
  // appends below add nothing, and the last byte at zero-based index 254 stays '4'.
  s.AppendCString("0123456789");
  EXPECT_EQ(s.GetLength(), 255);
  EXPECT_EQ(Text(s), std::string(250, 'a') + "01234");
  s.AppendChar('z');
  s += 'z';
  s += 12;
  EXPECT_EQ(s.GetLength(), 255);
  EXPECT_EQ(s.GetCharsPtr()[254], '4');

  // Builds "n=12-5\r\nok!" piece by piece: += int gives "12", += SInt16 gives "-5", AppendCRLF
  // gives "\r\n", the counted array gives "ok".
  LStr255 t("n=");
  t += 12;
  t += static_cast<SInt16>(-5);
  t.AppendCRLF();
  const unsigned char counted[] = {2, 'o', 'k'};
  t += counted;
  t += LStr255("!");
  EXPECT_EQ(Text(t), "n=12-5\r\nok!");
  EXPECT_EQ(Text(LStr255("ab") + LStr255("cd")), "abcd");
  // 200 + 100 bytes are cut to 255, so only 55 of the 'y' bytes remain.
  EXPECT_EQ(Text(ConcatenateStrings(Repeat('x', 200), Repeat('y', 100))),
            std::string(200, 'x') + std::string(55, 'y'));
}

// Mid(position, count) is 1-based: ("abcdef", 2, 3) gives "bcd"; a count past the end clamps, so
// (5, 100) gives "ef"; a position past the length or a count of 0 gives empty.
TEST(LString, MidEraseInsertEdges) {
  struct {
    const char* text;
    SInt32 position, count;
    const char* expected;
  } mids[] = {{"abcdef", 2, 3, "bcd"},
              {"abcdef", 0, 2, "ab"},
              {"abcdef", 5, 100, "ef"},
              {"abcdef", 7, 1, ""},
              {"abcdef", 1, 0, ""}};
  for (const auto& c : mids)
    EXPECT_EQ(Text(LStr255(c.text).Mid(c.position, c.count)), c.expected)
        << c.text << " " << c.position << "," << c.count;

  // Erase clamps the count to the end, so (3, 100) leaves "ab"; a position past the length changes
  // nothing; position 6 removes only the last byte.
  struct {
    const char* text;
    SInt32 position, count;
    const char* expected;
  } erases[] = {{"abcdef", 3, 100, "ab"},
                {"abcdef", 7, 1, "abcdef"},
                {"abcdef", 0, 2, "cdef"},
                {"abcdef", 6, 1, "abcde"},
                {"abcdef", 2, 0, "abcdef"}};
  for (const auto& c : erases) {
    LStr255 s(c.text);
    s.Erase(c.position, c.count);
    EXPECT_EQ(Text(s), c.expected) << c.text << " " << c.position << "," << c.count;
  }

  // InsertBytes puts the run before the character at the position; 0 and 1 both insert at the
  // front, and any position past the length, such as 9, appends.
  struct {
    SInt32 position;
    const char* expected;
  } inserts[] = {{0, "XYZab"}, {1, "XYZab"}, {2, "aXYZb"}, {3, "abXYZ"}, {9, "abXYZ"}};
  for (const auto& c : inserts) {
    LStr255 s("ab");
    s.InsertBytes("XYZ", 3, c.position);
    EXPECT_EQ(Text(s), c.expected) << c.position;
  }

  // The inserted run is cut; the existing text never is.
  LStr255 full = Repeat('a', 253);
  // 253 + 3 exceeds 255 by one, so only "XY" of the inserted run fits.
  full.InsertBytes("XYZ", 3, 1);
  EXPECT_EQ(Text(full), "XY" + std::string(253, 'a'));

  // Replacements may come from the string itself.
  LStr255 self("abcd");
  // Source and destination overlap: inserting "abcd" before position 3 gives "ab" + "abcd" + "cd".
  self.InsertBytes(self.GetCharsPtr(), self.GetLength(), 3);
  EXPECT_EQ(Text(self), "ababcdcd");
  // Replacing positions 1..2 ("ab") with the whole 8-byte text gives "ababcdcd" + "abcdcd", 14
  // bytes.
  self.ReplaceWithString(1, 2, self);
  EXPECT_EQ(Text(self), "ababcdcdabcdcd");
  // The count of 100 clamps, so everything from position 2 on becomes "!".
  self.Replace(2, 100, "!", 1);
  EXPECT_EQ(Text(self), "a!");
  self.ReplaceWithChar(1, 1, 'b');
  const unsigned char counted[] = {2, 'c', 'd'};
  // A count of 0 at one past the end inserts, turning "b!" into "b!cd".
  self.ReplaceWithPString(3, 0, counted);
  EXPECT_EQ(Text(self), "b!cd");
}

TEST(LString, AssignSubstringAndCStringCopies) {
  LStr255 s;
  // Both positions are 1-based; a start of 4 beyond a 3-byte source gives an empty result.
  s.AssignSubstring(LStr255("abcdef"), 4, 10);
  EXPECT_EQ(Text(s), "def");
  s.AssignSubstring(LStr255("abc"), 4, 1);
  EXPECT_EQ(Text(s), "");

  char buffer[8];
  // The range is inclusive at both ends, so 2..4 copies "bcd"; an end before the start gives an
  // empty C string, and a null buffer yields null.
  EXPECT_STREQ(LStr255("abcdef").CopyRangeToCString(2, 4, buffer), "bcd");
  EXPECT_STREQ(LStr255("abcdef").CopyRangeToCString(3, 2, buffer), "");
  EXPECT_EQ(LStr255("abc").CopyRangeToCString(1, 2, nullptr), nullptr);
  EXPECT_STREQ(LStr255("abc").ToCString(buffer), "abc");
  EXPECT_EQ(LStr255("abc").ToCString(nullptr), nullptr);
}

TEST(LString, CompareToAndCompareFunctions) {
  struct {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {{"AB", "ABC", -1}, {"ABD", "ABC", 1}, {"", "A", -1},   {"abc", "ABC", 1},
               {"B", "ABC", 1},   {"abc", "abc", 0}, {"\xE9", "z", 1}};
  for (const auto& c : cases)
    EXPECT_EQ(LStr255(c.a).CompareTo(LStr255(c.b)), c.expected) << c.a << " vs " << c.b;

  // The case-insensitive function folds the high byte pair 0xE9/0xC9 as well as ASCII letters.
  LStr255 folded("abc\xE9");
  folded.SetCompareFunc(CompareStringsIgnoreCase);
  EXPECT_EQ(folded.CompareTo(LStr255("ABC\xC9")), 0);
  // Folded, the third bytes 'c' and 'D' compare as 'c' < 'd', giving -1.
  EXPECT_EQ(folded.CompareTo(LStr255("ABD")), -1);
  // EqualsYes matches the exact text "Yes"; any extra byte fails.
  EXPECT_TRUE(LStr255("Yes").EqualsYes());
  EXPECT_FALSE(LStr255("Yes!").EqualsYes());
  EXPECT_TRUE(LStr255("a") != LStr255("b"));

  // Equal texts of different lengths: the shorter first.
  EXPECT_LT(CompareStringsLocale("abc", "abcd", 3, 4), 0);
  EXPECT_EQ(CompareStringsLocale("abc", "abc", 3, 3), 0);
  // "apple" sorts before "Banana" although 'B' is a smaller byte than 'a', so the locale
  // comparison is not a byte comparison.
  EXPECT_LT(CompareStringsLocale("apple", "Banana", 5, 6), 0);
}

TEST(CompareNaturalOrder, OrdersRunsOfDigitsByValue) {
  struct {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"FILE9", "FILE10", -1}, {"FILE10", "FILE9", 1}, {"A", "1", -1},
      {"A12B", "A12C", 0},     {"ABC", "ABD", -1},     {"AB", "ABC", -1},
      {"A2", "A2X", 0},        {"X1.5", "X1.25", -1},  {"", "", 0},
      {"", "A", -1},           {"10", "9", 1},         {"007", "7", 1},
  };
  for (const auto& c : cases) {
    const SInt16 r = CompareNaturalOrder(c.a, c.b, static_cast<SInt32>(std::strlen(c.a)),
                                         static_cast<SInt32>(std::strlen(c.b)));
    // Only the sign of the result is specified, so any negative or positive value is mapped to -1
    // or 1.
    EXPECT_EQ(r < 0 ? -1 : (r > 0 ? 1 : 0), c.expected) << c.a << " vs " << c.b;
  }
}

TEST(LString, Searches) {
  const LStr255 s("xabab");
  // Searching from position 3 skips the match at 2 and finds the one at 4; from position 5 a
  // 2-byte pattern cannot fit.
  EXPECT_EQ(s.FindString(LStr255("ab"), 1), 2);
  EXPECT_EQ(s.FindString(LStr255("ab"), 3), 4);
  EXPECT_EQ(s.FindString(LStr255("ab"), 5), 0);
  EXPECT_EQ(s.FindCString("ba"), 3);
  EXPECT_EQ(s.FindChar('b', 4), 5);
  EXPECT_EQ(s.FindChar('q'), 0);
  // Backward searches clamp a start of 255 to the end; from start 3 the match beginning at 4 is
  // passed over and the one at 2 is found; a pattern longer than the text gives 0.
  EXPECT_EQ(s.FindBytesBackward("ab", 2, 255), 4);
  EXPECT_EQ(s.FindBytesBackward("ab", 2, 3), 2);
  EXPECT_EQ(s.FindBytesBackward("abababab", 8, 255), 0);
  EXPECT_EQ(s.FindCharBackward('x', 255), 1);
  EXPECT_EQ(s.FindStringBackward(LStr255("xa")), 1);
  // FindInString swaps the roles, searching for this string inside the argument; a start of 0 or a
  // pattern longer than the text gives 0.
  EXPECT_EQ(LStr255("ab").FindInString(s, 1), 2);
  EXPECT_EQ(LStr255("ab").FindInString(s, 3), 4);
  EXPECT_EQ(LStr255("ab").FindInString(s, 0), 0);
  EXPECT_EQ(LStr255("xababx").FindInString(s, 1), 0);

  EXPECT_TRUE(s.StartsWithString(LStr255("xa")));
  EXPECT_TRUE(s.EndsWithBytes("bab", 3));
  // A suffix longer than the string never matches.
  EXPECT_FALSE(s.EndsWithBytes("xxabab", 6));
  EXPECT_FALSE(s.StartsWithString(LStr255("ab")));

  LStr255 folded("Hello World");
  folded.SetCompareFunc(CompareStringsIgnoreCase);
  // Searches and suffix tests use the compare function, so "WORLD" is found at position 7.
  EXPECT_EQ(folded.FindCString("WORLD"), 7);
  EXPECT_TRUE(folded.EndsWithString(LStr255("world")));
}

TEST(LString, UrlEscapingAndUnescaping) {
  struct {
    const char* text;
    bool escapePercent;
    const char* expected;
  } escapes[] = {
      {"a b%25%", true, "a%20b%25%25"},
      {"a b%", false, "a%20b%"},
      {"<>#{}|\\^~[]`", false, "%3C%3E%23%7B%7D%7C%5C%5E%7E%5B%5D%60"},
  };
  for (const auto& c : escapes) {
    LStr255 s(c.text);
    s.UrlEscape(c.escapePercent);
    EXPECT_EQ(Text(s), c.expected) << c.text;
  }
  LStr255 reserved("a;b/c?d:e@f=g&h");
  reserved.UrlEscapeReserved();
  // Reserved escaping also covers ; / ? : @ = &, which plain UrlEscape is not asked to touch.
  EXPECT_EQ(Text(reserved), "a%3Bb%2Fc%3Fd%3Ae%40f%3Dg%26h");

  struct {
    const char* text;
    const char* expected;
  } unescapes[] = {
      {"%7e%41%4", "~A%4"}, {"%C1%e9", "\xC1\xE9"},  // all eight bits of each byte are kept
      {"%zz%%41", "%zz%A"}, {"100%", "100%"},       {"a%20b", "a b"},
  };
  for (const auto& c : unescapes) {
    LStr255 s(c.text);
    s.UrlUnescape();
    EXPECT_EQ(Text(s), c.expected) << c.text;
  }
  char text[] = "x%C1%00y";
  // Decoding is in place and returns the new length; "%00" becomes a real NUL byte, so the result
  // must be read by that length, not by strlen.
  EXPECT_EQ(PercentDecodeCString(text), 4u);
  EXPECT_EQ(std::string(text, 4), std::string("x\xC1\0y", 4));

  struct {
    char c;
    SInt16 value;
  } digits[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'Z', 35}, {'z', 35}, {'%', 0}};
  for (const auto& d : digits) EXPECT_EQ(HexDigitValue(d.c), d.value) << d.c;
}

TEST(LString, ReplacementRules) {
  LStr255 s("a@1b@1");
  // Only the first "@1" is replaced, and the return value tells whether one was found.
  EXPECT_TRUE(s.ReplacePlaceholder(1, "X"));
  EXPECT_EQ(Text(s), "aXb@1");
  LStr255 plain("ab");
  EXPECT_FALSE(plain.ReplacePlaceholder(1, LStr255("X")));
  LStr255 twelve("@12");  // '@1' also matches the start of '@12'
  EXPECT_TRUE(twelve.ReplacePlaceholder(1, "Z"));
  EXPECT_EQ(Text(twelve), "Z2");
  LStr255 placeholder("n=@2");
  EXPECT_TRUE(placeholder.ReplacePlaceholder(2, LStr255(-7)));
  EXPECT_EQ(Text(placeholder), "n=-7");

  // Counted strings: the pattern is the four bytes \$22, the replacement a single double quote;
  // ReplaceAll replaces every occurrence.
  const unsigned char quote[] = {4, '\\', '$', '2', '2'}, dq[] = {1, '"'};
  LStr255 escaped("say \\$22hi\\$22");
  escaped.ReplaceAll(quote, dq);
  EXPECT_EQ(Text(escaped), "say \"hi\"");

  // A replacement that holds its pattern stops at the length limit instead of looping.
  const unsigned char a[] = {1, 'a'}, aa[] = {2, 'a', 'a'};
  LStr255 grow("a");
  grow.ReplaceAll(a, aa);
  EXPECT_LE(grow.GetLength(), 255);
  // No byte other than 'a' may appear in the grown string.
  EXPECT_EQ(grow.FindChar('b'), 0);

  LStr255 path("a:b/c\\d");
  // ':', '/' and '\' are all replaced by '-'.
  path.ReplacePathSeparatorsWithDash();
  EXPECT_EQ(Text(path), "a-b-c-d");
  LStr255 chars("1,2,3");
  const unsigned char sep[] = {2, ';', ' '};
  // Each ',' grows into the two bytes "; "; StripChar then removes every space.
  chars.ReplaceCharWithPString(',', sep);
  EXPECT_EQ(Text(chars), "1; 2; 3");
  chars.StripChar(' ');
  EXPECT_EQ(Text(chars), "1;2;3");
}

TEST(LString, SpacesAndCase) {
  LStr255 s("  a   b  ");
  // Spaces at both ends are dropped and each inner run shrinks to one; an all-space string becomes
  // empty.
  s.CollapseSpaces();
  EXPECT_EQ(Text(s), "a b");
  LStr255 blanks("   ");
  blanks.CollapseSpaces();
  EXPECT_EQ(Text(blanks), "");

  LStr255 words("deep sky object");
  // The first letter of each word is raised and the rest lowered ("NEW" becomes "New"); all
  // spaces, leading ones included, are removed.
  words.JoinCapitalizedWords();
  EXPECT_EQ(Text(words), "DeepSkyObject");
  LStr255 shouting(" NEW moon");
  shouting.JoinCapitalizedWords();
  EXPECT_EQ(Text(shouting), "NewMoon");

  LStr255 trail(" x \t\r\n");
  // Trailing spaces, tabs, CR and LF all go; TrimTrailingSpaces below removes spaces only and
  // stops at the tab.
  trail.TrimTrailingWhitespace();
  EXPECT_EQ(Text(trail), " x");
  trail.TrimLeadingSpaces();
  EXPECT_EQ(Text(trail), "x");
  // The length-taking constructor keeps the embedded NUL bytes, which TrimTrailingNuls then
  // strips.
  LStr255 nuls("ab\0\0", 4);
  nuls.TrimTrailingNuls();
  EXPECT_EQ(Text(nuls), "ab");
  LStr255 spaces("ab \t ");
  spaces.TrimTrailingSpaces();
  EXPECT_EQ(Text(spaces), "ab \t");

  LStr255 mixed("caf\xE9 m\xFC");
  // UpperCaseAscii changes only a-z; UpperCase also maps 0xE9 and 0xFC to 0xC9 and 0xDC;
  // LowerCaseAscii leaves those high bytes untouched.
  mixed.UpperCaseAscii();
  EXPECT_EQ(Text(mixed), "CAF\xE9 M\xFC");
  mixed.UpperCase();
  EXPECT_EQ(Text(mixed), "CAF\xC9 M\xDC");
  mixed.LowerCaseAscii();
  EXPECT_EQ(Text(mixed), "caf\xC9 m\xDC");
}

TEST(LString, NumberConversion) {
  struct {
    const char* text;
    SInt32 integer;
    double real;  // NaN where no number can be read
  } cases[] = {
      {"", 0, 0.0},
      {" 42abc", 42, 42.0},
      {"abc", 0, NAN},
      {"-17", -17, -17.0},
      {"3.75", 3, 3.75},
      {"  -0.5e2x", 0, -50.0},
      {"99999999999", 2147483647, 99999999999.0},
  };
  for (const auto& c : cases) {
    const LStr255 s(c.text);
    EXPECT_EQ(s.ToInteger(), c.integer) << '"' << c.text << '"';
    if (std::isnan(c.real))
      EXPECT_TRUE(std::isnan(s.ToDouble())) << '"' << c.text << '"';
    else
      EXPECT_DOUBLE_EQ(s.ToDouble(), c.real) << '"' << c.text << '"';
  }

  LStr255 r;
  EXPECT_EQ(Text(r.AssignReal(3.14159, 1, 2)), "3.14");
  // In these cases a middle argument of 1 gives fixed notation and 0 exponent notation; the last
  // gives the digits after the point, and a negative count gives none, so 2.6 rounds to "3".
  EXPECT_EQ(Text(r.AssignReal(1500, 0, 1)), "1.5e+03");
  EXPECT_EQ(Text(r.AssignReal(2.6, 1, -3)), "3");
  // 1e300 in fixed notation has over 300 digits, so the text is cut to 255.
  EXPECT_EQ(Text(r.AssignReal(1e300, 1, 2)).size(), 255u);
  EXPECT_EQ(Text(r.AssignYesNo(false)), "No");

  EXPECT_TRUE(LStr255("0123").IsAllDigits());
  // An empty string is not all digits, and only ASCII '0'..'9' count.
  EXPECT_FALSE(LStr255("").IsAllDigits());
  EXPECT_FALSE(LStr255("12a").IsAllDigits());
  EXPECT_FALSE(LStr255("\xB2").IsAllDigits());  // superscript two
}

TEST(LString, HashKeys) {
  const UInt32 base = 87654321u;
  // The expected values follow base plus, for each 1-based position i, i³ times the byte value
  // squared: "A" adds 1 × 65 × 65 = 4225, and "AB" adds 2³ × 66 × 66 for 'B'.
  EXPECT_EQ(LStr255().Hash(), base);
  EXPECT_EQ(LStr255("A").Hash(), base + 4225u);
  EXPECT_EQ(LStr255("AB").Hash(), base + 4225u + 8u * 66u * 66u);
  // 255 characters of 0xFF overflow 32 bits: the sum wraps.
  UInt32 expected = base;
  // UInt32 arithmetic wraps modulo 2^32, matching the wrapped sum the string's hash must give.
  for (UInt32 i = 1; i <= 255; ++i) expected += i * i * i * 255u * 255u;
  // The 0xFF char counts as byte 255, so bytes are weighted as unsigned.
  EXPECT_EQ(Repeat('\xFF', 255).Hash(), expected);
  // The position weights make swapped characters hash differently.
  EXPECT_NE(LStr255("ab").Hash(), LStr255("ba").Hash());
}

TEST(LString, FourCharCodesAndWideChars) {
  LStr255 s;
  s.AssignFourCharCode('TEXT');
  EXPECT_EQ(Text(s), "TEXT");
  // 16-bit units are narrowed: 'n' and 0x00E9 keep their byte, 0x20AC comes out as 0x80, and
  // 0x4E2D as '?'.
  const UInt16 units[] = {'n', 0x00E9, 0x20AC, 0x4E2D};
  s.AssignWideChars(units, 4);
  EXPECT_EQ(Text(s), "n\xE9\x80?");
}

TEST(UPStrings, FunctionsOnCountedStorage) {
  const unsigned char abc[] = {3, 'a', 'b', 'c'};
  // The new[] copy holds the count byte and the text and is freed with delete[]; a null source
  // gives a zero-length counted string.
  unsigned char* copy = CopyPStringToNew(abc);
  EXPECT_EQ(std::memcmp(copy, abc, 4), 0);
  delete[] copy;
  copy = CopyPStringToNew(nullptr);
  EXPECT_EQ(copy[0], 0);
  delete[] copy;
  char* c = PStringToNewCString(abc);
  EXPECT_STREQ(c, "abc");
  delete[] c;
  c = PStringToNewCString(nullptr);
  EXPECT_STREQ(c, "");
  delete[] c;

  void* block = nullptr;
  SInt32 size = -1;
  // The block holds the bytes without the count and comes from malloc, so it is released with
  // std::free; a null source sets the size to 0.
  CopyPStringToNewBlock(abc, block, size);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(std::memcmp(block, "abc", 3), 0);
  std::free(block);
  CopyPStringToNewBlock(nullptr, block, size);
  EXPECT_EQ(size, 0);

  unsigned char small[3] = {9, 9, 9};
  // A 3-byte buffer holds the count and two bytes, so "abc" is cut to "ab" with count 2.
  CopyPStringLimited(abc, small, sizeof small);
  EXPECT_EQ(small[0], 2);
  EXPECT_EQ(small[2], 'b');
  CopyPStringLimited(nullptr, small, sizeof small);
  EXPECT_EQ(small[0], 0);

  unsigned char buffer[6] = {2, 'x', 'y'};
  // The limit 5 includes the count byte, so at most four characters fit: "xy" plus "ab".
  AppendPStringToBuffer(buffer, abc, 5);  // room for two more
  EXPECT_EQ(LStr255(buffer).ToStdString(), "xyab");

  unsigned char storage[256];
  FourCharCodeToPString('xSKY', storage);
  EXPECT_EQ(PStringToFourCharCode(storage), FourCharCode('xSKY'));
  const unsigned char two[] = {2, 'a', 'b'};
  // A short counted string fills the code from the high byte and pads the rest with zero bytes.
  EXPECT_EQ(PStringToFourCharCode(two), FourCharCode('ab\0\0'));
  IntToPString(-305, storage);
  EXPECT_EQ(LStr255(storage).ToStdString(), "-305");

  EXPECT_EQ(CStringLength255(nullptr), 0);
  // A null pointer counts as 0, and a longer C string is capped at 255.
  EXPECT_EQ(CStringLength255(std::string(400, 'a').c_str()), 255);
  char crlf[] = "a\rb\r\n";
  // Each CR is replaced by LF in place over the given length, so "\r\n" becomes two LFs rather
  // than one.
  ConvertCRToLF(crlf, 5);
  EXPECT_STREQ(crlf, "a\nb\n\n");
}

TEST(LString, ResourcesAndTablesWithoutAResourceFile) {
  // No 'TrAn' resource: both tables are the identity, so text passes unchanged.
  LoadTranslationTables();
  LStr255 s;
  // Every byte value from 1 to 255, exactly filling the 255-byte limit.
  for (int k = 1; k < 256; ++k) s.AppendChar(static_cast<char>(k));
  const LStr255 original(s);
  s.TranslateWithTable128();
  s.TranslateWithTable129();
  EXPECT_TRUE(s == original);
  unsigned char bytes[] = {0, 0x80, 0xFF};
  TranslateBufferWithTable129(bytes, 3);
  EXPECT_EQ(bytes[1], 0x80);

  LStr255 missing("stale");
  // A missing resource clears the earlier text instead of leaving it.
  missing.LoadFromResource(999, 1);
  EXPECT_EQ(Text(missing), "");
  EXPECT_EQ(Text(LStr255(static_cast<SInt16>(999), static_cast<SInt16>(0))), "");
}

TEST(LString, ProcessWideTexts) {
  EXPECT_EQ(Text(kStrAll), "All");
  EXPECT_EQ(Text(kStrKillAllButThis), "KillAllButThis");
  // The process-wide constants are used directly as LStr255 arguments.
  EXPECT_TRUE(LStr255("Moon.png").EndsWithString(kStrPngSuffix));
}

}  // namespace
