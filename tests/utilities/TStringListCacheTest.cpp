/*
 * Tests the string-list cache by writing string-list resources into a temporary resource file,
 * opening it, and checking what TStringListCache and TStringListCacheArray return. The StringLists
 * helper owns the open file reference, so a test can close the file partway through and check that
 * lists already read still answer. Bad indices, truncated lists, unread lists and missing lists
 * all yield an empty string in place of a "stale" starting value. The last two tests go through
 * the program-wide array, once via LStr255's list constructor and once against the shipped data
 * file.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/LString.h"
#include "platform/quicktime/QTResourceFile.h"
#include "platform/quicktime/QTResources.h"
#include "platform/quicktime/QTStringRecords.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "utilities/TStringListCache.h"

namespace {

std::string Text(const LString& s) {
  return s.ToStdString();
}

// Opens a resource file holding the given string lists; closes it when done.
class StringLists {
 public:
  // Each (id, bytes) pair becomes a string-list resource with an empty name. A failed open leaves
  // fRef at -1 and is only reported by EXPECT_NE, so Close must tolerate it.
  explicit StringLists(const std::vector<std::pair<SInt16, std::vector<UInt8>>>& lists) {
    QTResourceFileWriter writer;
    for (const auto& [id, bytes] : lists) writer.Add(kStringListType, id, "", bytes);
    const std::vector<UInt8> image = writer.Build();
    const std::string path = OrvaneTest::MakeTempDir("lists") + "/lists.qtr";
    OrvaneTest::WriteFile(path, std::string(image.begin(), image.end()));
    fRef = OpenResFileAtPath(path);
    EXPECT_NE(fRef, -1) << ResFileErrorText();
  }
  ~StringLists() { Close(); }
  // Resetting fRef to -1 lets an explicit Close be followed by the destructor's Close without
  // closing the reference twice.
  void Close() {
    if (fRef != -1) CloseResFile(fRef);
    fRef = -1;
  }

 private:
  SInt16 fRef = -1;
};

std::vector<UInt8> CutList() {
  // Declares three items but holds the first and part of the second.
  std::vector<UInt8> bytes = BuildStringList({"first", "second", "third"});
  // The kept size is the two-byte count, "first" with its length byte (1 + 5), and three bytes of
  // "second".
  bytes.resize(2 + 6 + 3);
  return bytes;
}

TEST(TStringListCache, ItemsByIndex) {
  StringLists files({{700, BuildStringList({"one", "", "three"})}, {701, CutList()}});
  // A second argument of false does not read the list, so the {unread, 1} case gets "" even though
  // list 700 holds "one".
  const TStringListCache list(700, true);
  EXPECT_EQ(list.GetCount(), 3);
  const TStringListCache cut(701, true);
  // The count is the declared one, 3, although only the first item is whole; items 2 and 3 read
  // back empty.
  EXPECT_EQ(cut.GetCount(), 3);
  const TStringListCache unread(700, false);
  const TStringListCache missing(799, true);

  // Indices are 1-based, so 0, 4 and -3 all fall outside list 700 and must give "", as must an
  // empty stored item.
  struct Case {
    const TStringListCache& cache;
    SInt32 index;
    const char* expected;
  } cases[] = {{list, 1, "one"}, {list, 2, ""},   {list, 3, "three"}, {list, 0, ""},
               {list, 4, ""},    {list, -3, ""},  {cut, 1, "first"},  {cut, 2, ""},
               {cut, 3, ""},     {unread, 1, ""}, {missing, 1, ""}};
  for (const Case& c : cases) {
    // Starting from "stale" shows that GetString overwrites the output even when it finds nothing.
    LStr255 out("stale");
    c.cache.GetString(c.index, out);
    EXPECT_EQ(Text(out), c.expected) << "list " << c.cache.GetListID() << " item " << c.index;
  }
  EXPECT_EQ(missing.GetCount(), 0);
}

TEST(TStringListCacheArray, ReadsEachListOnceAndKeepsThemSorted) {
  TStringListCacheArray caches;
  LStr255 out;
  {
    StringLists files({{702, BuildStringList({"b"})}, {700, BuildStringList({"a1", "a2"})}});
    // Lists are first asked for out of id order (702, then 700, then the missing 799), yet the
    // final check requires the array sorted by id.
    caches.GetString(out, 702, 1);
    EXPECT_EQ(Text(out), "b");
    caches.GetString(out, 700, 1);
    EXPECT_EQ(Text(out), "a1");
    caches.GetString(out, 799, 1);  // not in the file
    EXPECT_EQ(Text(out), "");
  }
  // With the file closed, the lists already read still answer.
  out = "stale";
  caches.GetString(out, 700, 2);
  EXPECT_EQ(Text(out), "a2");
  // List 700 has two items, so index 3 gives "".
  caches.GetString(out, 700, 3);
  EXPECT_EQ(Text(out), "");

  // A list that was missing is looked for again once another file has opened, so strings
  // asked for before the program's resource file opened do not stay empty.
  StringLists later({{799, BuildStringList({"late"})}, {701, BuildStringList({"c"})}});
  caches.GetString(out, 799, 1);
  EXPECT_EQ(Text(out), "late");
  caches.GetString(out, 701, 1);
  EXPECT_EQ(Text(out), "c");

  // Four caches remain (700, 701, 702, 799): the earlier failed look-up of 799 did not leave a
  // second entry for that id.
  ASSERT_EQ(caches.GetCount(), 4);
  SInt32 previous = -1;
  for (SInt32 i = 1; i <= caches.GetCount(); ++i) {
    // Starting previous at -1 and using EXPECT_GT requires strictly rising ids, so a duplicate
    // entry would fail as well; ItemAt is 1-based.
    EXPECT_GT(caches.ItemAt(i)->GetListID(), previous);
    previous = caches.ItemAt(i)->GetListID();
  }
}

TEST(TStringListCacheComparator, OrdersByListID) {
  TStringListCache low(-5, false), high(300, false);
  TStringListCache* a = &low;
  TStringListCache* b = &high;
  const auto* cmp = TStringListCacheComparator::GetComparator();
  // CompareItems receives pointers to the stored TStringListCache pointers, hence &a and &b, and
  // orders by list id, so -5 sorts before 300.
  EXPECT_LT(cmp->CompareItems(&a, &b, sizeof a, sizeof b), 0);
  EXPECT_GT(cmp->CompareItems(&b, &a, sizeof a, sizeof b), 0);
  const SInt32 below = 299, same = 300, above = 301;
  // CompareWithKey compares an element's id with a bare SInt32 key: 300 against 299 gives 1,
  // against 301 gives -1, and against 300 gives 0.
  EXPECT_EQ(cmp->CompareWithKey(&b, sizeof b, &below), 1);
  EXPECT_EQ(cmp->CompareWithKey(&b, sizeof b, &above), -1);
  EXPECT_EQ(cmp->CompareWithKey(&b, sizeof b, &same), 0);
}

TEST(TStringListCacheArray, StringsLoadThroughTheProgramWideArray) {
  auto files = std::make_unique<StringLists>(
      std::vector<std::pair<SInt16, std::vector<UInt8>>>{{710, BuildStringList({"kept"})}});
  // The LStr255 constructor that takes a list id and an index fetches item 1 of list 710 while the
  // file is open.
  EXPECT_EQ(Text(LStr255(SInt16(710), SInt16(1))), "kept");
  files.reset();
  // The list stays in memory after its file is gone.
  EXPECT_EQ(Text(LStr255(SInt16(710), SInt16(1))), "kept");
  LStr255 out("stale");
  // List 710 holds one item, so index 2 replaces "stale" with "".
  out.LoadFromResource(710, 2);
  EXPECT_EQ(Text(out), "");
}

TEST(TStringListCacheArray, ProgramWideArrayReadsTheShippedFile) {
  // The resource file is opened from the test data folder, and the test stops if the open fails.
  const SInt16 ref = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/Win32Data.qtr");
  ASSERT_NE(ref, -1) << ResFileErrorText();
  LStr255 out;
  GetStringListCacheArray().GetString(out, 10093, 18);
  EXPECT_EQ(Text(out), "Translations");
  GetStringListCacheArray().GetString(out, 5001, 2);
  EXPECT_EQ(Text(out), ".txt");
  // The file is closed only after both look-ups have been made.
  CloseResFile(ref);
}

}  // namespace
