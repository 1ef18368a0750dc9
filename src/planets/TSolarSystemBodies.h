// The solar-system bodies as far as the observer's location uses them: the time-independent
// records of the application's tree with their places, the bodies of one situation with their
// positions, rotation and local frames, the light-time rule and the scenery list. Bodies are
// numbered: the Sun is 1, the Earth 4, the Moon 5.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/LBroadcaster.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"
#include "utilities/TMatrix3.h"

// A body goes away (a TPlanetMessage carrying the TDynamicPlanet).
enum : SInt32 { kMsgPlanetGoesAway = 9730 };

constexpr double kMetresPerAU = 149597870660.0;
constexpr SInt32 kAnyBodyClass = 0x7ffffffe;
constexpr SInt32 kEarthIndex = 4;

// One place of a body: latitude and longitude in radians, zone in seconds east.
struct TCityItem {
  std::string name;
  std::string country;
  double latitude = 0;
  double longitude = 0;
  double timeZoneSeconds = 0;
  bool hasTimeZone = true;
  std::string extra;  // the last column of the place's record
};

class TStaticPlanet {
 public:
  TStaticPlanet(SInt32 number, SInt32 parent, const std::string& name, double radiusKm,
                SInt32 bodyClass, bool atmosphere, double flattening = 0);

  SInt32 GetBodyNumber() const { return fNumber; }
  // The number of the body's parent (0 for the root).
  SInt32 GetBodyIndex() const { return fParent; }
  const std::string& GetName() const { return fName; }
  // Astronomical units.
  double GetRadius() const { return fRadius; }
  SInt32 GetBodyClass() const { return fClass; }
  bool HasAtmosphere() const { return fAtmosphere; }
  double GetFlattening() const { return fFlattening; }
  // Semi-major axis of the orbital elements in AU; 0 without elements.
  double GetSemiMajorAxis() const { return fSemiMajorAxis; }
  void SetSemiMajorAxis(double au) { fSemiMajorAxis = au; }

  std::vector<TCityItem>& Places() { return fPlaces; }
  // The place nearest to (longitude, latitude): false without places. Distance in km,
  // direction in radians, zone in seconds (a place without one takes AutomaticTimeZone).
  bool FindNearestCity(const TCartesian& surface, std::string& name, std::string& country,
                       double& distanceKm, double& direction, double& zoneSeconds,
                       TCartesian& unitVector, std::string& extra) const;
  // The place of that name (and country, when one is given): its latitude and longitude.
  bool FindCityPosition(const std::string& name, const std::string& country, double& latitude,
                        double& longitude) const;

 private:
  SInt32 fNumber;
  SInt32 fParent;
  std::string fName;
  double fRadius;
  SInt32 fClass;
  bool fAtmosphere;
  double fFlattening;
  double fSemiMajorAxis = 0;
  std::vector<TCityItem> fPlaces;
};

// The postal-code look-up finds nothing in this system.
bool FindPostalCodePosition(const std::string& code, const std::string& country, double& latitude,
                            double& longitude, std::string& name);

// The application's solar-system tree: the Sun (1), Mercury (2), Venus (3), the Earth (4), the
// Moon (5), Mars (6), Jupiter (7); kept for the run. Tests may add bodies and places.
class TSolarSystemTree {
 public:
  static TSolarSystemTree& Get();
  TStaticPlanet* FindBody(SInt32 number) const;
  // Restricted to the class unless it is kAnyBodyClass.
  TStaticPlanet* FindBodyByNameAndClass(const std::string& name, SInt32 bodyClass) const;
  TStaticPlanet* FindBodyByName(const std::string& name) const {
    return FindBodyByNameAndClass(name, kAnyBodyClass);
  }
  // Takes the body; replaces one of the same number.
  TStaticPlanet* AddBody(std::unique_ptr<TStaticPlanet> body);
  const std::vector<std::unique_ptr<TStaticPlanet>>& Bodies() const { return fBodies; }

 private:
  TSolarSystemTree();
  std::vector<std::unique_ptr<TStaticPlanet>> fBodies;
};

// A body in one situation. Its position is held, not computed: it stays where it was put
// (the origin unless set). Its rotation is the identity, its orbit matrix the identity.
class TDynamicPlanet : public LBroadcaster {
 public:
  explicit TDynamicPlanet(TStaticPlanet* planet) : fStatic(planet) {}
  ~TDynamicPlanet() override;

