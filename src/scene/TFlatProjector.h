// The stereographic projection about the projection axis (id 4802): small shapes keep their
// form and a little more than a hemisphere can be shown. A view vector of depth z lies at
// k(z) scale (x, -y) from the centre, k(z) = 2 / (1 + z), that is 2 scale tan(theta / 2) away.
#pragma once

#include "scene/TAzimuthalProjector.h"

class TFlatProjector : public TAzimuthalProjector<TFlatProjector> {
 public:
  TFlatProjector(const FPoint& size, double latitude, double longitude, TLocalizer* localizer)
      : TAzimuthalProjector(size, latitude, longitude, localizer) {}

  // The radial factor, with the divisor kept at 1e-9 or more.
  static double RadialFactor(double z) { return 2 / (1 + z > 1e-9 ? 1 + z : 1e-9); }
  double RadialFactorAt(double z) const { return RadialFactor(z); }

  SInt32 GetProjectionId() const override { return kStereographicProjection; }
  double GetSkyRadius() const override { return (2 / 0.9) * fScale; }
  using TProjector::AngleToPixels;
  double AngleToPixels(SInt32 frameType, const TCartesian* vector, double angle) const override;
  double ScaleForFieldOfView(double size, double field) const override;
  double FieldOfViewForSize(double size, double scale, bool clamp) const override;
  void WindowToViewVector(const FPoint& point, TCartesian& out) const override;
};
