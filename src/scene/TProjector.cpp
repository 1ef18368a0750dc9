/*
 * Turns sky directions into window points and back for a view whose gaze is stored in the
 * orientation frame. The gaze getters and setters convert through the TLocalizer between any frame
 * and that orientation frame. Projections use fFrameMatrix, the view matrix times the localizer's
 * matrix for one frame type; RebuildFrame builds it, and each frame-based conversion calls
 * EnsureFrame before reading it. Flips mirror window points about fCentre on the way out and are
 * undone on the way in. Localizer messages save the gaze in J2000 before an orientation change and
 * restore it afterwards.
 */
#include "scene/TProjector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "application/TPreferences.h"
#include "application/TProduct.h"
#include "framework/core/LString.h"
#include "framework/core/TMessage.h"
#include "graphics/QDColour.h"
#include "graphics/TTavroGDI.h"
#include "layers/TSituation.h"
#include "scene/TLocalizer.h"
#include "scene/TScene.h"
#include "scene/USceneViewPlacement.h"
#include "skylayers/TDebugFloater.h"
#include "time/TLocation.h"
#include "utilities/ULabelDrawing.h"

namespace {

// Example: −π/2 becomes 3π/2. A tiny negative input can round up to exactly 2π after the addition,
// and the last test turns that into 0, so the result stays in [0, 2π).
double WrapLongitude(double longitude) {
  longitude = std::fmod(longitude, 2 * M_PI);
  if (longitude < 0) longitude += 2 * M_PI;
  if (longitude >= 2 * M_PI) longitude = 0;
  return longitude;
}

// Truncated toward zero and limited to what an integer can hold.
SInt32 TruncateToInt(double x) {
  // 3.9 gives 3 and −3.9 gives −3; NaN gives 0, and values beyond ±2147483647 stop there.
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return 2147483647;
  if (x <= -2147483647.0) return -2147483647;
  return static_cast<SInt32>(x);
}

SInt16 TruncateToShort(double x) {
  if (std::isnan(x)) return 0;
  return static_cast<SInt16>(std::clamp(std::trunc(x), -32767.0, 32767.0));
}

}  // namespace

// The latitude is clamped to ±π/2 before the gaze is built from (longitude, latitude, 1); a size
// of 800 by 600 puts the centre at (400, 300).
TProjector::TProjector(const FPoint& size, double latitude, double longitude, TLocalizer* localizer)
    : TGaze(TCartesian(longitude, std::clamp(latitude, -M_PI / 2, M_PI / 2), 1)),
      fCentre(size.h / 2, size.v / 2),
      fSize(size),
      fLocalizer(localizer) {
  if (fLocalizer) fLocalizer->Subscribe(this);
}

TProjector::~TProjector() = default;

SInt32 TProjector::GetOrientationFrame() const {
  return fLocalizer ? fLocalizer->GetOrientationFrame() : kFrameOrientation;
}

void TProjector::OnMessage(const TMessage& message) {
  switch (message.GetMessageNumber()) {
    case kMsgFramesChanged:
      InvalidateFrame();
      break;
    // The gaze is saved in J2000 so that after the orientation changes the view still points at
    // the same sky direction. Message 10014 restores it, updates the limits, drops the cached
    // frame and passes the message on to this projector's own listeners.
    case kMsgOrientationChanging:
      SaveGaze();
      break;
    case kMsgOrientationChanged:
      RestoreSavedGaze();
      UpdateViewLimits();
      InvalidateFrame();
      Broadcast(TMessage(kMsgOrientationChanged));
      break;
    case kMsgBroadcasterGone:
      // The situation ended before its view: the projector keeps working in its base frame.
      if (fLocalizer && static_cast<const TBraodcasterMessage&>(message).GetBroadcaster() ==
                            static_cast<LBroadcaster*>(fLocalizer))
        fLocalizer = nullptr;
      break;
    default:
      break;
  }
}

void TProjector::SaveGaze() {
  GetGaze(kFrameJ2000, fSavedGaze);
}

void TProjector::RestoreSavedGaze() {
  SetGaze(kFrameJ2000, fSavedGaze, true);
}

