/*
 * These are the fixed solar-system records and the per-situation bodies built from them. The tree
 * is created on first use and lives for the whole run. Each TSituationBodies makes one
 * TDynamicPlanet for each record in the tree at the moment it is constructed, and those bodies
 * point back at the records. A body's position, eclipse and horizon values are only what was last
 * set on it. The scenery list and the horizon options are file-level globals that every caller
 * shares.
 */
#include "planets/TSolarSystemBodies.h"

#include <algorithm>
#include <cmath>

#include "application/TProduct.h"
#include "time/TLocation.h"
#include "time/TimeZones.h"

namespace {

// Radii are given in km and stored in AU, so distances are converted back to km with this factor.
constexpr double kKmPerAU = 149597870.66;

// The name list is kept by pointer only, and its presence is what HasSceneryList reports; the
// records below are copies of the names.
const std::vector<std::string>* sSceneryNames = nullptr;
std::vector<TSceneryFile> sSceneryFiles;

// Builds a unit vector from longitude and latitude in radians; for example, (0, 0) gives (1, 0, 0)
// and latitude π/2 gives (0, 0, 1).
TCartesian UnitOf(double longitude, double latitude) {
  return TCartesian(std::cos(latitude) * std::cos(longitude),
                    std::cos(latitude) * std::sin(longitude), std::sin(latitude));
}

}  // namespace

TStaticPlanet::TStaticPlanet(SInt32 number, SInt32 parent, const std::string& name, double radiusKm,
                             SInt32 bodyClass, bool atmosphere, double flattening)
    : fNumber(number),
      fParent(parent),
      fName(name),
      fRadius(radiusKm / kKmPerAU),
      fClass(bodyClass),
      fAtmosphere(atmosphere),
      fFlattening(flattening) {}

bool TStaticPlanet::FindNearestCity(const TCartesian& surface, std::string& name,
                                    std::string& country, double& distanceKm, double& direction,
                                    double& zoneSeconds, TCartesian& unitVector,
                                    std::string& extra) const {
  // With no places, the function returns false and leaves every output untouched.
  if (fPlaces.empty()) return false;
  const TCartesian u = UnitOf(surface.x, surface.y);
  const TCityItem* best = nullptr;
  // The dot product of two unit vectors is never below -1, so the first place always becomes best;
  // on a tie, the earlier place is kept.
  double bestDot = -2;
  for (const TCityItem& place : fPlaces) {
    const double dot = u.Dot(UnitOf(place.longitude, place.latitude));
    if (dot > bestDot) {
      bestDot = dot;
      best = &place;
    }
  }
  const TCartesian p = UnitOf(best->longitude, best->latitude);
  TCartesian cross;
  cross.SetCross(u, p);
  // The angle is found by atan2 only to choose a branch. The asin of the cross length is correct
  // only up to π/2, so a wider angle uses π − asin. For example, a cross length of 0.5 with a
  // negative dot gives 5π/6 rather than π/6.
  const double angle = std::atan2(cross.GetLength(), u.Dot(p));
  distanceKm = (angle > M_PI / 2 ? M_PI - std::asin(std::min(1.0, cross.GetLength()))
                                 : std::asin(std::min(1.0, cross.GetLength()))) *
               fRadius * kKmPerAU;
  // Bearing from the place towards the observer.
  const double dLon = surface.x - best->longitude;
  // This is the initial great-circle bearing at the place, measured from north towards east, in
  // the range −π to π.
  direction = std::atan2(std::sin(dLon) * std::cos(surface.y),
                         std::cos(best->latitude) * std::sin(surface.y) -
                             std::sin(best->latitude) * std::cos(surface.y) * std::cos(dLon));
  // A place with no zone of its own gets one worked out from its longitude and latitude, passed as
  // (longitude, latitude, 1).
  zoneSeconds = best->hasTimeZone
                    ? best->timeZoneSeconds
                    : AutomaticTimeZone(TCartesian(best->longitude, best->latitude, 1));
  name = best->name;
  country = best->country;
  unitVector = p;
  extra = best->extra;
  return true;
}

