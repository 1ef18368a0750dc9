/*
 * Maps depth along the projection axis to distance from the window centre for the dome fisheye.
 * PlainFactor gives the rational factor g used when converting between field and scale.
 * BlendedFactor multiplies g by a bump that acts only at depths inside the current field, and it
 * is the factor used to place and invert points. Fields are measured across the smaller window
 * side, with bisection on depth where there is no closed form. UpdateProjectionParameters ties the
 * blend start to the current field, and SetDomeShape re-fits the scale so that the shown field is
 * kept.
 */
#include "scene/TAngularFisheyeProjector.h"

#include <algorithm>
#include <cmath>

#include "application/TPreferences.h"

namespace {

bool IsUnknownAngle(double angle) {
  return angle == 0 || angle == -999 || angle == -499.5;
}

// NaN gives the middle of the allowed range, and the lower bound keeps the half-field sine above
// zero, so ScaleForFieldOfView never divides by zero.
double ClampField(double field) {
  if (std::isnan(field)) return (1e-12 + kMaxAzimuthalFieldOfView) / 2;
  return std::clamp(field, 1e-12, kMaxAzimuthalFieldOfView);
}

}  // namespace

TAngularFisheyeProjector::TAngularFisheyeProjector(const FPoint& size, double latitude,
                                                   double longitude, TLocalizer* localizer)
    : TAzimuthalProjector(size, latitude, longitude, localizer) {
  SetAlwaysFit(true);
}

double TAngularFisheyeProjector::PlainFactor(double z) const {
  // The normaliser makes g(1) = 1 for any shape, since a / 2 + 1.05 - 0.3 = a / 2 + 0.75; shape
  // 0.5 gives a = 2.5 and a normaliser of 0.5.
  return fNormaliser * (fShape / std::max(1 + z, 1e-12) + 1.05 - 0.3 * z);
}

double TAngularFisheyeProjector::BlendedFactor(double z) const {
  double c = 1;
  // The bump is 1 at the blend start, where (1 - z) fBlendScale is 1, and it rises to 1 + start ×
  // strength on the axis; start 0.8 and strength 0.165 give 1.132 at z = 1. A field of 180 degrees
  // or more puts the start at or below 0, which turns the bump off.
  if (fBlendStart > 0 && z >= fBlendStart)
    c = 1 + fBlendStart * fBlendStrength * (1 - (1 - z) * fBlendScale);
  return PlainFactor(z) * c;
}

double TAngularFisheyeProjector::SmallerSideField(double scale) const {
  return FieldOfViewForSize(std::min(Width(), Height()), scale, false);
}

void TAngularFisheyeProjector::GetFieldOfView(double& width, double& height, bool) const {
  width = height = SmallerSideField(fScale);
}

void TAngularFisheyeProjector::FieldOfViewForScale(double scale, double& width,
                                                   double& height) const {
  width = height = SmallerSideField(scale);
}

bool TAngularFisheyeProjector::IsAtMaxFieldOfView(double& width, double& height) const {
  const double s = ScaleForFieldOfView(SmallerSide(), CurrentPreferences().fMaximumFieldOfView);
  FieldOfViewForScale(s, width, height);
  return std::fabs(s - fScale) / std::fabs(s + fScale) < 1e-8;
}

bool TAngularFisheyeProjector::ClampScale(double& width, double& height) const {
  double maxW = 0, maxH = 0, minW = 0, minH = 0;
  GetFieldOfViewLimit(maxW, maxH, false);
  GetMinFieldOfView(minW, minH);
  if (minW <= width && width <= maxW) return false;
  // Only a NaN width reaches this default, because it fails both comparisons.
  double s = 200;
  if (width > maxW)
    s = ScaleForFieldOfView(SmallerSide(), maxW);
  else if (width < minW)
    s = ScaleForFieldOfView(SmallerSide(), minW);
  FieldOfViewForScale(s, width, height);
  return true;
}

