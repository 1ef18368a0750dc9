// The situation's nearby-object collection, atmospheric refraction and the horizon test.
#include <algorithm>
#include <cmath>

#include "guides/TGuideOptionsBase.h"
#include "layers/TLayer.h"
#include "layers/TOptions.h"
#include "layers/TSituation.h"
#include "layers/TSituationOptions.h"
#include "planets/TPlanetLH.h"
#include "planets/TPlanetSelection.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TLocalizer.h"
#include "skylayers/T3dSelection.h"
#include "stars/THTSelection.h"
#include "time/TLocation.h"
#include "time/TPlanetLocation.h"

namespace {

constexpr double kPlanetRange = 1000;  // AU
constexpr double kStarRange = 5000 * kAUPerLightYear;
constexpr double k3dRange = 400000000.0 * kAUPerLightYear;
// 32767 is the largest SInt16, so an open collection refuses no star by magnitude. 327.67 is the
// same cut for 3d values: OfferNearby3dObject keeps fNearbyFaintest at the 3d cut times 100.
constexpr SInt16 kOpenFaintest = 32767;
constexpr float kOpenFaintest3d = 327.67f;
constexpr double kMinimumBodyRadius = 5 * 6.68458712405579e-09;  // 5 km in AU

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kLowestRefracted = -0.5833333333333334;  // degrees: -35 arc minutes
constexpr double kHighestRefractingElevation = 43000;     // metres

// Only the body numbers in this table are offered as nearby planets; any other number answers
// false.
bool IsNearbyBody(SInt32 number) {
  static constexpr SInt32 kBodies[] = {2, 3, 4, 6, 9, 17, 28, 34, 37};
  return std::find(std::begin(kBodies), std::end(kBodies), number) != std::end(kBodies);
}

// Removes and deletes every object of the largest value; answers the largest value left, or
// `none` when the list became empty.
template <typename Value, typename ValueOf>
Value RemoveFaintest(TSelectionList& list, ValueOf valueOf, Value none) {
  Value faintest = valueOf(list.At(1));
  for (SInt32 i = 2; i <= list.GetCount(); ++i) faintest = std::max(faintest, valueOf(list.At(i)));
  // Walks backward so that TakeAt does not shift indexes still to be visited. Ties all go, so the
  // list may fall below the maximum. Example: values 150, 320, 410, 410 lose both 410s and answer
  // 320, the new cut. The list must be non-empty on entry, since At(1) is read first.
  for (SInt32 i = list.GetCount(); i >= 1; --i)
    if (valueOf(list.At(i)) == faintest) delete list.TakeAt(i);
  if (list.GetCount() == 0) return none;
  Value left = valueOf(list.At(1));
  for (SInt32 i = 2; i <= list.GetCount(); ++i) left = std::max(left, valueOf(list.At(i)));
  return left;
}

}  // namespace

void TSituation::StartNearbyCollection(const TCartesian& point, SInt32 frame) {
  // Dropping first clears all three collect flags, so at most the one branch below sets a flag.
  DropNearbyCollection();
  TCartesian observer;
  if (fLocation) fLocation->GetPositionInFrame(kFrameJ2000, observer);
  fLocalizer->Convert(frame, kFrameJ2000, point, fNearbyPoint4);
  fLocalizer->Convert(frame, kFrameEquatorialOfDate, point, fNearbyPoint5);
  fLocalizer->Convert(frame, kFrameSupergalactic, point, fNearbyPoint7);
  TCartesian offset;
  // The window keeps objects from 5% to 70% of d, compared as squares to avoid roots. Example: d =
  // 100 AU keeps distances strictly between 5 and 70 AU, that is between 25 and 4900 squared.
  SubtractVectors(offset, observer, fNearbyPoint4);
  const double d = offset.GetLength();
  fNearbyMinDistance2 = (0.05 * d) * (0.05 * d);
  fNearbyMaxDistance2 = (0.7 * d) * (0.7 * d);
  fNearbyFaintest = kOpenFaintest;
  fNearbyFaintest3d = kOpenFaintest3d;
  // The distance d from observer to point picks one collection: under 1000 AU planets, under 5000
  // light years stars, under 400 million light years 3d objects. Beyond that no flag is set and no
  // list is made, so nothing is collected.
  if (d < kPlanetRange)
    fCollectPlanets = true;
  else if (d < kStarRange)
    fCollectStars = true;
  else if (d < k3dRange)
    fCollect3d = true;
  else
    return;
  // Each Offer method checks this list as well as its own flag.
  fNearbyObjects = std::make_unique<TSelectionList>();
}