// The first place in list order whose name matches wins; an empty country matches any country. On
// failure the outputs are untouched.
bool TStaticPlanet::FindCityPosition(const std::string& name, const std::string& country,
                                     double& latitude, double& longitude) const {
  for (const TCityItem& place : fPlaces) {
    if (place.name != name || (!country.empty() && place.country != country)) continue;
    latitude = place.latitude;
    longitude = place.longitude;
    return true;
  }
  return false;
}

// Always returns false and never writes its outputs.
bool FindPostalCodePosition(const std::string&, const std::string&, double&, double&,
                            std::string&) {
  return false;
}

// The second argument is the parent's number, so the Moon hangs under the Earth and the rest under
// the Sun. Bodies given no flattening stay spheres.
TSolarSystemTree::TSolarSystemTree() {
  AddBody(std::make_unique<TStaticPlanet>(1, 0, "Sun", 696000.0, 5, false));
  AddBody(std::make_unique<TStaticPlanet>(2, 1, "Mercury", 2439.7, 1, false));
  AddBody(std::make_unique<TStaticPlanet>(3, 1, "Venus", 6051.8, 1, true));
  AddBody(std::make_unique<TStaticPlanet>(4, 1, "Earth", 6378.14, 1, true, 1 / 298.257));
  AddBody(std::make_unique<TStaticPlanet>(5, 4, "Moon", 1737.4, 3, false));
  AddBody(std::make_unique<TStaticPlanet>(6, 1, "Mars", 3396.2, 1, false, 0.00589));
  AddBody(std::make_unique<TStaticPlanet>(7, 1, "Jupiter", 71492.0, 1, true, 0.06487));
}

TSolarSystemTree& TSolarSystemTree::Get() {
  // The tree is allocated once and never destroyed, so references to it stay valid until the
  // process ends.
  static TSolarSystemTree* const tree = new TSolarSystemTree;
  return *tree;
}

// A linear search that returns the first body with that number, or null.
TStaticPlanet* TSolarSystemTree::FindBody(SInt32 number) const {
  for (const auto& body : fBodies)
    if (body->GetBodyNumber() == number) return body.get();
  return nullptr;
}

// kAnyBodyClass turns off the class test; the first body in tree order with that name wins.
TStaticPlanet* TSolarSystemTree::FindBodyByNameAndClass(const std::string& name,
                                                        SInt32 bodyClass) const {
  for (const auto& body : fBodies)
    if (body->GetName() == name &&
        (bodyClass == kAnyBodyClass || body->GetBodyClass() == bodyClass))
      return body.get();
  return nullptr;
}

// The raw pointer is taken before the move, because body is empty afterwards. A replacement keeps
// the old slot, so the tree order stays the same, and the old record is destroyed.
TStaticPlanet* TSolarSystemTree::AddBody(std::unique_ptr<TStaticPlanet> body) {
  TStaticPlanet* added = body.get();
  for (auto& existing : fBodies) {
    if (existing->GetBodyNumber() == added->GetBodyNumber()) {
      existing = std::move(body);
      return added;
    }
  }
  fBodies.push_back(std::move(body));
  return added;
}

// Listeners receive this body's pointer while it is being destroyed, so they can drop any
// reference to it.
TDynamicPlanet::~TDynamicPlanet() {
  Broadcast(TPlanetMessage(kMsgPlanetGoesAway, this));
}

// The dip is −acos(R/(R+h)) for the scaled radius. For the Earth at 1000 m, h/R is about 1.57e-4,
// which gives about −0.0177 rad (about 1°). Negative heights count as 0.
double TDynamicPlanet::GetHorizonAltitude(double heightMetres) const {
  const double radius = GetScaledRadius();
  const double height = std::max(heightMetres, 0.0) / kMetresPerAstronomicalUnit;
  // A zero radius would make 0/0 at zero height, so such a body reports a level horizon.
  if (radius <= 0) return 0;
  return -std::acos(radius / (radius + height));
}

