// One face of a cube panorama (id 4812): a gnomonic projection whose window spans exactly 90
// degrees both ways, centred in the window, so that neighbouring faces meet edge to edge.
#pragma once

#include "scene/TProjector.h"

class TQTVRProjector : public TProjector {
 public:
  TQTVRProjector(const FPoint& size, double latitude, double longitude, TLocalizer* localizer)
      : TProjector(size, latitude, longitude, localizer) {}

  SInt32 GetProjectionId() const override { return kFaceProjection; }
  bool ClampGazeLatitude(SInt32, double, double&) const override { return false; }
  double GetMaxFieldOfView() const override { return M_PI / 2; }
  // The whole window is sky.
  double GetSkyRadius() const override { return Width() * 1e9; }
  using TProjector::AngleToPixels;
  double AngleToPixels(SInt32 frameType, const TCartesian* vector, double angle) const override;
  double ScaleForFieldOfView(double, double) const override { return 201; }
  double FieldOfViewForSize(double, double, bool) const override { return M_PI / 2; }
  void SetViewSize(const FPoint& size, double gazeLatitude) override;
  FPoint GetCentre() const override;
  bool IsInFront(double z) const override { return z >= 1e-9; }
  bool ViewVectorToWindow(const TCartesian& view, FPoint& out) const override;
  void WindowToViewVector(const FPoint& point, TCartesian& out) const override;
  bool WindowPointToViewVector(const FPoint& point, TCartesian& out) const override;
  bool IsWindowPointOnSky(const FPoint&) const override { return true; }
  // No latitude pull at wide fields.
  void AdjustViewLatitude(double&) const override {}
};
