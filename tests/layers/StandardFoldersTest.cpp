/*
 * Tests finding the program and data folders, with the data folder either a real folder or the
 * data.lnk shortcut. Also tests locating files by folder kind, sub-folder and name, with optional
 * creation, and following shortcuts. It covers trying localized file variants in a fixed order,
 * deleting single entries, copying defaults on the first start, and finding the updates folder.
 * The paths fData, fProgram and fConfig come from LayersFixture. InitProgramFolder must succeed
 * before the data-folder and updates lookups.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "application/TProduct.h"
#include "framework/core/LFile.h"
#include "framework/core/LString.h"
#include "layers/LayersTestSupport.h"
#include "layers/ULocalizedFiles.h"
#include "layers/UStandardFolders.h"

namespace {

namespace fs = std::filesystem;
using OrvaneTest::WriteFile;

// Adds nothing to LayersFixture and uses its temporary program, data and config paths.
class StandardFolders : public OrvaneTest::LayersFixture {};

// Turns LFile's out-parameter path into a return value for comparisons.
std::string PathOf(const LFile& file) {
  std::string path;
  file.GetPath(path);
  return path;
}

// Each case removes the data folder and the link before building its own layout, so no case sees
// the previous one's files.
TEST_F(StandardFolders, TheDataFolderIsFoundBesideTheProgramOrThroughAShortcut) {
  const std::string elsewhere = OrvaneTest::MakeTempDir("elsewhere");
  struct Case {
    const char* what;
    bool realFolder;
    std::string linkTarget;  // empty: no link
    bool found;
  } cases[] = {
      {"a folder", true, "", true},
      {"a shortcut to an existing folder", false, elsewhere, true},
      {"a shortcut whose target is gone", false, elsewhere + "/gone", false},
      {"a relative shortcut", false, "../" + fs::path(elsewhere).filename().string(), true},
      {"nothing", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(fData);
    fs::remove(fProgram + "/data.lnk");
    if (c.realFolder) fs::create_directories(fData);
    // A relative target counts from the link's folder.
    if (!c.linkTarget.empty()) fs::create_directory_symlink(c.linkTarget, fProgram + "/data.lnk");
    // The media layer's folder is first pointed at a path that does not exist. When the data
    // folder is found, the check against ProgramDataFolder then shows that InitDataFolder set it.
    ASSERT_TRUE(InitProgramFolder());
    SetProgramDataFolder(fProgram + "/nowhere");
    EXPECT_EQ(InitDataFolder(), c.found);
    if (!c.found) continue;
    LFile data;
    ASSERT_TRUE(GetStandardFolderFile(kDataFolder, data));
    const std::string expected = c.realFolder ? fData : elsewhere;
    // canonical resolves the symlink, so the link's path and its target compare equal.
    EXPECT_EQ(fs::canonical(PathOf(data)), fs::canonical(expected));
    // The media layer reads the same folder.
    EXPECT_EQ(fs::canonical(ProgramDataFolder()), fs::canonical(expected));
  }
}

// Kinds 4, 5 and -1 give fnfErr. A missing file still gets its path written to out with fnfErr.
// With create set, the missing sub-folder New is made and noErr is returned.
TEST_F(StandardFolders, LocatingFilesInTheStandardFolders) {
  fs::create_directories(fData + "/Sub");
  WriteFile(fData + "/Sub/file.txt", "x");
  WriteFile(fData + "/top.txt", "x");
  struct Case {
    SInt16 kind;
    const char* sub;
    const char* name;
    bool create;
    OSErr result;
    std::string path;  // expected path; empty when not checked
  } cases[] = {
      {4, "", "", false, fnfErr, ""},
      {5, "Sub", "file.txt", false, fnfErr, ""},
      {-1, "", "", false, fnfErr, ""},
      {kDataFolder, "", "", false, noErr, fData},
      {kDataFolder, "Sub", "file.txt", false, noErr, fData + "/Sub/file.txt"},
      {kDataFolder, "", "top.txt", false, noErr, fData + "/top.txt"},
      {kDataFolder, "Sub", "missing.txt", false, fnfErr, fData + "/Sub/missing.txt"},
      {kDataFolder, "New", "made.txt", true, noErr, fData + "/New/made.txt"},
      {kProgramFolder, "", "", false, noErr, fProgram},
  };
  ASSERT_TRUE(InitProgramFolder());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sub) + "/" + c.name + " kind " + std::to_string(c.kind));
    LFile out;
    EXPECT_EQ(LocateFileInStandardFolder(c.kind, LStr255(c.sub), LStr255(c.name), out, c.create),
              c.result);
    // Cases with an empty expected path only check the result code.
    if (!c.path.empty()) {
      EXPECT_EQ(PathOf(out), c.path);
    }
  }
  LFile out;
  // The third argument creates the missing folder, so Made exists afterwards.
  EXPECT_TRUE(FindFileInStandardFolder(kDataFolder, LStr255("Sub"), false, out));
  EXPECT_FALSE(FindFileInStandardFolder(kDataFolder, LStr255("Absent"), false, out));
  EXPECT_TRUE(FindFileInStandardFolder(kDataFolder, LStr255("Made"), true, out));
  EXPECT_TRUE(fs::is_directory(fData + "/Made"));
}

// Only regular files answer. A folder, a missing name and an empty name all give fnfErr.
TEST_F(StandardFolders, FindFileInFolderAnswersOnlyForFiles) {
  fs::create_directories(fData + "/folder");
  WriteFile(fData + "/file", "x");
  const LFile data(fData);
  LFile out;
  EXPECT_EQ(FindFileInFolder(data, LStr255("file"), out), noErr);
  EXPECT_EQ(PathOf(out), fData + "/file");
  EXPECT_EQ(FindFileInFolder(data, LStr255("folder"), out), fnfErr);
  EXPECT_EQ(FindFileInFolder(data, LStr255("missing"), out), fnfErr);
  EXPECT_EQ(FindFileInFolder(data, LStr255(""), out), fnfErr);
}

// The name Presets is resolved through the Presets.lnk directory symlink to the target folder.
// ResolveShortcut reports the target as a folder. A missing name succeeds only when creation is
// asked for, and then makes the folder. Kind 7 fails.
TEST_F(StandardFolders, SpecificationsFollowShortcuts) {
  const std::string target = OrvaneTest::MakeTempDir("target");
  fs::create_directory_symlink(target, fData + "/Presets.lnk");
  SFileSpec spec;
  ASSERT_TRUE(LocateSpec(kDataFolder, LStr255("Presets"), false, spec));
  LFile found(spec);
  EXPECT_EQ(fs::canonical(PathOf(found)), fs::canonical(target));

  SFileSpec link;
  ASSERT_EQ(PathToFileSpec((fData + "/Presets.lnk").c_str(), link, false), noErr);
  bool isFolder = false;
  EXPECT_EQ(ResolveShortcut(link, isFolder), noErr);
  EXPECT_TRUE(isFolder);

  EXPECT_FALSE(LocateSpec(kDataFolder, LStr255("Other"), false, spec));
  EXPECT_TRUE(LocateSpec(kDataFolder, LStr255("Other"), true, spec));
  EXPECT_TRUE(fs::is_directory(fData + "/Other"));
  EXPECT_FALSE(LocateSpec(7, LStr255("Other"), false, spec));
}

// The default language is "en" in "English"; the current one "de" in "German".
TEST_F(StandardFolders, LanguageVariantsAreTriedInOrder) {
  // Every variant is written first. Each one is then removed after it is found, so the next search
  // must fall to the next attempt. The order is: the current-language sub-folder with suffix, then
  // the plain folder with suffix, then the language-suffixed sibling folder, then the
  // default-language sub-folder.
  Overlay({{5021, {"en", "English"}}, {5022, {"de", "German"}}});
  const std::string s = fData + "/Texts";
  struct Attempt {
    std::string file;
  } order[] = {
      {s + "/German/Sun-de.txt"},
      {s + "/Sun-de.txt"},
      {s + "-German/Sun.txt"},
      {s + "/English/Sun-en.txt"},
  };
  for (const Attempt& a : order) {
    fs::create_directories(fs::path(a.file).parent_path());
    WriteFile(a.file, "x");
  }
  for (const Attempt& a : order) {
    SCOPED_TRACE(a.file);
    LFile out;
    EXPECT_EQ(LocateLocalizedFile(kDataFolder, LStr255("Texts"), LStr255("Sun"), LStr255(".txt"),
                                  out, false, true),
              noErr);
    EXPECT_EQ(PathOf(out), a.file);
    fs::remove(a.file);
  }
  // Nothing left: the default attempt stands, made when asked, without the suffix when not
  // asked for it.
  LFile out;
  // With every variant gone, fnfErr is returned, but out still holds the default attempt's path.
  // Asking for creation and no suffix returns noErr with Sun.txt under English.
  EXPECT_EQ(LocateLocalizedFile(kDataFolder, LStr255("Texts"), LStr255("Sun"), LStr255(".txt"), out,
                                false, true),
            fnfErr);
  EXPECT_EQ(PathOf(out), s + "/English/Sun-en.txt");
  EXPECT_EQ(LocateLocalizedFile(kDataFolder, LStr255("Texts"), LStr255("Sun"), LStr255(".txt"), out,
                                true, false),
            noErr);
  EXPECT_EQ(PathOf(out), s + "/English/Sun.txt");
}

// When the default and current languages are the same, only the default attempt is tried. The
// Texts-English variant is never reached, so the search fails.
TEST_F(StandardFolders, EqualLanguagesTryOnlyTheDefault) {
  Overlay({{5021, {"en", "English"}}, {5022, {"en", "English"}}});
  fs::create_directories(fData + "/Texts-English");
  WriteFile(fData + "/Texts-English/Sun.txt", "x");  // found only by a variant attempt
  LFile out;
  EXPECT_EQ(LocateLocalizedFile(kDataFolder, LStr255("Texts"), LStr255("Sun"), LStr255(".txt"), out,
                                false, true),
            fnfErr);
  EXPECT_EQ(PathOf(out), fData + "/Texts/English/Sun-en.txt");
}

// Names that are empty, ., .., or contain a path separator are refused and delete nothing, in or
// out of the folder. A missing name counts as success, and kind 3 fails. Deleting tree removes it
// whole without following its link into the outside folder.
TEST_F(StandardFolders, DeletingTakesOnlyOneEntryOfTheFolder) {
  const std::string outside = OrvaneTest::MakeTempDir("outside");
  WriteFile(outside + "/x", "keep");
  WriteFile(fData + "/x", "keep");
  fs::create_directories(fData + "/tree/inner");
  WriteFile(fData + "/tree/inner/file", "x");
  fs::create_directory_symlink(outside, fData + "/tree/link");
  WriteFile(fData + "/plain", "x");

  struct Case {
    const char* name;
    bool result;
  } refused[] = {{"", false}, {".", false}, {"..", false}, {"../x", false}, {"tree/inner", false}};
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeleteFromStandardFolder(kDataFolder, LStr255(c.name), false), c.result);
  }
  EXPECT_TRUE(fs::exists(fData + "/tree/inner/file"));
  EXPECT_TRUE(fs::exists(outside + "/x"));

  EXPECT_TRUE(DeleteFromStandardFolder(kDataFolder, LStr255("missing"), false));
  EXPECT_FALSE(DeleteFromStandardFolder(3, LStr255("plain"), false));
  EXPECT_TRUE(DeleteFromStandardFolder(kDataFolder, LStr255("tree"), false));
  EXPECT_FALSE(fs::exists(fData + "/tree"));
  EXPECT_TRUE(fs::exists(outside + "/x")) << "followed a link out of the folder";

  // To the user's trash.
  EXPECT_TRUE(DeleteFromStandardFolder(kDataFolder, LStr255("plain"), true));
  EXPECT_FALSE(fs::exists(fData + "/plain"));
  EXPECT_TRUE(fs::exists(fs::path(std::getenv("XDG_DATA_HOME")) / "Trash" / "files" / "plain"));
}

// The first InitPreferencesFolder copies the data folder's Settings into the user's
// Orvane/Settings. A second call finds that folder present and copies nothing, so the removed file
// stays gone.
TEST_F(StandardFolders, TheFirstStartCopiesTheDefaultsAndASecondCopiesNothing) {
  fs::create_directories(fData + "/Settings");
  WriteFile(fData + "/Settings/view.qxo", "defaults");
  ASSERT_TRUE(InitPreferencesFolder());
  const std::string user = fConfig + "/Orvane/Settings";
  LFile folder;
  ASSERT_TRUE(GetStandardFolderFile(kPreferencesFolder, folder));
  EXPECT_EQ(PathOf(folder), user);
  EXPECT_EQ(OrvaneTest::ReadFile(user + "/view.qxo"), "defaults");

  fs::remove(user + "/view.qxo");
  ASSERT_TRUE(InitPreferencesFolder());
  EXPECT_FALSE(fs::exists(user + "/view.qxo"));

  // Without the defaults folder: the one defaults file.
  FreshUserFolder();
  fs::remove_all(fData + "/Settings");
  fs::create_directories(fData + "/Defaults");
  WriteFile(fData + "/Defaults/Preferences.txt", "prefs");
  ASSERT_TRUE(InitPreferencesFolder());
  // It goes into the edition's own sub-folder.
  const std::string edition =
      fConfig + "/Orvane/Settings/" + TProduct::GetProduct(true)->GetPreferencesFolderName();
  EXPECT_EQ(OrvaneTest::ReadFile(edition + "/Preferences.txt"), "prefs");

  LFile log;
  EXPECT_EQ(LocateFileInPreferencesFolder(LStr255("Preferences.txt"), log, false), noErr);
  EXPECT_EQ(PathOf(log), edition + "/Preferences.txt");
}

// The updates folder is Updates/Downloaded inside the program folder. It is reported only when it
// exists or when creation is asked for.
TEST_F(StandardFolders, TheUpdatesFolderLiesInTheProgramFolder) {
  ASSERT_TRUE(InitProgramFolder());
  LFile out;
  EXPECT_FALSE(FindUpdatesFolder(out, false));
  EXPECT_TRUE(FindUpdatesFolder(out, true));
  EXPECT_EQ(PathOf(out), fProgram + "/Updates/Downloaded");
}

}  // namespace
