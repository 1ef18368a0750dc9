// Every preference of the preferences file in one list: the record with the other settings kept
// there, the floating-window frames, lists for dome peers, the home location and frame rate
// that follow a list read, and the factory reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EditionFixture.h"
#include "application/TPreferenceFiles.h"
#include "application/TPreferences.h"
#include "application/TXApplication.h"
#include "application/UHelpSettings.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "scene/TScene.h"
#include "support/TestEdition.h"
#include "support/TestSupport.h"
#include "time/HomeLocation.h"
#include "time/TPlanetLocation.h"
#include "utilities/TValueList.h"

namespace {

// Fixture for the tests that move every preference through one list. XDG_CONFIG_HOME, the
// freedesktop variable for the user's configuration folder, is pointed at a temporary folder for
// each test and restored in TearDown.
class PreferenceListsTest : public EditionTest {
 protected:
  void SetUp() override {
    fDataFolder = UseNewDataFolder();
    fConfig = OrvaneTest::MakeTempDir("config");
    // getenv returns null when the variable is unset. That case is kept as an empty string, which
    // TearDown then writes back.
    fPreviousConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    setenv("XDG_CONFIG_HOME", fConfig.c_str(), 1);
    // The help settings are globals that the tests below change and check, so they start and end
    // at their defaults.
    SetHelpSettingsDefaults();
  }
  void TearDown() override {
    setenv("XDG_CONFIG_HOME", fPreviousConfig.c_str(), 1);
    TXApplication::LeaveNightVision(false);
    SetHelpSettingsDefaults();
    EditionTest::TearDown();
  }

