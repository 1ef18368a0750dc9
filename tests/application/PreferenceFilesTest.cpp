// The preferences files between runs: the first run from the factory file, the backup, the
// browser-state file over the main one, the launch count, the compression block and the
// validation of the values read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "EditionFixture.h"
#include "application/TPreferenceFiles.h"
#include "application/TPreferences.h"
#include "application/TXApplication.h"
#include "framework/core/LFile.h"
#include "layers/UStandardFolders.h"
#include "support/TestSupport.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TKeyedDataFile.h"
#include "utilities/TValueList.h"

namespace {

// Fixture for the preference-file tests. Each test gets its own data folder, and the preferences,
// browser-state, launch-count and backup files are cleared, so every read starts with nothing from
// an earlier test.
class PreferenceFilesTest : public EditionTest {
 protected:
  // The validation test below also calls this once per case, so each case gets a new data folder
  // and no backup left by the case before it.
  void SetUp() override {
    // The test-side Defaults folder, where the factory files are placed, is built under this
    // folder.
    fDataFolder = UseNewDataFolder();
    // A fresh preferences folder for each test.
    TPreferenceFiles files;
    // The three user files are removed by item number. The tests pass false when they locate a
    // file that should already be there and true before they save one.
    for (SInt16 item : {kPreferencesFileItem, kBrowserStateFileItem, kLaunchCountFileItem}) {
      LFile file = files.LocateFile(item, false);
      if (file.Exists()) file.Delete();
    }
    // The backup is removed too, because several tests assert that a run left no backup.
    LFile backup = files.BackupFile();
    if (backup.Exists()) backup.Delete();
  }
  void TearDown() override {
    // Reading a record can turn night vision on, as the night-vision test shows, so it is switched
    // off before the next test.
    TXApplication::LeaveNightVision(false);
    EditionTest::TearDown();
  }

  static std::string PathOf(const LFile& file) {
    std::string path;
    file.GetPath(path);
    return path;
  }
  // Adding is allowed before the save. A failed ASSERT_EQ inside this helper returns only from the
  // helper, so the calling test carries on.
  static void Save(TValueList& list, const LFile& file) {
    list.SetAddAllowed(true);
    ASSERT_EQ(list.SaveToFile(file), noErr);
  }
  // One run: factory values, the start-up list, the files read.
  static void Run(TPreferenceFiles& files, TPreferences& record) {
    // The steps of one run in order. Factory values come first, so any key missing from the files
    // keeps its factory value; 0 is the memory size, which the factory-value test maps to a 60
    // frame rate. The launch count is read before any write, so GetLaunchCount reports the runs so
    // far. The start-up list may be empty, and its raw pointer is passed as it is.
    record.SetFactoryValues(0);
    files.ReadLaunchCount();
    std::unique_ptr<TValueList> list = files.LoadStartupList();
    files.GetPreferences(record, list.get());
  }

