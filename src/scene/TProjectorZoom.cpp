// The projector's zoom and view placement: scale and field of view with their limits, window
// resizes, the horizon placement of the projection centre, the horizon lock, the latitude pull
// at fields beyond 180 degrees and the zoom-dependent magnification and magnitude limit.
#include <algorithm>
#include <cmath>

#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/core/TMessage.h"
#include "layers/TSituation.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TLocalizer.h"
#include "scene/TProjector.h"
#include "time/TPlanetLocation.h"
#include "utilities/UAngles.h"
#include "utilities/UNumerics.h"

namespace {

bool UsesDomeProjection() {
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->UsesDomeProjection();
}

bool IsDomeEdition() {
  const TProduct* product = TProduct::GetProduct(false);
  return product && product->IsDomeEdition();
}

// Whether the edition lets the user place the projection low (the edition switch comes with
// the editions; every edition allows it until then).
bool EditionAllowsProjectorOption() {
  return true;
}

double Clamp01(double x) {
  return std::clamp(x, 0.0, 1.0);
}

}  // namespace

void TProjector::GetFieldOfView(double& width, double& height, bool clamp) const {
  width = FieldOfViewForSize(Width(), fScale, clamp);
  height = FieldOfViewForSize(Height(), fScale, clamp);
}

void TProjector::FieldOfViewForScale(double scale, double& width, double& height) const {
  width = FieldOfViewForSize(Width(), scale, false);
  height = FieldOfViewForSize(Height(), scale, false);
}

double TProjector::AngleToPixels(SInt32, const TCartesian*, double angle) const {
  return fScale * angle;
}

// A negative scale takes the scale that fits the preference maximum field across the width. An
// unchanged scale returns at once, with no re-layout and no broadcast.
void TProjector::SetScale(double scale) {
  if (scale < 0) {
    double w = 0, h = 0;
    IsAtMaxFieldOfView(w, h);
    scale = ScaleForFieldOfView(Width(), w);
  }
  if (scale == fScale) return;
  fScale = scale;
  fInverseScale = 1 / scale;
  // The re-layout at the same size leaves the record of the last resize alone: a field set
  // again after a resize (the scene keeps its field so) must still see which side grew, or
  // every resize fits both fields and a round trip widens the view.
  const bool widthGrew = fWidthGrew, heightGrew = fHeightGrew;
  // The re-layout is needed because the vertical centre depends on fScale.
  SetViewSize(fSize, GetLatitude());
  fWidthGrew = widthGrew;
  fHeightGrew = heightGrew;
  MarkViewMatrixDirty();
  Broadcast(TMessage(kMsgScaleChanged));
  fMagnitudeLimitStale = true;
}

// A zero, negative or NaN field forgets the request and zooms out to the limit. Otherwise the
// request is kept so that later window resizes can refit it.
void TProjector::SetFieldOfView(double width, double height, bool clamp) {
  if (!(width > 0) || !(height > 0)) {
    fRequestedWidth = fRequestedHeight = -1;
    SetScale(-1);
    return;
  }
  fRequestedWidth = width;
  fRequestedHeight = height;
  if (clamp) ClampScale(width, height);
  const double sw = ScaleForFieldOfView(Width(), width);
  const double sh = ScaleForFieldOfView(Height(), height);
  // Example: in an 800 by 600 window with 60 by 60 degrees requested, the height needs the smaller
  // scale, so fitting both shows 60 degrees of height and more of width. After a resize that grew
  // a side, the larger scale is taken instead, so the wider field is not shown.
  const bool fitBoth = fAlwaysFit || (!fWidthGrew && !fHeightGrew);
  SetScale(fitBoth ? std::min(sw, sh) : std::max(sw, sh));
}

// Width and height are always written with the fields at the limit scale, where the larger side
// spans the preference maximum. The answer is true when the current scale is within a relative
// 1e-8 of that scale.
bool TProjector::IsAtMaxFieldOfView(double& width, double& height) const {
  const double s = ScaleForFieldOfView(LargerSide(), CurrentPreferences().fMaximumFieldOfView);
  FieldOfViewForScale(s, width, height);
  return std::fabs(s - fScale) / std::fabs(s + fScale) < 1e-8;
}

void TProjector::GetFieldOfViewLimit(double& width, double& height, bool full) const {
  // Unlimited zoom-out or a full request lets the smaller side span the projection's own maximum
  // instead of the preference.
  if (CurrentPreferences().fUnlimitedZoomOut || full) {
    FieldOfViewForScale(ScaleForFieldOfView(SmallerSide(), GetMaxFieldOfView()), width, height);
    return;
  }
  IsAtMaxFieldOfView(width, height);
}

void TProjector::GetMinFieldOfView(double& width, double& height) const {
  FieldOfViewForScale(ScaleForFieldOfView(LargerSide(), kMinFieldOfView), width, height);
}

