// The projection of a sky view: where it looks (the gaze), how far it is zoomed (the scale, in
// pixels per radian at the projection centre), the window it draws in and its flips. It turns
// directions given in any frame of its localizer into window points and back; one subclass per
// projection supplies the formulas. Angles are radians; window points are (v down, h right).
//
// The view frame: z along the projection axis, x down the window, y to the window's left.
#pragma once

#include <cmath>

#include "framework/core/LBroadcaster.h"
#include "platform/quicktime/MacTypes.h"
#include "scene/TGaze.h"
#include "utilities/FGeometry.h"
#include "utilities/QDGeometry.h"
#include "utilities/TCartesian.h"
#include "utilities/TMatrix3.h"
#include "utilities/VGeometry.h"

class QDColour;
class TLocalizer;
class TScene;

// Projection ids.
enum : SInt32 {
  kStereographicProjection = 4802,
  kFaceProjection = 4812,
  kFisheyeProjection = 4817
};

// The flip commands.
enum : SInt32 { kFlipHorizontal = 5809, kFlipVertical = 5810, kFlipBoth = 5811, kFlipNone = 5812 };

// The stereographic and fisheye projections reach 95.74 degrees from the axis.
constexpr double kMaxAzimuthalFieldOfView = 3.341927495912913;  // 2 acos(-0.1)
// Half an arc second.
constexpr double kMinFieldOfView = 2.42406840554768e-06;

class TProjector : public LListener, public TGaze {
 public:
  // size: the window's (height, width) as an FPoint (v height, h width). The localizer may be
  // null: every frame is then the orientation frame.
  TProjector(const FPoint& size, double latitude, double longitude, TLocalizer* localizer);
  ~TProjector() override;

  void OnMessage(const TMessage& message) override;
  virtual SInt32 GetProjectionId() const = 0;

  // The gaze.
  virtual void GetGaze(SInt32 frameType, TCartesian& out) const;
  virtual void SetGaze(SInt32 frameType, const TCartesian& vector, bool announce);
  virtual void SetGazeLatitude(SInt32 frameType, double latitude, bool announce);
  virtual void SetGazeLongitude(SInt32 frameType, double longitude, bool announce);
  // A spherical direction (longitude, latitude, radius) in the frame.
  virtual void SetGazeDirection(SInt32 frameType, const TCartesian& spherical, bool announce);
  virtual bool ClampGazeLatitude(SInt32 frameType, double lowerBound, double& latitude) const;
  // Spherical directions (radius 1) in the local frame and in the equatorial frame of date.
  void GetLocalGaze(TCartesian& spherical) const;
  void GetEquatorialGaze(TCartesian& spherical) const;

  // Scale and field of view (TProjectorZoom.cpp).
  virtual void GetFieldOfView(double& width, double& height, bool clamp = true) const;
  virtual double GetMaxFieldOfView() const = 0;
  virtual bool IsAtMaxFieldOfView(double& width, double& height) const;
  virtual bool ClampScale(double& width, double& height) const;
  virtual double GetSkyRadius() const = 0;
  virtual bool IsHorizonLocked() const;
  // The pixel length of an angle at a direction (null: at the centre); scale x angle here.
  virtual double AngleToPixels(SInt32 frameType, const TCartesian* vector, double angle) const;
  double AngleToPixels(SInt32 frameType, const TCartesian& vector, double angle) const {
    return AngleToPixels(frameType, &vector, angle);
  }
  // A negative scale asks for the zoom-out limit.
  virtual void SetScale(double scale);
  virtual double ScaleForFieldOfView(double size, double field) const = 0;
  virtual void FieldOfViewForScale(double scale, double& width, double& height) const;
  virtual double FieldOfViewForSize(double size, double scale, bool clamp) const = 0;
  virtual void UpdateViewLimits();
  virtual void SetViewSize(const FPoint& size, double gazeLatitude);
  virtual FPoint GetCentre() const { return fCentre; }
  // Subclass parameters that follow the scale; run whenever the frame matrix is rebuilt.
  virtual void UpdateProjectionParameters() {}
  virtual bool IsAzimuthal() const { return false; }
  // Masks what lies outside the projected sky with a ring in the colour.
  virtual void DrawSkyBoundary(TScene* scene, const QDColour& colour);

  // The projection proper, in the view frame, without flips.
  virtual bool IsInFront(double z) const = 0;
  // Writes the point in every case; the answer is IsInFront of the depth.
  virtual bool ViewVectorToWindow(const TCartesian& view, FPoint& out) const = 0;
  // Every window point gives a unit vector.
  virtual void WindowToViewVector(const FPoint& point, TCartesian& out) const = 0;
  // False (out untouched) for a point off the projected sky.
  virtual bool WindowPointToViewVector(const FPoint& point, TCartesian& out) const = 0;
  virtual bool IsWindowPointOnSky(const FPoint& point) const = 0;
  // Projects without the flips; true when in front and inside the rectangle.
  virtual bool VectorToWindowPointInRect(SInt32 frameType, const TCartesian& vector,
                                         const FRect& rect, FPoint& out) const;
  // The developer floater's projector rows and the "Geo" cross at the projection centre.
  virtual void ShowDebugInfo();

