/*
 * Keeps an observer attached to a solar-system body by planet index and turns its longitude,
 * latitude and elevation into positions, directions and frames. The constructors and SetSituation
 * look up a TDynamicPlanet in the situation and subscribe to it through SetBody. The destructor
 * and the planet-goes-away message drop that link. Each position uses the orientation time, which
 * is TT centuries less a light time, for the body's rotation, position and orbit. MarkChanged
 * clears fBodyOffsetValid, and ComputePosition then rebuilds the cached body offset. The elevation
 * setters clamp the value, may drop a hovering observer back onto the surface, and can shift the
 * clock so the orientation time stays put.
 */
#include "time/TPlanetLocation.h"

#include <algorithm>
#include <cmath>

#include "framework/core/LStream.h"
#include "framework/core/URegistrar.h"
#include "layers/TSituation.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TLocalizer.h"
#include "scene/TProjector.h"
#include "scene/TScene.h"
#include "skylayers/UDaylightSwitch.h"
#include "utilities/CivilDateTime.h"
#include "time/HomeLocation.h"
#include "time/TTime.h"
#include "time/TimeZones.h"
#include "utilities/UAngles.h"

namespace {

// Used only as a ratio, so that heights scale with the body's radius. For example, 8 km on a body
// of the Earth's radius.
constexpr double kEarthRadiusKm = 6378.14;

}  // namespace

void TPlanetLocation::InitialiseFields() {
  // Tells the base class this is a planet location.
  fKind = kLocationPlanet;
}

TPlanetLocation::TPlanetLocation(SInt32 planetIndex) : fPlanetIndex(planetIndex) {
  InitialiseFields();
  // Daylight saving is taken from the home location only when starting on body index 4, which
  // IsOnEarth treats as the Earth. Every other body starts without it.
  fDaylightSaving = planetIndex == 4 && gHomeLocation && gHomeLocation->GetDaylightSaving();
  SetDefaultHorizonFile();
  // With no situation, SetBody(nullptr) returns at once because fBody is still null, so no body is
  // attached until a situation is given.
  SetSituation(nullptr);
  ResetNearestPlace();
}

// The copy keeps the place, mode, view vector and cached offset but is detached from any
// situation. SetPlanetIndex therefore only stores the index, and the copy needs SetSituation
// before it finds and subscribes to a body.
TPlanetLocation::TPlanetLocation(const TPlanetLocation& other)
    : TLocation(other),
      fHorizonFile(other.fHorizonFile),
      fPlaceExtra(other.fPlaceExtra),
      fViewMode(other.fViewMode),
      fViewVector(other.fViewVector),
      fDaylightSaving(other.fDaylightSaving),
      fSurfaceCoordinates(other.fSurfaceCoordinates),
      fBodyOffset(other.fBodyOffset),
      fBodyOffsetValid(other.fBodyOffsetValid),
      fElevation(other.fElevation) {
  SetSituation(nullptr);
  SetPlanetIndex(other.fPlanetIndex);
  ResetNearestPlace();
}

TPlanetLocation::~TPlanetLocation() {
  // Unsubscribing keeps the body from holding a pointer to a destroyed observer.
  if (fBody) fBody->Unsubscribe(this);
}

void TPlanetLocation::ResetNearestPlace() {
  fPlaceFound = false;
  fPlaceCheckCount = 0;
  fPlaceName.clear();
  fPlaceCountry.clear();
  fReportedPlaceDistance = fPlaceDistance = fPlaceDirection = fLookupElevation = 0;
  fPlaceTimeZone = 0;
  fPlaceVector.SetZero();
}

// Prefers the attached dynamic body. Otherwise it asks the static tree for fPlanetIndex, which may
// give null.
TStaticPlanet* TPlanetLocation::GetStaticPlanet() const {
  if (fBody) return fBody->GetStaticPlanet();
  return TSolarSystemTree::Get().FindBody(fPlanetIndex);
}

double TPlanetLocation::GetBodyRadius() const {
  if (fBody) return fBody->GetScaledRadius();
  const TStaticPlanet* body = GetStaticPlanet();
  return body ? body->GetRadius() : 0;
}