  TStaticPlanet* GetStaticPlanet() const { return fStatic; }
  SInt32 GetBodyNumber() const { return fStatic->GetBodyNumber(); }
  double GetRadius() const { return fStatic->GetRadius(); }
  double GetScaledRadius() const { return fStatic->GetRadius() * fDisplayScale; }
  void SetDisplayScale(double scale) { fDisplayScale = scale; }

  void SetPosition(const TCartesian& position) { fPosition = position; }
  void GetPosition(TCartesian& out, double) const { out = fPosition; }
  void GetAbsolutePosition(TCartesian& out, double) const { out = fPosition; }
  void GetLastPosition(TCartesian& out) const { out = fPosition; }
  // The direction from the observer (frame type 5); held like the position.
  void SetApparentPosition(const TCartesian& apparent) { fApparent = apparent; }
  void GetApparentPosition(TCartesian& out) const { out = fApparent; }

  // From body-fixed coordinates to the frame of body positions.
  void GetRotationMatrix(TMatrix3& out, double) const { out.SetIdentity(); }
  void GetOrbitMatrix(TMatrix3& out, double) const { out.SetIdentity(); }
  // The local horizon frame of a surface point (x east, y north, z up), as the rotation from
  // the frame of body positions.
  void GetLocalFrame(double centuries, const TCartesian& surface, TMatrix3& out) const;
  // Moves a (longitude, latitude, radius) point onto the ellipsoid.
  void ApplyFlattening(TCartesian& spherical) const;

  // The body's distance from the observer (AU); held.
  void SetObserverDistance(double au) { fObserverDistance = au; }
  double GetObserverDistance() const { return fObserverDistance; }
  // Whether the body hides what lies below its horizon for an observer at the height (metres);
  // held, on unless set.
  void SetOpaqueHorizon(bool opaque) { fOpaqueHorizon = opaque; }
  bool HasOpaqueHorizon(double) const { return fOpaqueHorizon; }
  // The altitude of the body's horizon for an observer at the height (metres), radians: the dip
  // of the sphere of the scaled radius.
  double GetHorizonAltitude(double heightMetres) const;

  // Whether the body eclipses the Sun for the observer, and the covered fraction; held.
  void SetSolarEclipse(bool eclipses, double magnitude) {
    fEclipses = eclipses;
    fEclipseMagnitude = magnitude;
  }
  bool GetSolarEclipseMagnitude(double& magnitude, const TCartesian&) const {
    magnitude = fEclipseMagnitude;
    return fEclipses;
  }

 private:
  TStaticPlanet* fStatic;
  double fDisplayScale = 1.0;
  TCartesian fPosition;
  TCartesian fApparent{1, 0, 0};
  bool fEclipses = false;
  double fEclipseMagnitude = 0;
  double fObserverDistance = 0;
  bool fOpaqueHorizon = true;
};

// Whether the application has its static solar-system tree, from which each situation makes its
// bodies. The fixed tree above always stands in for it unless a test switches it off.
bool HasStaticSolarSystemTree();
void SetStaticSolarSystemTreeStandIn(bool present);

// The bodies of one situation, one per body of the application's tree, made at construction.
class TSituationBodies {
 public:
  TSituationBodies();
  TDynamicPlanet* Find(SInt32 number) const;
  TDynamicPlanet* FindByName(const std::string& name, SInt32 bodyClass) const;
  const std::vector<std::unique_ptr<TDynamicPlanet>>& Bodies() const { return fBodies; }

 private:
  std::vector<std::unique_ptr<TDynamicPlanet>> fBodies;
};

// Light time over at most 100 AU, in Julian centuries.
double LightTimeCenturies(double distanceAU);

// The program's scenery list: names of scenery files without extension. Without a list (the
// default) no scenery is found.
struct TSceneryFile {
  std::string name;
};
void SetSceneryList(const std::vector<std::string>* names);
bool HasSceneryList();
// The first scenery of that name, byte for byte; none without a list.
const TSceneryFile* FindSceneryFile(const std::string& name);

// The horizon layer's options as the horizon dip reads them: none until the horizon layer
// exists; a record set here stands in for every situation's.
struct THorizonOptions {
  bool horizonOn = true;
  bool domeHorizonOn = false;
  SInt32 drawMode = 1;
};
const THorizonOptions* FindHorizonOptions(const class TSituation* situation);
void SetHorizonOptionsStandIn(const THorizonOptions* options);
