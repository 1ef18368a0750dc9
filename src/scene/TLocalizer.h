// The coordinate frames of a view and the rotations between them. Each frame keeps one matrix
// taking its vectors into the current orientation frame; the matrices are rebuilt lazily after
// a change of the place, the time or the orientation.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"
#include "utilities/TMatrix3.h"

class TSituation;

enum : SInt32 {
  kFrameLocal = 1,
  kFrameGalactic = 2,
  kFrameEclipticOfDate = 3,
  kFrameJ2000 = 4,
  kFrameEquatorialOfDate = 5,
  kFrameOrientation = 6,
  kFrameSupergalactic = 7,
};

// The orientation commands.
enum : SInt32 {
  kOrientLocal = 4805,
  kOrientEquatorial = 4806,
  kOrientEcliptic = 4807,
  kOrientGalactic = 4808,
  kOrientSupergalactic = 4809,
};

// Messages of the localizer.
enum : SInt32 {
  kMsgFramesRebuilt = 10003,
  kMsgFramesChanged = 10008,
  kMsgOrientationChanging = 10013,
  kMsgOrientationChanged = 10014,
};

// The key (10087, 1) of the orientation in value lists, and the undo texts' index.
enum : SInt16 { kSituationKeys = 10087, kOrientationKeyIndex = 1, kOrientationUndoIndex = 74 };

// Galactic to equatorial J2000.
extern const TMatrix3 kGalacticToJ2000;
// Supergalactic to equatorial J2000, an exact rotation built on first use.
void GetSupergalacticMatrix(TMatrix3& out);

class TLocalizer : public LListener, public LBroadcaster {
 public:
  // Orientation from the preferences; subscribes to the situation (which may be null).
  explicit TLocalizer(TSituation* situation);
  ~TLocalizer() override = default;

  // out = Mk in; frame 6 copies; an unknown frame leaves out untouched. out may be in.
  void ToOrientation(SInt32 frame, const TCartesian& in, TCartesian& out) const;
  // out = transpose(Mk) in.
  void FromOrientation(SInt32 frame, const TCartesian& in, TCartesian& out) const;
  void Convert(SInt32 fromFrame, SInt32 toFrame, const TCartesian& in, TCartesian& out) const;
  // Copies Mk (the identity for frame 6); an unknown frame leaves out untouched.
  void GetMatrix(SInt32 frame, TMatrix3& out) const;
  void OfDateToJ2000(TCartesian& v) const;
  void J2000ToOfDate(TCartesian& v) const;
  // Between the equator and the ecliptic of date, whatever the orientation.
  void EquatorialToEcliptic(TCartesian& v) const;
  void EclipticToEquatorial(TCartesian& v) const;

  SInt32 GetOrientation() const { return fOrientation; }
  SInt32 GetOrientationFrame() const;
  // Broadcasts 10013, marks changed (10008), broadcasts 10014; nothing for the current one.
  void SetOrientation(SInt32 command);

  // Change count + 1, dirty, broadcast 10008.
  void MarkChanged() const;
  bool IsDirty() const { return fDirty; }
  void ClearDirty() { fDirty = false; }
  SInt32 GetChangeCount() const { return fChangeCount; }
  TSituation* GetSituation() const { return fSituation; }
  // True unless the situation is in space-ship mode; true without a situation.
  bool IsGroundView() const;

  // 4805-4809 become an undoable value-list command of the situation; 9600 and 9700 mark the
  // frames changed.
  void OnMessage(const TMessage& message) override;

  // The localizer of a situation; a localizer without one for null.
  static const TLocalizer& ForSituation(const TSituation* situation);

 private:
  void Update() const {
    if (fDirty) Rebuild();
  }
  void Rebuild() const;
  const TMatrix3* MatrixOf(SInt32 frame) const;

  mutable TMatrix3 fM3, fM2, fM4, fM5, fM1, fM7;
  SInt32 fOrientation;
  mutable bool fDirty = true;
  mutable SInt32 fChangeCount = 0;
  TSituation* fSituation;
};

// Rectangles of four doubles (top, left, bottom, right), points (x, y).
bool DoubleRectContains(const double rect[4], const double point[2]);
bool DoubleRectsIntersect(const double a[4], const double b[4]);
