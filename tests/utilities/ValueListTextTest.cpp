// The text form of value lists: layout, round trips, character sets, damaged files, the safe
// save and sniffing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "framework/core/LDataStream.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "platform/quicktime/QTMemory.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"
#include "utilities/ValueListTestSupport.h"

namespace {

using OrvaneTest::ScopedResourceFile;
using OrvaneTest::ValueListTest;

std::string ValueOf(const TValueList& list, const char* key) {
  std::string value;
  list.GetStdString(LStr255(key), value);
  return value;
}

void* Block(const std::string& bytes) {
  void* block = std::malloc(bytes.size());
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

std::string TextOf(TValueList& list, SInt16 listID = TValueList::kNoExtraHeaderLine,
                   SInt16 index = 0) {
  TFastHandleStream stream(100);
  list.WriteText(stream, listID, index);
  return std::string(*stream.GetDataHandle(), stream.GetLength());
}

// A list read from text held in memory.
std::unique_ptr<TValueList> Read(std::string text, bool keepHeader = true) {
  LDataStream stream(text.data(), static_cast<SInt32>(text.size()));
  return std::make_unique<TValueList>(stream, keepHeader, nullptr, true);
}

// The writer's version text and code that the fixture answers.
std::string Product() {
  LStr255 text, code;
  FormatSettings().writerVersion(text, code);
  return text.ToStdString();
}

std::string VersionCode() {
  LStr255 text, code;
  FormatSettings().writerVersion(text, code);
  return code.ToStdString();
}

// What the program writes today is what every later version must read: the layout, byte for
// byte.
TEST_F(ValueListTest, TextLayoutIsFixed) {
  TValueList list(0, 2);  // groups by the key up to its first "_"
  list.SetString(LStr255("A_x"), LStr255("1"), false);
  list.SetString(LStr255("A_y"), LStr255("say \"hi\""), false);
  list.SetData(LStr255("N"), Block("raw"), 3, false);
  const std::string expected =
      "<ValueList>\r\n"
      "<!-- Orvane value list: one entry a line, quotes written as \\$22. -->\r\n"
      "<!-- Written by Orvane. Edit only while the program is closed. -->\r\n"
      "<Item Key=\"WrittenBy\" Value=\"" +
      Product() +
      "\">\r\n"
      "<Item Key=\"WriterVersion\" Value=\"" +
      VersionCode() +
      "\">\r\n"
      "<Item Key=\"CharacterSet\" Value=\"Windows-1252\">\r\n"
      "\r\n"
      "<Item Key=\"A_x\" Value=\"1\">\r\n"
      "<Item Key=\"A_y\" Value=\"say \\$22hi\\$22\">\r\n"
      "\r\n"
      "<Item Key=\"FormatVersion\" Value=\"2\">\r\n"
      "\r\n"
      "<Data Key=\"N\">raw</Data>\r\n"
      "\r\n"
      "</ValueList>\r\n";
  EXPECT_EQ(TextOf(list, TValueList::kWordsListID, TValueList::kSavedHeaderLineIndex), expected);
  // The version entry was added to the list itself, so the next text is the same.
  EXPECT_EQ(TextOf(list, TValueList::kWordsListID, TValueList::kSavedHeaderLineIndex), expected);
}

TEST_F(ValueListTest, GroupingModesSeparateGroupsDifferently) {
  struct {
    SInt32 mode;
    std::string blanksBefore;  // one letter per entry: b when a blank line stands before it
  } cases[] = {{0, "nnnn"}, {1, "bnbb"}, {2, "bbnb"}};
  for (const auto& c : cases) {
    TValueList list;
    list.SetGroupingMode(c.mode);
    for (const char* key : {"a_1", "a_2", "b_2", "zz"})
      list.SetString(LStr255(key), LStr255("v"), false);
    list.SetAllowUnflagged(false);  // keeps the version entry out
    const std::string text = TextOf(list);
    std::string blanks;
    for (const char* key : {"a_1", "a_2", "b_2", "zz"}) {
      const size_t at = text.find(std::string("Key=\"") + key);
      ASSERT_NE(at, std::string::npos) << key;
      const size_t lineStart = text.rfind("\r\n", at) + 2;
      blanks += text.compare(lineStart - 4, 4, "\r\n\r\n") == 0 ? 'b' : 'n';
    }
    EXPECT_EQ(blanks, c.blanksBefore) << "mode " << c.mode;
  }
}

TEST_F(ValueListTest, SavedListComesBackWhole) {
  const std::string dir = OrvaneTest::MakeTempDir("vl");
  const LFile file(dir + "/settings.txt");
  TValueList list(0, 4);
  const std::string quoted = "a \"quoted\" word and \"\"";
  const std::string longValue = std::string(350, 'L') + "\"end\"";
  static constexpr char kBinary[] = "\x00\x01\r\n\xFF<Item Key=\">\r\n\r\nlast";
  const std::string binary(kBinary, sizeof kBinary - 1);
  const std::string multiLine = "first line\r\nsecond\rthird\nfourth";
  const std::string escapeText = "literal \\$22 stays";
  list.SetStdString(LStr255("View_quote"), quoted, false);
  list.SetStdString(LStr255("View_long"), longValue, false);
  list.SetData(LStr255("Data_blob"), Block(binary), static_cast<SInt32>(binary.size()), false);
  list.SetStdString(LStr255("Text_lines"), multiLine, false);
  list.SetStdString(LStr255("Text_escape"), escapeText, false);
  list.SetString(LStr255("Text_empty"), LStr255(""), false);
  list.SetString(LStr255("plain"), LStr255("  spaced value  "), false);
  ASSERT_EQ(list.SaveToFile(file), noErr);
  const std::string firstText = OrvaneTest::ReadFile(dir + "/settings.txt");
  ASSERT_EQ(list.SaveToFile(file), noErr);
  EXPECT_EQ(OrvaneTest::ReadFile(dir + "/settings.txt"), firstText);

  std::unique_ptr<TValueList> back = LoadValueListFile(file, true);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetVersion(), 4);
  for (SInt32 i = 1; i <= list.GetCount(); ++i) {
    const TValuePair* original = list.GetPairAt(i);
    const LStr255 key(original->GetKey());
    const TValuePair* read = back->FindPair(key);
    ASSERT_NE(read, nullptr) << key.ToStdString();
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(read->GetData()), read->GetLength()),
        std::string(reinterpret_cast<const char*>(original->GetData()), original->GetLength()))
        << key.ToStdString();
  }
  EXPECT_TRUE(back->FindPair(LStr255("Data_blob"))->IsBinary());
  EXPECT_TRUE(back->FindPair(LStr255("View_long"))->IsBinary());
  EXPECT_FALSE(back->FindPair(LStr255("View_quote"))->IsBinary());
  // The header entries are kept as pairs, yet written only once when saved again.
  EXPECT_EQ(ValueOf(*back, "WrittenBy"), Product());
  const std::string again = TextOf(*back);
  EXPECT_EQ(again.find("WrittenBy"), again.rfind("WrittenBy"));
  EXPECT_EQ(again.find("WriterVersion"), again.rfind("WriterVersion"));
}

