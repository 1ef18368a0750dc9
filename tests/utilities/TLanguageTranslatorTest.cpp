/*
 * Checks TLanguageTranslator against value-list files in a temporary data folder. SetUp installs a
 * lookup that points there, and each test writes a file named after a language, whose keys join a
 * category and a text with an underscore. A translator without a file is inactive and hands texts
 * back unchanged. Added translations are written when the translator goes away and are used once a
 * new translator reads them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "framework/core/LException.h"
#include "platform/quicktime/QTResources.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "utilities/TLanguageTranslator.h"
#include "utilities/UFormatSettings.h"

namespace {

std::string Text(const LString& s) {
  return s.ToStdString();
}

// The private data folder the lookup answers from.
std::string sDataFolder;

// The default language's file in a sub-folder of the data folder.
void LocateInDataFolder(const LString& subFolder, const LString& baseName, const LString& tail,
                        LFile& out) {
  // A plain function, so it takes the folder from sDataFolder, which SetUp fills.
  out = LFile(sDataFolder + "/" + Text(subFolder) + "/" + Text(baseName) + Text(tail));
}

// A private data folder with a translations folder, answered to the translator's lookup, and
// the program's resources open (the value-list text takes its words from them).
class Translator : public ::testing::Test {
 protected:
  // The format settings are saved before the lookup is replaced and are installed again in
  // TearDown, so other tests keep the original lookup.
  void SetUp() override {
    fRef = OpenResFileAtPath(std::string(ORVANE_TEST_DATA_DIR) + "/Win32Data.qtr");
    ASSERT_NE(fRef, -1) << ResFileErrorText();
    fData = OrvaneTest::MakeTempDir("data");
    fFolder = fData + "/Translations";
    ASSERT_EQ(mkdir(fFolder.c_str(), 0700), 0);
    sDataFolder = fData;
    fSaved = FormatSettings();
    SFormatSettings settings = fSaved;
    settings.locateLocalizedDataFile = LocateInDataFolder;
    InstallFormatSettings(settings);
  }
  void TearDown() override {
    InstallFormatSettings(fSaved);
    CloseResFile(fRef);
  }

  // Keys are stored as given, for example "Menu_Open". The file goes into the Translations folder
  // as the language name plus ".txt".
  void WriteTranslations(const std::string& name,
                         const std::vector<std::pair<const char*, const char*>>& pairs) {
    TValueList list;
    for (const auto& [key, value] : pairs) list.SetString(LStr255(key), LStr255(value), false);
    ASSERT_EQ(list.SaveToFile(LFile(fFolder + "/" + name + ".txt")), 0);
  }

  SFormatSettings fSaved;
  SInt16 fRef = -1;
  std::string fData, fFolder;
};

// Translate answers false and copies the input to out, replacing "stale".
TEST_F(Translator, WithoutAFileTextsStayAsTheyAre) {
  TLanguageTranslator translator(LStr255("Absent"));
  EXPECT_FALSE(translator.IsActive());
  LStr255 out("stale");
  EXPECT_FALSE(translator.Translate(LStr255("Menu"), LStr255("Open"), out));
  EXPECT_EQ(Text(out), "Open");
}

TEST_F(Translator, TranslatesByCategoryAndText) {
  WriteTranslations("German", {{"Menu_Open",
                                "\xD6"
                                "ffnen"},
                               {"Menu_Empty", ""},
                               {"Planet_Mars", "Mars (Planet)"}});
  TLanguageTranslator translator(LStr255("German"));
  ASSERT_TRUE(translator.IsActive());

  struct Case {
    const char *category, *input, *expected;
    bool found;
  } cases[] = {
      {"Menu", "Open",
       "\xD6"
       "ffnen",
       true},
      {"Planet", "Mars", "Mars (Planet)", true},
      {"Menu", "Empty", "Empty", false},  // an empty value translates nothing
      {"Menu", "Close", "Close", false},
      {"Star", "Open", "Open", false},
      {"Menu_Open", "", "", false},
  };
  // A miss answers false and gives back the input text. The key is the category, an underscore and
  // the text, so category "Menu_Open" with an empty text does not match the "Menu_Open" key.
  for (const Case& c : cases) {
    LStr255 out("stale");
    EXPECT_EQ(translator.Translate(LStr255(c.category), LStr255(c.input), out), c.found)
        << c.category << "/" << c.input;
    EXPECT_EQ(Text(out), c.expected) << c.category << "/" << c.input;
  }
  // Lookups alone leave the translator unmodified.
  EXPECT_FALSE(translator.IsModified());
}

// AddTranslation works without a file and marks the translator modified. Leaving the scope writes
// the file, so the second translator finds it and is active.
TEST_F(Translator, AddedTranslationsAreSavedAtTheEnd) {
  {
    TLanguageTranslator collecting(LStr255("Collected"));
    EXPECT_FALSE(collecting.IsActive());
    EXPECT_TRUE(collecting.AddTranslation(LStr255("Menu"), LStr255("Open"), LStr255("Ouvrir")));
    EXPECT_TRUE(collecting.IsModified());
    // Inactive: what was added is not used until the file is read again.
    LStr255 out;
    EXPECT_FALSE(collecting.Translate(LStr255("Menu"), LStr255("Open"), out));
  }
  TLanguageTranslator again(LStr255("Collected"));
  ASSERT_TRUE(again.IsActive());
  LStr255 out;
  EXPECT_TRUE(again.Translate(LStr255("Menu"), LStr255("Open"), out));
  EXPECT_EQ(Text(out), "Ouvrir");
}

// The value list is cut off inside a Data element, and the constructor lets the exception through
// to the caller.
TEST_F(Translator, DamagedFileReachesTheCreator) {
  OrvaneTest::WriteFile(fFolder + "/Broken.txt", "<ValueList>\r\n<Data Key=\"x\">abc");
  EXPECT_THROW(TLanguageTranslator(LStr255("Broken")), LException);
}

}  // namespace
