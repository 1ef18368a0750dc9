/*
 * Checks the resource compiler's text front end and its output. ParseResourceSource reads the
 * header line (type, id and an optional quoted name) and the body lines. A per-type compile
 * function then turns the source into bytes, which the platform readers (GetStringListItem,
 * ReadStringResource, QTResourceFile::Parse) read back. Faults are thrown as RcError, whose
 * message starts with "file:line:". CompileResourceSources joins several source files into one
 * resource file and refuses a type and id that appear twice.
 */
#include <gtest/gtest.h>

#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTStringRecords.h"
#include "rc/RcCompiler.h"
#include "support/TestSupport.h"

namespace {

// Reads one entry of a compiled string list as a counted string, where text[0] is the length and
// the characters follow, and returns it as a std::string.
std::string Item(const std::vector<UInt8>& list, SInt32 index) {
  Str255 text;
  GetStringListItem(list.data(), SInt32(list.size()), index, text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

RcSource Parse(const std::string& text) {
  return ParseResourceSource(text, "x.txt");
}

TEST(RcCompiler, StringListSource) {
  const RcSource source = Parse(
      "# comment\n"
      "resource 'STR#' -12 \"STRx_Test\"   # trailing\r\n"
      "\n"
      "item 1 \"plain # not a comment\"\n"
      "item 3 \"caf\xC3\xA9 \xE2\x82\xAC \\\"q\\\" \\\\ \\xBA\\t\"\n"
      "item 0x5 \"five\"\n");
  EXPECT_EQ(source.type, ResType('STR#'));
  EXPECT_EQ(source.id, -12);
  EXPECT_EQ(source.name, "STRx_Test");
  const std::vector<UInt8> list = CompileStringListSource(source);
  // Items are numbered 1, 3 and 0x5, so the count is the highest number, 5; the gaps at 2 and 4
  // read back as empty texts.
  EXPECT_EQ(CountStringListItems(list.data(), SInt32(list.size())), 5);
  EXPECT_EQ(Item(list, 1), "plain # not a comment");
  EXPECT_EQ(Item(list, 2), "");
  // UTF-8 becomes Windows-1252: e-acute 0xE9, euro sign 0x80.
  EXPECT_EQ(Item(list, 3), "caf\xE9 \x80 \"q\" \\ \xBA\t");
  EXPECT_EQ(Item(list, 4), "");
  EXPECT_EQ(Item(list, 5), "five");
}

TEST(RcCompiler, OtherTextResources) {
  const std::vector<UInt8> s =
      CompileStringSource(Parse("resource 'STR ' 4\ntext \"Unable to go on.\"\n"));
  Str255 text;
  ASSERT_TRUE(ReadStringResource(s.data(), SInt32(s.size()), text));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), "Unable to go on.");

  // A 'TrAn' with no map lines compiles to a 256-byte identity table.
  const std::vector<UInt8> identity = CompileTranslationTableSource(Parse("resource 'TrAn' 1\n"));
  ASSERT_EQ(identity.size(), 256u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(identity[i], i);
  // Each map line overrides one byte and leaves the rest as identity, so 0xB0 still maps to itself
  // even though 0xBA now maps to 0xB0.
  const std::vector<UInt8> mapped =
      CompileTranslationTableSource(Parse("resource 'TrAn' 1\nmap 0xBA 0xB0\nmap 13 10\n"));
  EXPECT_EQ(mapped[0xBA], 0xB0);
  EXPECT_EQ(mapped[13], 10);
  EXPECT_EQ(mapped[0xB0], 0xB0);
}

TEST(RcCompiler, FaultsNameFileAndLine) {
  struct Case {
    const char* source;
    const char* expected;
  } cases[] = {
      {"", "x.txt:1: no 'resource' line"},
      {"item 1 \"a\"\n", "x.txt:1: the first line is"},
      {"resource 'STR' 1\n", "x.txt:1: a four-character code needs exactly four"},
      {"resource 'STR#' 40000\n", "x.txt:1: 40000 is outside"},
      {"resource 'STR#'\n", "x.txt:1: 'resource' needs a number"},
      {"resource 'STR#' 1\n\nitem 1 \"a\nitem 2 \"b\"\n", "x.txt:3: unterminated text"},
      {"resource 'STR#' 1\nitem 1 \"\\q\"\n", "x.txt:2: unknown escape"},
      {"resource 'STR#' 1\nitem 1 \"\\x4\"\n", "x.txt:2: \\x needs two hex digits"},
      {"resource 'STR#' 1\nitem 1 \"\xE2\x86\x92\"\n", "x.txt:2: the character"},
      {"resource 'STR#' 1\nitem 1 \"\xC3\"\n", "x.txt:2: malformed UTF-8"},
      {"resource 'STR#' 1\nitem 2 \"a\"\nitem 2 \"b\"\n", "x.txt:3: item 2 comes after item 2"},
      {"resource 'STR#' 1\nitem 0 \"a\"\n", "x.txt:2: 0 is outside"},
      {"resource 'STR#' 1\nitem 1\n", "x.txt:2: 'item' needs a quoted text"},
      {"resource 'STR#' 1\nitem 1 \"a\" \"b\"\n", "x.txt:2: too many values"},
      {"resource 'STR#' 1\nitem \"a\" 1\n", "x.txt:2: 'item' takes a number as value 1"},
      {"resource 'STR#' 1\nentry 1 \"a\"\n", "x.txt:2: unknown keyword 'entry'"},
      {"resource 'STR#' 1\n12abc\n", "x.txt:2: malformed number"},
      {"resource 'STR#' 1\nitem 1 ~\n", "x.txt:2: unexpected character"},
      {"resource 'STR ' 1\n", "x.txt:1: a 'STR ' resource holds one 'text' line"},
      {"resource 'TrAn' 1\nmap 256 1\n", "x.txt:2: 256 is outside"},
      {"resource 'TrAn' 1\nmap 1 2\nmap 1 3\n", "x.txt:3: byte 1 is mapped twice"},
      {"resource 'WMNU' 1\nmenu \"A\"\nitem 5 \"B\"\n", "x.txt:3: a menu lacks its 'end'"},
      {"resource 'WMNU' 1\nend\n", "x.txt:2: 'end' without a menu"},
      {"resource 'WMNU' 1\nitem 5 \"B\" \"Ctrl+Hyper\"\n", "x.txt:2: \"Ctrl+Hyper\" names no key"},
      {"resource 'WACC' 1\nkey \"Ctrl+S\" 105\nkey \"ctrl+s\" 7914\n",
       "x.txt:3: \"ctrl+s\" is already given on line 2"},
      {"resource 'WACC' 1\nkey \"F7\" 0\n", "x.txt:2: 0 is outside"},
  };
  // Each case must throw RcError with a message that begins with the expected text;
  // rfind(expected, 0) == 0 is a prefix test.
  for (const Case& c : cases) {
    try {
      const RcSource source = Parse(c.source);
      // FindResourceCompiler chooses the compile function from the header's type, so faults
      // specific to 'STR ', 'TrAn', 'WMNU' and 'WACC' all go through this same call.
      FindResourceCompiler(source.type)(source);
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const RcError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u)
          << "source: " << c.source << "\nerror: " << e.what();
    }
  }

  // A counted string holds at most 255 characters in its one length byte, so 256 'a's are refused
  // and 255 are accepted.
  const std::string tooLong = "resource 'STR#' 1\nitem 1 \"" + std::string(256, 'a') + "\"\n";
  EXPECT_THROW(CompileStringListSource(Parse(tooLong)), RcError);
  const std::string fits = "resource 'STR#' 1\nitem 1 \"" + std::string(255, 'a') + "\"\n";
  EXPECT_NO_THROW(CompileStringListSource(Parse(fits)));
}

TEST(RcCompiler, SourcesBecomeOneFile) {
  const std::string dir = OrvaneTest::MakeTempDir("rc");
  // a.txt and c.txt both define 'STR#' 7; b.txt shares the id under another type; d.txt uses a
  // type that has no compiler.
  OrvaneTest::WriteFile(dir + "/a.txt", "resource 'STR#' 7 \"Seven\"\nitem 1 \"x\"\n");
  OrvaneTest::WriteFile(dir + "/b.txt", "resource 'TrAn' 7\n");
  OrvaneTest::WriteFile(dir + "/c.txt", "resource 'STR#' 7\nitem 1 \"y\"\n");
  OrvaneTest::WriteFile(dir + "/d.txt", "resource 'zzzz' 7\n");

  std::string error;
  // 'STR#' 7 and 'TrAn' 7 coexist because a resource is keyed by type and id together, and the
  // header's name is kept.
  auto file =
      QTResourceFile::Parse(CompileResourceSources({dir + "/a.txt", dir + "/b.txt"}), error);
  ASSERT_TRUE(file) << error;
  ASSERT_TRUE(file->Find('STR#', 7));
  EXPECT_EQ(file->Find('STR#', 7)->name, "Seven");
  EXPECT_TRUE(file->Find('TrAn', 7));

  try {
    CompileResourceSources({dir + "/a.txt", dir + "/c.txt"});
    ADD_FAILURE() << "a second 'STR#' 7 was accepted";
  } catch (const RcError& e) {
    // The clash message names the file that defined the resource first.
    EXPECT_NE(std::string(e.what()).find("is also defined in " + dir + "/a.txt"), std::string::npos)
        << e.what();
  }
  // An unknown type and a file that does not exist both end in RcError, not in a partial result.
  EXPECT_THROW(CompileResourceSources({dir + "/d.txt"}), RcError);
  EXPECT_THROW(CompileResourceSources({dir + "/missing.txt"}), RcError);
}

}  // namespace