TEST_F(ValueListTest, HeaderEntriesAreDroppedUnlessKept) {
  TValueList list;
  list.SetString(LStr255("k"), LStr255("v"), false);
  const std::string text = TextOf(list);
  EXPECT_EQ(Read(text, false)->FindPair(LStr255("WrittenBy")), nullptr);
  EXPECT_EQ(Read(text, false)->FindPair(LStr255("WriterVersion")), nullptr);
  EXPECT_EQ(ValueOf(*Read(text, true), "WriterVersion"), VersionCode());
  // The character-set entry is never stored.
  EXPECT_EQ(Read(text, true)->FindPair(LStr255("CharacterSet")), nullptr);
}

TEST_F(ValueListTest, CharacterSetEntryDecidesTheConversion) {
  QTResourceFileWriter writer;
  ASSERT_TRUE(writer.Add(kTranslationTableType, 129, "", OrvaneTest::SwapTable({{'x', 'y'}})));
  ScopedResourceFile file(writer);
  ASSERT_TRUE(file.IsOpen());
  LoadTranslationTables();

  const std::string entries =
      "<Item Key=\"kx\" Value=\"vx\">\r\n"
      "<Data Key=\"bx\">a\rb\r\nx</Data>\r\n";
  struct {
    const char* setEntry;
    bool converted;
  } cases[] = {
      {"", true},
      {"<Item Key=\"CharacterSet\" Value=\"Unconverted\">\r\n", true},
      {"<Item Key=\"CharacterSet\" Value=\"Windows-1252\">\r\n", false},
      {"<Item Key=\"CharacterSet\" Value=\"something else\">\r\n", false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TValueList> list = Read(std::string(c.setEntry) + entries);
    if (c.converted) {
      EXPECT_EQ(ValueOf(*list, "ky"), "vy") << c.setEntry;
      EXPECT_EQ(ValueOf(*list, "by"), "a\nb\n\ny") << c.setEntry;
      ASSERT_NE(list->FindPair(LStr255("by")), nullptr);
      EXPECT_TRUE(list->FindPair(LStr255("by"))->IsBinary());
    } else {
      EXPECT_EQ(ValueOf(*list, "kx"), "vx") << c.setEntry;
      EXPECT_EQ(ValueOf(*list, "bx"), "a\rb\r\nx") << c.setEntry;
    }
  }
}

TEST_F(ValueListTest, VersionComesFromTheTextOrIsOne) {
  EXPECT_EQ(Read("")->GetVersion(), 1);
  EXPECT_EQ(Read("")->GetCount(), 0);
  EXPECT_EQ(Read("<Item Key=\"a\" Value=\"b\">\r\n")->GetVersion(), 1);
  std::unique_ptr<TValueList> list = Read("<Item Key=\"FormatVersion\" Value=\"7\">");
  EXPECT_EQ(list->GetVersion(), 7);
  EXPECT_EQ(list->GetCount(), 1);  // the version stays an ordinary pair
}

TEST_F(ValueListTest, ReaderToleratesLooseAndBrokenLines) {
  const std::string text =
      "header words\r\n"
      "  <Item   Key=\"  spaced  \"  Value=\"v1\">\n"  // LF only; the key is trimmed
      "<Item Key=\"split\" Value=\"first \r\n"         // no end: joined with the next
      "second\">\r\n"
      "<Item Key=\"\" Value=\"no key\">\r\n"  // skipped
      "<Item Value=\"no key tag\">\n\r"       // skipped; LF CR ends the line
      "<Item Key=\"nv\" Other=\"x\">\r"       // no value tag: skipped
      "<Item Key=\"broken\" Value=\"x\r\n"    // the next line is blank
      "\r\n"
      "<Item Key=\"empty\" Value=\"\">\r\n"
      "<Item Key=\"last\" Value=\"end\">";  // no line end at the end
  std::unique_ptr<TValueList> list = Read(text);
  EXPECT_EQ(ValueOf(*list, "spaced"), "v1");
  EXPECT_EQ(ValueOf(*list, "split"), "first second");
  EXPECT_EQ(ValueOf(*list, "last"), "end");
  ASSERT_NE(list->FindPair(LStr255("empty")), nullptr);
  EXPECT_EQ(list->FindPair(LStr255("empty"))->GetLength(), 0);
  EXPECT_EQ(list->FindPair(LStr255("nv")), nullptr);
  EXPECT_EQ(list->FindPair(LStr255("broken")), nullptr);
  EXPECT_EQ(list->GetCount(), 4);
}

SInt32 ErrorReading(const std::string& text) {
  try {
    Read(text);
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return noErr;
}

TEST_F(ValueListTest, DamagedTextRaisesClearErrors) {
  TValueList list;
  list.SetString(LStr255("A_key"), LStr255("text value"), false);
  list.SetData(LStr255("B_blob"), Block(std::string(600, 'b')), 600, false);
  list.SetString(LStr255("C_key"), LStr255("after"), false);
  const std::string whole = TextOf(list);
  ASSERT_EQ(ErrorReading(whole), noErr);

  const size_t rawStart = whole.find("<Data Key=\"B_blob\">") + 20;
  const size_t cuts[] = {
      rawStart + 100,                  // inside the raw bytes: their end mark is missing
      whole.find("C_key") + 3,         // inside the last text entry
      whole.find("</ValueList>"),      // just before the footer
      whole.find("</ValueList>") + 5,  // inside the footer
  };
  for (size_t cut : cuts) EXPECT_EQ(ErrorReading(whole.substr(0, cut)), eofErr) << cut;

  try {
    Read(whole.substr(0, rawStart + 100));
    FAIL() << "no error";
  } catch (const LException& e) {
    EXPECT_NE(std::string(e.what()).find("B_blob"), std::string::npos) << e.what();
  }
  // Without a header a text is not known to be cut, but a binary entry without its end still
  // is.
  EXPECT_EQ(ErrorReading("<Data Key=\"k\">bytes without end\r\n"), eofErr);
  EXPECT_EQ(ErrorReading("<Data Key=\"\">x</Data>"), 'asrt');
  EXPECT_EQ(ErrorReading("<Data Key=y \">x</Data>"), 'asrt');  // a key of blanks is none
  {
    // A text entry whose key is blanks is skipped, so the list never holds an empty key.
    std::unique_ptr<TValueList> blank = Read("<Item Key=\"  \" Value=\"v\">\r\n");
    EXPECT_EQ(blank->GetCount(), 0);
  }
  EXPECT_EQ(ErrorReading("<Data Nokey=\"k\">x</Data>"), 'asrt');
  EXPECT_EQ(ErrorReading("<Data Key=\"k\" no end\r\n</Data>"), 'asrt');

  // A damaged file raises out of the loader too.
  const std::string dir = OrvaneTest::MakeTempDir("cut");
  OrvaneTest::WriteFile(dir + "/cut.txt", whole.substr(0, rawStart + 10));
  EXPECT_THROW(LoadValueListFile(LFile(dir + "/cut.txt"), true), LException);
  EXPECT_EQ(LoadValueListFile(LFile(dir + "/missing.txt"), true), nullptr);
}

// Bytes the binary form cannot carry would cut the entries after them: such a pair is left out
// and everything else reads back.
TEST_F(ValueListTest, UnwritableValuesDoNotHarmTheOthers) {
  TValueList list;
  list.SetStdString(LStr255("a_end"), "holds </Data>\r\ninside", false);
  list.SetStdString(LStr255("a_short"), "one line holding </Data>", false);  // a text entry
  list.SetStdString(LStr255("b_text"), "x\r\n<Item Key=\"no\" Value=\"no\">", false);
  const std::string tag = "<Item Key=\"x\" Value=\"y\">";
  list.SetData(LStr255("c_tag"), Block(tag), static_cast<SInt32>(tag.size()), false);
  list.SetString(LStr255("d_fine"), LStr255("kept"), false);
  std::unique_ptr<TValueList> back = Read(TextOf(list));
  EXPECT_EQ(back->FindPair(LStr255("a_end")), nullptr);
  EXPECT_EQ(back->FindPair(LStr255("c_tag")), nullptr);
  EXPECT_EQ(back->FindPair(LStr255("no")), nullptr);
  EXPECT_EQ(back->FindPair(LStr255("x")), nullptr);
  EXPECT_EQ(ValueOf(*back, "b_text"), "x\r\n<Item Key=\"no\" Value=\"no\">");
  EXPECT_EQ(ValueOf(*back, "d_fine"), "kept");
  EXPECT_EQ(ValueOf(*back, "a_short"), "one line holding </Data>");
}

bool OnlyFileIn(const std::string& dir, const std::string& name) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    ++count;
    if (entry.path().filename() != name) return false;
  }
  return count == 1;
}

