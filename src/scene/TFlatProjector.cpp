/*
 * Converts between field of view, scale and window points for the stereographic projection, in
 * closed form. Fields of 3e-05 or less use the linear relation instead. An angle lies 2 scale
 * tan(angle / 2) from the centre, so half a field f reaches the edge when size / 2 = 2 scale tan(f
 * / 4).
 */
#include "scene/TFlatProjector.h"

#include <algorithm>
#include <cmath>

namespace {

// Fields up to this use the linear relation field = size / scale.
constexpr double kSmallField = 3e-05;

bool IsUnknownAngle(double angle) {
  return angle == 0 || angle == -999 || angle == -499.5;
}

}  // namespace

double TFlatProjector::AngleToPixels(SInt32 frameType, const TCartesian* vector,
                                     double angle) const {
  if (IsUnknownAngle(angle)) return 0;
  double z = 1;
  if (vector) {
    TCartesian v = *vector;
    ToViewFrame(frameType, v);
    z = v.z;
  }
  const double u = std::max(std::min(std::cos(angle), z), -0.5);
  return angle * fScale * RadialFactor(u);
}

double TFlatProjector::ScaleForFieldOfView(double size, double field) const {
  if (std::isnan(field))
    field = (1e-12 + kMaxAzimuthalFieldOfView) / 2;
  else
    field = std::clamp(field, 1e-12, kMaxAzimuthalFieldOfView);
  // For example, a 180-degree field gives tan(pi / 4) = 1, so the scale is a quarter of the size.
  if (field > kSmallField) {
    const double u = std::cos(field / 2);
    return (size / 2) / (std::sqrt(1 - u * u) * RadialFactor(u));
  }
  return size / field;
}

double TFlatProjector::FieldOfViewForSize(double size, double scale, bool clamp) const {
  if (!(scale >= 0.01)) scale = 0.01;
  const double r = size / scale;
  double field = r;
  if (r > kSmallField) {
    // d is tan^2(field / 4), which makes (1 - d) / (1 + d) equal to cos(field / 2); size 400 at
    // scale 100 gives d = 1 and a field of pi.
    const double d = size * size / (16 * scale * scale);
    field = 2 * std::acos((1 - d) / (1 + d));
  }
  if (clamp && field > GetMaxFieldOfView()) field = GetMaxFieldOfView();
  return field;
}

void TFlatProjector::WindowToViewVector(const FPoint& point, TCartesian& out) const {
  const double x = (point.v - fCentre.v) / (2 * fScale);
  const double y = (fCentre.h - point.h) / (2 * fScale);
  const double c = x * x + y * y;
  const double z = (1 - c) / (1 + c);
  // c is tan^2(theta / 2), so z = cos theta and x (1 + z) is the sideways part of a unit vector;
  // an offset of 2 scale straight down gives (1, 0, 0).
  out.Set(x * (1 + z), y * (1 + z), z);
}

