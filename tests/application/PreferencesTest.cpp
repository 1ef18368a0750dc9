// The preference record: its list form over every field type, the reading rules, factory values
// and the record the lower subsystems reach.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>

#include "EditionFixture.h"
#include "application/TPreferences.h"
#include "application/TXApplication.h"
#include "framework/core/LAction.h"
#include "framework/core/LFile.h"
#include "framework/core/TMessage.h"
#include "framework/core/TMultiUndoer.h"
#include "platform/win32/WinCrypt.h"
#include "platform/win32/WinMetrics.h"
#include "support/TestEdition.h"
#include "support/TestSupport.h"
#include "utilities/TValueList.h"

namespace {

// Base fixture for the record tests. TearDown turns night vision off, because reading key
// 10108/112 can turn it on.
class PreferencesTest : public EditionTest {
 protected:
  void TearDown() override {
    TXApplication::LeaveNightVision(false);
    EditionTest::TearDown();
  }

  // Writes the list to a file and reads it back, as the preferences file goes between runs.
  static std::unique_ptr<TValueList> ThroughFile(TValueList& list) {
    const LFile file(OrvaneTest::MakeTempDir("prefs") + "/prefs.txt");
    EXPECT_EQ(list.SaveToFile(file), noErr);
    return LoadValueListFile(file, true);
  }
};

// Keeps the number of the last message broadcast, so a test can see what SetFactoryValues
// announced.
struct SListener : LListener {
  SInt32 fLast = 0;
  void OnMessage(const TMessage& message) override { fLast = message.GetMessageNumber(); }
};

// One field of each stored kind is set away from its factory value, written, saved to a file and
// read into a fresh record. 200 is past the signed range of a byte. The text has quotes and angle
// brackets. The colour uses both 0xFFFF and 0, and the real has 13 decimals.
TEST_F(PreferencesTest, EveryFieldTypeSurvivesAWriteAndARead) {
  TPreferences written;
  written.SetFactoryValues(0);
  written.fGoToMode = -7;                               // integer
  written.fPaneHeight61 = -321;                         // 16-bit integer
  written.fGeneral33 = 200;                             // byte
  written.fGeneral2 = false;                            // switch, factory on
  written.fExtra15 = true;                              // switch, factory off
  written.fDeltaTUserSeconds = 0.1234567890123;         // real
  written.fPanoramaLowerBound = -1e-9;                  // small real
  written.fExtraText150 = "user \"id\" with <tags>";    // text
  written.fGeneralColour = {0x1234, 0xFFFF, 0};         // colour
  written.fNewWindowFrame = {100, 20, 300, 400, 1, 0};  // frame
  // 'Tabs' is a multi-character literal with an implementation-defined int value, so the check
  // casts the same literal.
  written.fSidePaneTab = 'Tabs';                        // four-character id
  written.fDefaultTimeStep.SetValue(0.25);              // time step, under its prefix
  gCameraFrameColour = {1, 2, 3};                       // indicator colour

  TValueList list(0, 1);
  written.WriteToValueList(list);
  std::unique_ptr<TValueList> back = ThroughFile(list);
  ASSERT_TRUE(back);

  // The indicator colour is a global. It is reset before the read to prove the read sets it, and
  // reset again at the end for later tests.
  SetIndicatorFrameColourDefaults();
  TPreferences read;
  read.ReadFromValueList(*back);
  EXPECT_EQ(read.fGoToMode, -7);
  EXPECT_EQ(read.fPaneHeight61, -321);
  EXPECT_EQ(read.fGeneral33, 200);
  EXPECT_FALSE(read.fGeneral2);
  EXPECT_TRUE(read.fExtra15);
  EXPECT_DOUBLE_EQ(read.fDeltaTUserSeconds, 0.1234567890123);
  EXPECT_NEAR(read.fPanoramaLowerBound, -1e-9, 1e-17);
  EXPECT_EQ(read.fExtraText150, "user \"id\" with <tags>");
  EXPECT_EQ(read.fGeneralColour.red, 0x1234);
  EXPECT_EQ(read.fGeneralColour.green, 0xFFFF);
  EXPECT_EQ(read.fGeneralColour.blue, 0);
  EXPECT_EQ(read.fNewWindowFrame.top, 100);
  EXPECT_EQ(read.fNewWindowFrame.right, 400);
  EXPECT_EQ(read.fNewWindowFrame.isSet, 1);
  EXPECT_EQ(read.fSidePaneTab, static_cast<SInt32>('Tabs'));
  EXPECT_DOUBLE_EQ(read.fDefaultTimeStep.GetValue(), 0.25);
  EXPECT_EQ(gCameraFrameColour.blue, 3);
  // The browser-state rows are not in the main list.
  EXPECT_EQ(back->FindPair(TValueList::KeyAt(10108, 52)), nullptr);
  SetIndicatorFrameColourDefaults();
}

// Writing keeps a foreign key already in the list. A record read from that list writes back the
// same bytes under every key it writes.
TEST_F(PreferencesTest, AWrittenRecordReadsBackUnchangedAndForeignKeysStay) {
  TPreferences record;
  record.SetFactoryValues(0);
  TValueList list(0, 1);
  list.SetStdString(LStr255("SomebodyElsesKey"), "kept", false);
  record.WriteToValueList(list);
  std::string foreign;
  EXPECT_TRUE(list.GetStdString(LStr255("SomebodyElsesKey"), foreign));
  EXPECT_EQ(foreign, "kept");

  // Reading its own list back into a record with other values restores every written field.
  TPreferences other;
  // The reading record is not the one that wrote, and its ephemeris choices are built first.
  other.BuildEphemerisChoices();
  other.ReadFromValueList(list);
  TValueList again(0, 1);
  other.WriteToValueList(again);
  // The one extra pair in the first list is the foreign key. Pairs are numbered from 1.
  ASSERT_EQ(again.GetCount() + 1, list.GetCount());
  for (SInt32 i = 1; i <= again.GetCount(); ++i) {
    const TValuePair* pair = again.GetPairAt(i);
    const TValuePair* original = list.FindPair(LStr255(pair->GetKey()));
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(pair->GetData()), pair->GetLength()),
        std::string(reinterpret_cast<const char*>(original->GetData()), original->GetLength()))
        << LStr255(pair->GetKey()).ToStdString();
  }
}

