#include <gtest/gtest.h>

#include <cstring>

#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStringRecords.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace {

std::string AsText(const std::vector<UInt8>& v) {
  return std::string(v.begin(), v.end());
}

std::string PText(const Str255 s) {
  return std::string(reinterpret_cast<const char*>(s + 1), s[0]);
}

std::string HandleText(Handle h) {
  return std::string(*h, size_t(GetHandleSize(h)));
}

// Writes a resource file with a 'TEST' resource of the given id holding `tag`, and more.
std::string WriteResourceFile(const std::string& dir, const std::string& name,
                              const std::string& tag, QTResourceFileWriter writer = {}) {
  writer.Add('TEST', 1, "", std::vector<UInt8>(tag.begin(), tag.end()));
  writer.Add('TEST', tag == "old" ? 2 : 3, "", std::vector<UInt8>(tag.begin(), tag.end()));
  const std::string path = dir + "/" + name;
  OrvaneTest::WriteFile(path, AsText(writer.Build()));
  return path;
}

// Closes every file a test opened, so tests do not see each other's chain.
class ResourceChain : public ::testing::Test {
 protected:
  SInt16 Open(const std::string& path) {
    const SInt16 ref = OpenResFileAtPath(path);
    if (ref != -1) fOpened.push_back(ref);
    return ref;
  }
  void TearDown() override {
    for (SInt16 ref : fOpened) CloseResFile(ref);
  }
  std::vector<SInt16> fOpened;
  std::string fDir = OrvaneTest::MakeTempDir("res");
};

TEST_F(ResourceChain, LookupsFollowTheChainFromTheCurrentFile) {
  const SInt16 oldRef = Open(WriteResourceFile(fDir, "old.qtr", "old"));
  const SInt16 newRef = Open(WriteResourceFile(fDir, "new.qtr", "new"));
  ASSERT_NE(oldRef, -1);
  ASSERT_NE(newRef, -1);
  EXPECT_EQ(CurResFile(), newRef);

  // The newer file hides the older one; the older one still answers what only it holds.
  Handle h = GetResource('TEST', 1);
  ASSERT_TRUE(h);
  EXPECT_EQ(HandleText(h), "new");
  EXPECT_TRUE(HGetState(h) & kHandleResourceBit);
  ReleaseResource(h);
  EXPECT_EQ(ResError(), noErr);
  h = GetResource('TEST', 2);
  ASSERT_TRUE(h);
  EXPECT_EQ(HandleText(h), "old");
  ReleaseResource(h);

  // Only the current file.
  EXPECT_FALSE(Get1Resource('TEST', 2));
  EXPECT_EQ(ResError(), resNotFound);
  h = Get1Resource('TEST', 3);
  ASSERT_TRUE(h);
  ReleaseResource(h);

  // With the older file current, the newer one is above it and not searched.
  UseResFile(oldRef);
  EXPECT_EQ(CurResFile(), oldRef);
  EXPECT_FALSE(GetResource('TEST', 3));
  h = GetResource('TEST', 1);
  ASSERT_TRUE(h);
  EXPECT_EQ(HandleText(h), "old");
  ReleaseResource(h);

  UseResFile(999);
  EXPECT_EQ(ResError(), resFNotFound);
  EXPECT_EQ(CurResFile(), oldRef);

  // Closing the current file makes the next one down current, else the top of the chain.
  UseResFile(newRef);
  CloseResFile(newRef);
  EXPECT_EQ(CurResFile(), oldRef);
  h = GetResource('TEST', 1);
  ASSERT_TRUE(h);
  EXPECT_EQ(HandleText(h), "old");
  ReleaseResource(h);
  CloseResFile(newRef);
  EXPECT_EQ(ResError(), resFNotFound);
}

