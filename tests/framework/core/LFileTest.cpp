/*
 * Tests LFile and the file helpers against real temporary folders. They cover name and extension
 * parsing, following shortcut links inside paths, creating and listing folders, reading and
 * writing the data fork, deleting and renaming, and mapping names to file-type codes. PathOf and
 * CodeOf turn a file's path and a thrown LException's code into plain values to compare. Tests
 * that read the program's string lists use LFileWithResources, which opens the resource file once
 * for the suite and initialises TFileFinder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "framework/core/TFileFinder.h"
#include "framework/core/UApplicationHooks.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using OrvaneTest::MakeTempDir;
using OrvaneTest::ReadFile;
using OrvaneTest::WriteFile;

namespace {

std::string PathOf(const LFile& file) {
  std::string path;
  file.GetPath(path);
  return path;
}

// Returns 0 when f returns normally; exceptions of other types pass through.
SInt32 CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const LException& e) {
    return e.GetErrorCode();
  }
  return 0;
}

// The program's own resource file, for the string lists the file layer reads.
class LFileWithResources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Opened once for the whole suite and closed in TearDownTestSuite, so every test in it shares
    // this reference.
    sRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/" + kProgramResourceFileName);
    ASSERT_GT(sRef, 0) << ResFileErrorText();
    TFileFinder::Init();
  }
  static void TearDownTestSuite() { CloseResFile(sRef); }
  static SInt16 sRef;
};
// Stays -1 until the suite opens the file.
SInt16 LFileWithResources::sRef = -1;

}  // namespace

TEST(LFile, NamesExtensionsAndParents) {
  const std::string dir = MakeTempDir();
  fs::create_directories(dir + "/a.dir");
  // The extension starts at the last dot of the last component, but the cut name stops at the
  // first dot, so b.c.d gives .d and b; a top-level entry has parent / and a bare name has none.
  const struct {
    std::string path;
    bool hasExtension;
    std::string extension, name, cutName, parent;
  } cases[] = {
      {"/x/b.txt", true, ".txt", "b.txt", "b", "/x"},
      {"/x/b.c.d", true, ".d", "b.c.d", "b", "/x"},
      {"/x.dir/b", false, "", "b", "b", "/x.dir"},  // no extension across a separator
      {"/x/folder/", false, "", "folder/", "folder", "/x"},
      {"/top", false, "", "top", "top", "/"},
      {"name.txt", true, ".txt", "name.txt", "name", ""},
      {dir + "/a.dir", false, "", "a.dir", "a", dir},  // a folder has no extension
  };
  for (const auto& c : cases) {
    LFile file(c.path);
    std::string text = "unchanged";
    // text is left alone when there is no extension, so only a found one is compared.
    EXPECT_EQ(file.GetExtension(text), c.hasExtension) << c.path;
    if (c.hasExtension) {
      EXPECT_EQ(text, c.extension) << c.path;
    }
    EXPECT_TRUE(file.GetFileName(text, false));
    EXPECT_EQ(text, c.name) << c.path;
    file.GetFileName(text, true);
    EXPECT_EQ(text, c.cutName) << c.path;
    LFile parent;
    // With no parent the call returns false and leaves an empty path, as for a bare file name.
    EXPECT_EQ(file.GetParentFolder(parent), !c.parent.empty()) << c.path;
    EXPECT_EQ(PathOf(parent), c.parent) << c.path;
  }
  // A default LFile has no path, so its extension comes back empty and it neither exists nor is a
  // folder.
  LFile none;
  std::string text = "x";
  EXPECT_FALSE(none.GetExtension(text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(none.Exists());
  EXPECT_FALSE(none.IsFolder());
}

TEST(LFile, PathsCarryThroughShortcuts) {
  const std::string dir = MakeTempDir();
  fs::create_directories(dir + "/docs");
  fs::create_directories(dir + "/real");
  WriteFile(dir + "/real/x.txt", "x");
  // A path component Shortcut is matched to the link Shortcut.lnk and resolved to its target,
  // keeping any rest of the path even if it does not exist; a broken link leaves the path as
  // written.
  fs::create_directory_symlink(dir + "/real", dir + "/docs/Shortcut.lnk");
  fs::create_symlink(dir + "/real/x.txt", dir + "/docs/file.lnk");
  fs::create_symlink(dir + "/gone", dir + "/docs/Broken.lnk");

  EXPECT_EQ(PathOf(LFile(dir + "/docs/Shortcut/x.txt")), dir + "/real/x.txt");
  EXPECT_EQ(PathOf(LFile(dir + "/docs/Shortcut/new/y.txt")), dir + "/real/new/y.txt");
  EXPECT_EQ(PathOf(LFile(dir + "/docs/file.lnk")), dir + "/real/x.txt");
  EXPECT_EQ(PathOf(LFile(dir + "/docs/Broken/z")), dir + "/docs/Broken/z");
  EXPECT_EQ(PathOf(LFile("readme.txt")), "readme.txt");

  SFileSpec spec;
  ASSERT_EQ(PathToFileSpec((dir + "/docs/file.lnk").c_str(), spec, false), noErr);
  EXPECT_TRUE(ResolveShortcutSpec(spec));
  // The spec's name holds the whole resolved path as a Pascal string, length byte first.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(spec.name + 1), spec.name[0]), dir + "/real/x.txt");
  ASSERT_EQ(PathToFileSpec((dir + "/docs/Broken.lnk").c_str(), spec, true), noErr);
  // A broken link cannot be resolved.
  EXPECT_FALSE(ResolveShortcutSpec(spec));
}

TEST(LFile, CreatesFoldersFilesAndListsThem) {
  const std::string dir = MakeTempDir();
  LFile deep(dir + "/new/deeper/deepest");
  // CreateFolder makes missing parents too, and succeeds again on an existing folder.
  EXPECT_TRUE(deep.CreateFolder());
  EXPECT_TRUE(deep.IsFolder());
  EXPECT_TRUE(deep.CreateFolder());  // an existing folder is fine

  // kPathCreateFile creates the file and its missing parent folders while setting the path.
  LFile file(dir + "/made/inside/f.txt", kPathCreateFile);
  EXPECT_TRUE(file.Exists());
  WriteFile(dir + "/made/inside/f.txt", "old");
  // CreateEmptyFile cuts an existing file to zero length.
  EXPECT_TRUE(file.CreateEmptyFile());  // truncates
  EXPECT_EQ(ReadFile(dir + "/made/inside/f.txt"), "");

  std::vector<LFile> entries;
  // Listing a file fails; in a folder the dot file is listed and reported hidden.
  EXPECT_TRUE(deep.ListFolder(entries));
  EXPECT_TRUE(entries.empty());
  EXPECT_FALSE(file.ListFolder(entries));
  LFile made(dir + "/made");
  WriteFile(dir + "/made/.hidden", "");
  EXPECT_TRUE(made.ListFolder(entries));
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(PathOf(entries[0]), dir + "/made/.hidden");
  EXPECT_TRUE(entries[0].IsHidden());
  EXPECT_EQ(PathOf(entries[1]), dir + "/made/inside");

  LFile joined(dir + "/");
  // A trailing separator on the folder and a leading one on the name join as one; the true flag
  // makes the appended file exist on disk.
  joined.AppendFolderName("/sub", false);
  EXPECT_EQ(PathOf(joined), dir + "/sub");
  joined.AppendFileName("leaf", true);
  EXPECT_EQ(PathOf(joined), dir + "/sub/leaf");
  EXPECT_TRUE(joined.Exists());
  EXPECT_TRUE(LFile(dir).EnsureTrailingSeparator());

  std::string text = dir;
  AppendSeparatorStdString(text);
  // A second append adds nothing; a C buffer with no room for another character is left unchanged.
  AppendSeparatorStdString(text);
  EXPECT_EQ(text, dir + "/");
  char small[4] = "abc";
  AppendSeparatorCString(small, sizeof small);  // no room: unchanged
  EXPECT_STREQ(small, "abc");
}

TEST(LFile, DataForkReadsWritesAndRefusesTheResourceFile) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/Win32Data.qtr", "resources");
  WriteFile(dir + "/Notes.#RES", "companion");
  // Both names are refused for data-fork access with fnfErr and no fork reference, and their
  // contents stay intact.
  for (const char* name : {"/Win32Data.qtr", "/Notes.#RES"}) {
    LFile guarded(dir + name);
    EXPECT_EQ(CodeOf([&] { guarded.OpenDataFork(fsRdWrPerm); }), fnfErr) << name;
    EXPECT_EQ(guarded.GetDataForkRef(), -1);
  }
  EXPECT_EQ(ReadFile(dir + "/Win32Data.qtr"), "resources");

  LFile missing(dir + "/missing");
  EXPECT_EQ(CodeOf([&] { missing.OpenDataFork(fsRdPerm); }), fnfErr);

  LFile file(dir + "/data", kPathCreateFile);
  file.OpenDataFork(fsRdWrPerm);
  file.WriteDataFork("hello world", 11);
  // Each write replaces the whole fork instead of appending.
  file.WriteDataFork("bye", 3);  // replaces the whole fork
  EXPECT_EQ(ReadFile(dir + "/data"), "bye");
  // The caller owns what each read returns: the handle is disposed, the buffer freed with free and
  // the C string with delete[].
  Handle h = file.ReadDataForkHandle();
  EXPECT_EQ(std::string(*h, GetHandleSize(h)), "bye");
  DisposeHandle(h);
  SInt32 size = 0;
  void* block = file.ReadDataForkBuffer(size);
  EXPECT_EQ(std::string(static_cast<char*>(block), size), "bye");
  std::free(block);
  file.CloseDataFork();
  char* text = file.ReadWholeFileAsCString();
  EXPECT_STREQ(text, "bye");
  delete[] text;

  FILE* c = file.OpenCFile("rb");
  ASSERT_NE(c, nullptr);
  std::fclose(c);
}

TEST(LFile, DeletingTreesNeverFollowsLinks) {
  const std::string dir = MakeTempDir();
  fs::create_directories(dir + "/keep");
  WriteFile(dir + "/keep/precious", "p");
  fs::create_directories(dir + "/tree/sub");
  WriteFile(dir + "/tree/sub/f", "f");
  // One folder link and one .lnk file link, both pointing outside the tree; deleting the tree
  // removes only the links.
  fs::create_directory_symlink(dir + "/keep", dir + "/tree/sub/link");
  fs::create_symlink(dir + "/keep/precious", dir + "/tree/file.lnk");

  LFile tree(dir + "/tree");
  EXPECT_EQ(tree.DeleteFileOrFolder(), noErr);
  EXPECT_FALSE(fs::exists(dir + "/tree"));
  EXPECT_EQ(ReadFile(dir + "/keep/precious"), "p");

  LFile gone(dir + "/none");
  // A nonexistent path gives fnfErr from both delete calls.
  EXPECT_EQ(gone.Delete(), fnfErr);
  EXPECT_EQ(gone.DeleteFolderTree(), fnfErr);
}

TEST(LFile, RenamesFilesFoldersAndPathsOnly) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/a.txt", "a");
  LFile file(dir + "/a.txt");
  EXPECT_EQ(file.Rename("b.txt"), noErr);
  EXPECT_EQ(PathOf(file), dir + "/b.txt");
  EXPECT_EQ(ReadFile(dir + "/b.txt"), "a");
  EXPECT_FALSE(fs::exists(dir + "/a.txt"));

  fs::create_directories(dir + "/folder/x");
  LFile folder(dir + "/folder/");
  // A folder path with a trailing separator renames the folder itself, contents included.
  EXPECT_EQ(folder.Rename("moved"), noErr);
  EXPECT_TRUE(fs::is_directory(dir + "/moved/x"));

  LFile ghost(dir + "/ghost");
  // Renaming something that does not exist still succeeds and only changes the stored path.
  EXPECT_EQ(ghost.Rename("phantom"), noErr);  // only the path changes
  EXPECT_EQ(PathOf(ghost), dir + "/phantom");
  EXPECT_FALSE(fs::exists(dir + "/phantom"));

  SFileSpec spec;
  ASSERT_EQ(PathToFileSpec((dir + "/b.txt").c_str(), spec, false), noErr);
  // RenameSpec renames on disk and updates the spec's name to the new full path; a null spec gives
  // fnfErr.
  EXPECT_EQ(RenameSpec(&spec, "c.txt"), noErr);
  EXPECT_EQ(ReadFile(dir + "/c.txt"), "a");
  EXPECT_EQ(std::string(reinterpret_cast<char*>(spec.name + 1), spec.name[0]), dir + "/c.txt");
  EXPECT_EQ(RenameSpec(nullptr, "x"), fnfErr);
}

TEST(LFile, NamesFromSpecificationsDropOnlyRealExtensions) {
  // A dot starts an extension only if no blank follows it and it is near enough to the end: .jpeg
  // is dropped but .backup is kept.
  const struct {
    const char* name;
    const char* without;
  } cases[] = {
      {"star chart.qxf", "star chart"},
      {"v1.2 notes", "v1.2 notes"},          // a blank follows the dot
      {"archive.backup", "archive.backup"},  // the dot is too far from the end
      {"a.jpeg", "a"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    SFileSpec spec;
    ASSERT_EQ(PathToFileSpec((std::string("/folder/") + c.name).c_str(), spec, true), noErr);
    LStr255 name;
    GetNameFromSpec(spec, name, true);
    EXPECT_EQ(name.ToStdString(), c.without) << c.name;
    GetNameFromSpec(spec, name, false);
    EXPECT_EQ(name.ToStdString(), c.name);
    LFile specOnly;
    // An LFile set from a spec alone trims the name the same way.
    specOnly.SetFileSpec(spec);
    specOnly.GetNameWithoutExtension(name);
    EXPECT_EQ(name.ToStdString(), c.without) << c.name;
  }
}

TEST_F(LFileWithResources, FileTypesFromNames) {
  // The codes come from the resource string lists: letter case matters, as .jpeg gives 0 while
  // .JPG maps, and a name ending in plug-in maps even without a dot.
  const struct {
    const char* name;
    FourCharCode type;
  } cases[] = {
      {"photo.jpeg", 0},      {"photo.JPG", 'JPEG'}, {"x.plug-in", 'xPLG'},  {"myplug-in", 'xPLG'},
      {"index.HTML", 'HTML'}, {"index.htm", 'HTML'}, {"a.txt", 'TEXT'},      {"song.mp3", '.mp3'},
      {"sky.qxf", 'xDOC'},    {"view.qxo", 'xOPT'},  {"cat.qxd", 'xDAT'},    {"odd.qxx", 'XXXX'},
      {"film.mpeg", 'MooV'},  {"noextension", 0},    {"image.tiff", 'TIFF'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LFile(std::string("/d/") + c.name).GetFileTypeCode(), c.type) << c.name;
    EXPECT_EQ(ExtensionToFileType(c.name), c.type) << c.name;
  }
  // A path longer than 255 characters is still typed by its extension.
  const std::string longName = "/" + std::string(300, 'a') + ".png";
  EXPECT_EQ(ExtensionToFileType(longName.c_str()), FourCharCode('PNGf'));
}

TEST_F(LFileWithResources, CompanionFilesAndTheTemporaryFolder) {
  const std::string dir = MakeTempDir();
  LFile file(dir + "/prefs.qxo");
  LFile companion;
  // The companion path adds .bak to the whole name and the file is created; a file with no path
  // gets none.
  EXPECT_TRUE(file.MakeSuffixedFile(companion));
  EXPECT_EQ(PathOf(companion), dir + "/prefs.qxo.bak");
  EXPECT_TRUE(companion.Exists());
  EXPECT_FALSE(LFile().MakeSuffixedFile(companion));

  // Named after the edition: "@QX" in the sub-folder, as the edition's placeholders expand.
  const SApplicationHooks saved = ApplicationHooks();
  SApplicationHooks hooks = saved;
  // Replaces the marker only when FindCString reports a position above zero.
  hooks.expandPlaceholders = [](LString& text) {
    const SInt32 at = text.FindCString("@QX");
    if (at > 0) text.ReplaceWithString(at, 3, LStr255("Edition"));
  };
  // Hooks are global, so the saved set is restored right after the call that needs them.
  InstallApplicationHooks(hooks);
  LFile temp;
  EXPECT_TRUE(GetTempFolder(temp));
  InstallApplicationHooks(saved);
  // The folder sits under XDG_CONFIG_HOME in a sub-folder named by the expanded text, and is
  // created on disk.
  EXPECT_EQ(PathOf(temp), std::string(std::getenv("XDG_CONFIG_HOME")) + "/Edition/temp");
  EXPECT_TRUE(temp.IsFolder());
}

TEST(LFile, MediaTestAsksOncePerPath) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/p.png", "\x89PNG");
  WriteFile(dir + "/t.txt", "text");
  LFile image(dir + "/p.png"), movie(dir + "/m.MOV"), text(dir + "/t.txt");
  // The movie exists nowhere on disk and is accepted by its name; the text file is refused.
  EXPECT_TRUE(image.CanOpenAsMedia());
  EXPECT_TRUE(movie.CanOpenAsMedia());
  EXPECT_FALSE(text.CanOpenAsMedia());
  // The answer is kept per path; SetPath drops it, so the new path is checked again.
  text.SetPath(dir + "/p.png", kPathOnly);  // a new path asks again
  EXPECT_TRUE(text.CanOpenAsMedia());
}

TEST(TFileFinder, SkipsHiddenEntriesFoldersAndBrokenShortcuts) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/a.txt", "");
  WriteFile(dir + "/.dot", "");
  fs::create_directories(dir + "/sub");
  fs::create_directories(dir + "/target");
  fs::create_directory_symlink(dir + "/target", dir + "/good.lnk");
  fs::create_symlink(dir + "/nowhere", dir + "/bad.lnk");

  const auto names = [&](bool folders) {
    std::vector<std::string> out;
    TFileFinder finder;
    SFileSpec spec;
    bool isFolder = false;
    // FindNext takes a 1-based index, fills spec with the entry's full path and returns false when
    // no entry is left.
    for (SInt32 index = 1; finder.FindNext(index, (dir + "/").c_str(), spec, folders, isFolder);
         ++index)
      out.push_back(std::string(reinterpret_cast<char*>(spec.name + 1), spec.name[0]) +
                    (isFolder ? "/" : ""));
    return out;
  };
  // Without folders only the visible file is listed; with folders the dot file and the broken link
  // are skipped and the target folder appears twice, once through the good link.
  EXPECT_EQ(names(false), (std::vector<std::string>{dir + "/a.txt"}));
  EXPECT_EQ(names(true), (std::vector<std::string>{dir + "/a.txt", dir + "/target/", dir + "/sub/",
                                                   dir + "/target/"}));
}
