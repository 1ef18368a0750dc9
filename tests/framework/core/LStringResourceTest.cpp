// Strings and translation tables read from a resource file built for the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/LString.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStringRecords.h"
#include "support/TestSupport.h"

namespace {

std::vector<UInt8> Table(int swapA, int swapB) {
  UInt8 table[kTranslationTableSize];
  for (int k = 0; k < kTranslationTableSize; ++k) table[k] = static_cast<UInt8>(k);
  table[swapA] = static_cast<UInt8>(swapB);
  table[swapB] = static_cast<UInt8>(swapA);
  return BuildTranslationTable(table);
}

// Opens a resource file holding the given resources; closes it at the end of the scope.
class ScopedResourceFile {
 public:
  explicit ScopedResourceFile(QTResourceFileWriter& writer) {
    const std::vector<UInt8> image = writer.Build();
    const std::string path = OrvaneTest::MakeTempDir("res") + "/test.qtr";
    OrvaneTest::WriteFile(path, std::string(image.begin(), image.end()));
    fRef = OpenResFileAtPath(path);
  }
  ~ScopedResourceFile() {
    if (fRef > 0) CloseResFile(fRef);
  }
  bool IsOpen() const { return fRef > 0; }

 private:
  SInt16 fRef = -1;
};

TEST(LStringResources, ListItemsAndSingleStrings) {
  QTResourceFileWriter writer;
  ASSERT_TRUE(writer.Add(kStringListType, 900, "", BuildStringList({"first", "12\xBA C", ""})));
  ASSERT_TRUE(writer.Add(kStringType, 901, "", BuildStringResource("alone \xBA")));
  // A single string whose length byte claims more than the resource holds.
  ASSERT_TRUE(writer.Add(kStringType, 902, "", {40, 'a', 'b'}));
  ScopedResourceFile file(writer);
  ASSERT_TRUE(file.IsOpen());

  struct {
    SInt16 list, index;
    std::string expected;
  } cases[] = {
      {900, 1, "first"},      {900, 2, "12\xB0 C"},  // 0xBA becomes the degree sign
      {900, 3, ""},           {900, 4, ""},
      {900, 0, ""},  // index 0: the 'STR ' of that number
      {901, 0, "alone \xB0"}, {902, 0, ""},
      {903, 1, ""},
  };
  for (const auto& c : cases) {
    LStr255 s("stale");
    s.LoadFromResource(c.list, c.index);
    EXPECT_EQ(s.ToStdString(), c.expected) << c.list << "/" << c.index;
  }
  EXPECT_EQ(LStr255(static_cast<SInt16>(900), static_cast<SInt16>(1)).ToStdString(), "first");

  // The list form keeps the byte 0xBA: only LoadFromResource turns it into the degree sign.
  LStr255 raw;
  raw.LoadFromStringList(900, 2);
  EXPECT_EQ(raw.ToStdString(), "12\xBA C");
}

TEST(LStringResources, TranslationTablesLoadAndMissingOnesStay) {
  {
    QTResourceFileWriter writer;
    ASSERT_TRUE(writer.Add(kTranslationTableType, 128, "", Table('a', 'b')));
    ASSERT_TRUE(writer.Add(kTranslationTableType, 129, "", Table(0xBA, 0xB0)));
    ScopedResourceFile file(writer);
    ASSERT_TRUE(file.IsOpen());
    LoadTranslationTables();
  }
  LStr255 s("ab\xBA");
  s.TranslateWithTable128();
  EXPECT_EQ(s.ToStdString(), "ba\xBA");
  s.TranslateWithTable129();
  EXPECT_EQ(s.ToStdString(), "ba\xB0");
  unsigned char bytes[] = {0xB0, 'a'};
  TranslateBufferWithTable129(bytes, 2);
  EXPECT_EQ(bytes[0], 0xBA);

  // A short table is not taken, and no file leaves the tables as they were.
  {
    QTResourceFileWriter writer;
    ASSERT_TRUE(writer.Add(kTranslationTableType, 128, "", std::vector<UInt8>(100, 0)));
    ScopedResourceFile file(writer);
    LoadTranslationTables();
  }
  LoadTranslationTables();
  LStr255 again("a");
  again.TranslateWithTable128();
  EXPECT_EQ(again.ToStdString(), "b");

  // Put the identity back for the other tests of this process.
  QTResourceFileWriter identity;
  ASSERT_TRUE(identity.Add(kTranslationTableType, 128, "", Table(0, 0)));
  ASSERT_TRUE(identity.Add(kTranslationTableType, 129, "", Table(0, 0)));
  ScopedResourceFile file(identity);
  LoadTranslationTables();
}

}  // namespace
