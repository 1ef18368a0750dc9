// The dome fisheye (id 4817): an approximately equidistant fisheye through a cheap rational
// radial factor, whose curvature follows the dome shape preference, raised a little near the
// axis so that the middle of the view is magnified. A view vector of depth z lies at
// f(z) scale (x, -y) from the centre; the inverse and the field of view are found by bisection.
#pragma once

#include "scene/TAzimuthalProjector.h"

class TAngularFisheyeProjector : public TAzimuthalProjector<TAngularFisheyeProjector> {
 public:
  // Always fits the requested field.
  TAngularFisheyeProjector(const FPoint& size, double latitude, double longitude,
                           TLocalizer* localizer);

  // The plain factor g and the blended factor f of a depth.
  double PlainFactor(double z) const;
  double BlendedFactor(double z) const;
  double RadialFactorAt(double z) const { return BlendedFactor(z); }
  // Moves the shape between strongly curved (0) and almost equidistant (1), keeping the field.
  void SetDomeShape(double shape);
  double GetShape() const { return fShape; }
  double GetNormaliser() const { return fNormaliser; }
  double GetBlendStrength() const { return fBlendStrength; }
  double GetBlendStart() const { return fBlendStart; }

  SInt32 GetProjectionId() const override { return kFisheyeProjection; }
  void GetFieldOfView(double& width, double& height, bool clamp = true) const override;
  bool IsAtMaxFieldOfView(double& width, double& height) const override;
  bool ClampScale(double& width, double& height) const override;
  double GetSkyRadius() const override { return BlendedFactor(-0.1) * fScale; }
  using TProjector::AngleToPixels;
  double AngleToPixels(SInt32 frameType, const TCartesian* vector, double angle) const override;
  void SetScale(double scale) override;
  double ScaleForFieldOfView(double size, double field) const override;
  void FieldOfViewForScale(double scale, double& width, double& height) const override;
  double FieldOfViewForSize(double size, double scale, bool clamp) const override;
  void UpdateProjectionParameters() override;
  void WindowToViewVector(const FPoint& point, TCartesian& out) const override;

  // The unit view vector at the offset (X, Y) in units of the scale.
  void InverseRadial(double x, double y, TCartesian& out) const;

 private:
  // The field across the smaller window side at a scale.
  double SmallerSideField(double scale) const;

  double fBlendStart = 1;
  double fBlendScale = 1;
  double fShape = 0.5;
  double fNormaliser = 1;
  double fBlendStrength = 0.3;
};