// Returns false with the fields untouched when they are within the limits. Otherwise the bounds
// are checked in the order width too wide, width too narrow, height too wide, height too narrow,
// and the first one broken sets the scale. Both fields are then rewritten at that scale. A NaN
// field breaks no bound and falls back to scale 200.
bool TProjector::ClampScale(double& width, double& height) const {
  double maxW = 0, maxH = 0, minW = 0, minH = 0;
  GetFieldOfViewLimit(maxW, maxH, false);
  GetMinFieldOfView(minW, minH);
  if (minW <= width && width <= maxW && minH <= height && height <= maxH) return false;
  double s = 200;
  if (width > maxW)
    s = ScaleForFieldOfView(Width(), maxW);
  else if (width < minW)
    s = ScaleForFieldOfView(Width(), minW);
  else if (height > maxH)
    s = ScaleForFieldOfView(Height(), maxH);
  else if (height < minH)
    s = ScaleForFieldOfView(Height(), minH);
  FieldOfViewForScale(s, width, height);
  return true;
}

bool TProjector::IsZoomedOutToLimit() const {
  double limW = 0, limH = 0, curW = 0, curH = 0;
  GetFieldOfViewLimit(limW, limH, false);
  GetFieldOfView(curW, curH, true);
  return limW <= curW || limH <= curH;
}

bool TProjector::IsZoomedInToLimit() const {
  double minW = 0, minH = 0, curW = 0, curH = 0;
  GetMinFieldOfView(minW, minH);
  GetFieldOfView(curW, curH, true);
  return minW >= curW || minH >= curH;
}

// Sums the current fields and divides by the sum of the preference-maximum fields. The result is 1
// at the zoom-out limit and falls as the view zooms in.
double TProjector::GetZoomRatio() const {
  double curW = 0, curH = 0, limW = 0, limH = 0;
  GetFieldOfView(curW, curH, true);
  IsAtMaxFieldOfView(limW, limH);
  return (curW + curH) / (limW + limH);
}

double TProjector::GetMagnification() const {
  double w = 0, h = 0;
  GetFieldOfView(w, h, true);
  // The field width is taken in degrees. At 1 degree the result is 1400/31 + 17/31 ≈ 45.7. A zero
  // field gives 1, which avoids a division by zero.
  const double m = w > 0 ? 1400 / (31 * (w * 180 / M_PI)) + 17.0 / 31 : 1;
  return RoundIfNearInteger(m, 0.1);
}

SInt16 TProjector::GetAutomaticMagnitudeLimit() const {
  // The limit is computed with n = 700 and cached until SetScale marks it stale.
  if (fMagnitudeLimitStale) {
    fMagnitudeLimit = ComputeMagnitudeLimit(700);
    fMagnitudeLimitStale = false;
  }
  return fMagnitudeLimit;
}

SInt16 TProjector::ComputeMagnitudeLimit(double n) const {
  const double r = GetZoomRatio();
  // Squaring the ratio and capping it at 0.23 keeps m flat near the zoom-out limit. At r = 1, m =
  // 250·log10(700/0.23) − 230 ≈ 640. For r = 0.1, q = 0.01 and m ≈ 481.
  const double q = std::min(r * r, 0.23);
  double m = 250 * std::log10(n / q) - 230;
  double w = 0, h = 0;
  GetFieldOfView(w, h, false);
  const double f = std::max(w, h);
  // Fields wider than 2 radians lose up to 110 more, reached at 3 radians.
  if (f > 2) m -= 1.1 * 100 * std::min(f - 2, 1.0);
  return static_cast<SInt16>(m);
}

// Window and placement

bool TProjector::SetLowestGazeLatitude(double latitude) {
  // Returns whether the stored latitude changed.
  if (latitude == fLowestViewLatitude) return false;
  fLowestViewLatitude = latitude;
  return true;
}

void TProjector::SetCentredProjection(bool centred) {
  fCentredProjection = centred;
  SetViewSize(fSize, GetLatitude());
}

// SetWindowSize must run before fSize is assigned, because it compares the new size with the old
// one to record which side grew. Invalidating the frame forces the next projection to rebuild its
// matrix for the new centre.
void TProjector::SetViewSize(const FPoint& size, double gazeLatitude) {
  SetWindowSize(size);
  fSize = size;
  fCentre.h = static_cast<float>(Width() / 2);
  fCentre.v = static_cast<float>(VerticalCentreForLatitude(Height(), gazeLatitude));
  InvalidateFrame();
}

// The refit calls SetScale, then SetViewSize, then this method again with the same size. That
// nested call ends because fSize is already updated, and it takes the else branch. SetScale
// restores the growth flags that branch clears.
void TProjector::SetWindowSize(const FPoint& size) {
  if (size != fSize) {
    fWidthGrew = fSize.h < size.h;
    fHeightGrew = fSize.v < size.v;
    fSize = size;
    SetFieldOfView(fRequestedWidth, fRequestedHeight, true);
  } else {
    fWidthGrew = fHeightGrew = false;
  }
}

