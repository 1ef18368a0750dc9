#include "scene/TProjector.h"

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