  std::string fDataFolder;
};

// With no user file, the first run reads the shipped file from Defaults. The first write creates
// no backup, and the second write backs up the first file.
TEST_F(PreferenceFilesTest, FirstRunFromTheFactoryFileThenTheBackupFromTheSecondWrite) {
  const std::string defaults = fDataFolder + "/Defaults";
  LFile(defaults).CreateFolder();
  TValueList factory(0, 1);
  // Key 10070/53 is the undo-level field, as the checks below show.
  factory.SetLongAt(10070, 53, SInt32(7), false);
  Save(factory,
       LFile(defaults + "/" + LStr255(kUserFolderNames, kPreferencesFileItem).ToStdString()));

  TPreferenceFiles files;
  TPreferences record;
  Run(files, record);
  EXPECT_EQ(record.fUndoLevels, 7);
  // There was no earlier user file, so the write creates the main file and leaves no backup.
  files.WritePreferencesFile(record);
  EXPECT_TRUE(files.LocatePreferencesFile(false).Exists());
  EXPECT_FALSE(files.BackupFile().Exists());
  // The bytes of the first file, to compare with the backup made by the next write.
  const std::string first = OrvaneTest::ReadFile(PathOf(files.LocatePreferencesFile(false)));

  // The second run reads the user's own file, and its write keeps the first as the backup.
  TPreferenceFiles second;
  TPreferences again;
  Run(second, again);
  EXPECT_EQ(again.fUndoLevels, 7);
  again.fUndoLevels = 9;
  // This second write copies the file read in this run to the backup before writing 9. The backup
  // must match the snapshot byte for byte.
  second.WritePreferencesFile(again);
  EXPECT_EQ(OrvaneTest::ReadFile(PathOf(second.BackupFile())), first);
  // A third, fresh pair of objects proves that 9 went to disk and is not only held in memory.
  TPreferences third;
  TPreferenceFiles thirdFiles;
  Run(thirdFiles, third);
  EXPECT_EQ(third.fUndoLevels, 9);
}

// A key unknown to the record is read with the file and written back with it, not dropped.
TEST_F(PreferenceFilesTest, KeysNoReaderKnowsSurviveAWrite) {
  TPreferenceFiles files;
  TValueList main(0, 1);
  main.SetStdString(LStr255("SomebodyElsesKey"), "kept", false);
  Save(main, files.LocatePreferencesFile(true));
  TPreferences record;
  Run(files, record);
  files.WritePreferencesFile(record);
  std::unique_ptr<TValueList> back = LoadValueListFile(files.LocatePreferencesFile(false), true);
  ASSERT_TRUE(back);
  std::string kept;
  EXPECT_TRUE(back->GetStdString(LStr255("SomebodyElsesKey"), kept));
  EXPECT_EQ(kept, "kept");
}

// Where both files hold a key, the browser-state file wins: 53 reads 30 and not 12. A key only in
// the main file (11 = 4) still comes through. The side-pane size 10108/52 exists only in the
// browser-state file.
TEST_F(PreferenceFilesTest, BrowserStateFileOverridesTheMainFile) {
  TPreferenceFiles files;
  TValueList main(0, 1);
  main.SetLongAt(10070, 53, SInt32(12), false);
  main.SetLongAt(10070, 11, SInt32(4), false);
  Save(main, files.LocatePreferencesFile(true));
  TValueList browser(0, 2);
  browser.SetLongAt(10070, 53, SInt32(30), false);
  browser.SetShortAt(10108, 52, SInt16(333), false);
  Save(browser, files.LocateFile(kBrowserStateFileItem, true));

  TPreferences record;
  Run(files, record);
  EXPECT_EQ(record.fUndoLevels, 30);
  EXPECT_EQ(record.fGoToMode, 4);
  EXPECT_EQ(record.fSidePaneSize52, 333);

  // The side-panel sizes go to the browser-state file, not the main one.
  record.fSidePaneSize52 = 444;
  files.WritePreferencesFile(record);
  std::unique_ptr<TValueList> states =
      LoadValueListFile(files.LocateFile(kBrowserStateFileItem, false), true);
  std::unique_ptr<TValueList> written = LoadValueListFile(files.LocatePreferencesFile(false), true);
  ASSERT_TRUE(states && written);
  SInt16 size = 0;
  EXPECT_TRUE(states->GetShortAt(10108, 52, size));
  EXPECT_EQ(size, 444);
  EXPECT_FALSE(written->GetShortAt(10108, 52, size));
}

// Switches 10108/106 to 111 are stored as true but read back false, so they hold only for the run
// that set them.
TEST_F(PreferenceFilesTest, LoggingSwitchesLastOneRun) {
  TPreferenceFiles files;
  TValueList main(0, 1);
  for (SInt16 item = 106; item <= 111; ++item) main.SetBoolAt(10108, item, true, false);
  Save(main, files.LocatePreferencesFile(true));
  TPreferences record;
  Run(files, record);
  EXPECT_FALSE(record.fOnceFlag106 || record.fOnceFlag107 || record.fOnceFlag108 ||
               record.fOnceFlag109 || record.fOnceFlag110 || record.fOnceFlag111);
}

// SetUp removed the count file, so the first run reads 0 and its write stores 1. The second
// iteration uses a new TPreferenceFiles, which reads that 1 back from the file.
TEST_F(PreferenceFilesTest, LaunchCountAcrossTwoRuns) {
  for (SInt32 run = 0; run < 2; ++run) {
    TPreferenceFiles files;
    TPreferences record;
    Run(files, record);
    EXPECT_EQ(files.GetLaunchCount(), run);
    files.WritePreferencesFile(record);
    EXPECT_EQ(files.GetLaunchCount(), run + 1);
  }
}

// The compression settings live in a keyed data file as a block: a four-byte tag followed by the
// content. They count as present only when the tag matches and content follows. A bare tag,
// another tag, a short block or no block gives no settings.
TEST_F(PreferenceFilesTest, CompressionBlockWithAndWithoutItsTagAndContent) {
  const std::string path = OrvaneTest::MakeTempDir("keyed") + "/data.kdf";
  struct SCase {
    const char* name;
    // An empty string means no block is written at all.
    std::string block;  // empty: no block
    bool expected;
  } cases[] = {
      {"tag and content", std::string("WN32") + "abc\0d", true},
      {"tag alone", "WN32", false},
      {"another tag", "XN32abcd", false},
      {"short", "WN", false},
      {"no block", "", false},
  };
  for (const SCase& c : cases) {
    // The file is deleted each time, so the block of one case cannot show up in the next.
    LFile(path).Delete();
    {
      // The inner scope ends this writer before a second TKeyedDataFile opens the same path to
      // read.
      TKeyedDataFile keyed{LFile(path)};
      if (!c.block.empty()) {
        TFastHandleStream* stream =
            keyed.GetBlockStream(kCompressionBlockKeyA, kCompressionBlockKeyB);
        ASSERT_NE(stream, nullptr);
        // The length is cast to SInt32 because WriteOrThrow takes that type.
        stream->WriteOrThrow(c.block.data(), static_cast<SInt32>(c.block.size()));
      }
    }
    TKeyedDataFile keyed{LFile(path)};
    TPreferenceFiles files;
    // The keyed file is declared before files, so it is destroyed after files and the stored
    // pointer stays valid while files exists.
    files.SetKeyedDataFile(&keyed);
    TPreferences record;
    Run(files, record);
    EXPECT_EQ(files.HasCompressionSettings(), c.expected) << c.name;
    if (c.expected) {
      const std::vector<UInt8>& bytes = files.GetCompressionSettings();
      // The settings returned exclude the four tag bytes, hence the comparison with substr(4).
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.block.substr(4)) << c.name;
    }
  }