TEST_F(ValueListTest, FailedSaveLeavesTheOldFileWhole) {
  const std::string dir = OrvaneTest::MakeTempDir("save");
  const std::string path = dir + "/prefs.txt";
  TValueList list;
  list.SetString(LStr255("k"), LStr255("old"), false);
  ASSERT_EQ(list.SaveToFile(LFile(path)), noErr);
  const std::string old = OrvaneTest::ReadFile(path);

  list.SetStdString(LStr255("big"), std::string(5000, 'n'), false);
  {
    OrvaneTest::ScopedFileSizeLimit full(static_cast<long>(old.size()) + 100);
    EXPECT_NE(list.SaveToFile(LFile(path)), noErr);
  }
  EXPECT_EQ(OrvaneTest::ReadFile(path), old);
  EXPECT_TRUE(OnlyFileIn(dir, "prefs.txt"));  // no temporary file is left behind

  // A read-only file is not replaced.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(list.SaveToFile(LFile(path)), permErr);
  EXPECT_EQ(OrvaneTest::ReadFile(path), old);
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);

  // Saved into a folder that does not exist yet.
  ASSERT_EQ(list.SaveToFile(LFile(dir + "/new/folder/prefs.txt")), noErr);
  std::unique_ptr<TValueList> back = LoadValueListFile(LFile(dir + "/new/folder/prefs.txt"), true);
  ASSERT_TRUE(back);
  EXPECT_EQ(ValueOf(*back, "big"), std::string(5000, 'n'));
  EXPECT_EQ(list.SaveToFile(LFile(dir)), fnfErr);  // a folder is no file to save into
}

TEST_F(ValueListTest, SniffingFindsTheTextTagNearTheMarker) {
  TValueList list;
  list.SetString(LStr255("k"), LStr255("v"), false);
  std::string text = "prefix" + TextOf(list);
  LDataStream stream(text.data(), static_cast<SInt32>(text.size()));
  stream.Seek(6, kStreamFromStart);
  EXPECT_TRUE(StreamHasValueListTag(&stream));
  EXPECT_EQ(stream.GetMarker(), 6);
  EXPECT_FALSE(StreamHasValueListTag(nullptr));

  std::string plain = "Just a description\r\nof a nebula.\r\n";
  LDataStream plainStream(plain.data(), static_cast<SInt32>(plain.size()));
  EXPECT_FALSE(StreamHasValueListTag(&plainStream));

  std::string late = std::string(2100, ' ') + "\r\n<Item Key=\"a\" Value=\"b\">\r\n";
  LDataStream lateStream(late.data(), static_cast<SInt32>(late.size()));
  EXPECT_FALSE(StreamHasValueListTag(&lateStream));
}

}  // namespace