// Gaze

void TProjector::GetGaze(SInt32 frameType, TCartesian& out) const {
  // out starts as the orientation-frame gaze, which is the answer when there is no localizer; with
  // one, the localizer's transposed matrix takes it into frameType.
  TCartesian v;
  GetVector(v);
  out = v;
  if (fLocalizer) fLocalizer->FromOrientation(frameType, v, out);
}

void TProjector::SetGaze(SInt32 frameType, const TCartesian& vector, bool announce) {
  TCartesian v = vector;
  if (fLocalizer) fLocalizer->ToOrientation(frameType, vector, v);
  SetVector(v, announce);
  // A new gaze changes the view matrix, so the view size is reset for the new latitude and the
  // cached frame matrix is dropped.
  SetViewSize(fSize, GetLatitude());
  InvalidateFrame();
}

void TProjector::SetGazeDirection(SInt32 frameType, const TCartesian& spherical, bool announce) {
  const double latitude = std::clamp(spherical.y, -M_PI / 2, M_PI / 2);
  // x is the longitude and y the latitude. A direction in the orientation frame is set directly as
  // spherical coordinates with the longitude wrapped; any other frame goes through SetGaze as a
  // unit vector.
  if (frameType == kFrameOrientation || frameType == GetOrientationFrame()) {
    SetSpherical(TCartesian(WrapLongitude(spherical.x), latitude, 1), announce);
    SetViewSize(fSize, GetLatitude());
    InvalidateFrame();
    return;
  }
  TCartesian v;
  v.FromSpherical(TCartesian(spherical.x, latitude, 1));
  SetGaze(frameType, v, announce);
}

void TProjector::SetGazeLatitude(SInt32 frameType, double latitude, bool announce) {
  // Starts from the current gaze expressed in frameType, so only the latitude changes in that
  // frame; SetGazeLongitude does the same for the longitude.
  TCartesian spherical = GetSpherical();
  if (frameType != kFrameOrientation && frameType != GetOrientationFrame()) {
    TCartesian v;
    GetGaze(frameType, v);
    CartesianToSpherical(v, spherical);
  }
  spherical.y = latitude;
  SetGazeDirection(frameType, spherical, announce);
}

void TProjector::SetGazeLongitude(SInt32 frameType, double longitude, bool announce) {
  TCartesian spherical = GetSpherical();
  if (frameType != kFrameOrientation && frameType != GetOrientationFrame()) {
    TCartesian v;
    GetGaze(frameType, v);
    CartesianToSpherical(v, spherical);
  }
  spherical.x = longitude;
  SetGazeDirection(frameType, spherical, announce);
}

void TProjector::GetLocalGaze(TCartesian& spherical) const {
  TCartesian v;
  GetGaze(kFrameLocal, v);
  CartesianToSpherical(v, spherical);
  spherical.z = 1;
}

void TProjector::GetEquatorialGaze(TCartesian& spherical) const {
  TCartesian v;
  GetGaze(kFrameEquatorialOfDate, v);
  CartesianToSpherical(v, spherical);
  spherical.z = 1;
}

void TProjector::GetViewAngles(double& latitude, double& longitude) const {
  double lat = GetLatitude();
  const TProduct* product = TProduct::GetProduct(false);
  // Dome products raise the latitude by the gaze factor times the field height before the view
  // limits apply. The lowest view latitude clamps only when it is set above −π/2.
  if (product && product->UsesDomeProjection()) {
    double w = 0, h = 0;
    GetFieldOfView(w, h, false);
    lat += CurrentPreferences().fGazeFactor * h;
  }
  AdjustViewLatitude(lat);
  if (fLowestViewLatitude > -M_PI / 2)
    ClampGazeLatitude(GetOrientationFrame(), fLowestViewLatitude, lat);
  latitude = ProjectionAxisLatitude(Height(), lat);
  longitude = GetLongitude();
}

