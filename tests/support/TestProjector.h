// A projector for tests that need a projection of their own: the view frame is the frame of
// every direction (no localizer, the view matrix the identity), and a subclass gives the window
// point of a direction by overriding ViewVectorToWindow (and WindowToViewVector for the
// inverse). Everything else answers as a flat, always-visible projection of the given scale.
#pragma once

#include "scene/TProjector.h"

class TTestProjector : public TProjector {
 public:
  explicit TTestProjector(double scale = 1, const FPoint& size = FPoint(400, 300))
      : TProjector(size, 0, 0, nullptr) {
    SetScale(scale);
  }

  // Latitude pi/2 and longitude 0 make the view matrix the identity.
  void GetViewAngles(double& latitude, double& longitude) const override {
    latitude = M_PI / 2;
    longitude = 0;
  }
  SInt32 GetProjectionId() const override { return 0; }
  double GetMaxFieldOfView() const override { return M_PI; }
  double GetSkyRadius() const override { return 1e9; }
  double ScaleForFieldOfView(double size, double field) const override {
    return field > 0 ? size / field : 1;
  }
  double FieldOfViewForSize(double size, double scale, bool) const override {
    return scale > 0 ? size / scale : 0;
  }
  bool IsInFront(double z) const override { return z > 0; }
  bool ViewVectorToWindow(const TCartesian&, FPoint& out) const override {
    out = FPoint();
    return false;
  }
  void WindowToViewVector(const FPoint&, TCartesian& out) const override { out.SetUnitZ(); }
  bool WindowPointToViewVector(const FPoint& point, TCartesian& out) const override {
    WindowToViewVector(point, out);
    return true;
  }
  bool IsWindowPointOnSky(const FPoint&) const override { return true; }
};
