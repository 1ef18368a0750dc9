/*
 * Keeps one home location in gHomeLocation, which owns its object. ReadHomeLocation installs one
 * from the preferences or a default from the system time zone. SetHomeLocation replaces it with a
 * clone and marks it changed, and WriteHomeLocation saves it only after such a change. Separate
 * helpers build viewpoints high above a body or its parent.
 */
#include "time/HomeLocation.h"

#include <algorithm>
#include <memory>

#include "application/TPreferences.h"
#include "framework/core/LException.h"
#include "planets/TSolarSystemBodies.h"
#include "platform/win32/WinTimeZone.h"
#include "plugins/UPlugins.h"
#include "scene/TScene.h"
#include "time/TPlanetLocation.h"
#include "time/TimeZones.h"
#include "utilities/TValueList.h"

TPlanetLocation* gHomeLocation = nullptr;
bool gHomeLocationChanged = false;

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
}  // namespace

TPlanetLocation* MakeDefaultHomeLocation() {
  auto* location = new TPlanetLocation(4);
  TIME_ZONE_INFORMATION information;
  const DWORD answer = GetTimeZoneInformation(&information);
  // Windows gives Bias in minutes with UTC = local + Bias, so the offset east of UTC is -Bias·60
  // seconds: a Bias of -60 gives 3600; daylight saving is kept only as the flag.
  location->SetDaylightSaving(answer == TIME_ZONE_ID_DAYLIGHT);
  location->SetTimeZoneSeconds(-information.Bias * 60);
  return location;
}

void ReadHomeLocation(const TValueList& preferences) {
  RegisterPlanetLocationClass();
  std::unique_ptr<TPlanetLocation> result;
  std::string kind;
  // Only a stored location whose kind text matches item 4 of kLocationKeyList is read; any other
  // kind, or none, leads to the default.
  if (preferences.GetStdStringAt(kLocationKeyList, 1, kind) &&
      kind == LStr255(kLocationKeyList, 4).ToStdString()) {
    result = std::make_unique<TPlanetLocation>(4);
    result->ReadFromValueList(preferences);
    // A stored place off the Earth is discarded, so the default is used instead.
    if (!result->IsOnEarth()) {
      result.reset();
    } else if (CurrentPreferences().fAutomaticTimeZone) {
      SInt32 seconds = 0;
      bool daylight = false;
      LStr255 name;
      GetSystemTimeZone(seconds, daylight, name);
      result->SetDaylightSaving(daylight);
      // An hour is removed while daylight saving is in effect, so 7200 with daylight is stored as
      // 3600 with the flag set.
      result->SetTimeZoneSeconds(seconds - (daylight ? 3600 : 0));
    }
  }
  // The first-run location set-up is not run here yet.
  TPlanetLocation* home = result ? result.release() : MakeDefaultHomeLocation();
  if (home != gHomeLocation) {
    delete gHomeLocation;
    gHomeLocation = home;
  }
}

void SetHomeLocation(const TLocation& location) {
  // The clone is made before the old location is deleted, so passing gHomeLocation itself works; a
  // clone that is not a TPlanetLocation is deleted, leaving no home location.
  TLocation* clone = location.Clone();
  delete gHomeLocation;
  gHomeLocation = dynamic_cast<TPlanetLocation*>(clone);
  if (!gHomeLocation) delete clone;
  gHomeLocationChanged = true;
  UPlugins::BroadcastOp37(gCurrentScene);
}

void WriteHomeLocation(TValueList& preferences) {
  if (gHomeLocationChanged && gHomeLocation) gHomeLocation->WriteToValueList(preferences);
}

bool GetHomeDaylightSaving() {
  return gHomeLocation && gHomeLocation->GetDaylightSaving();
}

TPlanetLocation* CopyHomeLocation() {
  // The caller owns the returned clone.
  if (!gHomeLocation) RaiseError('nilP');
  TLocation* clone = gHomeLocation->Clone();
  auto* planet = dynamic_cast<TPlanetLocation*>(clone);
  if (!planet) {
    delete clone;
    RaiseError('nilP');
  }
  return planet;
}

namespace {
void PlaceAbove(TPlanetLocation* location, double elevation) {
  location->SetLongitude(0, false, true, true);
  location->SetLatitude(16 * kRadiansPerDegree, true, true);
  location->SetElevation(elevation, false);
}
}  // namespace

TPlanetLocation* MakeLocationAboveParent(TDynamicPlanet* body) {
  const TStaticPlanet* record = body ? body->GetStaticPlanet() : nullptr;
  const TStaticPlanet* parent =
      record ? TSolarSystemTree::Get().FindBody(record->GetBodyIndex()) : nullptr;
  if (!parent) {
    auto* location = new TPlanetLocation(1);
    PlaceAbove(location, 2.5);
    return location;
  }
  // Twice the orbit's semi-major axis in metres when it has one; else four scaled radii in metres,
  // at least 15.
  double elevation = record->GetSemiMajorAxis() > 0
                         ? 2 * record->GetSemiMajorAxis() * kMetresPerAU
                         : std::max(15.0, 4 * body->GetScaledRadius() * kMetresPerAU);
  auto* location = new TPlanetLocation(parent->GetBodyNumber());
  PlaceAbove(location, elevation);
  return location;
}

TPlanetLocation* MakeLocationAboveBody(TDynamicPlanet* body) {
  double elevation = body ? 5 * body->GetScaledRadius() * kMetresPerAU : 15;
  // Bodies of class 8 are placed at least 15 up; without a body the place is made on body 4 at 15.
  if (body && body->GetStaticPlanet()->GetBodyClass() == 8) elevation = std::max(elevation, 15.0);
  auto* location = new TPlanetLocation(body ? body->GetBodyNumber() : 4);
  PlaceAbove(location, elevation);
  return location;
}

void DisposeHomeLocation() {
  delete gHomeLocation;
  gHomeLocation = nullptr;
  gHomeLocationChanged = false;
}