// Key 10070/8 is read with one mapping: a stored 2 becomes 9, while 9, 5 and 0 stay as they are.
TEST_F(PreferencesTest, ReadingRules) {
  struct SCase {
    const char* name;
    SInt32 stored;
    SInt32 expected;
  } cases[] = {{"two is nine", 2, 9}, {"nine", 9, 9}, {"five", 5, 5}, {"zero", 0, 0}};
  for (const SCase& c : cases) {
    TValueList list(0, 1);
    list.SetLong(TValueList::KeyAt(10070, 8), c.stored, false);
    TPreferences record;
    record.ReadFromValueList(list);
    EXPECT_EQ(record.fDefaultSceneMode, c.expected) << c.name;
  }

  // The logging switches last one run.
  TValueList logging(0, 1);
  // 106 to 111 are cleared on reading, but 137, the thread-logging switch, keeps its stored true.
  for (SInt16 item = 106; item <= 111; ++item) logging.SetBoolAt(10108, item, true, false);
  logging.SetBoolAt(10108, 137, true, false);
  TPreferences record;
  record.ReadFromValueList(logging);
  EXPECT_FALSE(record.fOnceFlag106 || record.fOnceFlag107 || record.fOnceFlag108 ||
               record.fOnceFlag109 || record.fOnceFlag110 || record.fOnceFlag111);
  EXPECT_TRUE(record.fThreadLogging);

  // An absent key leaves its field; an unreadable number reads as 0.
  TValueList partial(0, 1);
  // Text that is not a number, stored at the go-to mode key, reads as 0. The undo-level key is
  // absent, so that field keeps 7.
  partial.SetStdString(TValueList::KeyAt(10070, 11), "many", false);
  record.fUndoLevels = 7;
  record.fGoToMode = 4;
  record.ReadFromValueList(partial);
  EXPECT_EQ(record.fUndoLevels, 7);
  EXPECT_EQ(record.fGoToMode, 0);
}

