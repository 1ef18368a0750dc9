// The resource file the build compiles from resources/.
#include <gtest/gtest.h>

#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStringRecords.h"
#include "support/TestPaths.h"

namespace {

// Opens the compiled program resource file from the test data directory before each test and
// closes it afterwards. fRef stays -1 if the open fails, and the ASSERT then stops the test.
class ShippedResources : public ::testing::Test {
 protected:
  void SetUp() override {
    fRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_NE(fRef, -1) << ResFileErrorText();
  }
  void TearDown() override { CloseResFile(fRef); }
  SInt16 fRef = -1;
};

// Looks the entry up in the open resource file and turns the counted string into a std::string.
std::string IndString(SInt16 list, SInt16 index) {
  Str255 text;
  GetIndString(text, list, index);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

TEST_F(ShippedResources, TranslationTablesAreIdentities) {
  for (SInt16 id : {128, 129}) {
    Handle h = GetResource(kTranslationTableType, id);
    ASSERT_TRUE(h) << "'TrAn' " << id;
    UInt8 table[kTranslationTableSize];
    ASSERT_TRUE(ReadTranslationTable(reinterpret_cast<UInt8*>(*h), GetHandleSize(h), table));
    // Every byte of both tables maps to itself; the handle is released after each id.
    for (int i = 0; i < kTranslationTableSize; ++i) EXPECT_EQ(table[i], i) << id << ": " << i;
    ReleaseResource(h);
  }
}

TEST_F(ShippedResources, NamedStrings) {
  EXPECT_EQ(IndString(10093, 18), "Translations");
  EXPECT_EQ(IndString(5001, 2), ".txt");
  // Entries 62 and 63 of list 10030 must contain "@1", and entry 64 must not be empty.
  for (SInt16 index : {62, 63}) EXPECT_NE(IndString(10030, index).find("@1"), std::string::npos);
  EXPECT_FALSE(IndString(10030, 64).empty());
  // A list that does not exist gives empty texts.
  EXPECT_EQ(IndString(32000, 1), "");
}

}  // namespace
