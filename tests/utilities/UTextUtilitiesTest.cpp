/*
 * Tests small text helpers on Pascal-style LStr255 strings: trimming blanks, finding a whole word,
 * splitting comma and tab fields with 1-based positions, hex conversion limited by capacity and
 * the 255-byte length, lenient number parsing, and reading a number from a fixed-width record. The
 * last test covers byte and character helpers that work on raw buffers. Each case gives the exact
 * output, and often the new position or count, so that off-by-one changes show up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/core/LString.h"
#include "utilities/TTavroStr255.h"
#include "utilities/UTextUtilities.h"

namespace {

// Building from the data and the size keeps embedded NUL bytes, which the record test needs. The
// size is cast to uchar, so it must not exceed 255.
LStr255 S(const std::string& s) {
  return LStr255(s.data(), uchar(s.size()));
}
std::string Text(const LString& s) {
  return s.ToStdString();
}

TEST(TextUtilities, Trimming) {
  LStr255 text("  a b  ");
  TrimTrailingSpaces(text);
  EXPECT_EQ(Text(text), "  a b");
  // TrimLeadingSpaces returns how many blanks it removed: 2 here, then 0 on the already trimmed
  // text.
  EXPECT_EQ(TrimLeadingSpaces(text), 2);
  EXPECT_EQ(Text(text), "a b");
  EXPECT_EQ(TrimLeadingSpaces(text), 0);

  TTavroStr255 tabbed(" \tx\t ");  // blanks only, not tabs
  tabbed.TrimLeadingSpaces();
  tabbed.TrimTrailingSpaces();
  EXPECT_EQ(Text(tabbed), "\tx\t");
  LStr255 blanks("   ");
  EXPECT_EQ(TrimLeadingSpaces(blanks), 3);
  EXPECT_EQ(blanks.GetLength(), 0);
}

TEST(TextUtilities, FindWord) {
  struct Case {
    const char *word, *text;
    SInt32 expected;
  } cases[] = {
      {"ab", "ab", 1},       {"ab", "ab cd", 1},  {"ab", "cd ab", 4},
      {"ab", "cd ab ef", 4}, {"ab", "xab ab", 0},  // the first occurrence is inside a word
      {"ab", "abc", 0},      {"ab", "cd", 0},     {"ab", "a b", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TTavroStr255(c.word).FindWord(LStr255(c.text)), c.expected)
        << c.word << " in " << c.text;
}

TEST(TextUtilities, CommaAndTabFields) {
  const LStr255 line("a,,b");
  SInt32 position = 1;
  LStr255 out;
  // position is 1-based and moves past the comma: "a" at 1 leaves it at 3, the empty field leaves
  // it at 4, and the last field "b" leaves it at 6, the length plus 2.
  NextCommaField(line, position, out, true);
  EXPECT_EQ(Text(out), "a");
  EXPECT_EQ(position, 3);
  NextCommaField(line, position, out, true);
  EXPECT_EQ(Text(out), "");
  EXPECT_EQ(position, 4);
  NextCommaField(line, position, out, true);
  EXPECT_EQ(Text(out), "b");
  EXPECT_EQ(position, 6);  // beyond the text
  out = "stale";
  // Once the position is past the text, the field is "" and the position stays 6.
  NextCommaField(line, position, out, true);
  EXPECT_EQ(Text(out), "");
  EXPECT_EQ(position, 6);

  const LStr255 spaced(" x y ,  z");
  position = 1;
  NextCommaField(spaced, position, out, false);
  EXPECT_EQ(Text(out), " x y ");
  position = 1;
  // With true the field loses its surrounding blanks, so " x y " becomes "x y" and "  z" becomes
  // "z".
  NextCommaField(spaced, position, out, true);
  EXPECT_EQ(Text(out), "x y");
  NextCommaField(spaced, position, out, true);
  EXPECT_EQ(Text(out), "z");

  const LStr255 tabs("one\t two\t");
  position = 1;
  NextTabField(tabs, position, out, false);
  EXPECT_EQ(Text(out), "one");
  NextTabField(tabs, position, out, false);
  EXPECT_EQ(Text(out), " two");
  NextTabField(tabs, position, out, false);  // the empty field after the last tab
  EXPECT_EQ(Text(out), "");
  // The text is nine bytes long. After the empty last field the position is 11, again the length
  // plus 2.
  EXPECT_EQ(position, 11);

  LStr255 a, b, c, d;
  SplitFourCommaFields(LStr255(" 1 , 2,3 "), a, b, c, d);
  // Each field is trimmed, and the missing fourth field is empty.
  EXPECT_EQ(Text(a) + "|" + Text(b) + "|" + Text(c) + "|" + Text(d), "1|2|3|");
}

TEST(TextUtilities, TabFieldSpan) {
  const LStr255 line("ab\tcde\t\tf");
  struct Case {
    SInt32 index;
    bool ok;
    const char* field;
    SInt32 start, span;
  } cases[] = {
      {0, true, "ab", 1, 3}, {1, true, "cde", 4, 4}, {2, true, "", 8, 1},
      {3, true, "f", 9, 2},  {4, false, "", 11, 0},
  };
  for (const Case& c : cases) {
    LStr255 out;
    SInt32 start = -1, span = -1;
    EXPECT_EQ(GetTabFieldSpan(line, c.index, out, start, span), c.ok) << c.index;
    EXPECT_EQ(Text(out), c.field) << c.index;
    EXPECT_EQ(start, c.start) << c.index;
    EXPECT_EQ(span, c.span) << c.index;
  }
  LStr255 out;
  SInt32 start = 0, span = 0;
  EXPECT_FALSE(GetTabFieldSpan(line, -1, out, start, span));
  EXPECT_FALSE(GetTabFieldSpan(line, 256, out, start, span));
}

TEST(TextUtilities, PrependSpace) {
  LStr255 item("Item");
  PrependSpace(item);
  // Four blanks are added in front of the text.
  EXPECT_EQ(Text(item), "    Item");
  LStr255 full(std::string(253, 'x').c_str());
  PrependSpace(full);
  // From 253 bytes the result is capped at 255, so only two blanks fit.
  EXPECT_EQ(full.GetLength(), 255);
  EXPECT_EQ(Text(full).substr(0, 3), "  x");
}

TEST(TextUtilities, Hexadecimal) {
  const UInt8 bytes[] = {0x0F, 0xA0};
  LStr255 hex;
  BytesToHex(bytes, 2, hex);
  // Each byte becomes two lowercase hex digits.
  EXPECT_EQ(Text(hex), "0fa0");

  UInt8 back[4] = {};
  SInt32 count = 2;
  // count goes in as the buffer's capacity and comes out as the number of bytes written.
  HexToBytes(hex, back, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(back[0], 0x0F);
  EXPECT_EQ(back[1], 0xA0);

  // Capacity is never exceeded; an odd last character is ignored.
  UInt8 small[3] = {0, 0, 0x77};
  count = 2;
  HexToBytes(LStr255("0102030"), small, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(small[2], 0x77);
  count = 4;
  HexToBytes(LStr255("ff1"), back, count);
  // "ff1" gives one byte; the lone final digit is dropped.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(back[0], 0xFF);

  // More bytes than fit are cut at whole pairs.
  UInt8 many[200];
  std::memset(many, 0xAB, sizeof many);
  BytesToHex(many, 200, hex);
  // 200 bytes would need 400 digits, so 127 whole bytes are kept, which is 254 characters.
  EXPECT_EQ(hex.GetLength(), 254);
}

TEST(TextUtilities, LenientNumbers) {
  struct Case {
    const char* text;
    double value;
    bool ok;
  } cases[] = {
      {"12-3.4.5", 123.45, true}, {"abc", 0, false}, {"", 0, false},
      {"-12.5", -12.5, true},     {"x-7", -7, true}, {"- -3", -3, true},
      {"1,5", 15, true},          {"-", 0, false},   {".", 0, false},
      {"-.5", -0.5, true},
  };
  for (const Case& c : cases) {
    // ok starts as the opposite of the expected result, so each case proves that the call sets it.
    bool ok = !c.ok;
    // Characters other than digits are skipped, and a minus sign counts only before the first
    // digit. The first "." is the decimal point and later ones are skipped, so "12-3.4.5" gives
    // 123.45 and "1,5" gives 15. A lone "-" or "." fails.
    EXPECT_DOUBLE_EQ(ParseNumberLoose(LStr255(c.text), ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }

  SInt32 value = -1;
  // Only digits are collected, so "a1-2b3" gives 123 and the minus sign is ignored. On failure the
  // value is left as it was.
  EXPECT_TRUE(ParseDigits(LStr255("a1-2b3"), value));
  EXPECT_EQ(value, 123);
  value = -1;
  EXPECT_FALSE(ParseDigits(LStr255("abc"), value));
  EXPECT_EQ(value, -1);
  EXPECT_EQ(DigitsToInteger(LStr255("No. 42")), 42);
  EXPECT_EQ(DigitsToInteger(LStr255("none")), 0);
  // Too many digits clamp to 2147483647.
  EXPECT_EQ(DigitsToInteger(LStr255("99999999999")), 2147483647);
}

TEST(TextUtilities, SubstringToNumber) {
  const LStr255 record = S(std::string("AB  12.5 \0\0CD", 13));
  LStr255 out;
  double value = -1;
  // Start 3 with length 9 takes "  12.5 " plus two NUL bytes, and both the blanks and the NULs are
  // trimmed. Positions are 1-based.
  SubstringToNumber(out, record, 3, 9, &value);
  EXPECT_EQ(Text(out), "12.5");
  EXPECT_DOUBLE_EQ(value, 12.5);

  value = -1;
  // When the text is blank or not a number, the value is left at -1.
  SubstringToNumber(out, record, 3, 2, &value);  // only blanks
  EXPECT_EQ(Text(out), "");
  EXPECT_DOUBLE_EQ(value, -1);
  SubstringToNumber(out, record, 1, 2, &value);  // no number
  EXPECT_EQ(Text(out), "AB");
  EXPECT_DOUBLE_EQ(value, -1);
  // Start 12 with length 10 runs past the 13-byte record and is cut at its end, giving "CD".
  SubstringToNumber(out, record, 12, 10, nullptr);
  EXPECT_EQ(Text(out), "CD");
}

TEST(TextUtilities, BytesAndCharacters) {
  EXPECT_EQ(ToUpperAscii('a'), 'A');
  EXPECT_EQ(ToUpperAscii('z'), 'Z');
  EXPECT_EQ(ToUpperAscii('A'), 'A');
  // Only a to z change case; 0xE9 and -1 come back as given.
  EXPECT_EQ(ToUpperAscii(0xE9), 0xE9);
  EXPECT_EQ(ToUpperAscii(-1), -1);

  unsigned char copy[8];
  std::memset(copy, 'z', sizeof copy);
  // Copies the length byte and 3 characters, so the fifth byte of the buffer stays 'z'.
  CopyPString(copy, reinterpret_cast<const unsigned char*>("\3abcdef"));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(copy), 5), "\3abcz");

  char overlap[] = "abcdef";
  // The ranges overlap, with the destination after the source, yet "abcd" lands intact at offset
  // 2.
  MoveBytes(overlap, overlap + 2, 4);
  EXPECT_STREQ(overlap, "ababcd");

  // Returns a new[] buffer of exactly 5 bytes for the caller to delete[]. The test compares only
  // those bytes.
  char* joined = ConcatBytes("ab", 2, "cde", 3);
  EXPECT_EQ(std::string(joined, 5), "abcde");
  delete[] joined;
}

}  // namespace