// Key 10108/112 sets both the application's night vision and the record's field, and turns both
// off again.
TEST_F(PreferencesTest, NightVisionFollowsTheStoredSwitch) {
  TPreferences record;
  TValueList on(0, 1);
  on.SetBoolAt(10108, 112, true, false);
  record.ReadFromValueList(on);
  EXPECT_TRUE(TXApplication::IsNightVisionOn());
  EXPECT_TRUE(record.fNightVision);

  TValueList off(0, 1);
  off.SetBoolAt(10108, 112, false, false);
  record.ReadFromValueList(off);
  EXPECT_FALSE(TXApplication::IsNightVisionOn());
  EXPECT_FALSE(record.fNightVision);
}

// A stored name equal to the current one leaves it, a different one replaces it, and a list
// without the key keeps the last name.
TEST_F(PreferencesTest, TextureSetNameIsTakenOnlyWhenItDiffers) {
  TPreferences record;
  record.fTextureSetName = "Classic";
  TValueList list(0, 1);
  list.SetStdStringAt(10108, 72, "Classic", false);
  record.ReadFromValueList(list);
  EXPECT_EQ(record.fTextureSetName, "Classic");
  list.SetStdStringAt(10108, 72, "Bright", false);
  record.ReadFromValueList(list);
  EXPECT_EQ(record.fTextureSetName, "Bright");
  TValueList empty(0, 1);
  record.ReadFromValueList(empty);
  EXPECT_EQ(record.fTextureSetName, "Bright");
}

TEST_F(PreferencesTest, RealsUseAPointUnderACommaLocale) {
  // The result is copied because the string setlocale returns can be overwritten by the next
  // setlocale call.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
  char probe[16];
  // The probe proves that the locale really prints a comma, so the test checks what it claims to
  // check.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  ASSERT_STREQ(probe, "1,5");

  TPreferences written;
  written.fFrameRate = 23.976;
  written.fPanoramaLowerBound = -12.5;
  TValueList list(0, 1);
  written.WriteToValueList(list);
  std::string text;
  ASSERT_TRUE(list.GetStdStringAt(10108, 49, text));
  // The stored frame-rate text must use a point whatever the locale.
  EXPECT_EQ(text.find(','), std::string::npos) << text;
  std::unique_ptr<TValueList> back = ThroughFile(list);
  ASSERT_TRUE(back);
  TPreferences read;
  read.ReadFromValueList(*back);
  // The locale is put back before the value checks, which do not stop the test.
  std::setlocale(LC_ALL, previous.c_str());
  EXPECT_DOUBLE_EQ(read.fFrameRate, 23.976);
  EXPECT_DOUBLE_EQ(read.fPanoramaLowerBound, -12.5);
}

