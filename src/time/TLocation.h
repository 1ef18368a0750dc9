// The observer's place for one sky view: a position in AU (equatorial J2000), the orientation of
// the local frame, a name and a civil time-zone offset. The abstract base of the location kinds
// (1 planet surface, 2 stationary in space, 3 spaceship); reference counted, the situation holds
// its location through the count. Computes lazily: every change marks it, the next read updates.
#pragma once

#include <cmath>

#include "framework/core/LBroadcaster.h"
#include "framework/core/LString.h"
#include "framework/core/TArray.h"
#include "graphics/QDColour.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"
#include "utilities/TMatrix3.h"

struct CivilDateTime;
class LStream;
class TDynamicPlanet;
class TInfoAtom;
class TInfoLayer;
class TLocationAssociationMixin;
class TOpenGLTexture;
class TProjector;
class TScene;
class TSelection;
class TSituation;
class TValueList;
struct QDPoint;
struct QDRect;

// Messages of the locations.
enum : SInt32 {
  kMsgLocationReplaced = 9501,  // the situation's own: its location was replaced
  kMsgLocationPositionSet = 9600,
  kMsgLocationPlaceChanged = 9601,
  kMsgLocationElevationChanged = 9602,
  kMsgLocationBodyAttached = 9603,
  kMsgLocationTimeZoneChanged = 9710,
  kMsgLocationDestroyed = 9720,
  kMsgLocationSmallBodyMoved = 10021,
  kMsgLocationDaylightSaving = 10114,
};

// Location kinds.
enum : UInt32 {
  kLocationBase = 0,
  kLocationPlanet = 1,
  kLocationStationary = 2,
  kLocationSpaceShip = 3,
};

// The string list of the location's value-list keys and kind words.
constexpr SInt16 kLocationKeyList = 10089;
// Stream versions from this one on store the name counted, not in a 32-byte field.
constexpr SInt32 kLocationCountedNameVersion = 21;

constexpr double kMetresPerAstronomicalUnit = 149597870660.0;
constexpr double kAUPerParsec = 1 / 4.848136811e-6;
constexpr double kAUPerLightYear = kAUPerParsec / 3.261633;
// 1.4e10 light-years, in metres.
constexpr double kMaximumObserverDistance = 1.4e10 * kAUPerLightYear * kMetresPerAstronomicalUnit;
constexpr double kCentreElevationRequest = -1e25;

// A reference count that starts at 1; releasing at 1 deletes the object.
class TRetainReleaseMixin {
 public:
  virtual ~TRetainReleaseMixin() = default;
  void Retain() { ++fCount; }
  void Release();
  SInt32 GetRetainCount() const { return fCount; }

 private:
  SInt32 fCount = 1;
};

// A pane that follows one location: registered among the location's followers, which the
// location lets go (SetLocation(none)) before it is destroyed. Neither side holds a count.
class TLocationAssociationMixin {
 public:
  TLocationAssociationMixin() = default;
  TLocationAssociationMixin(const TLocationAssociationMixin&) = delete;
  TLocationAssociationMixin& operator=(const TLocationAssociationMixin&) = delete;
  // Leaves the followed location's list.
  virtual ~TLocationAssociationMixin();
  // Leaves the old location's followers and joins the new one's; the same location: nothing.
  // Panes that show the location override it and call this first.
  virtual void SetLocation(class TLocation* location);
  class TLocation* GetFollowedLocation() const { return fFollowedLocation; }

 private:
  class TLocation* fFollowedLocation = nullptr;
};

class TLocation : public LBroadcaster, public LListener, public TRetainReleaseMixin {
 public:
  TLocation();
  TLocation(const TLocation& other);
  // The name as ReadFromStream reads it (the class id was read by the caller).
  explicit TLocation(LStream* stream);
  // Lets the followers go, broadcasts 9720.
  ~TLocation() override;
  TLocation& operator=(const TLocation&) = delete;

  void SetName(const LString& name);
  SInt32 GetTimeZoneSeconds() const { return fTimeZoneSeconds; }
  // Broadcasts 9710 when the value changes.
  void SetTimeZoneSeconds(SInt32 seconds);
  UInt32 GetKind() const { return fKind; }
  bool HasPlanetKind() const { return fKind == kLocationPlanet; }
  // The request to stand at the body's centre.
  void GoToPlanetCentre() { SetElevation(kCentreElevationRequest, false); }
  void AddTimeZoneOffset(double& julianDate) const { julianDate += GetTimeZoneOffset(); }
  // Recomputes orientation and position when changed and attached.
  void Update();
  void GetPositionInFrame(SInt32 frameType, TCartesian& out);
  // Broadcasts 9600, then marks the location changed.
  void SetPosition(SInt32 frameType, const TCartesian& position);
  void GetOrientationMatrix(TMatrix3& out);
  double GetDistanceFromOrigin();
  bool IsChanged() const { return fChanged != 0; }
  // Metres for one frame of an elevation command.
  double GetElevationStep(TScene* scene, bool rising);
  // Flies to the elevation frame by frame.
  void AnimateElevation(TScene* scene, double target);