double TProjector::ProjectionAxisLatitude(double height, double latitude) const {
  TCartesian view;
  // The screen point on the centre line at half the given height becomes a view vector, and its
  // angle from (0, 0, 1) is taken off the latitude.
  ScreenToViewUnchecked(FPoint(fCentre.h, static_cast<float>(height / 2)), view);
  return latitude - AngleBetweenVectors(TCartesian(0, 0, 1), view, false);
}

// Frames

void TProjector::RebuildFrame(SInt32 frameType) const {
  // fFrameMatrix is the view matrix times the localizer matrix for frameType, or the view matrix
  // alone without a localizer. Updating the projection parameters can leave the view matrix dirty;
  // a second pass then rebuilds the product from the new view matrix, and no more than two passes
  // run.
  for (int pass = 0; pass < 2; ++pass) {
    if (pass > 0 && !IsViewMatrixDirty()) return;
    TMatrix3 frame;
    frame.SetIdentity();
    if (fLocalizer) fLocalizer->GetMatrix(frameType, frame);
    MultiplyMatrices(fFrameMatrix, GetViewMatrix(), frame);
    ++fFrameRebuilds;
    // The subclass parameters follow the scale; a projector is never a const object, only seen
    // through const references while it projects.
    const_cast<TProjector*>(this)->UpdateProjectionParameters();
    fFrameType = frameType;
  }
}

void TProjector::ToViewFrame(SInt32 frameType, TCartesian& vector) const {
  EnsureFrame(frameType);
  MultiplyMatrixVector(vector, fFrameMatrix, vector);
}

void TProjector::FromViewFrame(SInt32 frameType, TCartesian& vector) const {
  EnsureFrame(frameType);
  MultiplyTransposedMatrixVector(vector, fFrameMatrix, vector);
}

void TProjector::GetFrameToViewMatrix(SInt32 frameType, TMatrix3& out) const {
  EnsureFrame(frameType);
  out = fFrameMatrix;
}

// Projection

bool TProjector::ProjectToWindow(const TCartesian& view, FPoint& out) const {
  const bool inFront = ViewVectorToWindow(view, out);
  // Mirrors about the centre: with fCentre.h at 400, a point at h 100 lands at 700.
  if (fFlipHorizontal) out.h = 2 * fCentre.h - out.h;
  if (fFlipVertical) out.v = 2 * fCentre.v - out.v;
  return inFront;
}

bool TProjector::VectorToWindowPoint(SInt32 frameType, const TCartesian& vector,
                                     FPoint& out) const {
  EnsureFrame(frameType);
  // Writes out the same product as MultiplyMatrixVector, leaving vector itself untouched.
  const auto& m = fFrameMatrix.m;
  const TCartesian view(m[0][0] * vector.x + m[0][1] * vector.y + m[0][2] * vector.z,
                        m[1][0] * vector.x + m[1][1] * vector.y + m[1][2] * vector.z,
                        m[2][0] * vector.x + m[2][1] * vector.y + m[2][2] * vector.z);
  return ProjectToWindow(view, out);
}

bool TProjector::VectorToWindowPointInt(SInt32 frameType, const TCartesian& vector,
                                        VPoint& out) const {
  FPoint p;
  const bool inFront = VectorToWindowPoint(frameType, vector, p);
  out.v = TruncateToInt(p.v);
  out.h = TruncateToInt(p.h);
  return inFront;
}

bool TProjector::VectorToWindowPointFixed(SInt32 frameType, const TCartesian& vector,
                                          VPoint& out) const {
  FPoint p;
  const bool inFront = VectorToWindowPoint(frameType, vector, p);
  // Fixed point with 8 fraction bits: h 10.5 becomes 2688.
  out.v = TruncateToInt(double(p.v) * 256);
  out.h = TruncateToInt(double(p.h) * 256);
  return inFront;
}

bool TProjector::VectorToWindowPointShort(SInt32 frameType, const TCartesian& vector,
                                          QDPoint& out) const {
  FPoint p;
  const bool inFront = VectorToWindowPoint(frameType, vector, p);
  out.v = TruncateToShort(p.v);
  out.h = TruncateToShort(p.h);
  return inFront;
}

