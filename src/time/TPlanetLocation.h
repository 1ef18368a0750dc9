// The observer on a solar-system body: on its surface, hovering above it (fixed among the stars
// or in the body's orbital frame) or at its centre. Computes the observer's position with the
// light time to the body and the body's rotation, keeps a civil time zone with daylight saving
// on the Earth, is saved as value-list keys and stream records, and gives the sky colours and
// the horizon dip of its place.
#pragma once

#include <string>

#include "time/TLocation.h"

class TStaticPlanet;
struct TSceneryFile;

// View modes.
enum : SInt32 { kOnSurface = 0, kAboveFixedInSpace = 1, kAboveInOrbitalFrame = 2 };

class TPlanetLocation : public TLocation {
 public:
  static constexpr FourCharCode kClassID = 'PlLo';

  explicit TPlanetLocation(SInt32 planetIndex);
  TPlanetLocation(const TPlanetLocation& other);
  // Reads the record as a stream of the document read version holds it; broadcasts nothing.
  explicit TPlanetLocation(LStream* stream);
  ~TPlanetLocation() override;

  FourCharCode GetClassID() const override { return kClassID; }
  void ReadFromValueList(const TValueList& list) override;
  void WriteToValueList(TValueList& list) override;
  void ReadFromStream(LStream& stream) override;
  void WriteToStream(LStream& stream, SInt32 version) override;
  TLocation* Clone() const override { return new TPlanetLocation(*this); }
  bool MatchesStoredKind(const TValueList& list) const override;
  bool IsSameAs(const TLocation& other) const override;
  bool IsSamePlace(const TLocation& other) const override;
  TSelection* MakeSelection() override { return nullptr; }
  void GetTravelPosition(SInt32 frameType, TCartesian& out) override;
  double GetTravelElevation() override;
  void GetDirectionFrameMatrix(TProjector* projector, TMatrix3& out) override;
  void GetDirection(TCartesian& out) override;
  void SetDirection(const TCartesian& direction) override;
  void GetCentre(TCartesian& out, SInt32& frameType) override;
  void GetSkyColours(QDColour& zenith, QDColour& horizon, SInt16& level, double* eclipse = nullptr,
                     double* atmosphere = nullptr) override;
  bool IsOnEarth() const override { return fPlanetIndex == 4; }
  TDynamicPlanet* GetPlanet() const override { return fBody; }
  SInt32 GetPlanetIndex() const override { return fPlanetIndex; }
  bool HasAtmosphere() const override;
  TOpenGLTexture* GetLocationImage() override;
  double GetHorizonAltitude(TScene* scene) override;
  void ComputePosition(TCartesian& out) override;
  void SetElevation(double metres, bool adjustTime) override;
  void SetElevationFromScene(double metres, TScene* scene) override;
  double GetMinimumElevation() const override;
  double GetElevation() const override { return fElevation; }
  bool IsBelowSurface() const override { return fElevation < 0; }
  void ClampElevation(double& metres) const override;
  double GetTimeZoneOffset() const override;
  void GetLocalCivilDate(CivilDateTime& out) const override;
  double LocalCivilToJulianDate(const CivilDateTime& civil) const override;
  bool UsesCivilTime(bool* daylightSaving = nullptr) const override;
  bool GetDaylightSaving() const override { return fDaylightSaving; }
  // Broadcasts 10114 when the state changes.
  void SetDaylightSaving(bool on) override;
  void SetSituation(TSituation* situation) override;
  void MarkChanged() override;
  void ClearChanged() override;
  void UpdateOrientation() override;
  SInt16 GetEditorID() const override;
  // The static record of the body: the attached body's, else the tree's body of the index.
  virtual TStaticPlanet* GetStaticPlanet() const;

  void OnMessage(const TMessage& message) override;

  // Placement. Longitudes are wrapped into [-pi, pi); latitudes are not clamped.
  void SetLongitude(double longitude, bool autoTimeZone, bool clearName, bool reapplyMode);
  void SetLatitude(double latitude, bool clearName, bool reapplyMode);
  // (longitude, latitude, 1).
  void GetSurfaceCoordinates(TCartesian& out) const { out = fSurfaceCoordinates; }
  void StoreElevation(double metres, bool adjustTime);
  double GetMinimumHoverElevation() const;
  void SetViewMode(SInt32 mode, const TCartesian* viewVector);
  void StoreViewMode(SInt32 mode);
  SInt32 GetViewMode() const { return fViewMode; }
  bool HasViewMode() const { return fViewMode != 0; }
  void GetOrbitalFrameMatrix(TMatrix3& out) const;
  void GetOrbitalDirection(TCartesian& out) const;
  // Julian centuries TT less the light time from the body.
  double GetBodyOrientationTime() const;
  void UpdateSurfaceOffset();
  void TrackSubObserverPoint();
  void SetBody(TDynamicPlanet* body);
  void SetPlanetIndex(SInt32 index);
  void GetStoredName(LString& out) const { out.AssignBytes(fName.CharAt(1), fName.GetLength()); }
  void GetBodyOffset(TCartesian& out);
  void SetPlaceExtra(const std::string& text) { fPlaceExtra = text; }
  const std::string& GetPlaceExtra() const { return fPlaceExtra; }

  // Sky and scenery.
  bool IsSunEclipsedInDaylight() const;
  void SetHorizonFile(const std::string& name);
  void SetDefaultHorizonFile();
  // The scenery file chosen, or none; isDefault: it is the default scenery.
  const TSceneryFile* GetSceneryFile(bool& isDefault) const;
  const TSceneryFile* GetHorizonFile() const { return fHorizonFile; }

  // The nearest-place cache is dropped (descriptions are built elsewhere).
  void ResetNearestPlace();

  // The observer's offset from the body's centre for a distance (AU) and orientation time:
  // zero without a body.
  static void SurfaceToBodyOffset(const TDynamicPlanet* body, double distance, double centuries,
                                  const TCartesian& surface, TCartesian& out, bool flatten);

 private:
  void InitialiseFields();
  // R in AU: the attached body's scaled radius, else the static body's radius.
  double GetBodyRadius() const;
  // Reads fields 1 to 8 of the record (the stream and the version given).
  void ReadRecordFields(LStream& stream, SInt32 version);

  const TSceneryFile* fHorizonFile = nullptr;
  std::string fPlaceExtra;
  SInt32 fPlaceCheckCount = 0;
  std::string fPlaceName;
  std::string fPlaceCountry;
  double fReportedPlaceDistance = 0;
  double fPlaceDistance = 0;
  double fPlaceDirection = 0;
  double fLookupElevation = 0;
  double fPlaceTimeZone = 0;
  TCartesian fPlaceVector;
  bool fPlaceFound = false;
  bool fEclipsed = false;
  SInt32 fPlanetIndex = 4;
  SInt32 fViewMode = kOnSurface;
  TCartesian fViewVector{0, 0, 0.001};
  bool fDaylightSaving = false;
  TCartesian fSurfaceCoordinates{0, 0, 1};
  TCartesian fBodyOffset;
  bool fBodyOffsetValid = false;
  TDynamicPlanet* fBody = nullptr;
  double fElevation = 3.0;
};

// Registers the stream constructor under 'PlLo'.
void RegisterPlanetLocationClass();