void TSituation::DropNearbyCollection() {
  fNearbyObjects.reset();
  fCollectStars = fCollectPlanets = fCollect3d = false;
}

void TSituation::PruneNearbyCollection() {
  // The collection survives only while nearby collecting is on and at least one entry in the
  // options list is a guide that is on. With no options list it is dropped.
  bool guideOn = false;
  if (fOptionsList)
    for (TOptions* options : *fOptionsList)
      if (auto* guide = dynamic_cast<TGuideOptionsBase*>(options); guide && guide->IsOn())
        guideOn = true;
  if (!fOptions->fCollectNearby || !guideOn) DropNearbyCollection();
}

void TSituation::OfferNearbyPlanet(const TDynamicPlanet& body) {
  // The planet window is measured from the observer, not from the pointed point.
  if (!fCollectPlanets || !fNearbyObjects || !IsNearbyBody(body.GetBodyNumber())) return;
  const double r = body.GetObserverDistance();
  if (fNearbyMinDistance2 < r * r && r * r < fNearbyMaxDistance2)
    fNearbyObjects->Add(new TPlanetSelection(body));
}

void TSituation::OfferNearbyStar(const THTStarRecord& star, const LString& name) {
  // A larger magnitude100 is fainter. Once the list has overflowed, the cut holds the faintest
  // kept value, so fainter stars are refused before any distance work.
  if (!fCollectStars || !fNearbyObjects || star.magnitude100 > fNearbyFaintest) return;
  TCartesian position = star.position;
  // Star positions are in parsecs and are scaled to AU to compare with the J2000 point.
  position.Scale(kAUPerParsec);
  TCartesian p;
  SubtractVectors(p, position, fNearbyPoint4);
  const double p2 = p.GetLengthSquared();
  if (!(fNearbyMinDistance2 < p2 && p2 < fNearbyMaxDistance2)) return;
  fNearbyObjects->Add(new THTSelection(star, name));
  // Only when the list grows past the option's maximum are the faintest removed and the cut
  // tightened. If that empties the list, the cut becomes kNearbyNotStarted.
  if (fNearbyObjects->GetCount() <= fOptions->fNearbyMaximum) return;
  fNearbyFaintest = RemoveFaintest<SInt16>(
      *fNearbyObjects,
      [](TSelection* s) { return static_cast<THTSelection*>(s)->GetStar().magnitude100; },
      kNearbyNotStarted);
}

void TSituation::OfferNearby3dObject(const T3dObjectRecord& object, SInt32 handlerID,
                                     SInt32 dataIndex) {
  if (!fCollect3d || !fNearbyObjects || object.value > fNearbyFaintest3d) return;
  TCartesian p(object.position[0], object.position[1], object.position[2]);
  // The 3d position is in light years; it is scaled to AU and measured from the supergalactic
  // point.
  p.Scale(kAUPerLightYear);
  SubtractVectors(p, p, fNearbyPoint7);
  const double p2 = p.GetLengthSquared();
  if (fNearbyMinDistance2 < p2 && p2 < fNearbyMaxDistance2) {
    fNearbyObjects->Add(new T3dSelection(object, handlerID, dataIndex));
    if (fNearbyObjects->GetCount() > fOptions->fNearbyMaximum)
      fNearbyFaintest3d = RemoveFaintest<float>(
          *fNearbyObjects,
          [](TSelection* s) { return static_cast<T3dSelection*>(s)->GetObject().value; },
          float(kNearbyNotStarted));
  }
  // Runs for every object within the cut, kept or not, and mirrors the 3d cut in hundredths into
  // the SInt16 cut; the open 327.67 gives 32767.
  fNearbyFaintest = static_cast<SInt16>(static_cast<SInt32>(fNearbyFaintest3d * 100));
}