double TProjector::VerticalCentreForLatitude(double height, double latitude) const {
  if (fCentredProjection || fFlipVertical) return height / 2;
  // At latitude 0, c is 0.75, so the centre sits three quarters of the way down. At ±90 degrees c
  // is 0.5, the window middle.
  const double c = 0.75 - std::fabs(latitude) / (2 * M_PI);
  const double d = ScaleForFieldOfView(SmallerSide(), 100 * M_PI / 180);
  // Zoomed in past a 100 degree field across the smaller side, the full offset applies. Wider
  // fields blend toward the middle: u = 0 gives height/2 and u = 1 gives height·c.
  if (d <= fScale) return height * c;
  const double f = ScaleForFieldOfView(SmallerSide(), GetMaxFieldOfView());
  const double u = LinearStep(f, d, fScale);
  return height * ((c - 0.5) * u + 0.5);
}

void TProjector::UpdateViewLimits() {
  // The projection is centred unless the horizon is locked and the view is not flipped vertically.
  // Dome projections are always centred.
  fCentredProjection = !(IsHorizonLocked() && !fFlipVertical);
  const TProduct* product = TProduct::GetProduct(false);
  if (!EditionAllowsProjectorOption() || (product && product->UsesDomeProjection()))
    fCentredProjection = true;
  SetViewSize(fSize, GetLatitude());
}

bool TProjector::IsHorizonLocked() const {
  // A projector without a localizer counts as viewing from the ground.
  return fHorizonLockEnabled && (!fLocalizer || fLocalizer->IsGroundView());
}

// Clamps only in the local frame, with the preference on and a ground view, between the lower
// bound and the zenith. Returns true when the latitude moved.
bool TProjector::ClampGazeLatitude(SInt32, double lowerBound, double& latitude) const {
  if (GetOrientationFrame() != kFrameLocal || !CurrentPreferences().fLimitGazeLatitude) return false;
  if (fLocalizer && !fLocalizer->IsGroundView()) return false;
  const double before = latitude;
  latitude = std::clamp(latitude, lowerBound, M_PI / 2);
  return latitude != before;
}

// At fields of at least 180 degrees (90 for dome projections), with a horizon shown on a planet
// from the ground, the allowed latitude range narrows toward the horizon altitude.
void TProjector::AdjustViewLatitude(double& latitude) const {
  const TPreferences& preferences = CurrentPreferences();
  if (!preferences.fLimitGazeLatitude) return;
  const double lim = UsesDomeProjection() ? M_PI / 2 : M_PI;
  double width = 0, height = 0;
  GetFieldOfView(width, height, false);
  if (width < lim) return;
  // Windows under 30 pixels on their smaller side are skipped.
  if (SmallerSide() < 30) return;
  TSituation* situation = fLocalizer ? fLocalizer->GetSituation() : nullptr;
  if (!situation || !situation->GetLocation()) return;
  const THorizonOptions* horizon = FindHorizonOptions(situation);
  if (!horizon) return;
  if (IsDomeEdition() ? !(horizon->horizonOn || horizon->domeHorizonOn) : !horizon->horizonOn)
    return;
  const auto* location = dynamic_cast<const TPlanetLocation*>(situation->GetLocation());
  const TStaticPlanet* body = location ? location->GetStaticPlanet() : nullptr;
  if (!body || body->GetRadius() < 100 * 6.68458712405579e-09) return;
  if (!fLocalizer->IsGroundView()) return;
  double limitW = 0, limitH = 0;
  GetFieldOfViewLimit(limitW, limitH, false);
  const double d = std::fabs(lim - limitW);
  // A gap of 0.1 or less between lim and the limit field is skipped; this also keeps the ramp
  // below from dividing by a near-zero d.
  if (!(d > 0.1)) return;
  // The first factor ramps from 0 at field lim to 1 at the zoom limit. The second falls from 1 at
  // elevation 0 to 0 at 4000.
  const double t = Clamp01((width - lim) / d) * Clamp01((4000 - location->GetElevation()) / 4000);
  if (!(t > 0)) return;
  // The fourth root makes the pull rise quickly. For example, t = 0.0625 gives s = 0.5, and with
  // altitude 0 the range is ±π/4. At s = 1 both bounds equal a, so the latitude is pinned to the
  // horizon altitude.
  const double s = std::pow(t, 0.25);
  const double a = preferences.fHorizonAltitude * M_PI / 180;
  latitude = std::clamp(latitude, -M_PI / 2 + (M_PI / 2 + a) * s, M_PI / 2 - (M_PI / 2 - a) * s);
}
