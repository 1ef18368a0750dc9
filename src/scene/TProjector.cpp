#include "scene/TProjector.h"

#include <algorithm>
#include <cmath>

bool TProjector::VectorToWindowPoint(SInt32, const TCartesian&, FPoint& out) const {
  out = FPoint();
  return false;
}

bool TProjector::ProjectToWindow(const TCartesian&, FPoint& out) const {
  out = FPoint();
  return false;
}

bool TProjector::WindowPointToVector(const FPoint&, TCartesian& out) const {
  out = fLocalGaze;
  return false;
}

void TProjector::SetGazeDirection(SInt32, const TCartesian& gaze, bool) {
  fLocalGaze = gaze;
}

void TProjector::SetFieldOfView(double horizontal, double vertical, bool) {
  fHorizontalField = horizontal;
  fVerticalField = vertical;
}

bool TProjector::IsAtMaxFieldOfView(double& horizontal, double& vertical) const {
  horizontal = vertical = 100.0 * M_PI / 180.0;
  return fHorizontalField >= horizontal || fVerticalField >= vertical;
}

double TProjector::AngleToPixels(SInt32, const TCartesian&, double angle) const {
  return angle * fScale;
}

void TProjector::SetGazeLatitude(SInt32, double latitude) {
  TCartesian spherical;
  CartesianToSpherical(fLocalGaze, spherical);
  spherical.y = std::clamp(latitude, -M_PI / 2, M_PI / 2);
  spherical.z = 1;
  fLocalGaze.FromSpherical(spherical);
}

void TProjector::GetFrameMatrix(SInt32, TMatrix3& out) const {
  out.SetIdentity();
}