// The surface points are compared as unit vectors, so longitudes a full turn apart count as equal.
// Elevation must match exactly here, unlike in IsSamePlace.
bool TPlanetLocation::IsSameAs(const TLocation& other) const {
  const auto* o = dynamic_cast<const TPlanetLocation*>(&other);
  if (!o) return false;
  TCartesian a, b;
  a.FromSpherical(TCartesian(fSurfaceCoordinates.x, fSurfaceCoordinates.y, 1));
  b.FromSpherical(TCartesian(o->fSurfaceCoordinates.x, o->fSurfaceCoordinates.y, 1));
  return a.IsNearlyEqual(b) && fDaylightSaving == o->fDaylightSaving && fViewMode == o->fViewMode &&
         fElevation == o->fElevation && fPlanetIndex == o->fPlanetIndex;
}

// Ignores daylight saving and compares elevations relatively. For example, 1000 m and 1000.0005 m
// give 0.0005 / 2000 = 2.5e-7 < 1e-6, so they are the same place. Two zero elevations are equal
// without dividing by zero.
bool TPlanetLocation::IsSamePlace(const TLocation& other) const {
  const auto* o = dynamic_cast<const TPlanetLocation*>(&other);
  if (!o || fPlanetIndex != o->fPlanetIndex || fViewMode != o->fViewMode) return false;
  TCartesian a, b;
  a.FromSpherical(TCartesian(fSurfaceCoordinates.x, fSurfaceCoordinates.y, 1));
  b.FromSpherical(TCartesian(o->fSurfaceCoordinates.x, o->fSurfaceCoordinates.y, 1));
  if (!a.IsNearlyEqual(b)) return false;
  const double sum = std::fabs(fElevation) + std::fabs(o->fElevation);
  return sum == 0 || std::fabs(fElevation - o->fElevation) / sum < 1e-6;
}

void TPlanetLocation::GetTravelPosition(SInt32 frameType, TCartesian& out) {
  if (!fSituation) {
    out.Set(1, 1, 1);
    return;
  }
  // The elevation is raised to the travel height only for the base-class position and is then
  // restored. Both calls pass adjustTime false so the clock is not shifted, but either may
  // broadcast an elevation change.
  const double elevation = fElevation;
  SetElevation(GetTravelElevation(), false);
  TLocation::GetPositionInFrame(frameType, out);
  SetElevation(elevation, false);
}

double TPlanetLocation::GetTravelElevation() {
  const TStaticPlanet* body = GetStaticPlanet();
  if (!body) return 500000;
  // The travel height is at least 500 km, else five body radii in metres. For R = 1e-5 AU that is
  // 5 × 1e-5 × about 1.496e11 ≈ 7.5e6 m.
  return std::max(500000.0, 5 * body->GetRadius() * kMetresPerAstronomicalUnit);
}

void TPlanetLocation::GetDirectionFrameMatrix(TProjector* projector, TMatrix3& out) {
  TMatrix3 frame, rotation;
  if (projector) projector->GetFrameToViewMatrix(kFrameEquatorialOfDate, frame);
  if (fBody) fBody->GetRotationMatrix(rotation, GetBodyOrientationTime());
  // Frame-to-view for equatorial of date times the body's rotation at the orientation time. A
  // missing projector or body leaves that factor as constructed.
  MultiplyMatrices(out, frame, rotation);
}

void TPlanetLocation::GetDirection(TCartesian& out) {
  out.FromSpherical(TCartesian(fSurfaceCoordinates.x, fSurfaceCoordinates.y, 1));
}

// The inverse of GetDirection: the radius is dropped. The longitude updates the time zone, and
// both setters clear the name and reapply the view mode.
void TPlanetLocation::SetDirection(const TCartesian& direction) {
  TCartesian spherical;
  CartesianToSpherical(direction, spherical);
  SetLongitude(spherical.x, true, true, true);
  SetLatitude(spherical.y, true, true);
}

void TPlanetLocation::GetCentre(TCartesian& out, SInt32& frameType) {
  out.SetZero();
  // Without a body the centre stays at the origin.
  if (fBody) fBody->GetLastPosition(out);
  frameType = kFrameEquatorialOfDate;
}