  // Written back under its tag.
  LFile(path).Delete();
  {
    TKeyedDataFile keyed{LFile(path)};
    TPreferenceFiles files;
    files.SetKeyedDataFile(&keyed);
    // No Run happens before this write, so only the block set here is checked. The record is
    // default-built.
    files.SetCompressionSettings({1, 2, 3});
    TPreferences record;
    files.WritePreferencesFile(record);
  }
  TKeyedDataFile keyed{LFile(path)};
  TPreferenceFiles files;
  files.SetKeyedDataFile(&keyed);
  TPreferences record;
  // A fresh run reads the block back and must give exactly the three bytes written.
  Run(files, record);
  ASSERT_TRUE(files.HasCompressionSettings());
  EXPECT_EQ(files.GetCompressionSettings(), (std::vector<UInt8>{1, 2, 3}));
}

// Each case stores one number as text under 10070 and states whether the read accepts it. The
// cases sit at and just past the edges. For example, 53 takes 0 and 1000000 but not 1000001 or -1,
// and 29 takes ±500 but not ±501. A refused value takes its factory value, and the file as read is
// kept as the backup.
TEST_F(PreferenceFilesTest, AValueOutsideItsRuleTakesItsFactoryValueAndTheFileIsBackedUp) {
  struct SCase {
    SInt16 item;
    const char* stored;
    bool accepted;
  } cases[] = {
      {42, "0", true},          {42, "1000000", true},   {42, "-0.001", false},
      {42, "1000000.5", false}, {50, "1000000", true},   {50, "-1", false},
      {53, "0", true},          {53, "1000000", true},   {53, "1000001", false},
      {53, "-1", false},        {4, "-1000000", true},   {4, "1000000.01", false},
      {39, "1000000", true},    {39, "-1000001", false}, {25, "-1000000", true},
      {25, "1000001", false},   {29, "500", true},       {29, "-500", true},
      {29, "501", false},       {29, "-501", false},
  };
  // A default-built record gives the factory value a refused key must fall back to.
  const TPreferences factory;
  for (const SCase& c : cases) {
    SetUp();
    TPreferenceFiles files;
    TValueList main(0, 1);
    main.SetStdStringAt(10070, c.item, c.stored, false);
    // Key 11 and the text 10108/150 check that refusing one value does not discard the rest of the
    // file.
    main.SetLongAt(10070, 11, SInt32(4), false);  // an unrelated value that must stand
    main.SetStdStringAt(10108, 150, "me", false);
    Save(main, files.LocatePreferencesFile(true));
    // The bytes as saved, which the backup must equal when a value is refused.
    const std::string asRead = OrvaneTest::ReadFile(PathOf(files.LocatePreferencesFile(false)));

    TPreferences record;
    Run(files, record);
    const std::string what = std::to_string(c.item) + " = " + c.stored;
    EXPECT_EQ(record.fGoToMode, 4) << what;
    EXPECT_EQ(record.fExtraText150, "me") << what;
    const double stored = std::stod(c.stored);
    double value = 0;
    switch (c.item) {
      case 42:
        value = record.fLocationNumber42;
        break;
      case 50:
        value = record.fSceneFraction50;
        break;
      case 53:
        value = record.fUndoLevels;
        break;
      case 4:
        value = record.fHomeGazeAzimuth;
        break;
      case 39:
        value = record.fHomeGazeAltitude;
        break;
      case 25:
        value = record.fMaximumFieldOfView;
        break;
      case 29:
        value = record.fGeneral29;
        break;
    }
    if (c.accepted) {
      // Items 53 and 29 are compared after std::trunc because the checks treat those fields as
      // whole numbers. Every accepted case for them is already whole, so trunc leaves 500 as 500.
      EXPECT_DOUBLE_EQ(value, c.item == 53 || c.item == 29 ? std::trunc(stored) : stored) << what;
      // When everything is accepted, the user's file is not backed up.
      EXPECT_FALSE(files.BackupFile().Exists()) << what;
    } else {
      double expected = 0;
      switch (c.item) {
        case 42:
          expected = factory.fLocationNumber42;
          break;
        case 50:
          expected = factory.fSceneFraction50;
          break;
        case 53:
          expected = factory.fUndoLevels;
          break;
        case 4:
          expected = factory.fHomeGazeAzimuth;
          break;
        case 39:
          expected = factory.fHomeGazeAltitude;
          break;
        case 25:
          expected = factory.fMaximumFieldOfView;
          break;
        case 29:
          expected = factory.fGeneral29;
          break;
      }
      EXPECT_DOUBLE_EQ(value, expected) << what;
      ASSERT_TRUE(files.BackupFile().Exists()) << what;
      // The backup is the unchanged file, so the refused value is still on disk in the backup.
      EXPECT_EQ(OrvaneTest::ReadFile(PathOf(files.BackupFile())), asRead) << what;
    }
  }
}

}  // namespace