// With 0 bytes, or with 100000000 bytes or more, the factory frame rate is 60. Below that it is
// 10. For example, 64 << 20 is 67108864, which is under 100000000, so the rate is 10.
TEST_F(PreferencesTest, FactoryValues) {
  struct SMemory {
    UInt64 bytes;
    double rate;
  } memory[] = {{0, 60.0}, {64ull << 20, 10.0}, {99999999, 10.0}, {100000000, 60.0}};
  for (const SMemory& m : memory) {
    TPreferences record;
    record.SetFactoryValues(m.bytes);
    EXPECT_DOUBLE_EQ(record.fFrameRate, m.rate) << m.bytes;
  }

  TPreferences record;
  record.fLastTelescopeText1 = "scope one";
  record.fLastTelescopeText2 = "scope two";
  record.fShowPaneSize79 = 11;
  record.fShowPaneSize86 = 18;
  record.fGeneral41 = true;
  record.fNewWindowFrame = {50, 60, 70, 80, 1, 1};
  record.fUndoLevels = 3;
  record.fGeneral40 = true;
  // The listener shows that SetFactoryValues broadcasts kGeneral40ChangedMessage.
  SListener listener;
  record.Subscribe(&listener);
  // The reset keeps the telescope texts, show-pane sizes 79 and 86, switch 41 and the new-window
  // frame. The undo levels go back to 50.
  record.SetFactoryValues(0);
  EXPECT_EQ(listener.fLast, kGeneral40ChangedMessage);
  EXPECT_TRUE(record.fGeneral40);  // the reference edition's own value
  EXPECT_EQ(record.fLastTelescopeText1, "scope one");
  EXPECT_EQ(record.fLastTelescopeText2, "scope two");
  EXPECT_EQ(record.fShowPaneSize79, 11);
  EXPECT_EQ(record.fShowPaneSize86, 18);
  EXPECT_TRUE(record.fGeneral41);
  EXPECT_EQ(record.fNewWindowFrame.top, 50);
  EXPECT_EQ(record.fNewWindowFrame.isZoomed, 1);
  EXPECT_EQ(record.fUndoLevels, 50);
  EXPECT_DOUBLE_EQ(record.fLocationNumber43, 0.5);
  EXPECT_DOUBLE_EQ(record.fMaximumFieldOfView, 100 * TPreferences::kDegreesToRadians);
  EXPECT_EQ(record.fSidePaneTab, static_cast<SInt32>('InfR'));
  EXPECT_EQ(record.fMovieCacheCount, TProduct::GetProduct(false)->GetFactoryDefault145());
  EXPECT_FALSE(record.fDomePeerHost.empty());
}

// Without an application, CurrentPreferences gives a record holding factory values. While a
// TXApplication exists, it is that application's own record. Afterwards the application pointer is
// null again.
TEST_F(PreferencesTest, CurrentPreferencesIsTheApplicationsRecord) {
  ASSERT_EQ(TXApplication::GetApplication(), nullptr);
  EXPECT_EQ(CurrentPreferences().fUndoLevels, 50);
  EXPECT_EQ(CurrentPreferences().fAltitudeFormat, 2);
  {
    TXApplication application;
    EXPECT_EQ(&CurrentPreferences(), &application.fPreferences);
    EXPECT_EQ(CurrentPreferences().fUndoLevels, 50);
  }
  EXPECT_EQ(TXApplication::GetApplication(), nullptr);
}

