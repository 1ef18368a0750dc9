/*
 * Maps view vectors for one cube face as a gnomonic projection. A vector is divided by its depth
 * so that a tangent of 1 reaches the window edge on each axis. The centre stays at the window
 * middle whatever the latitude.
 */
#include "scene/TQTVRProjector.h"

#include <cmath>

double TQTVRProjector::AngleToPixels(SInt32 frameType, const TCartesian* vector,
                                     double angle) const {
  if (angle == 0 || angle == -999 || angle == -499.5) return 0;
  double z = 1;
  if (vector) {
    TCartesian v = *vector;
    ToViewFrame(frameType, v);
    z = v.z;
  }
  const double inverse = z <= 1e-9 ? 1e9 : 1 / z;
  return angle * (Width() / (M_PI / 2)) * inverse;
}

void TQTVRProjector::SetViewSize(const FPoint& size, double gazeLatitude) {
  TProjector::SetViewSize(size, gazeLatitude);
  // Overwrites the latitude-dependent vertical centre that the base class just set, keeping the
  // face centred.
  fCentre = GetCentre();
}

FPoint TQTVRProjector::GetCentre() const {
  return FPoint(static_cast<float>(Width() / 2), static_cast<float>(Height() / 2));
}

bool TQTVRProjector::ViewVectorToWindow(const TCartesian& view, FPoint& out) const {
  // The depth is floored at 1e-9 so that points behind still get a finite window point; the return
  // value says whether they are in front.
  const double z = view.z > 1e-9 ? view.z : 1e-9;
  out.v = static_cast<float>(Height() / 2 * (1 + view.x / z));
  out.h = static_cast<float>(Width() / 2 * (1 - view.y / z));
  return IsInFront(view.z);
}

void TQTVRProjector::WindowToViewVector(const FPoint& point, TCartesian& out) const {
  // Inverts ViewVectorToWindow on a plane at depth 1 before normalising, so the window edges map
  // to tangent ±1.
  out.Set((point.v - Height() / 2) / (Height() / 2), (Width() / 2 - point.h) / (Width() / 2), 1);
  out.Normalise();
}

bool TQTVRProjector::WindowPointToViewVector(const FPoint& point, TCartesian& out) const {
  WindowToViewVector(point, out);
  return true;
}