// The time argument is ignored because the rotation is the identity. At longitude 0 and latitude
// 0, east is (0,1,0), north is (0,0,1) and up is (1,0,0).
void TDynamicPlanet::GetLocalFrame(double, const TCartesian& surface, TMatrix3& out) const {
  const double lon = surface.x, lat = surface.y;
  const TCartesian east(-std::sin(lon), std::cos(lon), 0);
  const TCartesian north(-std::sin(lat) * std::cos(lon), -std::sin(lat) * std::sin(lon),
                         std::cos(lat));
  const TCartesian up = UnitOf(lon, lat);
  // Rows: the local axes in the body's frame (the rotation is the identity).
  out.Set(east.x, east.y, east.z, north.x, north.y, north.z, up.x, up.y, up.z);
}

// This scales the sphere point onto the ellipsoid. At the equator c is 1 and the point does not
// move. At a pole c is 1/(1−f), so z becomes r(1−f), the polar radius.
void TDynamicPlanet::ApplyFlattening(TCartesian& v) const {
  const double f = fStatic->GetFlattening();
  if (f <= 0) return;
  // v is a Cartesian point made from (longitude, latitude, radius).
  const double r = v.GetLength();
  // A point at the centre has no latitude and is left as it is.
  if (r <= 0) return;
  const double sinLat = v.z / r;
  const double c = 1 / std::sqrt(1 + sinLat * sinLat * f * (f - 2));
  v.x *= c;
  v.y *= c;
  v.z *= (1 - f) * (1 - f) * c;
}

// Bodies follow tree order, and bodies added to the tree later are not picked up by situations
// that already exist.
TSituationBodies::TSituationBodies() {
  for (const auto& body : TSolarSystemTree::Get().Bodies())
    fBodies.push_back(std::make_unique<TDynamicPlanet>(body.get()));
}

TDynamicPlanet* TSituationBodies::Find(SInt32 number) const {
  for (const auto& body : fBodies)
    if (body->GetBodyNumber() == number) return body.get();
  return nullptr;
}

TDynamicPlanet* TSituationBodies::FindByName(const std::string& name, SInt32 bodyClass) const {
  for (const auto& body : fBodies) {
    const TStaticPlanet* s = body->GetStaticPlanet();
    if (s->GetName() == name && (bodyClass == kAnyBodyClass || s->GetBodyClass() == bodyClass))
      return body.get();
  }
  return nullptr;
}

// The factor is one AU of light time expressed in Julian centuries, so the 100 AU cap gives about
// 1.58e-5. A product whose edition letter is 't' gets no light time.
double LightTimeCenturies(double distanceAU) {
  const TProduct* product = TProduct::GetProduct(true);
  if (product && product->GetEditionLetter() == 't') return 0;
  return std::min(distanceAU, 100.0) * 1.581250732e-07;
}

// Each call rebuilds the records from the new list. Passing null clears them, so nothing is found
// and HasSceneryList turns false.
void SetSceneryList(const std::vector<std::string>* names) {
  sSceneryNames = names;
  sSceneryFiles.clear();
  if (names)
    for (const std::string& name : *names) sSceneryFiles.push_back({name});
}

bool HasSceneryList() {
  return sSceneryNames != nullptr;
}

// The returned pointer becomes invalid at the next SetSceneryList, which clears the records.
const TSceneryFile* FindSceneryFile(const std::string& name) {
  for (const TSceneryFile& file : sSceneryFiles)
    if (file.name == name) return &file;
  return nullptr;
}

namespace {
const THorizonOptions* sHorizonOptions = nullptr;
}  // namespace

// The situation is not consulted: every caller gets the same record, or null until one is set.
const THorizonOptions* FindHorizonOptions(const TSituation*) {
  return sHorizonOptions;
}

// The record is kept by pointer, so it must outlive every read through FindHorizonOptions.
void SetHorizonOptionsStandIn(const THorizonOptions* options) {
  sHorizonOptions = options;
}

namespace {
// Starts true, so HasStaticSolarSystemTree holds until it is switched off.
bool sStaticTreePresent = true;
}  // namespace

bool HasStaticSolarSystemTree() {
  return sStaticTreePresent;
}

void SetStaticSolarSystemTreeStandIn(bool present) {
  sStaticTreePresent = present;
}