// Returns 0 without a situation. Otherwise d is the observer's distance from the body's centre in
// AU: the radius (flattened on the surface) plus the elevation. The light time for d is
// subtracted.
double TPlanetLocation::GetBodyOrientationTime() const {
  if (!fSituation) return 0;
  const double t = fSituation->GetTime()->GetJulianCenturiesTT();
  const double radius = fBody ? fBody->GetScaledRadius() : 0;
  TCartesian v;
  v.FromSpherical(TCartesian(fSurfaceCoordinates.x, fSurfaceCoordinates.y, radius));
  if (fViewMode == kOnSurface && fBody) fBody->ApplyFlattening(v);
  const double d = v.GetLength() + fElevation / kMetresPerAstronomicalUnit;
  return t - LightTimeCenturies(d);
}

void TPlanetLocation::SurfaceToBodyOffset(const TDynamicPlanet* body, double distance,
                                          double centuries, const TCartesian& surface,
                                          TCartesian& out, bool flatten) {
  // Gives zero without a body. Otherwise the point is built in body-fixed axes at the given
  // distance, optionally flattened, then rotated into space for the given time.
  out.SetZero();
  if (!body) return;
  TCartesian v;
  v.FromSpherical(TCartesian(surface.x, surface.y, distance));
  if (flatten) body->ApplyFlattening(v);
  TMatrix3 rotation;
  body->GetRotationMatrix(rotation, centuries);
  MultiplyMatrixVector(out, rotation, v);
}

void TPlanetLocation::UpdateSurfaceOffset() {
  if (!fSituation) {
    // Without a situation the offset is (1, 0, 0) and stays marked invalid.
    fBodyOffset.Set(1, 0, 0);
    return;
  }
  const double d = GetBodyRadius() + fElevation / kMetresPerAstronomicalUnit;
  SurfaceToBodyOffset(fBody, d, GetBodyOrientationTime(), fSurfaceCoordinates, fBodyOffset,
                      fViewMode == kOnSurface);
  fBodyOffsetValid = true;
  // The view vector is rescaled to d so hover modes keep their direction at the new distance.
  fViewVector.SetLength(d);
}

// Without a situation this gives (1, 1, 1) and leaves fDistance alone. Otherwise it takes the
// body's position at the orientation time plus the lazily rebuilt offset, rotated by the
// precession-nutation matrix (flag true).
void TPlanetLocation::ComputePosition(TCartesian& out) {
  if (!fSituation) {
    out.Set(1, 1, 1);
    return;
  }
  const double t = GetBodyOrientationTime();
  out.SetZero();
  if (fBody) fBody->GetAbsolutePosition(out, t);
  if (!fBodyOffsetValid) UpdateSurfaceOffset();
  AddVectors(out, out, fBodyOffset);
  TMatrix3 m;
  fSituation->GetTime()->GetPrecessionNutationMatrix(m, true);
  MultiplyMatrixVector(out, m, out);
  fDistance = out.GetLength();
}

void TPlanetLocation::UpdateOrientation() {
  TMatrix3 m;
  if (fSituation && fBody) {
    // In hover modes the surface point is first moved under the view vector, so the local frame
    // follows the hovering observer.
    if (fViewMode != kOnSurface) TrackSubObserverPoint();
    fBody->GetLocalFrame(GetBodyOrientationTime(), fSurfaceCoordinates, m);
  }
  if (fSituation) {
    TMatrix3 p;
    fSituation->GetTime()->GetPrecessionNutationMatrix(p, false);
    MultiplyMatrices(m, m, p);
  }
  fOrientation = m;
}

// Takes fViewVector out of the orbital frame in mode 2, then into body-fixed axes with the
// transposed rotation. Its angles become the surface point. reapplyMode is false because
// SetViewMode would rebuild fViewVector from the surface, and the time zone is not updated.
void TPlanetLocation::TrackSubObserverPoint() {
  if (fViewMode == kOnSurface || !fSituation) return;
  TCartesian q = fViewVector;
  if (fViewMode == kAboveInOrbitalFrame) {
    TMatrix3 orbital;
    GetOrbitalFrameMatrix(orbital);
    MultiplyMatrixVector(q, orbital, q);
  }
  if (fBody) {
    TMatrix3 rotation;
    fBody->GetRotationMatrix(rotation, GetBodyOrientationTime());
    MultiplyTransposedMatrixVector(q, rotation, q);
  }
  TCartesian spherical;
  CartesianToSpherical(q, spherical);
  SetLongitude(spherical.x, false, true, false);
  SetLatitude(spherical.y, true, false);
}