TEST_F(PreferencesTest, SavedFramesAsText) {
  // The screen size sets the cases where a frame runs past the edge.
  const SInt16 height = static_cast<SInt16>(GetSystemMetrics(SM_CYSCREEN));
  const SInt16 width = static_cast<SInt16>(GetSystemMetrics(SM_CXSCREEN));
  ASSERT_GT(width, 500);
  ASSERT_GT(height, 300);
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  // The text is "isSet, isZoomed, top, left, bottom, right", and the words are matched without
  // regard to case. "NotSet" gives -999, -999, -1000, -1000 with both flags off. A top of 5 is
  // raised to 40 and the bottom moved by the same 35, from 200 to 235. A right past the screen is
  // cut to the screen width. A top below the screen resets the coordinates but keeps isSet. With
  // one number missing the read returns false and the coordinates stay as they were, but the two
  // flags come from the text.
  struct SCase {
    std::string text;
    bool read;
    SInt16 top, left, bottom, right;
    UInt8 isSet, isZoomed;
  } cases[] = {
      {"NotSet", true, -999, -999, -1000, -1000, 0, 0},
      {"Yes, No, -999, -999, 20, 30", true, -999, -999, 20, 30, 1, 0},
      {"No, Yes, 5, 10, 200, 300", true, 40, 10, 235, 300, 0, 1},
      {"Yes, Yes, 100, 50, 200, " + std::to_string(width + 100), true, 100, 50, 200, width, 1, 1},
      {"Yes, No, " + std::to_string(height + 10) + ", 0, " + std::to_string(height + 90) + ", 80",
       true, -999, -999, -1000, -1000, 1, 0},
      {"Yes, Yes, 100, 100, 200", false, 1, 2, 3, 4, 1, 1},
      {"yes, NO, 100, 100, 200, 200", true, 100, 100, 200, 200, 0, 0},
  };
  for (const SCase& c : cases) {
    TValueList list(0, 1);
    list.SetStdStringAt(10071, 5, c.text, false);
    SavedWindowFrame frame{1, 2, 3, 4, 0, 0};
    EXPECT_EQ(frame.ReadFromValueList(list, 10071, 5), c.read) << c.text;
    EXPECT_EQ(frame.top, c.top) << c.text;
    EXPECT_EQ(frame.left, c.left) << c.text;
    EXPECT_EQ(frame.bottom, c.bottom) << c.text;
    EXPECT_EQ(frame.right, c.right) << c.text;
    EXPECT_EQ(frame.isSet, c.isSet) << c.text;
    EXPECT_EQ(frame.isZoomed, c.isZoomed) << c.text;
  }
  // A missing key returns false and leaves the frame as it was.
  TValueList missing(0, 1);
  SavedWindowFrame frame{1, 2, 3, 4, 1, 0};
  EXPECT_FALSE(frame.ReadFromValueList(missing, 10071, 5));
  EXPECT_EQ(frame.top, 1);

  // Written and read back, set and unset.
  for (const SavedWindowFrame& written :
       {SavedWindowFrame{60, 12, 300, 412, 1, 0}, SavedWindowFrame{}}) {
    TValueList list(0, 1);
    written.WriteToValueList(list, 10071, 6);
    SavedWindowFrame back{7, 7, 7, 7, 1, 1};
    EXPECT_TRUE(back.ReadFromValueList(list, 10071, 6));
    EXPECT_EQ(back.top, written.top);
    EXPECT_EQ(back.right, written.right);
    EXPECT_EQ(back.isSet, written.isSet);
  }
  std::string text;
  TValueList list(0, 1);
  SavedWindowFrame{40, 12, 600, 812, 1, 0}.WriteToValueList(list, 10071, 7);
  ASSERT_TRUE(list.GetStdStringAt(10071, 7, text));
  // The exact text form of a set, unzoomed frame.
  EXPECT_EQ(text, "Yes, No, 40, 12, 600, 812");
}

}  // namespace