bool TProjector::VectorToWindowPointInRect(SInt32 frameType, const TCartesian& vector,
                                           const FRect& rect, FPoint& out) const {
  EnsureFrame(frameType);
  TCartesian view;
  MultiplyMatrixVector(view, fFrameMatrix, vector);
  // No flips are applied here, which is why VectorToVisibleWindowPoint calls this only when
  // neither flip is on; the rect is tested only for points in front.
  return ViewVectorToWindow(view, out) && rect.Contains(out);
}

bool TProjector::VectorToVisibleWindowPoint(SInt32 frameType, const TCartesian& vector,
                                            const FRect& rect, FPoint& out) const {
  if (!fFlipHorizontal && !fFlipVertical)
    return VectorToWindowPointInRect(frameType, vector, rect, out);
  return VectorToWindowPoint(frameType, vector, out) && rect.Contains(out);
}

namespace {

// A flip is its own inverse, so mirroring a screen point again gives back the unflipped window
// point the base class works in.
FPoint Unflipped(const FPoint& point, const FPoint& centre, bool horizontal, bool vertical) {
  FPoint p = point;
  if (horizontal) p.h = 2 * centre.h - p.h;
  if (vertical) p.v = 2 * centre.v - p.v;
  return p;
}

}  // namespace

bool TProjector::ScreenToView(const FPoint& point, TCartesian& out) const {
  return WindowPointToViewVector(Unflipped(point, fCentre, fFlipHorizontal, fFlipVertical), out);
}

void TProjector::ScreenToViewUnchecked(const FPoint& point, TCartesian& out) const {
  WindowToViewVector(Unflipped(point, fCentre, fFlipHorizontal, fFlipVertical), out);
}

bool TProjector::IsScreenPointOnSky(const FPoint& point) const {
  return IsWindowPointOnSky(Unflipped(point, fCentre, fFlipHorizontal, fFlipVertical));
}

bool TProjector::WindowPointToVector(SInt32 frameType, const FPoint& point, TCartesian& out) const {
  TCartesian view;
  // A point off the sky answers false and leaves out untouched.
  if (!ScreenToView(point, view)) return false;
  EnsureFrame(frameType);
  MultiplyTransposedMatrixVector(out, fFrameMatrix, view);
  return true;
}

void TProjector::WindowPointToVectorUnchecked(SInt32 frameType, const FPoint& point,
                                              TCartesian& out) const {
  TCartesian view;
  ScreenToViewUnchecked(point, view);
  EnsureFrame(frameType);
  MultiplyTransposedMatrixVector(out, fFrameMatrix, view);
}

bool TProjector::BaseVectorToWindowPointInt(const TCartesian& vector, VPoint& out) const {
  TCartesian view;
  // Uses the view matrix alone, with neither the localizer nor the frame cache; this handles
  // orientation-frame vectors, whose localizer matrix is the identity.
  MultiplyMatrixVector(view, GetViewMatrix(), vector);
  FPoint p;
  const bool inFront = ProjectToWindow(view, p);
  out.v = TruncateToInt(p.v);
  out.h = TruncateToInt(p.h);
  return inFront;
}

bool TProjector::WindowPointToBaseVector(const FPoint& point, TCartesian& out) const {
  TCartesian view;
  if (!ScreenToView(point, view)) return false;
  MultiplyTransposedMatrixVector(out, GetViewMatrix(), view);
  return true;
}

void TProjector::PaneCentreToVector(TScene* scene, SInt32 frameType, TCartesian& spherical) const {
  const FRect frame = scene ? scene->GetViewFrameF() : FRect();
  TCartesian v;
  WindowPointToVectorUnchecked(frameType, frame.GetCentre(), v);
  CartesianToSpherical(v, spherical);
}

bool TProjector::PositionToWindowPoint(TScene* scene, const TCartesian& position, SInt32 frameType,
                                       FPoint& out) const {
  TCartesian observer(0, 0, 0);
  TSituation* situation = scene ? scene->GetSituation() : nullptr;
  // The observer's position is scaled to light years, so position must also be in light years in
  // frameType; without a location the observer sits at the origin.
  if (situation && situation->GetLocation()) {
    situation->GetLocation()->GetPositionInFrame(frameType, observer);
    observer.Scale(1 / 63239.73489695299);  // astronomical units to light years
  }
  TCartesian d;
  SubtractVectors(d, position, observer);
  d.Normalise();
  return VectorToWindowPoint(frameType, d, out);
}

