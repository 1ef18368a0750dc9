/*
 * Checks Win32 file calls running on a POSIX file system, each test in its own temporary folder
 * from MakeTempDir. The tests cover pattern matching in finds, attributes, folder and file
 * creation, copy, move and delete, how tree operations treat links, shortcut resolution, the
 * temporary and per-user folders, file times and sizes, and Windows-1252 names kept as UTF-8 on
 * disk. Error codes are read with GetLastError right after the failing call, before another call
 * can replace them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/WinFiles.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using OrvaneTest::MakeTempDir;
using OrvaneTest::ReadFile;
using OrvaneTest::WriteFile;

namespace {

// Returns every name FindFirstFileA and FindNextFileA give for the pattern, in order. When the
// first call fails the list is empty, and with no handle FindClose is not called.
std::vector<std::string> FindAll(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(pattern.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do names.push_back(data.cFileName);
  while (FindNextFileA(find, &data));
  // The loop must end because the entries ran out, not because of some other error.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(find));
  return names;
}

}  // namespace

TEST(WinFiles, FindListsEntriesInOrderAndMatchesPatterns) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/b.txt", "x");
  WriteFile(dir + "/a.TXT", "x");
  WriteFile(dir + "/.hidden", "x");
  fs::create_directory(dir + "/sub");

  // Entries come sorted by name, with "." and ".." first, and the dot-file is listed rather than
  // skipped.
  EXPECT_EQ(FindAll(dir + "/*"),
            (std::vector<std::string>{".", "..", ".hidden", "a.TXT", "b.txt", "sub"}));
  // "*.*" also matches names without a dot, such as "sub", so all 6 entries return.
  EXPECT_EQ(FindAll(dir + "/*.*").size(), 6u);
  // Matching ignores case, so "*.txt" also takes "a.TXT".
  EXPECT_EQ(FindAll(dir + "/*.txt"), (std::vector<std::string>{"a.TXT", "b.txt"}));
  EXPECT_EQ(FindAll(dir + "/sub"), std::vector<std::string>{"sub"});
  EXPECT_TRUE(FindAll(dir + "/sub/").empty());  // a trailing separator finds nothing
  EXPECT_TRUE(FindAll(dir + "/missing").empty());
  EXPECT_TRUE(FindAll(dir + "/nofolder/*").empty());

  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((dir + "/.hidden").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // A leading dot makes the file hidden, and its size is the one byte written.
  EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(data.nFileSizeLow, 1u);
  FindClose(find);
}

TEST(WinFiles, AttributesOfFilesFoldersLinksAndMissingPaths) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/f", "abc");
  fs::create_directory(dir + "/d");
  fs::create_directory_symlink(dir + "/d", dir + "/link");
  const struct {
    std::string path;
    DWORD set, clear;
  } cases[] = {
      {dir + "/f", FILE_ATTRIBUTE_ARCHIVE, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY},
      {dir + "/d", FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_REPARSE_POINT},
      {dir + "/d/", FILE_ATTRIBUTE_DIRECTORY, 0},
      {dir + "/link", FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, 0},
  };
  // For each path, every bit in set must be on and every bit in clear must be off. The folder with
  // a trailing separator still resolves, and the folder link reports both directory and reparse
  // point.
  for (const auto& c : cases) {
    const DWORD a = GetFileAttributesA(c.path.c_str());
    EXPECT_NE(a, INVALID_FILE_ATTRIBUTES) << c.path;
    EXPECT_EQ(a & c.set, c.set) << c.path;
    EXPECT_EQ(a & c.clear, 0u) << c.path;
  }
  EXPECT_EQ(GetFileAttributesA((dir + "/none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));

  // The read-only flag shows up in the next GetFileAttributesA.
  EXPECT_TRUE(SetFileAttributesA((dir + "/f").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(GetFileAttributesA((dir + "/f").c_str()) & FILE_ATTRIBUTE_READONLY);
}

TEST(WinFiles, FolderCreationAndRemovalErrors) {
  const std::string dir = MakeTempDir();
  EXPECT_TRUE(CreateDirectoryA((dir + "/a").c_str(), nullptr));
  // A second create of the same folder fails with ERROR_ALREADY_EXISTS. CreateDirectoryA makes no
  // missing parents, so "x/y" fails with ERROR_PATH_NOT_FOUND.
  EXPECT_FALSE(CreateDirectoryA((dir + "/a").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryA((dir + "/x/y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));

  // SHCreateDirectoryExA makes every missing level and returns its error code directly. It reports
  // an existing folder as ERROR_ALREADY_EXISTS and refuses relative paths.
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, (dir + "/x/y/z").c_str(), nullptr), ERROR_SUCCESS);
  EXPECT_TRUE(fs::is_directory(dir + "/x/y/z"));
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, (dir + "/x/y").c_str(), nullptr), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(SHCreateDirectoryExA(nullptr, "relative/path", nullptr), ERROR_BAD_PATHNAME);

  // "x" still holds "y/z", so it is not removed.
  EXPECT_FALSE(RemoveDirectoryA((dir + "/x").c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_DIR_NOT_EMPTY));
  WriteFile(dir + "/file", "1");
  EXPECT_FALSE(DeleteFileA(dir.c_str()));  // folders are refused
  EXPECT_TRUE(DeleteFileA((dir + "/file").c_str()));
  EXPECT_FALSE(DeleteFileA((dir + "/file").c_str()));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST(WinFiles, CopyAndMoveFiles) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/src", "contents");
  // Access and modification times are set to a fixed past time, so a copy stamped with the current
  // time would differ.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  utimensat(AT_FDCWD, (dir + "/src").c_str(), old, 0);

  EXPECT_TRUE(CopyFileA((dir + "/src").c_str(), (dir + "/dst").c_str(), FALSE));
  EXPECT_EQ(ReadFile(dir + "/dst"), "contents");
  // CopyFileA carries the modification time over.
  EXPECT_EQ(fs::last_write_time(dir + "/dst"), fs::last_write_time(dir + "/src"));
  WriteFile(dir + "/dst", "other");
  // With bFailIfExists TRUE, an existing target is refused with ERROR_FILE_EXISTS and keeps its
  // contents.
  EXPECT_FALSE(CopyFileA((dir + "/src").c_str(), (dir + "/dst").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_EXISTS));
  EXPECT_EQ(ReadFile(dir + "/dst"), "other");
  EXPECT_FALSE(CopyFileA((dir + "/none").c_str(), (dir + "/dst").c_str(), FALSE));

  // Without MOVEFILE_REPLACE_EXISTING, an existing target stops the move with
  // ERROR_ALREADY_EXISTS.
  EXPECT_FALSE(MoveFileExA((dir + "/src").c_str(), (dir + "/dst").c_str(), 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileExA((dir + "/src").c_str(), (dir + "/dst").c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
  EXPECT_EQ(ReadFile(dir + "/dst"), "contents");
  EXPECT_FALSE(fs::exists(dir + "/src"));
}

TEST(WinFiles, FailedCopyLeavesTheTargetAsItWas) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/big", std::string(5000, 'b'));
  WriteFile(dir + "/dst", "old");
  {
    // The size cap lasts only for this scope, so the reads after it are not affected.
    OrvaneTest::ScopedFileSizeLimit full(1000);
    EXPECT_FALSE(CopyFileA((dir + "/big").c_str(), (dir + "/dst").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_DISK_FULL));
  }
  EXPECT_EQ(ReadFile(dir + "/dst"), "old");
  // Only "big" and "dst" remain, so the failed copy left no partial file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST(WinFiles, TreeOperationsNeverFollowLinksOutOfTheTree) {
  const std::string dir = MakeTempDir();
  fs::create_directories(dir + "/outside");
  WriteFile(dir + "/outside/keep", "precious");
  fs::create_directories(dir + "/tree/sub");
  WriteFile(dir + "/tree/sub/file", "f");
  fs::create_directory_symlink(dir + "/outside", dir + "/tree/sub/dirlink");
  fs::create_symlink(dir + "/outside/keep", dir + "/tree/filelink");

  // Copying makes links of the links.
  std::string from = dir + "/tree";
  // SHFileOperationA reads zero-terminated names closed by an empty one. The pushed '\0' plus the
  // zero that c_str adds form that double terminator.
  from.push_back('\0');
  std::string to = dir + "/copy";
  to.push_back('\0');
  SHFILEOPSTRUCTA copy{nullptr, FO_COPY, from.c_str(), to.c_str(), FOF_NOCONFIRMATION,
                       0,       nullptr, nullptr};
  ASSERT_EQ(SHFileOperationA(&copy), 0);
  EXPECT_EQ(ReadFile(dir + "/copy/sub/file"), "f");
  // Both the folder link and the file link arrive as symlinks, not as copies of their targets.
  EXPECT_TRUE(fs::is_symlink(dir + "/copy/sub/dirlink"));
  EXPECT_TRUE(fs::is_symlink(dir + "/copy/filelink"));

  // Deleting removes the links, not what they point at.
  for (const char* name : {"/tree", "/copy"}) {
    std::string list = dir + name;
    list.push_back('\0');
    SHFILEOPSTRUCTA del{
        nullptr, FO_DELETE, list.c_str(), nullptr, FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT,
        0,       nullptr,   nullptr};
    // Even with FOF_ALLOWUNDO, the result 0, no aborted operation and the vanished path show the
    // whole delete ran.
    EXPECT_EQ(SHFileOperationA(&del), 0);
    EXPECT_FALSE(del.fAnyOperationsAborted);
    EXPECT_FALSE(fs::exists(dir + name));
  }
  // The file outside the tree, reachable through both deleted links, survives.
  EXPECT_EQ(ReadFile(dir + "/outside/keep"), "precious");

  // A link handed to the delete itself goes; its target stays.
  fs::create_directory_symlink(dir + "/outside", dir + "/lone");
  // RemoveDirectoryA succeeds on a link to a folder.
  EXPECT_TRUE(RemoveDirectoryA((dir + "/lone").c_str()));
  EXPECT_EQ(ReadFile(dir + "/outside/keep"), "precious");

  std::string missing = dir + "/missing";
  missing.push_back('\0');
  SHFILEOPSTRUCTA del{nullptr, FO_DELETE, missing.c_str(), nullptr, FOF_NOCONFIRMATION,
                      0,       nullptr,   nullptr};
  // Deleting a path that does not exist returns a nonzero result.
  EXPECT_NE(SHFileOperationA(&del), 0);
}

TEST(WinFiles, ShortcutsResolveOnlyToExistingTargets) {
  const std::string dir = MakeTempDir();
  fs::create_directories(dir + "/real");
  fs::create_directory_symlink("real", dir + "/Link.lnk");  // relative to the link's folder
  fs::create_symlink(dir + "/gone", dir + "/Dangling.lnk");
  WriteFile(dir + "/plain.lnk", "not a link");

  char target[MAX_PATH];
  // A symlink named with ".lnk" resolves to its target's full path, with the relative "real"
  // joined to the link's folder.
  EXPECT_EQ(ShellLinkResolveA((dir + "/Link.lnk").c_str(), target, MAX_PATH), S_OK);
  EXPECT_EQ(std::string(target), dir + "/real");
  // A link whose target is gone, and a plain file with the suffix, both give E_FAIL.
  EXPECT_EQ(ShellLinkResolveA((dir + "/Dangling.lnk").c_str(), target, MAX_PATH), E_FAIL);
  EXPECT_EQ(ShellLinkResolveA((dir + "/plain.lnk").c_str(), target, MAX_PATH), E_FAIL);
  // A 4-byte buffer cannot hold the target path, so the call returns E_INVALIDARG.
  EXPECT_EQ(ShellLinkResolveA((dir + "/Link.lnk").c_str(), target, 4), E_INVALIDARG);
}

TEST(WinFiles, TemporaryAndPerUserFolders) {
  char path[MAX_PATH];
  // The returned length excludes the terminating zero, so path[n - 1] is the last character.
  const DWORD n = GetTempPathA(MAX_PATH, path);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(path[n - 1], '/');
  struct stat st;
  ASSERT_EQ(stat(path, &st), 0);
  // The folder is private to the user, with mode 0700, and starts with the TMPDIR value.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(std::string(path).rfind(std::getenv("TMPDIR"), 0), 0u);
  EXPECT_EQ(GetTempPathA(2, path), n + 1);  // too small: the size needed

  // CSIDL_LOCAL_APPDATA gives exactly the XDG_CONFIG_HOME value from the environment.
  ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path),
            S_OK);
  EXPECT_EQ(std::string(path), std::getenv("XDG_CONFIG_HOME"));
  // A folder id outside the mapping gives E_INVALIDARG.
  EXPECT_EQ(SHGetFolderPathA(nullptr, 0x7777, nullptr, 0, path), E_INVALIDARG);
}

TEST(WinFiles, FileTimesAndSizes) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/f", std::string(1234, 'x'));
  // 2001-09-09 01:46:40 UTC, a Sunday.
  const timespec t[2] = {{1000000000, 0}, {1000000000, 0}};
  utimensat(AT_FDCWD, (dir + "/f").c_str(), t, 0);

  HANDLE h = CreateFileA((dir + "/f").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD high = 99;
  // For a 1234-byte file the high half of the size is 0. high starts at 99, so a value left
  // unwritten would show.
  EXPECT_EQ(GetFileSize(h, &high), 1234u);
  EXPECT_EQ(high, 0u);
  FILETIME write, local;
  ASSERT_TRUE(GetFileTime(h, nullptr, nullptr, &write));
  EXPECT_TRUE(CloseHandle(h));
  // A handle closes once; closing it a second time fails.
  EXPECT_FALSE(CloseHandle(h));

  SYSTEMTIME s;
  // Converting the write time to calendar fields and back must give the same two 32-bit halves.
  ASSERT_TRUE(FileTimeToSystemTime(&write, &s));
  EXPECT_EQ(s.wYear, 2001);
  EXPECT_EQ(s.wMonth, 9);
  EXPECT_EQ(s.wDay, 9);
  EXPECT_EQ(s.wHour, 1);
  EXPECT_EQ(s.wMinute, 46);
  EXPECT_EQ(s.wSecond, 40);
  EXPECT_EQ(s.wDayOfWeek, 0);
  FILETIME back;
  ASSERT_TRUE(SystemTimeToFileTime(&s, &back));
  EXPECT_EQ(back.dwLowDateTime, write.dwLowDateTime);
  EXPECT_EQ(back.dwHighDateTime, write.dwHighDateTime);

  setenv("TZ", "XYZ-3", 1);  // three hours east of UTC
  tzset();
  ASSERT_TRUE(FileTimeToLocalFileTime(&write, &local));
  ASSERT_TRUE(FileTimeToSystemTime(&local, &s));
  // The UTC hour of 1 plus three hours gives 4.
  EXPECT_EQ(s.wHour, 4);

  EXPECT_EQ(
      CreateFileA((dir + "/none").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
      INVALID_HANDLE_VALUE);
  // OPEN_EXISTING on a missing file fails with ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  // CREATE_ALWAYS on an existing file opens it empty.
  h = CreateFileA((dir + "/f").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                  nullptr);
  EXPECT_EQ(GetFileSize(h, nullptr), 0u);  // truncated
  CloseHandle(h);
}

TEST(WinFiles, NamesAreWindows1252InTheProgramAndUtf8OnDisk) {
  const std::string dir = MakeTempDir();
  const std::string ansi = dir + "/caf\xE9 \x80.txt";  // e acute, euro sign
  HANDLE h = CreateFileA(ansi.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  // The file is found on disk under its UTF-8 bytes, while FindAll hands the name back in
  // Windows-1252.
  EXPECT_TRUE(fs::exists(dir + "/caf\xC3\xA9 \xE2\x82\xAC.txt"));
  EXPECT_EQ(FindAll(dir + "/*.txt"), std::vector<std::string>{"caf\xE9 \x80.txt"});
}