double TAngularFisheyeProjector::AngleToPixels(SInt32 frameType, const TCartesian* vector,
                                               double angle) const {
  if (IsUnknownAngle(angle)) return 0;
  double z = 1;
  if (vector) {
    TCartesian v = *vector;
    ToViewFrame(frameType, v);
    z = v.z;
  }
  // The factor is taken at the lesser of the angle's own depth and the vector's depth, but never
  // below -0.5.
  const double u = std::max(std::min(std::cos(angle), z), -0.5);
  return angle * fScale * BlendedFactor(u);
}

void TAngularFisheyeProjector::SetScale(double scale) {
  if (scale < 0) {
    double w = 0, h = 0;
    IsAtMaxFieldOfView(w, h);
    // A negative scale asks for the field at the preference maximum.
    scale = ScaleForFieldOfView(SmallerSide(), w);
  }
  TProjector::SetScale(scale);
}

double TAngularFisheyeProjector::ScaleForFieldOfView(double size, double field) const {
  const double u = std::cos(ClampField(field) / 2);
  return (size / 2) / (std::sqrt(1 - u * u) * PlainFactor(u));
}

double TAngularFisheyeProjector::FieldOfViewForSize(double size, double scale, bool) const {
  if (!(scale >= 0.01)) scale = 0.01;
  double z = 0, lo = -1, hi = 1;
  // e(z) is the scale that puts depth z on the edge, and it grows with z, so a scale below it
  // means the edge lies deeper. Forty-five halvings of [-1, 1] narrow z to about 6e-14.
  for (int i = 0; i < 45; ++i) {
    const double e = (size / 2) / (std::sqrt(1 - z * z) * PlainFactor(z));
    if (scale < e)
      hi = z;
    else
      lo = z;
    z = (lo + hi) / 2;
  }
  return 2 * std::acos(z);
}

void TAngularFisheyeProjector::UpdateProjectionParameters() {
  // The blend starts at the depth of the field's edge, so only directions inside the visible field
  // are magnified.
  fBlendStart = std::cos(SmallerSideField(fScale) / 2);
  fBlendScale = 1 / (1 - fBlendStart);
  SetDomeShape(CurrentPreferences().fFisheyeFactor);
}

void TAngularFisheyeProjector::SetDomeShape(double shape) {
  shape = std::isnan(shape) ? 0.5 : std::clamp(shape, 0.0, 1.0);
  // Shape 0 gives 20 and shape 0.5 gives 2.5; shape 1 gives 0, which is raised to 0.5.
  const double a = std::clamp(20 * std::pow(1 - shape, 3), 0.5, 20.0);
  if (a == fShape) return;
  double w = 0, h = 0;
  // The field is read before the factors change and set again afterwards, so a shape change alters
  // the scale rather than the visible field.
  GetFieldOfView(w, h, false);
  fShape = a;
  fNormaliser = 1 / (a / 2 + 0.75);
  fBlendStrength = (0.3 - 0.03) * shape + 0.03;
  SetFieldOfView(w, h, false);
}

void TAngularFisheyeProjector::InverseRadial(double x, double y, TCartesian& out) const {
  const double t = x * x + y * y;
  double z = 0, lo = -1, hi = 1;
  for (int i = 0; i < 45; ++i) {
    const double f = BlendedFactor(z);
    // The radius f(z) sqrt(1 - z^2) shrinks as z grows, so an offset within it means the depth is
    // at least z.
    if (t <= f * f * (1 - z * z))
      lo = z;
    else
      hi = z;
    z = (lo + hi) / 2;
  }
  const double f = BlendedFactor(z);
  // Dividing by the factor recovers the sideways parts at depth z, and normalising absorbs the
  // bisection's leftover error.
  out.Set(x / f, y / f, z);
  out.Normalise();
}

void TAngularFisheyeProjector::WindowToViewVector(const FPoint& point, TCartesian& out) const {
  // The vertical offset gives x and the reversed horizontal offset gives y, matching the
  // placement's (x, -y).
  InverseRadial((point.v - fCentre.v) * fInverseScale, (fCentre.h - point.h) * fInverseScale, out);
}