namespace {

// Points XDG_CONFIG_HOME at a new temporary folder for each test, so the sealing secret is created
// there and can be stat'ed, chmod'ed and unlinked without affecting the user.
class PasswordTest : public PreferencesTest {
 protected:
  void SetUp() override {
    const std::string config = OrvaneTest::MakeTempDir("config");
    previous_ = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  }
  void TearDown() override {
    setenv("XDG_CONFIG_HOME", previous_.c_str(), 1);
    PreferencesTest::TearDown();
  }
  // A missing key is reported as a failure and gives an empty string.
  static std::string Stored(const TValueList& list) {
    std::string text;
    EXPECT_TRUE(list.GetStdStringAt(10108, 151, text));
    return text;
  }
  std::string previous_;
};

// The password is stored sealed under 10108/151. The plain text appears neither in the list nor in
// the saved file, and it reads back whole. The secret file is 32 bytes with mode 0600.
TEST_F(PasswordTest, IsStoredSealedAndReadsBack) {
  TPreferences written;
  written.fOnlineAccountPassword = "s3cret pass";
  TValueList list(0, 1);
  written.WriteToValueList(list);
  const std::string stored = Stored(list);
  EXPECT_EQ(stored.find("s3cret"), std::string::npos);
  EXPECT_TRUE(WinCrypt::IsProtectedText(stored));
  const std::string path = OrvaneTest::MakeTempDir("prefs") + "/prefs.txt";
  const LFile file(path);
  ASSERT_EQ(list.SaveToFile(file), noErr);
  EXPECT_EQ(OrvaneTest::ReadFile(path).find("s3cret"), std::string::npos);

  TPreferences read;
  read.ReadFromValueList(*LoadValueListFile(file, true));
  EXPECT_EQ(read.fOnlineAccountPassword, "s3cret pass");

  struct stat info;
  ASSERT_EQ(stat(WinCrypt::SecretFilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 32);
}

// A plain value stored before sealing is read as it is, and the next write seals it.
TEST_F(PasswordTest, PlainLegacyValueIsReadAndRewrittenSealed) {
  TValueList legacy(0, 1);
  legacy.SetStdStringAt(10108, 151, "old plain", false);
  TPreferences record;
  record.ReadFromValueList(legacy);
  EXPECT_EQ(record.fOnlineAccountPassword, "old plain");
  record.WriteToValueList(legacy);
  EXPECT_TRUE(WinCrypt::IsProtectedText(Stored(legacy)));
  EXPECT_EQ(Stored(legacy).find("old plain"), std::string::npos);
}

// A sealed value altered in one character, cut to 12 characters, not base64 after the tag, or just
// the tag, reads as an empty password, replacing "before".
TEST_F(PasswordTest, ChangedOrForeignSealedValueReadsEmpty) {
  std::string sealed;
  ASSERT_TRUE(WinCrypt::ProtectText("abcdefgh", sealed));
  struct SCase {
    const char* name;
    std::string stored;
  } cases[] = {
      {"one character changed", sealed.substr(0, sealed.size() - 3) +
                                    (sealed[sealed.size() - 3] == 'A' ? "B" : "A") +
                                    sealed.substr(sealed.size() - 2)},
      {"cut short", sealed.substr(0, 12)},
      {"not base64", std::string(WinCrypt::kProtectedTag) + "***"},
      {"tag alone", WinCrypt::kProtectedTag},
  };
  for (const SCase& c : cases) {
    TValueList list(0, 1);
    list.SetStdStringAt(10108, 151, c.stored, false);
    TPreferences record;
    record.fOnlineAccountPassword = "before";
    record.ReadFromValueList(list);
    EXPECT_EQ(record.fOnlineAccountPassword, "") << c.name;
  }

  // Without the secret it was sealed with, nothing opens.
  ASSERT_EQ(unlink(WinCrypt::SecretFilePath().c_str()), 0);
  std::string plain;
  EXPECT_FALSE(WinCrypt::UnprotectText(sealed, plain));
}

// A secret file readable by others (0644) is refused for both sealing and opening until it is back
// at 0600. A symbolic link in its place is refused as well, and the link's target keeps its 32 'k'
// bytes.
TEST_F(PasswordTest, SecretFileWithWiderPermissionsOrALinkIsRefused) {
  std::string sealed, plain;
  ASSERT_TRUE(WinCrypt::ProtectText("x", sealed));
  const std::string path = WinCrypt::SecretFilePath();
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  EXPECT_FALSE(WinCrypt::UnprotectText(sealed, plain));
  EXPECT_FALSE(WinCrypt::ProtectText("y", sealed));
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  EXPECT_TRUE(WinCrypt::UnprotectText(sealed, plain));
  EXPECT_EQ(plain, "x");

  // A link in the secret's place is not followed, and nothing is written through it.
  const std::string target = OrvaneTest::MakeTempDir("elsewhere") + "/target";
  OrvaneTest::WriteFile(target, std::string(32, 'k'));
  chmod(target.c_str(), 0600);
  ASSERT_EQ(unlink(path.c_str()), 0);
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
  EXPECT_FALSE(WinCrypt::UnprotectText(sealed, plain));
  EXPECT_FALSE(WinCrypt::ProtectText("z", sealed));
  EXPECT_EQ(OrvaneTest::ReadFile(target), std::string(32, 'k'));
}

}  // namespace

namespace {

// Each edition's column: -1 keeps the factory value of the record.
struct SEditionColumn {
  char letter;
  int render29, askToSave45, render44, general40, limitGaze34;
  double maxFieldDegrees, homeAltitude;
  int dome87, render90, scene92, reload94, starball123, interesting164, eventKind172, opengl156;
  int showPane79, showPane83;
};

// For each edition letter, checks every switch and value in its row against a fresh factory reset
// under that edition. Show-pane sizes 79 and 83 are preset to -5 and -6, so -1 there means the
// reset left them alone.
TEST_F(PreferencesTest, EachEditionsFactoryValues) {
  const SEditionColumn columns[] = {
      // letter 29  45  44  40  34  25    39    87  90  92  94  123 164 172 156 79   83
      {'a', 0, 0, 0, 1, 1, 90, 90, 0, 0, -1, -1, -1, 0, -1, -1, -1, -1},
      {'s', 0, 0, 0, 1, 1, 192, 80, 1, 1, 1, 0, 1, 0, 0, 1, -1, -1},
      {'m', 0, 0, 0, 0, 0, 140, 10, 0, 0, 0, 0, 0, 0, 0, 1, -1, -1},
      {'i', -1, 0, -1, 1, -1, 130, -1, -1, -1, -1, 0, -1, 0, -1, -1, -1, -1},
      {'d', 0, 0, 0, 1, 1, 192, 80, 1, 1, 1, 0, 1, 0, 1, -1, 200, 11},
      {'g', 0, 0, 0, 1, 1, 192, 90, 1, 1, 1, 0, 1, 0, 1, 1, 400, 2},
      {'o', 0, 0, 0, 0, 0, 140, 10, 0, 0, 0, 0, 0, 0, 1, 1, 400, 2},
      {'p', -1, -1, -1, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {'l', -1, -1, -1, 1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {'k', 0, 0, 0, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {'t', 1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
      {'y', -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
  };
  for (const SEditionColumn& c : columns) {
    OrvaneTest::ScopedEdition edition(c.letter);
    TPreferences base;  // the record's own factory values, before any edition's
    TPreferences record;
    record.fShowPaneSize79 = -5;
    record.fShowPaneSize83 = -6;
    record.SetFactoryValues(0);
    const std::string at = std::string("edition ") + c.letter;
    // A negative expectation compares with the field of the default-built record, otherwise 1
    // means true. For switch 40 the fallback is false rather than the record's own value.
    auto check = [&](int expected, bool actual, bool factory, const char* what) {
      EXPECT_EQ(actual, expected < 0 ? factory : expected == 1) << at << ", " << what;
    };
    check(c.render29, record.fRenderSwitch29, base.fRenderSwitch29, "10108/29");
    check(c.askToSave45, record.fAskToSaveOnClose, base.fAskToSaveOnClose, "10070/45");
    check(c.render44, record.fRenderSwitch44, base.fRenderSwitch44, "10070/44");
    check(c.general40, record.fGeneral40, false, "10070/40");
    check(c.limitGaze34, record.fLimitGazeLatitude, base.fLimitGazeLatitude, "10108/34");
    check(c.dome87, record.fEditionSwitch87, base.fEditionSwitch87, "10108/87");
    check(c.render90, record.fRenderSwitch90, base.fRenderSwitch90, "10108/90");
    check(c.scene92, record.fSceneSwitch92, base.fSceneSwitch92, "10108/92");
    check(c.reload94, record.fReloadUserOptionsAfterRead, base.fReloadUserOptionsAfterRead,
          "10108/94");
    check(c.starball123, record.fStarballSwitch123, base.fStarballSwitch123, "10108/123");
    check(c.interesting164, record.fInterestingSwitch, base.fInterestingSwitch, "10108/164");
    check(c.eventKind172, record.fEventKind172, base.fEventKind172, "10108/172");
    check(c.opengl156, record.fOpenGLSwitch156, base.fOpenGLSwitch156, "10108/156");
    // The table gives the field of view in degrees, while the record holds radians.
    EXPECT_DOUBLE_EQ(record.fMaximumFieldOfView,
                     c.maxFieldDegrees < 0 ? base.fMaximumFieldOfView
                                           : c.maxFieldDegrees * TPreferences::kDegreesToRadians)
        << at;
    EXPECT_DOUBLE_EQ(record.fHomeGazeAltitude,
                     c.homeAltitude < 0 ? base.fHomeGazeAltitude : c.homeAltitude)
        << at;
    EXPECT_EQ(record.fShowPaneSize79, c.showPane79 < 0 ? -5 : c.showPane79) << at;
    EXPECT_EQ(record.fShowPaneSize83, c.showPane83 < 0 ? -6 : c.showPane83) << at;
    // The movie cache count comes from the product under every edition.
    EXPECT_EQ(record.fMovieCacheCount, TProduct::GetProduct(false)->GetFactoryDefault145()) << at;
  }

  // Elvar's own rows, and the rest of the show-window values of the Fennick family.
  {
    OrvaneTest::ScopedEdition edition('a');
    TPreferences record;
    record.SetFactoryValues(0);
    EXPECT_EQ(record.fTimeFlowSetting, 2);
    EXPECT_FALSE(record.fLayerOptionsSwitch);
    EXPECT_DOUBLE_EQ(record.fCrossFadeSeconds, 0.0);
    EXPECT_FALSE(record.fLocationSwitch66 || record.fLocationSwitch71);
  }
  {
    OrvaneTest::ScopedEdition edition('o');
    TPreferences record;
    record.SetFactoryValues(0);
    EXPECT_EQ(record.fShowPaneSize80, 200);
    EXPECT_EQ(record.fShowPaneSize82, 300);
    EXPECT_EQ(record.fShowPaneSize84, 3);
    EXPECT_EQ(record.fShowPaneSize86, 4);
    EXPECT_FALSE(record.fEventKind173);
    EXPECT_TRUE(record.fEventKind176);
  }
  {
    OrvaneTest::ScopedEdition edition('t');
    TPreferences record;
    record.SetFactoryValues(0);
    EXPECT_TRUE(record.fContextMenuSwitch);
    EXPECT_EQ(record.fFindPanelMode, 0);
    EXPECT_FALSE(record.fExtra6);
  }
}

}  // namespace

namespace {

// Adds one to a shared count; undoing takes it back.
class CountUp : public LAction {
 public:
  // The action keeps a reference to the counter, so the counter must outlive every call to apply
  // or revert.
  explicit CountUp(int& value)
      : LAction(LStr255("Redo").CharAt(0), LStr255("Undo").CharAt(0), false), fValue(value) {}

 protected:
  void ApplySelf() override { ++fValue; }
  void RevertSelf() override { --fValue; }

 private:
  int& fValue;
};

// For each limit of 3, 1 and 0, five recorded actions leave only that many in the history. Five
// undos therefore take back only that many: with 3 levels the value goes from 5 to 2. Five redos
// return it to 5.
TEST_F(PreferencesTest, TheUndoLevelsPreferenceLimitsTheHistory) {
  for (SInt32 levels : {3, 1, 0}) {
    CurrentPreferences().fUndoLevels = levels;
    // The limit is read when the undoer is built, so the preference is set first.
    TMultiUndoer undoer(CurrentPreferences().fUndoLevels);
    int value = 0;
    for (int i = 0; i < 5; ++i) undoer.RecordAction(new CountUp(value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(undoer.GetCount(), levels);
    for (int i = 0; i < 5; ++i) undoer.OnTrigger(kCmdUndo, nullptr);
    EXPECT_EQ(value, 5 - levels) << levels << " levels";
    for (int i = 0; i < 5; ++i) undoer.OnTrigger(kCmdRedo, nullptr);
    EXPECT_EQ(value, 5) << levels << " levels";
  }
  // The shared record goes back to its factory 50 for later tests.
  CurrentPreferences().fUndoLevels = 50;
}

}  // namespace