TEST_F(ResourceChain, StringLookups) {
  QTResourceFileWriter writer;
  writer.Add(kStringListType, 300, "", BuildStringList({"one", "", "three"}));
  // A list that declares three items but holds one and a half.
  std::vector<UInt8> cut = BuildStringList({"first", "second", "third"});
  cut.resize(2 + 6 + 3);
  writer.Add(kStringListType, 301, "", cut);
  writer.Add(kStringType, 5, "", BuildStringResource("single"));
  writer.Add(kStringType, 6, "", {9, 'a'});  // length byte runs past the end
  ASSERT_NE(Open(WriteResourceFile(fDir, "strings.qtr", "s", writer)), -1);

  struct Case {
    SInt16 list, index;
    const char* expected;
  } cases[] = {{300, 1, "one"}, {300, 2, ""},      {300, 3, "three"}, {300, 0, ""}, {300, 4, ""},
               {300, -1, ""},   {301, 1, "first"}, {301, 2, ""},      {301, 3, ""}, {399, 1, ""}};
  for (const Case& c : cases) {
    Str255 text;
    std::memset(text, 0x55, sizeof text);
    GetIndString(text, c.list, c.index);
    EXPECT_EQ(PText(text), c.expected) << c.list << "/" << c.index;
  }

  StringHandle s = GetString(5);
  ASSERT_TRUE(s);
  EXPECT_EQ(PText(*s), "single");
  ReleaseResource(reinterpret_cast<Handle>(s));
  EXPECT_FALSE(GetString(6));
  EXPECT_EQ(ResError(), mapReadErr);
  EXPECT_FALSE(GetString(7));
  EXPECT_EQ(ResError(), resNotFound);
}

TEST_F(ResourceChain, FailedOpensSayWhy) {
  EXPECT_EQ(Open(fDir + "/absent.qtr"), -1);
  EXPECT_EQ(ResError(), -43);  // the file cannot be opened
  EXPECT_NE(ResFileErrorText().find("absent.qtr"), std::string::npos);

  const std::string garbage = fDir + "/garbage.qtr";
  OrvaneTest::WriteFile(garbage, std::string(40, '\x7f'));
  EXPECT_EQ(Open(garbage), -1);
  EXPECT_EQ(ResError(), mapReadErr);
  EXPECT_NE(ResFileErrorText().find("garbage.qtr: not a valid resource file"), std::string::npos)
      << ResFileErrorText();

  const std::string good = WriteResourceFile(fDir, "good.qtr", "x");
  EXPECT_EQ(OpenResFileAtPath(good, 3), -1);
  EXPECT_EQ(ResError(), paramErr);

  // A failed open leaves the chain as it was.
  EXPECT_EQ(CurResFile(), 0);
  EXPECT_FALSE(GetResource('TEST', 1));
}

TEST_F(ResourceChain, ProgramDataFolderIsBesideTheExecutable) {
  const std::string folder = ProgramDataFolder();
  ASSERT_GE(folder.size(), 5u);
  EXPECT_EQ(folder.substr(folder.size() - 5), "/data");
  // Test programs have no data folder beside them, so the program's file is not found there.
  if (OrvaneTest::ReadFile(folder + "/" + kProgramResourceFileName).empty()) {
    EXPECT_EQ(OpenProgramResourceFile(), -1);
    EXPECT_NE(ResFileErrorText().find(kProgramResourceFileName), std::string::npos);
  }
  // Pointed at the build's data folder, the program finds its resources there.
  SetProgramDataFolder(ORVANE_TEST_DATA_DIR);
  EXPECT_EQ(ProgramDataFolder(), ORVANE_TEST_DATA_DIR);
  const SInt16 ref = OpenProgramResourceFile();
  EXPECT_NE(ref, -1) << ResFileErrorText();
  if (ref != -1) fOpened.push_back(ref);
  SetProgramDataFolder("");
  EXPECT_EQ(ProgramDataFolder(), folder);
}

}  // namespace

// A long-running program opens and closes files without end: once every number has been handed
// out, closed ones are used again, never one still open.
TEST_F(ResourceChain, ReferenceNumbersOfClosedFilesAreUsedAgain) {
  const std::string path = WriteResourceFile(fDir, "again.qtr", "again");
  const SInt16 kept = Open(path);
  ASSERT_NE(kept, -1);
  for (int i = 0; i < 40000; ++i) {
    const SInt16 ref = OpenResFileAtPath(path);
    ASSERT_GT(ref, 0) << "open " << i << ": " << ResFileErrorText();
    ASSERT_NE(ref, kept);
    CloseResFile(ref);
  }
  UseResFile(kept);
  Handle h = Get1Resource('TEST', 1);
  ASSERT_TRUE(h);
  EXPECT_EQ(HandleText(h), "again");
  ReleaseResource(h);
}
