/*
 * Tests file helpers: swapping two files' contents, making temporary files, copying files and
 * folder trees, reading sizes and modification dates, and loading a byte range on demand with
 * LazyFileBlock. Each test works in a fresh folder from MakeTempDir and checks results by reading
 * files back or inspecting them with std::filesystem. Failure cases are checked by their error
 * codes (fnfErr, kCopyFailedErr, eofErr) and by the files staying unchanged. Folder copies report
 * problems through AlertLog, which the tests clear before checking it.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/win32/UModalAlerts.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/win32/WinFiles.h"
#include "support/TestSupport.h"
#include "utilities/CivilDateTime.h"
#include "utilities/LazyFileBlock.h"
#include "utilities/UFileHelpers.h"

namespace fs = std::filesystem;
using OrvaneTest::MakeTempDir;
using OrvaneTest::ReadFile;
using OrvaneTest::WriteFile;

namespace {

// Counts only the folder's direct entries, so the tests can show that no extra file was left
// beside the two being swapped.
size_t EntriesIn(const std::string& dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

TEST(ExchangeFileContents, SwapsContentsAndCreatesMissingFiles) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/a", "contents of a");
  WriteFile(dir + "/b", "b");
  LFile a(dir + "/a"), b(dir + "/b");
  EXPECT_EQ(ExchangeFileContents(a, b), noErr);
  EXPECT_EQ(ReadFile(dir + "/a"), "b");
  EXPECT_EQ(ReadFile(dir + "/b"), "contents of a");
  EXPECT_EQ(EntriesIn(dir), 2u);  // no temporary file is left

  // A target that does not exist is created: it receives a's current "b", and a receives the
  // missing file's empty contents.
  LFile missing(dir + "/new");
  EXPECT_EQ(ExchangeFileContents(a, missing), noErr);
  EXPECT_EQ(ReadFile(dir + "/a"), "");
  EXPECT_EQ(ReadFile(dir + "/new"), "b");

  // An LFile with no path and an LFile naming a folder both give fnfErr.
  LFile none, folder(dir);
  EXPECT_EQ(ExchangeFileContents(none, b), fnfErr);
  EXPECT_EQ(ExchangeFileContents(folder, b), fnfErr);
}

TEST(ExchangeFileContents, AFailureLeavesBothFilesAsTheyWere) {
  const std::string dir = MakeTempDir();
  const std::string big(4000, 'n');
  WriteFile(dir + "/new", big);
  WriteFile(dir + "/old", "old contents");
  LFile fresh(dir + "/new"), target(dir + "/old");
  {
    // The 1000-byte limit is below the 4000-byte file, so the copy fails. Leaving the scope lifts
    // the limit before the files are read back.
    OrvaneTest::ScopedFileSizeLimit full(1000);  // the copy of the new bytes cannot be made
    EXPECT_EQ(ExchangeFileContents(fresh, target), fnfErr);
  }
  // Although the exchange failed with fnfErr, both files keep their contents and no leftover entry
  // remains in the folder.
  EXPECT_EQ(ReadFile(dir + "/old"), "old contents");
  EXPECT_EQ(ReadFile(dir + "/new"), big);
  EXPECT_EQ(EntriesIn(dir), 2u);
}

TEST(UFileHelpers, TemporaryFilesArePrivateAndUnique) {
  LFile one, two;
  MakeTempFile(one);
  MakeTempFile(two);
  ASSERT_FALSE(one.IsPathEmpty());
  EXPECT_FALSE(one.PathsEqual(two));
  std::string name;
  one.GetFileName(name, false);
  // The file name must begin with "QXTemp0".
  EXPECT_EQ(name.rfind("QXTemp0", 0), 0u);
  struct stat st;
  ASSERT_EQ(stat(one.GetPathPtr()->c_str(), &st), 0);
  // Only the owner may read and write the file (mode 0600).
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  // The file must lie inside the folder that GetTempPathA reports.
  EXPECT_EQ(one.GetPathPtr()->rfind(folder, 0), 0u);
}

TEST(UFileHelpers, CopyFilesSizesAndDates) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/from", std::string(70000, 'q'));
  EXPECT_EQ(CopyFileTo(LFile(dir + "/from"), LFile(dir + "/to")), noErr);
  EXPECT_EQ(ReadFile(dir + "/to").size(), 70000u);
  // A source with no path and a source that does not exist both give kCopyFailedErr.
  EXPECT_EQ(CopyFileTo(LFile(), LFile(dir + "/to")), kCopyFailedErr);
  EXPECT_EQ(CopyFileTo(LFile(dir + "/none"), LFile(dir + "/to")), kCopyFailedErr);

  SFileSpec from, to;
  PathToFileSpec((dir + "/from").c_str(), from, false);
  PathToFileSpec((dir + "/spec-copy").c_str(), to, true);
  EXPECT_EQ(CopyFileSpecTo(from, to), noErr);
  EXPECT_TRUE(FileExistsAtPath((dir + "/spec-copy").c_str()));
  EXPECT_FALSE(FileExistsAtPath((dir + "/nothing").c_str()));

  // low and high start at 1 so that the test can see both being set: 70000 and 0 for the file, and
  // low reset to 0 when the file is missing.
  UInt32 low = 1, high = 1;
  EXPECT_EQ(GetFileSize(LFile(dir + "/to"), low, high), noErr);
  EXPECT_EQ(low, 70000u);
  EXPECT_EQ(high, 0u);
  EXPECT_EQ(GetFileSize(LFile(dir + "/none"), low, high), fnfErr);
  EXPECT_EQ(low, 0u);
  LFile specOnly;
  // An LFile that holds only a file spec, with no path, is still sized correctly.
  specOnly.SetFileSpec(from);
  EXPECT_EQ(GetFileSize(specOnly, low, high), noErr);
  EXPECT_EQ(low, 70000u);

  // 2001-09-09 01:46:40 UTC is 03:46:40 two hours east of it; a Sunday is weekday 1.
  const timespec t[2] = {{1000000000, 0}, {1000000000, 0}};
  // Sets both the access and the modification time to 1000000000 seconds after the Unix epoch.
  utimensat(AT_FDCWD, (dir + "/to").c_str(), t, 0);
  // In POSIX TZ syntax "XYZ-2" means two hours east of UTC. tzset applies it, so the date is given
  // in that local time. The variable stays set for later tests.
  setenv("TZ", "XYZ-2", 1);
  tzset();
  CivilDateTime date;
  ASSERT_EQ(GetFileModificationDate(LFile(dir + "/to"), date), noErr);
  EXPECT_EQ(date.year, 2001);
  EXPECT_EQ(date.month, 9);
  EXPECT_EQ(date.day, 9);
  EXPECT_EQ(date.hour, 3);
  EXPECT_EQ(date.minute, 46);
  EXPECT_EQ(date.second, 40);
  EXPECT_EQ(date.weekday, 1);
  EXPECT_EQ(GetFileModificationDate(LFile(dir + "/none"), date), fnfErr);
  // A missing file and an LFile with no path both give fnfErr.
  EXPECT_EQ(GetFileModificationDate(LFile(), date), fnfErr);
}

TEST(UFileHelpers, FolderTreesAreCopiedWithoutHiddenFilesOrFollowingLinks) {
  const std::string dir = MakeTempDir();
  fs::create_directories(dir + "/outside/deep");
  WriteFile(dir + "/outside/deep/secret", "s");
  fs::create_directories(dir + "/src/sub/empty");
  fs::create_directories(dir + "/src/onlyhidden");
  WriteFile(dir + "/src/top", "t");
  WriteFile(dir + "/src/sub/inner", "i");
  WriteFile(dir + "/src/.hidden", "h");
  WriteFile(dir + "/src/onlyhidden/.x", "x");
  fs::create_directory_symlink(dir + "/outside", dir + "/src/sub/link");
  fs::create_directories(dir + "/dst");
  WriteFile(dir + "/dst/top", "read-only old");
  // The old destination file is left readable by its owner only, to show that the copy still
  // replaces it.
  fs::permissions(dir + "/dst/top", fs::perms::owner_read);

  // The destination is given with a trailing slash.
  EXPECT_TRUE(CopyFolderTree(LFile(dir + "/src"), LFile(dir + "/dst/")));
  EXPECT_EQ(ReadFile(dir + "/dst/top"), "t");  // read-only files are overwritten
  EXPECT_EQ(ReadFile(dir + "/dst/sub/inner"), "i");
  EXPECT_FALSE(fs::exists(dir + "/dst/.hidden"));
  EXPECT_FALSE(fs::exists(dir + "/dst/sub/empty"));  // nothing to copy, not made
  EXPECT_FALSE(fs::exists(dir + "/dst/onlyhidden"));
  // The link is recreated as a symlink and not followed, so the folder it points to is not copied
  // under dst/sub.
  EXPECT_TRUE(fs::is_symlink(dir + "/dst/sub/link"));
  EXPECT_FALSE(fs::exists(dir + "/dst/sub/deep"));

  // Missing folders along the destination path are created.
  EXPECT_TRUE(CopyFolderTree(LFile(dir + "/src"), LFile(dir + "/new/made/here")));
  EXPECT_EQ(ReadFile(dir + "/new/made/here/top"), "t");
  // A source folder that does not exist makes the copy return false.
  EXPECT_FALSE(CopyFolderTree(LFile(dir + "/missing"), LFile(dir + "/x")));
}

TEST(UFileHelpers, FolderContentsSkipCVSAtAnyDepth) {
  const std::string dir = MakeTempDir();
  fs::create_directories(dir + "/src/CVS");
  fs::create_directories(dir + "/src/a/CVS");
  WriteFile(dir + "/src/CVS/Entries", "e");
  WriteFile(dir + "/src/a/CVS/Entries", "e");
  WriteFile(dir + "/src/a/file", "f");
  WriteFile(dir + "/src/root", "r");
  fs::create_directories(dir + "/dst");
  SFileSpec from, to;
  PathToFileSpec((dir + "/src/").c_str(), from, false);
  PathToFileSpec((dir + "/dst/").c_str(), to, false);
  // The log is cleared so that the empty check refers only to this copy.
  AlertLog().clear();
  // With true, every folder named CVS is skipped, at the top level and at deeper levels.
  CopyFolderContents(from, to, true);
  EXPECT_EQ(ReadFile(dir + "/dst/root"), "r");
  EXPECT_EQ(ReadFile(dir + "/dst/a/file"), "f");
  EXPECT_FALSE(fs::exists(dir + "/dst/CVS"));
  EXPECT_FALSE(fs::exists(dir + "/dst/a/CVS"));
  EXPECT_TRUE(AlertLog().empty());

  // With false, CVS folders are copied too, and each destination folder that already exists raises
  // an alert whose text begins with the destination path.
  CopyFolderContents(from, to, false);  // the folders exist now: reported, walk goes on
  EXPECT_EQ(ReadFile(dir + "/dst/a/CVS/Entries"), "e");
  ASSERT_FALSE(AlertLog().empty());
  EXPECT_EQ(AlertLog()[0].rfind("Error making destination folder: " + dir + "/dst/", 0), 0u);
}

TEST(LazyFileBlock, LoadsOnceAndDropsTheBlockOnFailure) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/data", "0123456789");
  LFile file(dir + "/data");
  file.OpenDataFork(fsRdPerm);
  // The block covers offset 3 and length 4, which is "3456" in the ten-byte file.
  LazyFileBlock block(&file, 3, 4);
  bool loaded = true;
  block.Load(loaded);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(std::string(*block.GetBlock(), 4), "3456");
  block.Load(loaded);  // still there: nothing read
  EXPECT_TRUE(loaded);

  // Offset 8 with length 4 runs two bytes past the end of the file. Load raises eofErr, sets the
  // flag false, and leaves no block allocated.
  LazyFileBlock beyond(&file, 8, 4);
  bool flag = true;
  try {
    beyond.Load(flag);
    ADD_FAILURE() << "a short read must raise";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), eofErr);
  }
  EXPECT_FALSE(flag);
  EXPECT_EQ(beyond.GetBlock(), nullptr);
  EXPECT_FALSE(beyond.IsLoaded());
}
