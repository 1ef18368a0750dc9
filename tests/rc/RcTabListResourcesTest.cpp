// Tab lists: the compiler's records read back by the reader, and records the reader refuses.
#include <gtest/gtest.h>

#include <string>

#include "framework/win32/UTabListRecords.h"
#include "rc/RcCompiler.h"

namespace {

std::vector<UInt8> Compile(const std::string& body) {
  // The prepended header makes the first body line x.txt:2.
  return CompileTabListSource(ParseResourceSource("resource 'tab#' 1 \"T\"\n" + body, "x.txt"));
}

TEST(RcTabLists, TabsAndIconsReadBack) {
  const std::vector<UInt8> bytes = Compile(
      "version 3\n"
      "tab \"Stars\"\n"
      "tab \"Caf\xC3\xA9\" icon 9404\n");
  // Version, count, then per tab: icon, counted title, six reserved bytes.
  ASSERT_EQ(bytes.size(), 4u + (5 + 9) + (4 + 9));
  // The version is stored big-endian.
  EXPECT_EQ(bytes[0] << 8 | bytes[1], 3);
  const std::vector<STabListEntry> tabs = ReadTabListRecord(bytes.data(), SInt32(bytes.size()));
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_EQ(tabs[0].title, "Stars");
  // A tab without "icon" gets icon id 0.
  EXPECT_EQ(tabs[0].iconId, 0);
  EXPECT_EQ(tabs[1].title, "Caf\xE9");  // stored as Windows-1252
  EXPECT_EQ(tabs[1].iconId, 9404);
}

TEST(RcTabLists, MalformedSourcesAreRefused) {
  struct Case {
    const char* body;
    const char* error;
  } cases[] = {
      {"tab 12\n", "x.txt:2"},
      {"tab \"A\" picture 3\n", "'icon <id>'"},
      {"tab \"A\" icon 40000\n", "x.txt:2"},
      {"title \"A\"\n", "unknown keyword 'title'"},
      {"tab \"A\"\nversion 2\n", "before the tabs"},
  };
  for (const Case& c : cases) {
    std::string error;
    try {
      Compile(c.body);
    } catch (const RcError& e) {
      error = e.what();
    }
    // An accepted source leaves error empty, so the find fails and the case is reported.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.body << " gave: " << error;
  }
}

TEST(TabListRecords, ShortOrEmptyRecordsGiveTheWholeEntriesOnly) {
  // BuildTabListRecord takes pairs of icon id and title.
  const std::vector<UInt8> full = BuildTabListRecord({{0, "One"}, {5, "Two"}});
  struct Case {
    const char* what;
    std::vector<UInt8> bytes;
    size_t tabs;
  } cases[] = {
      {"whole", full, 2},
      {"second entry cut short", std::vector<UInt8>(full.begin(), full.end() - 1), 1},
      {"three bytes", {0, 1, 0}, 0},
      {"count 0", {0, 1, 0, 0, 0, 0}, 0},
      {"negative count", {0, 1, 0xFF, 0xFF, 0, 0, 1, 'A', 0, 0, 0, 0, 0, 0}, 0},
      {"count beyond the entries", {0, 1, 0, 9, 0, 0, 1, 'A', 0, 0, 0, 0, 0, 0}, 1},
  };
  // The reader keeps only the entries that are fully present. Dropping the last byte loses the
  // second entry, 3 bytes cannot hold a count, a count of 0xFFFF reads as negative, and a count of
  // 9 with one entry gives 1.
  for (const Case& c : cases)
    EXPECT_EQ(ReadTabListRecord(c.bytes.data(), SInt32(c.bytes.size())).size(), c.tabs) << c.what;
}

}  // namespace
