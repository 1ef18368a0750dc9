// The observer at a free point in space: a centre plus an offset, with an orientation of its
// own that turns smoothly towards a target orientation. Elevation is the offset's length in
// metres. Far from the centre (beyond 1000 AU) the observer turns once a simulated day about
// the J2000 pole through the centre. The base of the spaceship.
#pragma once

#include "graphics/QDColour.h"
#include "graphics/TFontFace.h"
#include "time/TLocation.h"
#include "utilities/QDGeometry.h"
#include "utilities/TTimer.h"

class TStationaryLocation : public TLocation {
 public:
  static constexpr FourCharCode kClassID = 'StLo';
  // Beyond this offset (AU) the observer co-rotates, by at most 15 degrees an update.
  static constexpr double kCoRotationDistance = 1000;
  static constexpr double kLargestCoRotation = 0.2617993877991494;

  TStationaryLocation();
  // The orientation of the source brought up to date, also as the target; the co-rotation
  // clock not started.
  TStationaryLocation(const TStationaryLocation& other);
  // The name (the class id was read by the caller), then the stationary fields.
  explicit TStationaryLocation(LStream* stream);

  virtual void ResetDefaults();
  // Converts from the frame to frame 4 (unless detached) and marks the location changed; no
  // broadcast.
  virtual void SetCentre(SInt32 frameType, const TCartesian& centre);

  // The view jumps: orientation and target both.
  void SetOrientation(const TMatrix3& orientation);
  // The view turns there over the next updates.
  void SetTargetOrientation(const TMatrix3& target);
  const TMatrix3& GetTargetOrientation() const { return fTargetOrientation; }
  // The centre of the scene's frame, and a 240 x 200 box around it.
  QDPoint GetCockpitBox(TScene* scene, QDRect& box) const;
  bool HasCockpit() const { return fCockpitShown; }

  FourCharCode GetClassID() const override { return kClassID; }
  void ReadFromValueList(const TValueList& list) override;
  void WriteToValueList(TValueList& list) override;
  void ReadFromStream(LStream& stream) override;
  void WriteToStream(LStream& stream, SInt32 version) override;
  TLocation* Clone() const override { return new TStationaryLocation(*this); }
  bool MatchesStoredKind(const TValueList& list) const override;
  bool IsSameAs(const TLocation& other) const override;
  bool IsSamePlace(const TLocation& other) const override;
  TSelection* MakeSelection() override;
  void GetDirectionFrameMatrix(TProjector* projector, TMatrix3& out) override;
  void GetDirection(TCartesian& out) override;
  void SetDirection(const TCartesian& direction) override;
  void GetCentre(TCartesian& out, SInt32& frameType) override;
  void GetDisplayName(LString& out) override { GetName(out, true); }
  // A description of the position; the stored name is not used.
  void GetName(LString& out, bool quick) override;
  bool GetCockpitRects(TScene* scene, QDRect& cockpit, QDRect& frame) override;
  void ComputePosition(TCartesian& out) override;
  // Always broadcasts 9602, whatever notify says.
  void SetElevation(double metres, bool notify) override;
  double GetMinimumElevation() const override;
  double GetElevation() const override;
  void ClampElevation(double& metres) const override;
  void AddToInfoLayer(TInfoLayer* layer, TArray<TInfoAtom*>* atoms) override;
  void UpdateOrientation() override;
  SInt16 GetEditorID() const override { return 2030; }

 protected:
  void ReadStationaryFields(LStream& stream);

  bool fFollowClockStarted = false;
  double fPreviousJulianDate = 0;
  TMatrix3 fTargetOrientation;
  TTimer fTurnTimer;
  TCartesian fCentre;
  QDColour fReadOutColour{25600, 25600, 25600};
  TFontFace fReadOutFont;
  bool fCockpitShown = false;
};

// The nutation matrix of J2000.0 that separates the old stored frame from frame 4.
const TMatrix3& OldStoredFrameMatrix();

// Registers 'StLo'.
void RegisterStationaryLocationClass();
