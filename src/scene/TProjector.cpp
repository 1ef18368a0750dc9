#include "scene/TProjector.h"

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