// The columns are the orbit normal, the direction to the body and their cross product. With no
// body, or for body number 1, they are the fixed z, y and x axes.
void TPlanetLocation::GetOrbitalFrameMatrix(TMatrix3& out) const {
  TCartesian a(0, 0, 1), b(0, 1, 0), c(1, 0, 0);
  if (fBody && fBody->GetBodyNumber() != 1) {
    const double t = GetBodyOrientationTime();
    TMatrix3 orbit;
    fBody->GetOrbitMatrix(orbit, t);
    MultiplyMatrixVector(a, orbit, TCartesian(0, 0, 1));
    a.Normalise();
    fBody->GetPosition(b, t);
    b.Normalise();
    c.SetCross(a, b);
    c.Normalise();
  }
  out.SetColumns(a, b, c);
}

void TPlanetLocation::GetOrbitalDirection(TCartesian& out) const {
  // In orbital mode the stored vector is already in that frame.
  if (fViewMode == kAboveInOrbitalFrame) {
    out = fViewVector;
    return;
  }
  if (!fSituation) {
    out.Set(0, -1, 0);
    return;
  }
  // Otherwise the unflattened offset is taken into the orbital frame with the transpose.
  SurfaceToBodyOffset(fBody, GetBodyRadius() + fElevation / kMetresPerAstronomicalUnit,
                      GetBodyOrientationTime(), fSurfaceCoordinates, out, false);
  TMatrix3 orbital;
  GetOrbitalFrameMatrix(orbital);
  MultiplyTransposedMatrixVector(out, orbital, out);
}

void TPlanetLocation::StoreViewMode(SInt32 mode) {
  // An out-of-range mode falls back to the surface without clearing the name. A valid mode clears
  // it even when unchanged.
  if (mode < 0 || mode > 2) {
    fViewMode = kOnSurface;
    return;
  }
  fViewMode = mode;
  TLocation::SetName(LStr255());
}

void TPlanetLocation::SetViewMode(SInt32 mode, const TCartesian* viewVector) {
  StoreViewMode(mode);
  // Hover modes need a body. The view vector comes from the caller or from the current surface
  // point.
  if (fViewMode != kOnSurface && fSituation && fBody) {
    if (viewVector) {
      fViewVector = *viewVector;
    } else {
      SurfaceToBodyOffset(fBody, GetBodyRadius() + fElevation / kMetresPerAstronomicalUnit,
                          GetBodyOrientationTime(), fSurfaceCoordinates, fViewVector, false);
      if (fViewMode == kAboveInOrbitalFrame) {
        TMatrix3 orbital;
        GetOrbitalFrameMatrix(orbital);
        MultiplyTransposedMatrixVector(fViewVector, orbital, fViewVector);
      }
    }
    const double minimum = GetMinimumHoverElevation();
    // Lifting to twice the minimum keeps StoreElevation, which drops to the surface at or below
    // the minimum, from undoing the mode. For example, an Earth-sized body has an 8 km minimum, so
    // a 3 m observer goes to 16 km.
    if (fElevation < minimum) SetElevation(2 * minimum, true);
  }
  MarkChanged();
}

double TPlanetLocation::GetMinimumHoverElevation() const {
  return GetBodyRadius() * (8 / kEarthRadiusKm) * kMetresPerAstronomicalUnit;
}

double TPlanetLocation::GetMinimumElevation() const {
  return fViewMode != kOnSurface ? GetMinimumHoverElevation() : 1.0;
}

// centre is 1 m above the body's centre. On an Earth-sized body (R = 6378140 m) it is -6378139. A
// request of -6,375,000 lies below 0.999 × centre and snaps to centre, while -6,000,000 is raised
// to the minimum (1 m on the surface).
void TPlanetLocation::ClampElevation(double& metres) const {
  const double centre = 1 - GetBodyRadius() * kMetresPerAstronomicalUnit;
  if (metres == kCentreElevationRequest || metres < 0.999 * centre || std::isnan(metres))
    metres = centre;
  else if (metres > kMaximumObserverDistance)
    metres = kMaximumObserverDistance;
  else if (GetMinimumElevation() > metres)
    metres = GetMinimumElevation();
}