  std::string fDataFolder;
  std::string fConfig;
  std::string fPreviousConfig;
};

// WriteAllPreferences puts the record, the help globals and the window frames into one list. A
// fresh TPreferenceFiles reads them back: the record and help settings through ReadAllPreferences,
// and the frames through a separate ReadWindowFrames.
TEST_F(PreferenceListsTest, OneListCarriesTheRecordHelpSettingsAndWindowFrames) {
  TPreferenceFiles files;
  TPreferences record;
  record.SetFactoryValues(0);
  record.fUndoLevels = 12;
  gUseOnlineHelp = false;
  gLocalHelpTemplate = LStr255("file:///opt/help/*");
  // Frame fields in order are top, left, bottom, right, isSet and isZoomed. So this frame has top
  // 60 and right 700.
  files.GetWindowFrame(kPreferencesDialogFrameItem) = {60, 30, 500, 700, 1, 0};
  files.GetWindowFrame(kEphemerisGeneratorFrameItem) = {80, 90, 300, 400, 1, 1};

  TValueList list(0, 2);
  list.SetAddAllowed(true);
  files.WriteAllPreferences(record, list);
  std::string unset;
  // Frame item 5 was never set, and it is written as the text of resource string 10093/9 rather
  // than left out.
  ASSERT_TRUE(list.GetStdStringAt(kWindowFrameKeys, 5, unset));
  EXPECT_EQ(unset, LStr255(10093, 9).ToStdString());

  // The help globals are reset before the read, so the checks show that the read restored them.
  SetHelpSettingsDefaults();
  TPreferenceFiles read;
  TPreferences again;
  again.SetFactoryValues(0);
  // 0 means no value in the list was refused. The refusing case below returns 1.
  EXPECT_EQ(read.ReadAllPreferences(again, list), 0);
  read.ReadWindowFrames(list);
  EXPECT_EQ(again.fUndoLevels, 12);
  EXPECT_FALSE(gUseOnlineHelp);
  EXPECT_EQ(gLocalHelpTemplate.ToStdString(), "file:///opt/help/*");
  EXPECT_EQ(gHelpTopicSuffix.ToStdString(), LStr255(9600, 6).ToStdString());
  const SavedWindowFrame& dialog = read.GetWindowFrame(kPreferencesDialogFrameItem);
  EXPECT_EQ(dialog.top, 60);
  EXPECT_EQ(dialog.right, 700);
  EXPECT_EQ(read.GetWindowFrame(kEphemerisGeneratorFrameItem).isZoomed, 1);
  EXPECT_TRUE(read.GetWindowFrame(5).IsUnset());
  // Frame items outside kFirstWindowFrameItem to kLastWindowFrameItem throw rather than return a
  // frame.
  EXPECT_THROW(read.GetWindowFrame(kLastWindowFrameItem + 1), LException);
  EXPECT_THROW(read.GetWindowFrame(kFirstWindowFrameItem - 1), LException);
}

// ReadAllPreferences refuses 29 = 501, leaves the field at 1 and returns 1. It does not load frame
// 12. Only GetPostLayerPreferences with a non-null list fills the frame, and a null list changes
// nothing.
TEST_F(PreferenceListsTest, ReadingEverythingValidatesAndTheFramesComeAfterTheLayers) {
  TValueList list(0, 2);
  list.SetAddAllowed(true);
  list.SetLongAt(10070, 29, SInt32(501), false);
  SavedWindowFrame frame = {100, 100, 300, 300, 1, 0};
  frame.WriteToValueList(list, kWindowFrameKeys, 12);

  TPreferenceFiles files;
  TPreferences record;
  EXPECT_EQ(files.ReadAllPreferences(record, list), 1);
  EXPECT_EQ(record.fGeneral29, 1);
  EXPECT_TRUE(files.GetWindowFrame(12).IsUnset());  // the frames are read after the layers
  files.GetPostLayerPreferences(nullptr);
  EXPECT_TRUE(files.GetWindowFrame(12).IsUnset());
  files.GetPostLayerPreferences(&list);
  EXPECT_EQ(files.GetWindowFrame(12).bottom, 300);
  ASSERT_NE(gHomeLocation, nullptr);  // the home location's keys are read with them
}

// A list for this machine holds 10108/151 in sealed form, never as plain text. A list for a dome
// peer leaves that key out. The port at 10108/74 goes to both.
TEST_F(PreferenceListsTest, ListsForDomePeersNeverHoldThePassword) {
  TPreferenceFiles files;
  TPreferences record;
  record.fOnlineAccountPassword = "s3cret";
  struct SCase {
    EPreferenceAudience audience;
    bool holdsPassword;
  } cases[] = {{EPreferenceAudience::kThisMachine, true},
               {EPreferenceAudience::kDomePeer, false}};
  for (const SCase& c : cases) {
    TValueList list(0, 2);
    list.SetAddAllowed(true);
    files.WriteAllPreferences(record, list, c.audience);
    std::string stored;
    EXPECT_EQ(list.GetStdStringAt(10108, 151, stored), c.holdsPassword);
    // In the peer case the lookup fails and stored stays empty. In the machine case this shows the
    // password was sealed.
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    SInt32 port = 0;
    EXPECT_TRUE(list.GetLongAt(10108, 74, port));  // the rest goes to the peer
    EXPECT_EQ(port, 56895);
  }
}

// When gReceivedPeerPreferences is set, WriteToValueList also writes the two home-gaze keys into
// that list. It writes them even though the list refuses adds, and then leaves the refusal in
// place.
TEST_F(PreferenceListsTest, TheHomeGazeAlsoGoesToAPendingPeerList) {
  TPreferences record;
  record.fHomeGazeAzimuth = 123.5;
  record.fHomeGazeAltitude = -12.25;
  TValueList target(0, 2);
  target.SetAddAllowed(true);

  // Without a pending peer list nothing else is written.
  record.WriteToValueList(target);

  TValueList peer(0, 2);
  peer.SetAddAllowed(false);
  gReceivedPeerPreferences = &peer;
  record.WriteToValueList(target);
  // The global is cleared at once, so it never points at the local list once the test ends.
  gReceivedPeerPreferences = nullptr;
  double azimuth = 0, altitude = 0;
  EXPECT_TRUE(peer.GetDoubleAt(10070, 4, azimuth));
  EXPECT_TRUE(peer.GetDoubleAt(10070, 39, altitude));
  EXPECT_DOUBLE_EQ(azimuth, 123.5);
  EXPECT_DOUBLE_EQ(altitude, -12.25);
  // Exactly two entries show that nothing but the gaze keys went to the peer list.
  EXPECT_EQ(peer.GetCount(), 2);
  EXPECT_FALSE(peer.GetAddAllowed());  // its write permission as it was
}

// Installs a default home location for each test and saves the global pointer and changed flag.
// TearDown disposes of whatever location the test left and then restores both.
class HomeLocationTest : public PreferenceListsTest {
 protected:
  void SetUp() override {
    PreferenceListsTest::SetUp();
    fSavedHome = gHomeLocation;
    fSavedChanged = gHomeLocationChanged;
    gHomeLocation = MakeDefaultHomeLocation();
  }
  void TearDown() override {
    DisposeHomeLocation();
    gHomeLocation = fSavedHome;
    gHomeLocationChanged = fSavedChanged;
    PreferenceListsTest::TearDown();
  }
  // A list holding a home location 1234 m up.
  static void WriteRaisedHome(TValueList& list) {
    TPlanetLocation* raised = MakeDefaultHomeLocation();
    raised->SetElevation(1234, false);
    raised->WriteToValueList(list);
    delete raised;
  }
  TPlanetLocation* fSavedHome = nullptr;
  bool fSavedChanged = false;
};

// A list without home-location keys keeps both the same object and its elevation. A list with them
// moves the home to 1234 m. The changed flag is set only when the edition is a render edition ('s'
// here, not 'p').
TEST_F(HomeLocationTest, AListWithItsKeysMovesItAndOneWithoutLeavesIt) {
  TValueList without(0, 2);
  without.SetAddAllowed(true);
  without.SetLongAt(10070, 53, SInt32(20), false);
  TPreferences record;
  TPlanetLocation* before = gHomeLocation;
  const double elevation = before->GetElevation();
  record.ReadFromValueList(without);
  EXPECT_EQ(gHomeLocation, before);
  EXPECT_DOUBLE_EQ(gHomeLocation->GetElevation(), elevation);

  struct SCase {
    char edition;
    bool countsAsSet;
  } cases[] = {{'p', false}, {'s', true}};
  for (const SCase& c : cases) {
    OrvaneTest::ScopedEdition edition(c.edition);
    ASSERT_EQ(TProduct::GetProduct(false)->IsRenderEdition(), c.countsAsSet) << c.edition;
    // The flag is cleared per case, so each case shows only its own read.
    gHomeLocationChanged = false;
    TValueList with(0, 2);
    with.SetAddAllowed(true);
    WriteRaisedHome(with);
    record.ReadFromValueList(with);
    ASSERT_NE(gHomeLocation, nullptr);
    EXPECT_NEAR(gHomeLocation->GetElevation(), 1234, 1e-6) << c.edition;
    EXPECT_EQ(gHomeLocationChanged, c.countsAsSet) << c.edition;
  }
}

// The record already asks for a fixed rate of the old rate plus 15. A read with no 10108/49 key
// leaves the open scene's target rate alone. A read that carries 49 = 25.0 makes the scene take
// 25.
TEST_F(PreferenceListsTest, AFrameRateInTheListMakesOpenScenesRecomputeTheirs) {
  TScene scene;
  const double before = scene.GetTargetFrameRate();
  TPreferences& record = CurrentPreferences();
  const TPreferences saved = record;
  record.fUseFixedFrameRate = true;
  record.fFrameRate = before + 15;

  TValueList without(0, 2);
  without.SetAddAllowed(true);
  without.SetBoolAt(10108, 47, true, false);
  record.ReadFromValueList(without);
  EXPECT_DOUBLE_EQ(scene.GetTargetFrameRate(), before);

  TValueList with(0, 2);
  with.SetAddAllowed(true);
  with.SetDoubleAt(10108, 49, 25.0, true, 18, false);
  record.ReadFromValueList(with);
  EXPECT_DOUBLE_EQ(scene.GetTargetFrameRate(), 25.0);
  // CurrentPreferences is shared by the whole process, so it is restored.
  record = saved;
}

// FactoryDefaultPrefs layers values in order: built-in, then the edition's, then the shipped file.
// It also resets the help globals and leaves the telescope text alone. Here the file's 45 = on
// beats the edition's off, and the edition's 18 = 2 stands because the file says nothing about it.
TEST_F(PreferenceListsTest, FactoryResetEndsWithTheShippedFileOverTheEditionsValues) {
  OrvaneTest::ScopedEdition edition('a');  // sets 10070/45 off and 10070/18 to 2
  const std::string defaults = fDataFolder + "/Defaults";
  LFile(defaults).CreateFolder();
  TValueList shipped(0, 1);
  shipped.SetAddAllowed(true);
  shipped.SetBoolAt(10070, 45, true, false);
  shipped.SetLongAt(10070, 53, SInt32(33), false);
  ASSERT_EQ(shipped.SaveToFile(LFile(defaults + "/" +
                                     LStr255(kUserFolderNames, kPreferencesFileItem).ToStdString())),
            noErr);

  TPreferenceFiles files;
  TPreferences record;
  record.fUndoLevels = 7;
  record.fLastTelescopeText1 = "kept";
  gUseOnlineHelp = false;
  gHelpTopicSuffix = LStr255(".txt");
  // The help globals were changed above, to show that the reset puts them back.
  files.FactoryDefaultPrefs(record, false);
  EXPECT_TRUE(record.fAskToSaveOnClose);  // the shipped file wins over the edition
  EXPECT_EQ(record.fTimeFlowSetting, 2);  // the edition's value where the file says nothing
  EXPECT_EQ(record.fUndoLevels, 33);
  EXPECT_EQ(record.fLastTelescopeText1, "kept");
  EXPECT_TRUE(gUseOnlineHelp);
  EXPECT_EQ(gHelpTopicSuffix.ToStdString(), LStr255(9600, 6).ToStdString());
  EXPECT_EQ(gOnlineHelpTemplate.ToStdString(), LStr255(10031, 8).ToStdString());

  // Without a shipped file the built-in and edition values stand.
  LFile(defaults + "/" + LStr255(kUserFolderNames, kPreferencesFileItem).ToStdString()).Delete();
  // With the shipped file gone, 45 falls back to the edition's off and 53 to the built-in 50.
  files.FactoryDefaultPrefs(record, true);
  EXPECT_FALSE(record.fAskToSaveOnClose);
  EXPECT_EQ(record.fUndoLevels, 50);
}

}  // namespace
