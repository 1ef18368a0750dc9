// The projection of a scene: directions in a coordinate frame to window points, the gaze and
// the field of view.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"
#include "utilities/TCartesian.h"
#include "utilities/TMatrix3.h"

class TProjector {
 public:
  TProjector() = default;
  virtual ~TProjector() = default;
  TProjector(const TProjector&) = delete;
  TProjector& operator=(const TProjector&) = delete;

  // The window point of a direction given in the frame; the result says whether it is visible.
  virtual bool VectorToWindowPoint(SInt32 frameType, const TCartesian& direction,
                                   FPoint& out) const;
  // The same for a direction in the projector's own frame.
  virtual bool ProjectToWindow(const TCartesian& direction, FPoint& out) const;
  // The direction in the projector's frame that shows at a window point; false when none does.
  virtual bool WindowPointToVector(const FPoint& point, TCartesian& out) const;
  // The projection's identifier (4812 for the panorama-face projector); 0 in this stand-in.
  virtual SInt32 GetProjectionId() const { return 0; }

  // The gaze direction in the local frame.
  void GetLocalGaze(TCartesian& gaze) const { gaze = fLocalGaze; }
  // Turns the view to a gaze direction given in a frame (stored as given).
  void SetGazeDirection(SInt32 frameType, const TCartesian& gaze, bool announce);

  // Sets the latitude of the local gaze (clamped to +-pi/2), keeping its longitude; the frame
  // type is not converted in this stand-in.
  void SetGazeLatitude(SInt32 frameType, double latitude);
  // The horizon lock of the local mode (a stored switch, on by default).
  bool IsHorizonLocked() const { return fHorizonLocked; }
  void SetHorizonLocked(bool locked) { fHorizonLocked = locked; }
  // The matrix of a frame type into the view frame: the identity here.
  void GetFrameMatrix(SInt32 frameType, TMatrix3& out) const;

  // Radians across the width and the height.
  void GetFieldOfView(double& horizontal, double& vertical) const {
    horizontal = fHorizontalField;
    vertical = fVerticalField;
  }
  void SetFieldOfView(double horizontal, double vertical, bool announce);

  // Pixels per unit of the projection plane (a stored value in this stand-in).
  virtual double GetScale() const { return fScale; }
  void SetScale(double scale) { fScale = scale; }
  // Radians per pixel near the centre.
  virtual double GetInverseScale() const { return fScale > 0 ? 1.0 / fScale : 0.0; }
  // Both field angles at the limit scale (the preference angle, 100 degrees, across the larger
  // window side); the answer says whether the view is at that limit.
  virtual bool IsAtMaxFieldOfView(double& horizontal, double& vertical) const;
  // The pixel length of an angle at a direction given in the frame.
  virtual double AngleToPixels(SInt32 frameType, const TCartesian& direction, double angle) const;

 private:
  double fScale = 1.0;
  bool fHorizonLocked = true;
  TCartesian fLocalGaze{1, 0, 0};
  double fHorizontalField = 1.0;
  double fVerticalField = 0.75;
};