void TSituation::Refract(SInt32 frame, TCartesian& direction) const {
  const auto* location = dynamic_cast<const TPlanetLocation*>(fLocation);
  if (!location) return;
  const double h = location->GetElevation();
  // Refraction applies only at a planet location from 0 to 43000 metres up; otherwise the
  // direction is left as given.
  if (h < 0 || h > kHighestRefractingElevation) return;
  TCartesian local = direction;
  if (frame != kFrameLocal) fLocalizer->Convert(frame, kFrameLocal, direction, local);
  TCartesian spherical;
  CartesianToSpherical(local, spherical);
  // spherical.y is the altitude in radians; a is the same altitude in degrees.
  const double a = spherical.y * kDegreesPerRadian;
  if (a <= kLowestRefracted) return;
  // This is the bending in arc minutes from the true altitude a. Example: a = 0 gives 10.3 / 5.11
  // = 2.016 degrees, whose tangent is 0.0352, so r is about 28.98 arc minutes before the weather
  // scaling.
  double r = 1.02 / std::tan((a + 10.3 / (a + 5.11)) * kRadiansPerDegree) + 0.0019279204;
  r = r / 60 * kRadiansPerDegree;
  // Air temperature in degrees Celsius falls 6.49 per km from 15.04 at sea level, and the pressure
  // follows from it. At h = 0, p is about 101.4, so r is scaled by about 1.004 times 0.9825.
  const double t = 15.04 - 0.00649 * h;
  // A direction still below the horizon after lifting is left unrefracted.
  if (spherical.y + r < 0 || t <= -273.1) return;
  const double p = 101.29 * std::pow((t + 273.1) / 288.08, 5.256);
  r *= (10 * p / 1010) * (283 / (273 + t));
  // Only the altitude is raised, so the azimuth is kept; the result then goes back to the caller's
  // frame.
  spherical.y += r;
  local.FromSpherical(spherical);
  if (frame == kFrameLocal)
    direction = local;
  else
    fLocalizer->Convert(kFrameLocal, frame, local, direction);
}

bool TSituation::IsHiddenByHorizon(TSelection* selection) {
  // Each missing piece answers not hidden: the selection, the location, its planet, the planet
  // layer with its options on, horizon options on in draw mode 1, and a ground view outside
  // spaceship mode.
  if (!selection || !fLocation) return false;
  TDynamicPlanet* body = fLocation->GetPlanet();
  if (!body) return false;
  // The planet the viewer stands on is never hidden by its own horizon.
  if (const auto* planet = dynamic_cast<const TPlanetSelection*>(selection);
      planet && planet->GetBodyNumber() == body->GetBodyNumber())
    return false;
  const TLayer* planetLayer = FindLayer(TPlanetLH::kID);
  const THorizonOptions* horizon = FindHorizonOptions(this);
  if (!planetLayer || !planetLayer->GetOptions() || !planetLayer->GetOptions()->IsOn() ||
      !horizon || !horizon->horizonOn || horizon->drawMode != 1)
    return false;
  if (fSpaceshipMode || !fLocalizer->IsGroundView()) return false;
  const double height = fLocation->GetElevation();
  if (!body->HasOpaqueHorizon(height)) return false;
  // Bodies with a scaled radius of at most 5 km never hide anything.
  const bool big = body->GetScaledRadius() > kMinimumBodyRadius;
  const double horizonAltitude = body->GetHorizonAltitude(height);
  TCartesian position, local, spherical;
  selection->GetPositionVector(this, position);
  fLocalizer->Convert(kFrameJ2000, kFrameLocal, position, local);
  CartesianToSpherical(local, spherical);
  // Hidden when the horizon altitude at the viewer's elevation lies above the selection's altitude
  // in the local frame.
  return big && horizonAltitude > spherical.y;
}