void TProjector::ViewToEyeVector(TCartesian& vector) {
  // (x, y, z) becomes (−y, x, −z), so (1, 0, 0) gives (0, 1, 0).
  vector.Set(-vector.y, vector.x, -vector.z);
}

void TProjector::ReflectOutsideSky(FPoint& point) const {
  double dv = point.v - fCentre.v, dh = point.h - fCentre.h;
  // Points inside the sky radius R are reflected across its circle, a distance r becoming 2R − r,
  // while points outside stay put: with R at 100, r 60 moves to 140. The exact centre is nudged to
  // (1, 1) so that r is never zero.
  if (dv == 0 && dh == 0) dv = dh = 1;
  const double r = std::sqrt(dv * dv + dh * dh);
  const double f = std::max(r, 2 * GetSkyRadius() - r) / r;
  point.v = static_cast<float>(fCentre.v + dv * f);
  point.h = static_cast<float>(fCentre.h + dh * f);
}

// Flips, settling, drawing

void TProjector::SetFlip(SInt32 command) {
  fFlipCommand = command;
  fFlipHorizontal = command == kFlipHorizontal || command == kFlipBoth;
  fFlipVertical = command == kFlipVertical || command == kFlipBoth;
  UpdateViewLimits();
}

void TProjector::SettleView(TScene* scene) {
  if (!scene) return;
  const FRect frame = scene->GetViewFrameF();
  // Probes the bottom middle of the frame, or the right middle when that is off the sky, and steps
  // two pixels inward. The direction under the probe is placed two pixels further in; then the
  // direction now there is placed back at the probe. A point off the sky stops the sequence.
  FPoint p(frame.left + frame.Width() / 2, frame.bottom);
  FPoint step(0, -2);
  if (!IsScreenPointOnSky(p)) {
    p = FPoint(frame.right, frame.top + frame.Height() / 2);
    step = FPoint(-2, 0);
  }
  TCartesian d;
  if (!WindowPointToBaseVector(p, d)) return;
  p += step;
  PlaceDirectionAtPoint(p.ToQDPoint(), d, scene);
  if (!WindowPointToBaseVector(p, d)) return;
  p -= step;
  PlaceDirectionAtPoint(p.ToQDPoint(), d, scene);
}

void TProjector::StartView(double width, double height) {
  UpdateViewLimits();
  SetViewSize(fSize, GetLatitude());
  SetFieldOfView(width, height, true);
  InvalidateFrame();
}

void TProjector::DrawSkyBoundary(TScene* scene, const QDColour& colour) {
  if (!scene) return;
  const FRect frame = scene->GetViewFrameF();
  double r = GetSkyRadius();
  const TProduct* product = TProduct::GetProduct(false);
  // Dome editions keep the ring inside the frame, with the radius at most half the smaller side,
  // less 2. The ring runs to 10 pixels past the half diagonal, so an 800 by 600 frame with radius
  // 300 is filled from 300 to 510. Nothing is drawn when the radius reaches that far.
  if (product && product->IsDomeEdition())
    r = std::min(r, std::min(frame.Width(), frame.Height()) / 2.0) - 2;
  const double d = std::hypot(frame.Width(), frame.Height()) / 2 + 10;
  if (d <= r) return;
  gGDI.FillRing(frame.GetCentre(), static_cast<float>(r), static_cast<float>(d), FColour(colour));
}

void TProjector::ShowDebugInfo() {
  TDebugFloater* floater = TDebugFloater::sInstance;
  if (!floater) return;
  floater->DrawSectionTitle(LStr255("Projector"));
  char text[64];
  std::snprintf(text, sizeof text, "%.15e", fScale);
  floater->DrawValueRow(LStr255("PPR"), LStr255(text), false, TDebugFloater::StandardColour());
  DrawCrossWithLabel(fCentre, TDebugFloater::StandardColour(), LStr255("Geo"));
}