void TPlanetLocation::StoreElevation(double metres, bool adjustTime) {
  ClampElevation(metres);
  if (fViewMode != kOnSurface && GetMinimumHoverElevation() >= metres)
    SetViewMode(kOnSurface, nullptr);
  // t1 and t2 give the orientation time before and after the change. Adding (t1 - t2) × 36525 days
  // keeps the body seen at the same orientation time once the light time has changed.
  const double t1 = GetBodyOrientationTime();
  fElevation = metres;
  const double t2 = GetBodyOrientationTime();
  if (adjustTime && fSituation) {
    TTime* time = fSituation->GetTime();
    time->SetJulianDateWithinLimits(time->GetJulianDate() + (t1 - t2) * 36525);
  }
}

void TPlanetLocation::SetElevation(double metres, bool adjustTime) {
  StoreElevation(metres, adjustTime);
  const TStaticPlanet* body = GetStaticPlanet();
  // The broadcast is skipped only for body class 4 at or below 1000 km scaled by the radius, plus
  // 50 m.
  if (body && body->GetBodyClass() == 4 &&
      fElevation <= GetBodyRadius() * kMetresPerAstronomicalUnit * (1000 / kEarthRadiusKm) + 50)
    return;
  Broadcast(TLocationMessage(kMsgLocationElevationChanged, this));
}

void TPlanetLocation::SetElevationFromScene(double metres, TScene* scene) {
  const double radius = GetBodyRadius();
  // When horizon-locked with nothing selected, the gaze latitude shifts by the change in horizon
  // dip so the horizon holds its place. dip(0) = 0, and dip(R in metres) = asin(0.5) - 90° = -60°.
  if (scene && !scene->GetSelection() && fElevation > 0 &&
      scene->GetProjector()->IsHorizonLocked() && radius > 6.68458712405579e-07) {
    auto dip = [radius](double elevation) {
      return std::asin(
                 std::clamp(radius / (radius + elevation / kMetresPerAstronomicalUnit), 0.0, 1.0)) -
             M_PI / 2;
    };
    TCartesian spherical;
    scene->GetProjector()->GetLocalGaze(spherical);
    scene->GetProjector()->SetGazeLatitude(
        TLocalizer::ForSituation(fSituation).GetOrientationFrame(),
        spherical.y + dip(metres) - dip(fElevation), false);
  }
  if (scene) scene->SetViewerElevation(metres);
  SetElevation(metres, true);
}

void TPlanetLocation::SetLongitude(double longitude, bool autoTimeZone, bool clearName,
                                   bool reapplyMode) {
  longitude = WrapAngleSigned(longitude);
  // An unchanged value returns without broadcasting or clearing the name.
  if (longitude == fSurfaceCoordinates.x) return;
  fSurfaceCoordinates.x = longitude;
  // The time zone follows the place only where civil time applies.
  if (autoTimeZone && UsesCivilTime()) SetTimeZoneSeconds(AutomaticTimeZone(fSurfaceCoordinates));
  if (reapplyMode) SetViewMode(fViewMode, nullptr);
  MarkChanged();
  if (clearName) TLocation::SetName(LStr255());
  Broadcast(TLocationMessage(kMsgLocationPlaceChanged, this));
}

void TPlanetLocation::SetLatitude(double latitude, bool clearName, bool reapplyMode) {
  if (latitude == fSurfaceCoordinates.y) return;
  fSurfaceCoordinates.y = latitude;
  if (reapplyMode) SetViewMode(fViewMode, nullptr);
  MarkChanged();
  if (clearName) TLocation::SetName(LStr255());
  Broadcast(TLocationMessage(kMsgLocationPlaceChanged, this));
}

// Moves the subscription to the new body. Null only unsubscribes, with no broadcast. A new body
// sets fPlanetIndex, clears the name and resets the scenery.
void TPlanetLocation::SetBody(TDynamicPlanet* body) {
  if (body == fBody) return;
  if (fBody) fBody->Unsubscribe(this);
  fBody = body;
  if (!fBody) return;
  fPlanetIndex = fBody->GetBodyNumber();
  fBody->Subscribe(this);
  TLocation::SetName(LStr255());
  SetDefaultHorizonFile();
  MarkChanged();
  Broadcast(TLocationMessage(kMsgLocationBodyAttached, this));
}

void TPlanetLocation::SetPlanetIndex(SInt32 index) {
  fPlanetIndex = index;
  if (!fSituation) return;
  TDynamicPlanet* body = fSituation->FindDynamicPlanet(index);
  // Falls back to a body named fName. If neither lookup succeeds, the old body stays attached
  // under the new index.
  if (!body && fName.GetLength() > 0)
    body = fSituation->FindBodyByName(fName.ToStdString(), kAnyBodyClass);
  if (body) SetBody(body);
}

