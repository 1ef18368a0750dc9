/*
 * Tests small framework utilities: LException's code and Pascal message, and scope objects that
 * lock handles, load resources, allocate memory and hold regions. It also covers the printable-key
 * filter with its key predicates, copying into a Str63, and DeleteFolderTree, which moves a folder
 * into the user's trash. Each test sets up its own handles, regions and folders through the
 * platform layers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "framework/core/LException.h"
#include "framework/core/StScopeObjects.h"
#include "framework/core/UFrameworkHelpers.h"
#include "framework/core/UKeyFilters.h"
#include "platform/quicktime/QTMemory.h"
#include "support/TestSupport.h"

namespace {

TEST(LException, CarriesCodeAndMessage) {
  unsigned char msg[256];
  msg[0] = 255;
  std::memset(msg + 1, 'x', 255);
  // A full 255-byte Pascal message comes out of what() as a 254-character C string, while the
  // stored message keeps its length byte.
  LException full(-43, msg);
  EXPECT_EQ(std::strlen(full.what()), 254u);
  EXPECT_EQ(full.GetErrorCode(), -43);

  LException copy(full);
  // The copy keeps the original Pascal length byte.
  EXPECT_EQ(copy.GetErrorMessage()[0], 255);
  // An exception built from a code alone has an empty message.
  EXPECT_STREQ(LException('nilP').what(), "");

  try {
    // RaiseError throws an LException whose code is the four-character constant's integer value.
    RaiseError('asrt');
    FAIL();
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), static_cast<SInt32>(0x61737274));
  }
}

TEST(StScopeObjects, HandlePinRestoresOnlyWhatItChanged) {
  Handle h = NewHandle(8);
  {
    // The pin locks an unlocked handle and unlocks it again at scope end.
    StHandlePin pin(h);
    EXPECT_TRUE(HGetState(h) & kHandleLockedBit);
  }
  EXPECT_FALSE(HGetState(h) & kHandleLockedBit);
  HLock(h);
  { StHandlePin pin(h); }
  EXPECT_TRUE(HGetState(h) & kHandleLockedBit);
  DisposeHandle(h);
  // A null handle is accepted.
  StHandlePin none(nullptr);
}

TEST(StScopeObjects, ResourceLoaderAndMemoryBlock) {
  // With the required flag false a missing resource gives an invalid loader; with it true the
  // constructor throws resNotFound.
  StResourceLoader missing('ZZZZ', 1, false);
  EXPECT_FALSE(missing.IsValid());
  try {
    StResourceLoader required('ZZZZ', 1, true);
    FAIL();
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), resNotFound);
  }
  // A zero-byte block still yields a non-null pointer; the 16-byte block with both flags set comes
  // back zeroed, checked at its last byte.
  StMemoryBlock zero(0);
  EXPECT_NE(zero.Get(), nullptr);
  StMemoryBlock cleared(16, true, true);
  EXPECT_EQ(static_cast<unsigned char*>(cleared.Get())[15], 0);
}

TEST(StScopeObjects, RegionHolderCopiesOrAdopts) {
  RgnHandle source = NewRgn();
  SetRectRgn(source, 0, 0, 10, 10);
  {
    // true copies into a new region; false adopts the given region and disposes of it at scope
    // end, so source is not used after that.
    StRegionHolder copy(source, true);
    EXPECT_NE(copy.Get(), source);
    EXPECT_FALSE(EmptyRgn(copy));
  }
  { StRegionHolder adopted(source, false); }  // disposes of source
  StRegionHolder fresh;
  EXPECT_TRUE(EmptyRgn(fresh));
  // Rect fields run top, left, bottom, right, so {1, 2, 3, 4} gives left 2 and bottom 3.
  StRegionHolder rect(Rect{1, 2, 3, 4});
  Rect bounds;
  GetRegionBounds(rect, &bounds);
  EXPECT_EQ(bounds.left, 2);
  EXPECT_EQ(bounds.bottom, 3);
}

TEST(UKeyFilters, PrintableKeyFilterTable) {
  struct Case {
    UInt32 message;
    EKeyFilterResult expect;
  };
  // The two messages above 0xFF share a low byte yet get different results, so the filter looks
  // beyond the character code.
  const Case cases[] = {
      {13, kKeyFilterPassUp},      {9, kKeyFilterPassUp},      {127, kKeyFilterEditKey},
      {' ', kKeyFilterTextInput},  {'a', kKeyFilterTextInput}, {8, kKeyFilterDeleteKey},
      {28, kKeyFilterCursorKey},   {31, kKeyFilterCursorKey},  {1, kKeyFilterEditKey},
      {12, kKeyFilterEditKey},     {0x351B, kKeyFilterPassUp}, {0x471B, kKeyFilterEditKey},
      {0xE9, kKeyFilterTextInput}, {3, kKeyFilterPassUp},
  };
  for (const Case& c : cases) {
    SEventRecord e;
    e.message = c.message;
    EXPECT_EQ(PrintableKeyFilter(e), c.expect) << "message 0x" << std::hex << c.message;
  }
  SEventRecord esc;
  esc.message = 0x351B;
  EXPECT_TRUE(IsEscapeKeyEvent(esc));
  EXPECT_FALSE(IsCancelShortcutEvent(esc));
  EXPECT_TRUE(IsActionKey(0x351B));
  EXPECT_FALSE(IsActionKey(0x471B));
  EXPECT_TRUE(IsNavigationKey(11));
  EXPECT_FALSE(IsNavigationKey(127));
  EXPECT_TRUE(IsDigitChar('7'));
  EXPECT_FALSE(IsLetterChar('['));
}

TEST(UFrameworkHelpers, SetStr63CutsAt63) {
  unsigned char s[64];
  // A longer string is cut to 63 characters with the length byte to match; nullptr yields an empty
  // string.
  SetStr63FromCString(s, std::string(100, 'q').c_str());
  EXPECT_EQ(s[0], 63);
  SetStr63FromCString(s, nullptr);
  EXPECT_EQ(s[0], 0);
}

// The tree goes to the user's trash whole, as on Windows; nothing outside it is touched.
TEST(UFrameworkHelpers, DeleteFolderTreeTrashesOnlyTheTree) {
  namespace fs = std::filesystem;
  // The trash location is derived from XDG_DATA_HOME, so the test requires it to be set.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  ASSERT_NE(dataHome, nullptr);
  for (bool trailing : {false, true}) {
    const std::string outside = OrvaneTest::MakeTempDir("keep");
    OrvaneTest::WriteFile(outside + "/precious", "data");
    const std::string tree = OrvaneTest::MakeTempDir("tree");
    fs::create_directories(tree + "/a/b");
    OrvaneTest::WriteFile(tree + "/a/b/file", "x");
    // The link points outside the tree; deleting must move the link itself, not follow it into the
    // kept folder.
    fs::create_directory_symlink(outside, tree + "/a/link");
    // A trailing backslash must be accepted as well as none.
    EXPECT_TRUE(DeleteFolderTree((tree + (trailing ? "\\" : "")).c_str()));
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(outside + "/precious")) << "followed a link out of the tree";
    // The tree lands in Trash/files under its own folder name, with its inner structure intact.
    const fs::path trashed =
        fs::path(dataHome) / "Trash" / "files" / fs::path(tree).filename() / "a" / "b" / "file";
    EXPECT_TRUE(fs::exists(trashed)) << trashed;
  }
  // Empty, root, null and nonexistent paths are all refused.
  EXPECT_FALSE(DeleteFolderTree(""));
  EXPECT_FALSE(DeleteFolderTree("/"));
  EXPECT_FALSE(DeleteFolderTree(nullptr));
  EXPECT_FALSE(DeleteFolderTree((OrvaneTest::HomeDir() + "/no-such-folder").c_str()));
}

}  // namespace