  void SetFieldOfView(double width, double height, bool clamp);
  void GetFieldOfViewLimit(double& width, double& height, bool full) const;
  void GetMinFieldOfView(double& width, double& height) const;
  bool IsZoomedOutToLimit() const;
  bool IsZoomedInToLimit() const;
  double GetZoomRatio() const;
  double GetMagnification() const;
  SInt16 GetAutomaticMagnitudeLimit() const;
  double GetScale() const { return fScale; }
  double GetInverseScale() const { return fInverseScale; }
  void SetAlwaysFit(bool fit) { fAlwaysFit = fit; }
  bool SetLowestGazeLatitude(double latitude);
  void SetCentredProjection(bool centred);
  bool IsCentredProjection() const { return fCentredProjection; }
  void SetWindowSize(const FPoint& size);
  FPoint GetWindowSize() const { return fSize; }
  double VerticalCentreForLatitude(double height, double latitude) const;
  void SetHorizonLockEnabled(bool enabled) { fHorizonLockEnabled = enabled; }
  void GetRequestedFieldOfView(double& width, double& height) const {
    width = fRequestedWidth;
    height = fRequestedHeight;
  }

  // Directions to window points through the cached frame matrix; the point is written even
  // when the answer (in front) is false.
  bool VectorToWindowPoint(SInt32 frameType, const TCartesian& vector, FPoint& out) const;
  bool VectorToWindowPointInt(SInt32 frameType, const TCartesian& vector, VPoint& out) const;
  // Coordinates times 256.
  bool VectorToWindowPointFixed(SInt32 frameType, const TCartesian& vector, VPoint& out) const;
  // Coordinates limited to -32767..32767.
  bool VectorToWindowPointShort(SInt32 frameType, const TCartesian& vector, QDPoint& out) const;
  // A view vector to the window, then the flips.
  bool ProjectToWindow(const TCartesian& view, FPoint& out) const;
  bool WindowPointToVector(SInt32 frameType, const FPoint& point, TCartesian& out) const;
  void WindowPointToVectorUnchecked(SInt32 frameType, const FPoint& point, TCartesian& out) const;
  bool ScreenToView(const FPoint& point, TCartesian& out) const;
  void ScreenToViewUnchecked(const FPoint& point, TCartesian& out) const;
  bool IsScreenPointOnSky(const FPoint& point) const;
  // Honours the flips.
  bool VectorToVisibleWindowPoint(SInt32 frameType, const TCartesian& vector, const FRect& rect,
                                  FPoint& out) const;
  // In the orientation frame, through the view matrix alone.
  bool BaseVectorToWindowPointInt(const TCartesian& vector, VPoint& out) const;
  bool WindowPointToBaseVector(const FPoint& point, TCartesian& out) const;
  void ToViewFrame(SInt32 frameType, TCartesian& vector) const;
  void FromViewFrame(SInt32 frameType, TCartesian& vector) const;
  void GetFrameToViewMatrix(SInt32 frameType, TMatrix3& out) const;
  void PaneCentreToVector(TScene* scene, SInt32 frameType, TCartesian& spherical) const;
  // A position in light years in the frame, seen from the scene's observer.
  bool PositionToWindowPoint(TScene* scene, const TCartesian& position, SInt32 frameType,
                             FPoint& out) const;
  // (x, y, z) becomes (-y, x, -z).
  static void ViewToEyeVector(TCartesian& vector);
  // Mirrors a point inside the sky disk through its rim; a point outside stays.
  void ReflectOutsideSky(FPoint& point) const;

  void SetFlip(SInt32 command);
  SInt32 GetFlip() const { return fFlipCommand; }
  bool IsFlippedHorizontally() const { return fFlipHorizontal; }
  bool IsFlippedVertically() const { return fFlipVertical; }
  // Nudges the view so that the point below the middle of the pane settles (through the grab
  // solver of the scene's trackers).
  void SettleView(TScene* scene);
  void StartView(double width, double height);
  void InvalidateFrame() { fFrameType = 0; }
  // The number of frame matrix rebuilds so far (for tests of the cache).
  SInt32 GetFrameRebuildCount() const { return fFrameRebuilds; }
  TLocalizer* GetLocalizer() const { return fLocalizer; }
  // The localizer's orientation frame type (1 local ...), 6 without a localizer.
  SInt32 GetOrientationFrame() const;

  void GetViewAngles(double& latitude, double& longitude) const override;
  void AdjustViewLatitude(double& latitude) const override;

 protected:
  // Rebuilds the cached frame matrix when the frame type differs or the view matrix is dirty.
  void EnsureFrame(SInt32 frameType) const {
    if (fFrameType != frameType || frameType == 0 || IsViewMatrixDirty()) RebuildFrame(frameType);
  }
  void RebuildFrame(SInt32 frameType) const;
  double ProjectionAxisLatitude(double height, double latitude) const;
  SInt16 ComputeMagnitudeLimit(double n) const;
  double SmallerSide() const { return fSize.v < fSize.h ? fSize.v : fSize.h; }
  double LargerSide() const { return fSize.v > fSize.h ? fSize.v : fSize.h; }
  double Width() const { return fSize.h; }
  double Height() const { return fSize.v; }
  void SaveGaze();
  void RestoreSavedGaze();

  SInt32 fFlipCommand = kFlipNone;
  bool fFlipHorizontal = false;
  bool fFlipVertical = false;
  mutable bool fMagnitudeLimitStale = true;
  mutable SInt16 fMagnitudeLimit = 0;
  double fScale = 500;
  double fInverseScale = 0.002;
  double fRequestedWidth = -1;
  double fRequestedHeight = -1;
  bool fHorizonLockEnabled = true;
  bool fCentredProjection = false;
  TCartesian fSavedGaze;
  FPoint fCentre;
  FPoint fSize;
  bool fWidthGrew = false;
  bool fHeightGrew = false;
  bool fAlwaysFit = false;
  double fLowestViewLatitude = -M_PI / 2;
  TLocalizer* fLocalizer;
  mutable TMatrix3 fFrameMatrix;
  mutable SInt32 fFrameType = 0;
  mutable SInt32 fFrameRebuilds = 0;
};