void TPlanetLocation::SetSituation(TSituation* situation) {
  TLocation::SetSituation(situation);
  if (!situation) {
    SetBody(nullptr);
    return;
  }
  TDynamicPlanet* body = situation->FindDynamicPlanet(fPlanetIndex);
  if (!body && fName.GetLength() > 0)
    body = situation->FindBodyByName(fName.ToStdString(), kAnyBodyClass);
  // The last fallback is body index 4. Reapplying the mode rebuilds the view vector for the new
  // body.
  if (!body) body = situation->FindDynamicPlanet(4);
  SetBody(body);
  SetViewMode(fViewMode, nullptr);
}

void TPlanetLocation::MarkChanged() {
  // The next ComputePosition rebuilds the offset.
  fBodyOffsetValid = false;
  fEclipsed = false;
  TLocation::MarkChanged();
}

void TPlanetLocation::ClearChanged() {
  // Marks the offset valid without recomputing it.
  fBodyOffsetValid = true;
  fEclipsed = false;
  TLocation::ClearChanged();
}

SInt16 TPlanetLocation::GetEditorID() const {
  // Below the surface wins over any view mode.
  if (IsBelowSurface()) return 2021;
  if (fViewMode == kAboveFixedInSpace) return 2022;
  if (fViewMode == kAboveInOrbitalFrame) return 2023;
  return 2020;
}

void TPlanetLocation::GetBodyOffset(TCartesian& out) {
  TLocation::Update();
  out = fBodyOffset;
}

void TPlanetLocation::OnMessage(const TMessage& message) {
  switch (message.GetMessageNumber()) {
    case kMsgTimeChanged:
      MarkChanged();
      break;
    case kMsgTimeChangedShown:
      // Bodies smaller than 50 m report a move whenever the shown time changes.
      if (fBody && GetBodyRadius() * kMetresPerAstronomicalUnit < 50)
        Broadcast(TLocationMessage(kMsgLocationSmallBodyMoved, this));
      break;
    case kMsgPlanetGoesAway: {
      const auto& planetMessage = static_cast<const TPlanetMessage&>(message);
      // fBody is nulled without Unsubscribe because the body is going away.
      if (fBody && planetMessage.GetObject() == fBody) fBody = nullptr;
      break;
    }
    default:
      break;
  }
  TLocation::OnMessage(message);
}

// Local civil time.

double TPlanetLocation::GetTimeZoneOffset() const {
  if (!UsesCivilTime()) return 0;
  // Truncated to whole seconds and expressed in days. For example, 3600 s with daylight saving
  // gives 7200 / 86400 ≈ 0.0833 d. It is 0 off the Earth.
  return static_cast<SInt32>(fTimeZoneSeconds + (fDaylightSaving ? 3600 : 0)) / 86400.0;
}

void TPlanetLocation::GetLocalCivilDate(CivilDateTime& out) const {
  if (!UsesCivilTime() || !fSituation) {
    TLocation::GetLocalCivilDate(out);
    return;
  }
  double julianDate = fSituation->GetTime()->GetJulianDate();
  AddTimeZoneOffset(julianDate);
  JulianDateToCivil(julianDate, out);
}

double TPlanetLocation::LocalCivilToJulianDate(const CivilDateTime& civil) const {
  if (!UsesCivilTime() || !fSituation) return TLocation::LocalCivilToJulianDate(civil);
  // The inverse of GetLocalCivilDate: the zone offset is subtracted from the civil Julian date.
  return CivilToJulianDate(civil) - (fTimeZoneSeconds + (fDaylightSaving ? 3600 : 0)) / 86400.0;
}

bool TPlanetLocation::UsesCivilTime(bool* daylightSaving) const {
  // The daylight flag is reported even off the Earth, where civil time does not apply.
  if (daylightSaving) *daylightSaving = fDaylightSaving;
  return IsOnEarth();
}

void TPlanetLocation::SetDaylightSaving(bool on) {
  // No message when the state does not change.
  if (on == fDaylightSaving) return;
  fDaylightSaving = on;
  Broadcast(TMessage(kMsgLocationDaylightSaving));
}

void RegisterPlanetLocationClass() {
  RegisterClass<TPlanetLocation>(TPlanetLocation::kClassID);
}
