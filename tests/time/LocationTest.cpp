// The observer's location: the base operations, the planet location's placement and elevation
// rules, time zones, the saved forms, the sky colours and the home location.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "application/TOrvaneDoc.h"
#include "framework/core/LException.h"
#include "graphics/QDColour.h"
#include "layers/TSituation.h"
#include "planets/TSolarSystemBodies.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinTimeZone.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "support/MessageLog.h"
#include "utilities/CivilDateTime.h"
#include "time/HomeLocation.h"
#include "time/TPlanetLocation.h"
#include "time/TTime.h"
#include "time/TimeTestSupport.h"
#include "time/TimeZones.h"
#include "utilities/TFastHandleStream.h"
#include "utilities/TValueList.h"

namespace {

// Degrees-to-radians factor; for example, 8 * kDeg is about 0.1396 rad, the longitude used below.
constexpr double kDeg = M_PI / 180;

using OrvaneTest::MessageLog;

class LocationTest : public ::testing::Test {
 protected:
  // Every test opens the program resources first, before any location or situation is built.
  void SetUp() override { OrvaneTimeTest::OpenProgramResources(); }
};

// A new planet location broadcasts a zone change only when the seconds differ. Setting 0 sends
// nothing, so the zone starts at 0; moving it to 3600 sends exactly one message.
TEST_F(LocationTest, TimeZoneSecondsBroadcastOnlyOnChange) {
  TPlanetLocation location(4);
  MessageLog log;
  location.Subscribe(&log);
  location.SetTimeZoneSeconds(0);
  EXPECT_EQ(log.Count(kMsgLocationTimeZoneChanged), 0);
  location.SetTimeZoneSeconds(3600);
  EXPECT_EQ(log.Count(kMsgLocationTimeZoneChanged), 1);
}

// The clone of a situation's location is detached from any situation and starts marked as changed.
// Release frees it.
TEST_F(LocationTest, DetachedAndCopied) {
  TPlanetLocation location(4);
  location.SetPosition(kFrameJ2000, TCartesian(2, 3, 4));
  TCartesian out;
  location.GetPositionInFrame(kFrameJ2000, out);
  EXPECT_EQ(out, TCartesian(2, 3, 4));
  // The location is queried once here, so the clone is taken from a location already in use; the
  // clone then reports a distance from origin of 1.0.
  TSituation situation(nullptr);
  situation.GetLocation()->GetDistanceFromOrigin();
  TLocation* copy = situation.GetLocation()->Clone();
  EXPECT_EQ(copy->GetSituation(), nullptr);
  EXPECT_TRUE(copy->IsChanged());
  EXPECT_EQ(copy->GetDistanceFromOrigin(), 1.0);
  copy->Release();
}

TEST_F(LocationTest, NameFieldByVersion) {
  const std::string name(40, 'n');
  for (SInt32 version : {20, 21}) {
    TPlanetLocation location(4);
    location.SetName(LStr255(name.c_str()));
    TFastHandleStream stream(400);
    location.WriteToStream(stream, version);
    // The name field after the class id (the planet part clears the name when it reads).
    stream.Seek(4, kStreamFromStart);
    std::string text;
    if (version == 20) {
      char field[32];
      stream.ReadOrThrow(field, 32);
      // The 32-byte field always ends in a zero byte, so reading it as a C string stops inside the
      // field.
      EXPECT_EQ(field[31], 0);
      text = field;
    } else {
      LStr255 counted;
      stream.ReadPString(counted);
      text = counted.ToStdString();
    }
    // Worked case: the 40-character name is cut to 31 characters by the version-20 fixed field,
    // but comes back whole from the version-21 counted string.
    EXPECT_EQ(text, version == 20 ? name.substr(0, 31) : name);
  }
  // The read version is put back so that later tests read at the current document version.
  SetDocumentReadVersion(kCurrentDocumentStreamVersion);
}

TEST_F(LocationTest, ElevationStepAndAnimation) {
  TSituation situation(nullptr);
  TScene scene;
  TLocation* location = situation.GetLocation();
  location->GoToPlanetCentre();
  // At the planet centre the step equals 1 minus the elevation, so a single step lands at 1 metre.
  // At 1 metre the step becomes 8 frame durations.
  EXPECT_DOUBLE_EQ(location->GetElevationStep(&scene, true), 1 - location->GetElevation());
  location->SetElevation(1, false);
  EXPECT_DOUBLE_EQ(location->GetElevationStep(&scene, true), 8 * scene.GetFrameSeconds());
  location->SetElevation(1000, false);
  // A 50-metre rise completes without drawing any frames.
  location->AnimateElevation(&scene, 1050);
  EXPECT_EQ(scene.GetFramesDrawnNow(), 0);
  // The hook presses space on the first drawn frame, so the long climb finishes at its target
  // after exactly two frames.
  scene.SetFrameHook([](TScene*, void*) { PlatformSetKeyState(VK_SPACE, true); }, nullptr);
  location->AnimateElevation(&scene, 1e6);
  PlatformSetKeyState(VK_SPACE, false);
  EXPECT_EQ(location->GetElevation(), 1e6);
  EXPECT_EQ(scene.GetFramesDrawnNow(), 2);
}

TEST_F(LocationTest, LongitudeAndElevationRules) {
  TSituation situation(nullptr);
  auto* location = static_cast<TPlanetLocation*>(situation.GetLocation());
  MessageLog log;
  location->Subscribe(&log);
  // 3π/2 is stored as -π/2. Repeating the same longitude sends no second place-changed message, so
  // the count stays at one.
  location->SetLongitude(3 * M_PI / 2, false, true, true);
  location->SetLongitude(3 * M_PI / 2, false, true, true);
  TCartesian surface;
  location->GetSurfaceCoordinates(surface);
  EXPECT_DOUBLE_EQ(surface.x, -M_PI / 2);
  EXPECT_EQ(log.Count(kMsgLocationPlaceChanged), 1);
  const double radiusMetres = location->GetPlanet()->GetScaledRadius() * kMetresPerAU;
  // An elevation far below ground is clamped to 1 - radius in metres, which is 1 metre above the
  // planet centre.
  location->SetElevation(-1e25, false);
  EXPECT_DOUBLE_EQ(location->GetElevation(), 1 - radiusMetres);
  EXPECT_EQ(location->GetEditorID(), 2021);
  EXPECT_TRUE(location->IsBelowSurface());
  // Starting from below the surface, an elevation of -10 gives exactly 1.0.
  location->SetElevation(-10, false);
  EXPECT_EQ(location->GetElevation(), 1.0);
  location->SetElevation(3, false);
  // Changing the view mode rescales the 3-metre elevation to 16000. Then -10 gives 8000 and
  // returns the view to kOnSurface.
  location->SetViewMode(kAboveFixedInSpace, nullptr);
  EXPECT_NEAR(location->GetElevation(), 16000, 1e-6);
  location->SetElevation(-10, false);
  EXPECT_NEAR(location->GetElevation(), 8000, 1e-6);
  EXPECT_EQ(location->GetViewMode(), kOnSurface);
}

TEST_F(LocationTest, AutomaticTimeZoneBands) {
  const struct {
    double degrees;
    SInt32 seconds;
  } cases[] = {{7.9, 0}, {8.0, 3600}, {-8.0, -3600}, {179.9, 43200}, {-179.9, -43200}};
  for (const auto& c : cases)
    EXPECT_EQ(AutomaticTimeZone(TCartesian(c.degrees * kDeg, 0, 1)), c.seconds) << c.degrees;
}

TEST_F(LocationTest, LocalTimeOffsets) {
  TSituation situation(nullptr);
  auto* location = static_cast<TPlanetLocation*>(situation.GetLocation());
  location->SetTimeZoneSeconds(-18000);
  location->SetDaylightSaving(true);
  // -18000 s plus an hour of daylight saving is -14400 s. Dividing by 86400 gives -1/6 of a day.
  EXPECT_DOUBLE_EQ(location->GetTimeZoneOffset(), -14400 / 86400.0);
  // SetLocation takes the new location, so the test never frees it.
  auto* moon = new TPlanetLocation(5);
  situation.SetLocation(moon, false, false);
  moon->SetTimeZoneSeconds(7200);
  CivilDateTime local, ut;
  moon->GetLocalCivilDate(local);
  JulianDateToCivil(situation.GetTime()->GetJulianDate(), ut);
  // On planet 5 the 7200 s zone is not applied: local hour and day match universal time.
  EXPECT_EQ(local.hour, ut.hour);
  EXPECT_EQ(local.day, ut.day);
}

TEST_F(LocationTest, SystemTimeZoneNewYork) {
  TIME_ZONE_INFORMATION information;
  // Both dates give a Bias of 300 minutes. Only the return value tells daylight time from standard
  // time.
  SetScriptedTimeZone(true, "America/New_York", 1783000000);  // July 2026
  EXPECT_EQ(GetTimeZoneInformation(&information), TIME_ZONE_ID_DAYLIGHT);
  EXPECT_EQ(information.Bias, 300);
  SetScriptedTimeZone(true, "America/New_York", 1768000000);  // January 2026
  EXPECT_EQ(GetTimeZoneInformation(&information), TIME_ZONE_ID_STANDARD);
  EXPECT_EQ(information.Bias, 300);
  // Turning the scripted zone off leaves the real system zone for later tests.
  SetScriptedTimeZone(false);
}

TEST_F(LocationTest, StreamRecordsReadBackWhole) {
  for (SInt32 version : {2, 20, 21}) {
    TPlanetLocation location(4);
    location.SetLongitude(0.3, false, false, false);
    location.SetLatitude(0.7, false, false);
    location.StoreElevation(250, false);
    location.SetTimeZoneSeconds(-18000);
    location.SetDaylightSaving(true);
    TFastHandleStream stream(400);
    location.WriteToStream(stream, version);
    // The version-21 name is a single count byte because no name was set. Totals: version 2 gives
    // 67 bytes, version 20 gives 74, version 21 gives 44.
    const SInt32 nameBytes = version >= 21 ? 1 : 32;
    const SInt32 expected = 4 + nameBytes + (version <= 2 ? 1 : 4) + 24 + 4 +
                            (version > 2 ? 4 : 0) + 2 + (version >= 21 ? 1 : 0);
    EXPECT_EQ(stream.GetLength(), expected) << version;
    stream.Seek(4, kStreamFromStart);
    // The stream sits just past the 4-byte class id, where the reading constructor expects to
    // start.
    SetDocumentReadVersion(version);
    TPlanetLocation read(&stream);
    EXPECT_TRUE(read.IsSameAs(location)) << version;
    EXPECT_EQ(read.GetTimeZoneSeconds(), -18000);
  }
  SetDocumentReadVersion(kCurrentDocumentStreamVersion);
}

TEST_F(LocationTest, ValueListForms) {
  TValueList list;
  list.SetDoubleAt(kLocationKeyList, 11, 48.8, true, 18, false);
  list.SetDoubleAt(kLocationKeyList, 12, 2.35, true, 18, false);
  TPlanetLocation location(4);
  location.SetName(LStr255("Stored"));
  // A list holding only keys 11 and 12 still resets the zone to 0 and clears the stored name.
  location.ReadFromValueList(list);
  EXPECT_EQ(location.GetTimeZoneSeconds(), 0);
  LStr255 name;
  location.GetStoredName(name);
  EXPECT_EQ(name.GetLength(), 0);

  TValueList above;
  above.SetBoolAt(kLocationKeyList, 15, true, false);
  above.SetBoolAt(kLocationKeyList, 14, true, false);
  TPlanetLocation moon(5);
  // Keys 15 and 14 set to true give the above-fixed view mode, with daylight saving off.
  moon.ReadFromValueList(above);
  EXPECT_EQ(moon.GetViewMode(), kAboveFixedInSpace);
  EXPECT_FALSE(moon.GetDaylightSaving());

  TPlanetLocation source(4);
  source.SetLongitude(0.2, false, false, false);
  source.SetLatitude(-0.4, false, false);
  source.StoreElevation(1200, false);
  source.SetTimeZoneSeconds(3600);
  source.SetDaylightSaving(true);
  source.SetPlaceExtra("extra");
  TValueList written;
  source.WriteToValueList(written);
  TPlanetLocation back(5);
  // Reading into a location on planet 5 brings back planet 4 along with place, zone, daylight
  // saving and extra text.
  back.ReadFromValueList(written);
  EXPECT_EQ(back.GetPlanetIndex(), 4);
  EXPECT_TRUE(back.IsSamePlace(source));
  EXPECT_TRUE(back.GetDaylightSaving());
  EXPECT_EQ(back.GetTimeZoneSeconds(), 3600);
  EXPECT_EQ(back.GetPlaceExtra(), "extra");
}

TEST_F(LocationTest, HomeLocation) {
  // The global is saved and nulled so the tests start with no home location; it is restored at the
  // end.
  TPlanetLocation* saved = gHomeLocation;
  gHomeLocation = nullptr;
  EXPECT_FALSE(GetHomeDaylightSaving());
  // Copying a missing home location throws rather than returning null.
  EXPECT_THROW(CopyHomeLocation(), LException);
  SetScriptedTimeZone(true, "America/New_York", 1783000000);
  // An empty list builds the home location from the scripted New York zone: -18000 s with daylight
  // saving in July, at elevation 3.
  ReadHomeLocation(TValueList());
  ASSERT_NE(gHomeLocation, nullptr);
  EXPECT_TRUE(gHomeLocation->GetDaylightSaving());
  EXPECT_EQ(gHomeLocation->GetTimeZoneSeconds(), -18000);
  EXPECT_EQ(gHomeLocation->GetElevation(), 3.0);
  TValueList prefs;
  WriteHomeLocation(prefs);
  // Writing before SetHomeLocation leaves the preferences empty.
  EXPECT_EQ(prefs.GetCount(), 0);
  SetHomeLocation(*gHomeLocation);
  WriteHomeLocation(prefs);
  EXPECT_GT(prefs.GetCount(), 0);
  SetScriptedTimeZone(false);
  DisposeHomeLocation();
  gHomeLocation = saved;
}

// The Sun placed at an altitude (the localizer's frames coincide in this build).
// The Sun at an altitude in the observer's sky.
void PutSun(TSituation& situation, double degrees) {
  TCartesian local, sun;
  TMatrix3 settled;  // the observer's frame brought up to date first
  situation.GetLocation()->GetOrientationMatrix(settled);
  // A unit vector at azimuth 0 and the given altitude, in the observer's local frame.
  local.FromSpherical(TCartesian(0, degrees * kDeg, 1));
  situation.GetLocalizer().Convert(kFrameLocal, kFrameEquatorialOfDate, local, sun);
  // Body 1's apparent position is set directly to the converted direction.
  situation.FindDynamicPlanet(1)->SetApparentPosition(sun);
}

TEST_F(LocationTest, SkyColoursAndDip) {
  TSituation situation(nullptr);
  auto* location = static_cast<TPlanetLocation*>(situation.GetLocation());
  QDColour sky, horizon;
  SInt16 level = 0;
  location->StoreElevation(60000, false);
  PutSun(situation, 30);
  // At 60000 m the level is 32767 and the sky is black, whatever the altitude of the Sun.
  location->GetSkyColours(sky, horizon, level);
  EXPECT_EQ(level, 32767);
  EXPECT_EQ(sky, (QDColour{0, 0, 0}));
  location->StoreElevation(3, false);
  PutSun(situation, -19);  // below astronomical twilight
  location->GetSkyColours(sky, horizon, level);
  EXPECT_EQ(level, 32767);
  PutSun(situation, 30);
  location->GetSkyColours(sky, horizon, level);
  // At 3 m the level is 32767 with the Sun at -19°, -300 at 30°, and 3 at 5°, where the horizon is
  // redder than blue.
  EXPECT_EQ(level, -300);
  PutSun(situation, 5);
  location->GetSkyColours(sky, horizon, level);
  EXPECT_EQ(level, 3);
  EXPECT_GT(horizon.red, horizon.blue);
  TPlanetLocation* moon = new TPlanetLocation(5);
  situation.SetLocation(moon, false, false);
  PutSun(situation, 30);
  // On planet 5 the level is 32767 even with the Sun at 30°.
  moon->GetSkyColours(sky, horizon, level);
  EXPECT_EQ(level, 32767);

  THorizonOptions options;
  SetHorizonOptionsStandIn(&options);
  TScene scene;
  auto* high = new TPlanetLocation(4);
  situation.SetLocation(high, false, false);
  high->StoreElevation(1e6, false);
  // With the horizon options set, 1e6 metres up puts the horizon at about -60°, within 2°. The
  // options are cleared afterwards.
  EXPECT_NEAR(high->GetHorizonAltitude(&scene) / kDeg, -60, 2);
  SetHorizonOptionsStandIn(nullptr);
}

}  // namespace
