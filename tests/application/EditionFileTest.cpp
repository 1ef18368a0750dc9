// Making the edition from the installation's edition file: letters and levels passed through or
// ignored, an unknown letter, and the damaged files and missing data folder that end the
// program (in a child process, the alert answered by the test hook).
#include <cstdio>
#include <string>

#include "EditionFixture.h"
#include "application/UEditionFile.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/win32/UModalAlerts.h"
#include "framework/win32/UProgramEntry.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestEdition.h"
#include "support/TestSupport.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TKeyedDataFile.h"

namespace {

using EditionFile = EditionTest;

// Joins the data folder, the edition file folder name and the file name with slashes; every test
// reads and writes the edition file through this path.
std::string EditionFilePath(const std::string& dataFolder) {
  return dataFolder + "/" + EditionFileFolderName().ToStdString() + "/" +
         EditionFileName().ToStdString();
}

// An edition file with blocks of exactly these bytes; a null block is left out.
void WriteBlocks(const std::string& dataFolder, const std::string* letter,
                 const std::string* level) {
  OrvaneTest::WriteTestEditionFile(dataFolder, 'p', 0);  // makes the folder
  const std::string path = EditionFilePath(dataFolder);
  // The file just written is removed so that nothing from that earlier write survives, and only
  // the blocks asked for below end up in it.
  std::remove(path.c_str());
  TKeyedDataFile file{LFile(path)};
  if (letter)
    file.GetBlockStream(kEditionFileKey, kEditionLetterKey)
        ->WriteBuffer(letter->data(), SInt32(letter->size()));
  if (level)
    file.GetBlockStream(kEditionFileKey, kEditionLevelKey)
        ->WriteBuffer(level->data(), SInt32(level->size()));
}

// Packs the value into four bytes, most significant first, the form the blocks are written in
// here: Word(0x00000070) gives three zero bytes then 'p', and Word(-1) gives four 0xFF bytes.
std::string Word(SInt32 value) {
  return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// The alert's message as list 10030's item number, on stderr, then the program's exit.
void ReportAlerts() {
  SetAlertTestHandler([](const SAlertRequest& alert) {
    // Items are checked in the order 2, 3, 56, and each match prints before the closing alert
    // line, so death-test patterns such as "message 2\ninfo 3\nalert shown" depend on this order;
    // the empty-text guard keeps an empty info from matching an item with no text.
    for (SInt16 item : {2, 3, 56}) {
      const std::string text = LStr255(10030, item).ToStdString();
      if (alert.message == text) std::fprintf(stderr, "message %d\n", item);
      if (!text.empty() && alert.info == text) std::fprintf(stderr, "info %d\n", item);
    }
    std::fprintf(stderr, "alert shown [%s] [%s]\n", alert.message.c_str(), alert.info.c_str());
    // Every alert is answered OK; the death tests still expect the program to end afterwards with
    // exit code 1.
    return kAlertOK;
  });
}

TEST_F(EditionFile, LettersAndLevels) {
  struct Case {
    SInt32 letterWord, level;
    char letter;
    UInt8 expectedLevel;
  };
  for (const Case& c : {
           Case{0x00000073, 2, 's', 0},                               // 's' ignores the level
           Case{0x00000070, 2, 'p', 2},                               // 'p' takes it
           Case{0x00000070, 0, 'p', 0}, Case{0x7A7A7A6B, 1, 'k', 1},  // only the low byte counts
       }) {
    // Each case starts over in a new data folder with a freshly written file, the current edition
    // deleted and the media layer flagged as started, since with the flag at 0 no edition is made.
    const std::string dir = UseNewDataFolder();
    const std::string letter = Word(c.letterWord), level = Word(c.level);
    WriteBlocks(dir, &letter, &level);
    delete TProduct::sProduct;
    gQuickTimeStarted = 1;
    TProduct* product = TProduct::GetProduct(true);
    ASSERT_NE(product, nullptr) << c.letterWord;
    EXPECT_EQ(product->GetEditionLetter(), c.letter);
    EXPECT_EQ(product->GetLevel(), c.expectedLevel);
    EXPECT_EQ(TProduct::GetProduct(true), product);  // made once
    // The bytes are taken while the edition exists and compared after it is deleted, so deleting
    // the edition must not write to the file.
    const std::string bytes = OrvaneTest::ReadFile(EditionFilePath(dir));
    delete TProduct::sProduct;
    EXPECT_EQ(OrvaneTest::ReadFile(EditionFilePath(dir)), bytes);  // only read
  }
}

TEST_F(EditionFile, ALetterNoEditionUsesRaisesAndLeavesNoEdition) {
  // Letters that no edition uses must raise LException 22222 instead of making an edition; the
  // ADD_FAILURE is reached only if GetProduct returns normally.
  for (char letter : {'B', 'b', 'z'}) {
    const std::string dir = UseNewDataFolder();
    OrvaneTest::WriteTestEditionFile(dir, letter, 0);
    delete TProduct::sProduct;
    gQuickTimeStarted = 1;
    try {
      TProduct::GetProduct(true);
      ADD_FAILURE() << letter << " made an edition";
    } catch (const LException& e) {
      EXPECT_EQ(e.GetErrorCode(), 22222) << letter;
    }
    // Asking with false afterwards must give nullptr: the failed attempt leaves no edition behind.
    EXPECT_EQ(TProduct::GetProduct(false), nullptr);
  }
}

TEST_F(EditionFile, BeforeTheMediaLayerIsUpNothingIsMadeOrRead) {
  // No data folder is known and none can be found: had it looked, it would end the program.
  SetProgramDataFolder(OrvaneTest::MakeTempDir("gone") + "/missing");
  delete TProduct::sProduct;
  gQuickTimeStarted = 0;
  bool alerted = false;
  // The handler only notes that an alert came; any alert here would mean the missing data folder
  // was looked for.
  SetAlertTestHandler([&](const SAlertRequest&) {
    alerted = true;
    return kAlertOK;
  });
  EXPECT_EQ(TProduct::GetProduct(true), nullptr);
  EXPECT_FALSE(alerted);
  // A handler without captures replaces this one, which holds a reference to the local flag that
  // goes out of scope when the test ends.
  SetAlertTestHandler([](const SAlertRequest&) { return kAlertOK; });
}

// The DeathTest suffix makes googletest run these suites before the others; each case runs in a
// child process that must end.
class DamagedEditionFileDeathTest : public EditionTest {};

TEST_F(DamagedEditionFileDeathTest, EndsTheProgramWithAlert56) {
  // The threadsafe style re-executes the test binary for the child, so the child starts from the
  // suite's setup rather than from a copy of the parent's state.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string p = Word('p'), s = Word('s'), zero = Word(0), three = Word(3), minus = Word(-1),
                    digit = Word('1'), shortLetter = "\0\0p";
  struct Case {
    const char* what;
    const std::string* letter;
    const std::string* level;
    bool noFile;
  };
  for (const Case& c : {
           Case{"level above 2, in an edition that ignores the level", &s, &three, false},
           Case{"level above 2", &p, &three, false},
           Case{"negative level", &p, &minus, false},
           Case{"no level block", &p, nullptr, false},
           Case{"no letter block", nullptr, &zero, false},
           Case{"letter block of 3 bytes", &shortLetter, &zero, false},
           Case{"letter not alphabetic", &digit, &zero, false},
           Case{"empty file", nullptr, nullptr, false},
           Case{"no file", nullptr, nullptr, true},
       }) {
    // All setup happens inside the child, so each case's data folder, deleted edition and alert
    // handler never touch the parent; the pattern needs alert 56's message line right before the
    // alert line.
    EXPECT_EXIT(
        {
          const std::string dir = UseNewDataFolder();
          if (!c.noFile) WriteBlocks(dir, c.letter, c.level);
          if (std::string(c.what) == "empty file") OrvaneTest::WriteFile(EditionFilePath(dir), "");
          delete TProduct::sProduct;
          ReportAlerts();
          gQuickTimeStarted = 1;
          TProduct::GetProduct(true);
        },
        ::testing::ExitedWithCode(1), "message 56\nalert shown")
        << c.what;
  }
}

TEST_F(DamagedEditionFileDeathTest, NoDataFolderEndsTheProgramWithAlert2) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The named data folder does not exist; the alert must carry item 2 as its message and item 3 as
  // its info.
  EXPECT_EXIT(
      {
        SetProgramDataFolder(OrvaneTest::MakeTempDir("gone") + "/missing");
        delete TProduct::sProduct;
        ReportAlerts();
        gQuickTimeStarted = 1;
        TProduct::GetProduct(true);
      },
      ::testing::ExitedWithCode(1), "message 2\ninfo 3\nalert shown");
}

}  // namespace
