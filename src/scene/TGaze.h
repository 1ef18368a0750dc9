// Where a view looks: a spherical direction in the orientation frame of its localizer and the
// view matrix built from it. The projector derives from it and supplies the view angles.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"
#include "utilities/TMatrix3.h"

// Messages of the gaze and the projector (sent with parameter 0 and no sender).
enum : SInt32 {
  kMsgScaleChanged = 10004,
  kMsgGazeChanged = 10005,
  kMsgGazeSettled = 10010,
};

class TGaze : public LBroadcaster {
 public:
  // The direction is spherical (longitude, latitude, radius); it is stored with radius 1.
  explicit TGaze(const TCartesian& direction);
  ~TGaze() override = default;

  // The angles the view matrix is built from.
  virtual void GetViewAngles(double& latitude, double& longitude) const = 0;
  // Moves a view latitude where the view must look; nothing here.
  virtual void AdjustViewLatitude(double&) const {}

  // Nothing when latitude and longitude are the stored ones; otherwise stores it (longitude in
  // [0, 2 pi), radius 1, a NaN angle as 0), marks the matrix dirty and broadcasts 10005, and
  // 10010 when announce is set.
  void SetSpherical(const TCartesian& direction, bool announce);
  // The same for a vector; one along the z axis keeps the stored longitude.
  void SetVector(const TCartesian& vector, bool announce);

  const TCartesian& GetSpherical() const { return fDirection; }
  void GetVector(TCartesian& out) const { out.FromSpherical(fDirection); }
  double GetLongitude() const { return fDirection.x; }
  double GetLatitude() const { return fDirection.y; }
  // Rows: the view frame's x (down the window), y (to the left) and z (the projection axis) in
  // the base frame; rebuilt first when dirty.
  const TMatrix3& GetViewMatrix() const;
  bool IsViewMatrixDirty() const { return fMatrixDirty; }
  void BroadcastGazeSettled();

 protected:
  void MarkViewMatrixDirty() { fMatrixDirty = true; }

 private:
  void RebuildViewMatrix() const;

  mutable bool fMatrixDirty = true;
  TCartesian fDirection;
  mutable TMatrix3 fViewMatrix;
};