namespace {

// Defaults holds three sources: the options file, the product's default document and
// Preferences.txt. The Presets folder holds a user preset with no source in Defaults. Without
// force, the existing options and Preferences.txt stay, and the document is replaced. With force,
// the options are replaced too. The preset is never touched.
TEST_F(PreferenceFilesTest, FactoryFilesAreCopiedOnlyFromSourcesThatExist) {
  const std::string defaults = fDataFolder + "/Defaults/";
  LFile(fDataFolder + "/Defaults").CreateFolder();
  LStr255 document;
  TProduct::GetProduct(false)->GetDefaultDocumentFileName(document);
  // An empty name would turn the document paths below into the folder path itself.
  ASSERT_GT(document.GetLength(), 0);
  const std::string options = "Default Options.qxo";
  OrvaneTest::WriteFile(defaults + options, "factory options");
  OrvaneTest::WriteFile(defaults + document.ToStdString(), "factory document");
  OrvaneTest::WriteFile(defaults + "Preferences.txt", "factory preferences");
  // No source of the preset options: the user's preset must survive even a forced reset.
  LFile(fDataFolder + "/Presets").CreateFolder();
  OrvaneTest::WriteFile(fDataFolder + "/Presets/Preset Options.qxo", "user's preset");

  TPreferenceFiles files;
  std::string userFolder = PathOf(files.LocatePreferencesFile(true));
  // Cutting after the last '/' keeps the trailing slash: "/a/b/file" becomes "/a/b/", so names can
  // be appended directly.
  userFolder = userFolder.substr(0, userFolder.rfind('/') + 1);
  OrvaneTest::WriteFile(userFolder + options, "user's options");
  OrvaneTest::WriteFile(userFolder + document.ToStdString(), "user's document");
  OrvaneTest::WriteFile(userFolder + "Preferences.txt", "user's preferences");

  struct SStep {
    bool force;
    const char* options;
    const char* document;
  } steps[] = {
      {false, "user's options", "factory document"},
      {true, "factory options", "factory document"},
  };
  for (const SStep& step : steps) {
    // The user's document is put back before each step, so each step shows its own copy.
    OrvaneTest::WriteFile(userFolder + document.ToStdString(), "user's document");
    files.CopyFactoryFiles(step.force);
    const std::string at = step.force ? "force on" : "force off";
    EXPECT_EQ(OrvaneTest::ReadFile(userFolder + options), step.options) << at;
    EXPECT_EQ(OrvaneTest::ReadFile(userFolder + document.ToStdString()), step.document) << at;
    // Preferences.txt keeps the user's text even with force on.
    EXPECT_EQ(OrvaneTest::ReadFile(userFolder + "Preferences.txt"), "user's preferences") << at;
    EXPECT_EQ(OrvaneTest::ReadFile(fDataFolder + "/Presets/Preset Options.qxo"), "user's preset")
        << at;
  }

  // A missing target is filled whatever the force; the document only replaces one there.
  std::remove((userFolder + options).c_str());
  std::remove((userFolder + "Preferences.txt").c_str());
  std::remove((userFolder + document.ToStdString()).c_str());
  // Missing targets are filled even without force. The document is only replaced where one exists,
  // so a missing one stays missing.
  files.CopyFactoryFiles(false);
  EXPECT_EQ(OrvaneTest::ReadFile(userFolder + options), "factory options");
  EXPECT_EQ(OrvaneTest::ReadFile(userFolder + "Preferences.txt"), "factory preferences");
  EXPECT_FALSE(LFile(userFolder + document.ToStdString()).Exists());
}

}  // namespace