  void AddFollower(TLocationAssociationMixin* follower);
  void RemoveFollower(TLocationAssociationMixin* follower);
  SInt32 CountFollowers() const { return fFollowers.GetCount(); }

  void OnMessage(const TMessage& message) override;

  // The interface of the kinds, in slot order.
  virtual FourCharCode GetClassID() const { return 'none'; }
  virtual void ReadFromValueList(const TValueList& list);
  virtual void WriteToValueList(TValueList& list);
  virtual void ReadFromStream(LStream& stream);
  virtual void WriteToStream(LStream& stream, SInt32 version);
  virtual TLocation* Clone() const = 0;
  virtual bool MatchesStoredKind(const TValueList& list) const = 0;
  virtual bool IsSameAs(const TLocation& other) const = 0;
  virtual bool IsSamePlace(const TLocation& other) const = 0;
  virtual TSelection* MakeSelection() = 0;
  virtual void DrawOverlay(TScene*, QDPoint&) {}
  virtual void GetTravelPosition(SInt32 frameType, TCartesian& out) {
    GetPositionInFrame(frameType, out);
  }
  virtual double GetTravelElevation() { return GetElevation(); }
  virtual void GetDirectionFrameMatrix(TProjector* projector, TMatrix3& out) = 0;
  virtual void GetDirection(TCartesian& out) = 0;
  virtual void SetDirection(const TCartesian& direction) = 0;
  virtual void GetCentre(TCartesian& out, SInt32& frameType) = 0;
  virtual void GetDisplayName(LString&) {}
  virtual void GetName(LString& out, bool quick);
  virtual void GetSkyColours(QDColour& zenith, QDColour& horizon, SInt16& level,
                             double* eclipse = nullptr, double* atmosphere = nullptr);
  virtual bool IsOnEarth() const { return false; }
  virtual TDynamicPlanet* GetPlanet() const { return nullptr; }
  virtual SInt32 GetPlanetIndex() const { return 0; }
  virtual bool HasAtmosphere() const { return false; }
  virtual TOpenGLTexture* GetLocationImage();
  virtual double GetHorizonAltitude(TScene*) { return -M_PI / 2; }
  virtual bool GetCockpitRects(TScene*, QDRect&, QDRect&) { return false; }
  virtual void ComputePosition(TCartesian& out) = 0;
  virtual void SetElevation(double metres, bool notify) = 0;
  virtual void SetElevationFromScene(double metres, TScene*) { SetElevation(metres, true); }
  virtual double GetMinimumElevation() const { return 1.0; }
  virtual double GetElevation() const = 0;
  virtual bool IsBelowSurface() const { return false; }
  virtual void ClampElevation(double& metres) const = 0;
  virtual void AddInfoAtoms(TSituation* situation, TArray<TInfoAtom*>& atoms);
  virtual void AddInfoAtom(SInt32 atomID, TSituation* situation, TArray<TInfoAtom*>& atoms);
  virtual void GetInfoAtomText(SInt32 atomID, LString& text);
  virtual double GetLocalJulianDate() const;
  virtual double GetTimeZoneOffset() const { return 0; }
  virtual void GetLocalCivilDate(CivilDateTime& out) const;
  virtual double LocalCivilToJulianDate(const CivilDateTime& civil) const;
  virtual bool UsesCivilTime(bool* daylightSaving = nullptr) const {
    if (daylightSaving) *daylightSaving = false;
    return false;
  }
  virtual bool GetDaylightSaving() const { return false; }
  virtual void SetDaylightSaving(bool) {}
  virtual void SetSituation(TSituation* situation);
  virtual void AddToInfoLayer(TInfoLayer*, TArray<TInfoAtom*>*) {}
  virtual TSituation* GetSituation() const { return fSituation; }
  virtual void MarkChanged() { fChanged = 1; }
  virtual void ClearChanged() { fChanged = 0; }
  virtual void UpdateOrientation() = 0;
  virtual SInt16 GetEditorID() const { return 32767; }

 protected:
  void WriteBaseToStream(LStream& stream, SInt32 version) const;
  const LStr255& GetStoredNameText() const { return fName; }

  TArray<TLocationAssociationMixin*> fFollowers;
  LStr255 fName;
  UInt32 fKind = kLocationBase;
  UInt8 fChanged = 1;
  TCartesian fPosition{0, 0, 1};
  double fDistance = 1.0;
  SInt32 fTimeZoneSeconds = 0;
  TSituation* fSituation = nullptr;
  TMatrix3 fOrientation;
};
