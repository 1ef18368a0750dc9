/*
 * Tests the text-line readers. ReadTextLine accepts CR, LF, CR LF and LF CR endings and cuts lines
 * longer than 255 bytes into pieces. ReadTextLineChecked skips comment and blank lines, counts
 * every line it consumes, and reports an over-long line through AlertLog with its line number and,
 * for a file stream, the file name. ReadTaggedValue finds a tag and reads the value up to ">". The
 * fixture opens the program resource file and clears AlertLog before each test, so the tests can
 * compare alert texts exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/LFileStream.h"
#include "framework/core/LHandleStream.h"
#include "framework/core/LString.h"
#include "framework/win32/UModalAlerts.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "utilities/UTextLines.h"

namespace {

Handle HandleOf(const std::string& bytes) {
  Handle h = nullptr;
  PtrToHand(bytes.data(), &h, static_cast<SInt32>(bytes.size()));
  return h;
}

// Every ReadTextLine result until the stream is used up: the line and whether it was true.
std::vector<std::pair<std::string, bool>> Lines(const std::string& bytes) {
  LHandleStream stream(HandleOf(bytes));
  std::vector<std::pair<std::string, bool>> out;
  LStr255 line;
  // Each call consumes one line or one piece of a line, so the loop ends once the marker reaches
  // the end.
  while (stream.GetMarker() < stream.GetLength()) {
    const bool ok = ReadTextLine(stream, line);
    out.emplace_back(line.ToStdString(), ok);
  }
  return out;
}

class TextLinesWithResources : public ::testing::Test {
 protected:
  void SetUp() override {
    fRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    AlertLog().clear();
  }
  void TearDown() override {
    // The file is closed only when the open returned a reference above zero.
    if (fRef > 0) CloseResFile(fRef);
  }
  SInt16 fRef = -1;
};

using L = std::vector<std::pair<std::string, bool>>;

}  // namespace

// A CR LF or LF CR pair counts as one terminator, but a repeated byte (CR CR or LF LF) ends an
// empty line. A final terminator adds no empty line, and a lone terminator gives exactly one empty
// line.
TEST(UTextLines, LineEndingsOfEveryKind) {
  const struct {
    const char* what;
    std::string bytes;
    L lines;
  } cases[] = {
      {"CR LF", "abc\r\ndef", {{"abc", true}, {"def", true}}},
      {"LF CR", "abc\n\rdef", {{"abc", true}, {"def", true}}},
      {"LF", "abc\ndef\n", {{"abc", true}, {"def", true}}},
      {"CR", "abc\rdef\r", {{"abc", true}, {"def", true}}},
      {"CR CR", "abc\r\rdef", {{"abc", true}, {"", true}, {"def", true}}},
      {"LF LF", "abc\n\ndef", {{"abc", true}, {"", true}, {"def", true}}},
      {"CR LF LF", "a\r\n\nb", {{"a", true}, {"", true}, {"b", true}}},
      {"terminator only", "\r\n", {{"", true}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.what;

  LHandleStream empty;
  LStr255 line("x");
  // An empty stream returns false and clears the line, which started as "x".
  EXPECT_FALSE(ReadTextLine(empty, line));
  EXPECT_EQ(line.GetLength(), 0);
}

TEST(UTextLines, OverLongLinesComeIn255BytePieces) {
  const std::string longLine(300, 'x');
  const L lines = Lines("first\n" + longLine + "\nlast");
  ASSERT_EQ(lines.size(), 4u);
  // No terminator appears within the first 255 bytes, so that piece returns false. The remaining
  // 45 (300 - 255) bytes end at the LF and return true.
  EXPECT_EQ(lines[1], std::make_pair(std::string(255, 'x'), false));  // no terminator in 255
  EXPECT_EQ(lines[2], std::make_pair(std::string(45, 'x'), true));
  EXPECT_EQ(lines[3], std::make_pair(std::string("last"), true));

  // A 255-byte last line without terminator is a line.
  EXPECT_EQ(Lines(std::string(255, 'y')), (L{{std::string(255, 'y'), true}}));
}

TEST_F(TextLinesWithResources, CheckedLinesCountSkipAndReport) {
  const std::string longLine(300, 'x');
  LHandleStream stream(
      HandleOf("// comment\n \t \nvalue one\n" + longLine + "\nafter\n\n// end\n"));
  LStr255 line;
  SInt32 counter = 0;
  ASSERT_TRUE(ReadTextLineChecked(stream, line, counter));
  EXPECT_EQ(line.ToStdString(), "value one");
  EXPECT_EQ(counter, 3);  // the comment and the blank line were counted
  EXPECT_TRUE(AlertLog().empty());

  ASSERT_TRUE(ReadTextLineChecked(stream, line, counter));
  EXPECT_EQ(line.GetLength(), 255);
  ASSERT_EQ(AlertLog().size(), 1u);
  EXPECT_EQ(AlertLog()[0], "Line 4 of a data file is longer than 255 characters.");
  ASSERT_TRUE(ReadTextLineChecked(stream, line, counter));
  EXPECT_EQ(line.ToStdString(), std::string(45, 'x'));
  ASSERT_TRUE(ReadTextLineChecked(stream, line, counter));
  EXPECT_EQ(line.ToStdString(), "after");
  // Only blank and comment lines remain, so the call returns false without raising another alert.
  EXPECT_FALSE(ReadTextLineChecked(stream, line, counter));
  EXPECT_EQ(AlertLog().size(), 1u);
}

TEST_F(TextLinesWithResources, OverLongLinesOfFilesNameTheFile) {
  const std::string path = OrvaneTest::MakeTempDir() + "/stars.txt";
  OrvaneTest::WriteFile(path, std::string(300, 'x'));
  LFileStream stream{LFile(path)};
  stream.OpenDataFork(fsRdPerm);
  LStr255 line;
  SInt32 counter = 0;
  ASSERT_TRUE(ReadTextLineChecked(stream, line, counter));
  ASSERT_EQ(AlertLog().size(), 1u);
  // A file stream's alert names the file instead of "a data file".
  EXPECT_EQ(AlertLog()[0], "Line 1 of the file \"stars.txt\" is longer than 255 characters.");
}

TEST_F(TextLinesWithResources, TaggedValues) {
  const struct {
    const char* what;
    std::string text;
    bool found;
    std::string value;
    size_t alerts;
  } cases[] = {
      {"on one line", "x\n<Name> Orion >\n", true, "Orion", 0},
      {"skips short lines", "ab\n\n<Name>Lyra>\n", true, "Lyra", 0},
      {"joins the next line", "<Name>Ursa\nMajor> rest\n", true, "UrsaMajor", 0},
      {"no end at all", "<Name>Ursa\nMajor\n", true, "UrsaMajor", 0},
      {"next line blank", "<Name> Cygnus \n\nmore>\n", true, "Cygnus", 1},
      {"no tag", "nothing here\n", false, "", 0},
      {"end of stream after the tag", "<Name>Draco", false, "", 0},
  };
  // The value is trimmed of blanks. When its line has no ">", the next line is appended without a
  // separator, up to its ">" or its end. A blank next line ends the value with one alert, and a
  // missing tag or a stream ending right after the tag gives false.
  for (const auto& c : cases) {
    AlertLog().clear();
    LHandleStream stream(HandleOf(c.text));
    LStr255 value;
    SInt32 counter = 0;
    EXPECT_EQ(ReadTaggedValue(stream, LStr255("<Name>"), value, counter), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(value.ToStdString(), c.value) << c.what;
    }
    EXPECT_EQ(AlertLog().size(), c.alerts) << c.what;
  }
  AlertLog().clear();
  LHandleStream stream(HandleOf("\n<Name> Vega\n\n"));
  LStr255 value;
  SInt32 counter = 0;
  ReadTaggedValue(stream, LStr255("<Name>"), value, counter);
  ASSERT_EQ(AlertLog().size(), 1u);
  EXPECT_EQ(AlertLog()[0], "A value on line 2 has no closing \">\".");
}

TEST(UTextLines, BlankLinesAndWhitespace) {
  EXPECT_TRUE(IsBlankLine(LStr255(" \t\r\n")));
  EXPECT_TRUE(IsBlankLine(LStr255("")));
  EXPECT_FALSE(IsBlankLine(LStr255(" x ")));
  LStr255 text(" a\tb\r\nc d ");
  // Removes every space, tab, CR and LF, including those between words.
  StripWhitespace(text);
  EXPECT_EQ(text.ToStdString(), "abcd");
}
