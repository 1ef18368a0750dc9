// The projector's gaze, frames and messages, and its zoom and view placement.
#include <gtest/gtest.h>

#include <cmath>

#include "application/TPreferences.h"
#include "layers/TSituation.h"
#include "planets/TSolarSystemBodies.h"
#include "scene/TAngularFisheyeProjector.h"
#include "scene/TFlatProjector.h"
#include "scene/TLocalizer.h"
#include "support/MessageLog.h"
#include "time/TPlanetLocation.h"

namespace {

using OrvaneTest::MessageLog;

// Radians per degree; the tests write fields and angles as degrees times this.
constexpr double kDegree = M_PI / 180;

// Each test starts and ends with default preferences, because several tests change fields of
// CurrentPreferences that would otherwise carry into later tests. TearDown also clears the horizon
// options pointer, which the latitude-pull test points at one of its own locals.
class ProjectorView : public ::testing::Test {
 protected:
  void SetUp() override { CurrentPreferences() = TPreferences(); }
  void TearDown() override {
    CurrentPreferences() = TPreferences();
    SetHorizonOptionsStandIn(nullptr);
  }
  // Declared before fLocalizer so it is built first, since members are initialised in declaration
  // order and the reference below binds into it.
  TSituation fSituation{nullptr};
  TLocalizer& fLocalizer = fSituation.GetLocalizer();
};

// Gaze and frames

TEST_F(ProjectorView, AGazeAtTheZenithKeepsItsLongitude) {
  TFlatProjector projector(FPoint(400, 300), 0.2, 1.25, &fLocalizer);
  // Straight up, longitude is undefined, so the projector keeps its earlier 1.25; the length 5
  // does not matter.
  projector.SetVector(TCartesian(0, 0, 5), false);
  EXPECT_EQ(projector.GetLongitude(), 1.25);
  EXPECT_EQ(projector.GetLatitude(), M_PI / 2);
  // An x of 1e-10 still counts as the pole: the latitude comes out exactly -pi/2 and the longitude
  // stays 1.25.
  projector.SetVector(TCartesian(1e-10, 0, -1), false);
  EXPECT_EQ(projector.GetLongitude(), 1.25);
  EXPECT_EQ(projector.GetLatitude(), -M_PI / 2);
  // Longitudes wrap into [0, 2 pi), a NaN angle becomes 0.
  projector.SetSpherical(TCartesian(-1, NAN, 3), false);
  EXPECT_DOUBLE_EQ(projector.GetLongitude(), 2 * M_PI - 1);
  EXPECT_EQ(projector.GetLatitude(), 0);
  EXPECT_EQ(projector.GetSpherical().z, 1);
}

// The J2000 gaze must stay put while the latitude and longitude are recomputed in the new frame.
// The projector broadcasts exactly one orientation change and one settled gaze.
TEST_F(ProjectorView, AnOrientationChangeKeepsTheGazeOnTheSameStar) {
  TFlatProjector projector(FPoint(400, 300), 0.5, 2.0, &fLocalizer);
  projector.StartView(60 * kDegree, 60 * kDegree);
  MessageLog log;
  projector.Subscribe(&log);
  TCartesian before, after;
  // This is taken before the orientation changes, so the J2000 comparison has a fixed reference.
  projector.GetGaze(kFrameJ2000, before);
  const TCartesian local = projector.GetSpherical();
  fLocalizer.SetOrientation(kOrientEquatorial);
  projector.GetGaze(kFrameJ2000, after);
  // The angle comes from an arc cosine, which resolves no less than about 1.5e-8 near 0.
  EXPECT_LT(VectorAngle(before, after), 1e-7);
  // Requiring a visible change in the angles keeps the check from passing trivially when the
  // orientation did nothing.
  EXPECT_GT(
      std::fabs(projector.GetLatitude() - local.y) + std::fabs(projector.GetLongitude() - local.x),
      1e-3);  // the angles in the new frame differ
  EXPECT_EQ(log.Count(kMsgOrientationChanged), 1);
  EXPECT_EQ(log.Count(kMsgGazeSettled), 1);
  // The local gaze is still the one it was.
  TCartesian spherical;
  // GetLocalGaze still matches the spherical values from before the change, while GetLatitude and
  // GetLongitude no longer do.
  projector.GetLocalGaze(spherical);
  EXPECT_NEAR(spherical.x, local.x, 1e-12);
  EXPECT_NEAR(spherical.y, local.y, 1e-12);
}

// Setting the same scale or the same gaze broadcasts nothing. Each real gaze change broadcasts
// kMsgGazeChanged, and a true final argument adds kMsgGazeSettled. BroadcastGazeSettled sends one
// on its own.
TEST_F(ProjectorView, MessagesOfScaleAndGaze) {
  TFlatProjector projector(FPoint(400, 300), 0.2, 1.0, &fLocalizer);
  projector.StartView(60 * kDegree, 60 * kDegree);
  MessageLog log;
  projector.Subscribe(&log);
  projector.SetScale(projector.GetScale());
  // Longitude 1.0 and latitude 0.2 match the constructor, so no gaze message is broadcast even
  // with the settled flag true.
  projector.SetGazeDirection(kFrameLocal, TCartesian(1.0, 0.2, 1), true);  // unchanged
  EXPECT_TRUE(log.numbers.empty());
  projector.SetScale(projector.GetScale() * 2);
  EXPECT_EQ(log.Count(kMsgScaleChanged), 1);
  // With false, the gaze changes but nothing settles.
  projector.SetGazeDirection(kFrameLocal, TCartesian(1.5, 0.2, 1), false);
  projector.SetGazeLatitude(kFrameLocal, 0.3, false);
  EXPECT_EQ(log.Count(kMsgGazeChanged), 2);
  EXPECT_EQ(log.Count(kMsgGazeSettled), 0);
  projector.SetGazeLongitude(kFrameJ2000, 0.7, true);
  EXPECT_EQ(log.Count(kMsgGazeChanged), 3);
  EXPECT_EQ(log.Count(kMsgGazeSettled), 1);
  projector.BroadcastGazeSettled();
  EXPECT_EQ(log.Count(kMsgGazeSettled), 2);
  // None of the gaze calls touched the scale count.
  EXPECT_EQ(log.Count(kMsgScaleChanged), 1);
  // The longitude was set in J2000.
  TCartesian v, spherical;
  projector.GetGaze(kFrameJ2000, v);
  CartesianToSpherical(v, spherical);
  EXPECT_NEAR(spherical.x, 0.7, 1e-12);
}

// Deleting the situation sets the projector's localizer pointer to null, and VectorToWindowPoint
// still succeeds for a J2000 vector afterwards.
TEST_F(ProjectorView, AProjectorOutlivingItsSituationWorksInItsBaseFrame) {
  auto* situation = new TSituation(nullptr);
  TFlatProjector projector(FPoint(400, 300), 0.2, 1.0, &situation->GetLocalizer());
  projector.StartView(60 * kDegree, 60 * kDegree);
  delete situation;
  EXPECT_EQ(projector.GetLocalizer(), nullptr);
  FPoint p;
  EXPECT_TRUE(projector.VectorToWindowPoint(kFrameJ2000, TCartesian(0.5, 0.8, 0.2), p));
}

// GetFrameRebuildCount rises only when the frame type differs from the last call, or after the
// gaze or scale changed.
TEST_F(ProjectorView, TheFrameMatrixIsRebuiltOnlyAfterAChange) {
  TFlatProjector projector(FPoint(400, 300), 0.2, 1.0, &fLocalizer);
  projector.StartView(60 * kDegree, 60 * kDegree);
  FPoint p;
  const TCartesian d(0.3, 0.4, 0.866);
  // This first call may build the cached matrix, so the baseline is read after it.
  projector.VectorToWindowPoint(kFrameJ2000, d, p);
  const SInt32 start = projector.GetFrameRebuildCount();
  for (int i = 0; i < 5; ++i) projector.VectorToWindowPoint(kFrameJ2000, d, p);
  EXPECT_EQ(projector.GetFrameRebuildCount(), start);
  projector.VectorToWindowPoint(kFrameLocal, d, p);  // another frame type
  EXPECT_EQ(projector.GetFrameRebuildCount(), start + 1);
  // A second call in the same frame hits the cache, so only the gaze change below adds one, giving
  // start + 2.
  projector.VectorToWindowPoint(kFrameLocal, d, p);
  projector.SetGazeDirection(kFrameLocal, TCartesian(1.1, 0.2, 1), false);  // the gaze
  projector.VectorToWindowPoint(kFrameLocal, d, p);
  EXPECT_EQ(projector.GetFrameRebuildCount(), start + 2);
  // After a scale change, two calls rebuild the matrix once, giving start + 3.
  projector.SetScale(projector.GetScale() * 1.5);  // the scale
  projector.VectorToWindowPoint(kFrameLocal, d, p);
  projector.VectorToWindowPoint(kFrameLocal, d, p);
  EXPECT_EQ(projector.GetFrameRebuildCount(), start + 3);
  // The cached product is the view matrix times the localizer's.
  TMatrix3 frame, local, expected;
  projector.GetFrameToViewMatrix(kFrameJ2000, frame);
  fLocalizer.GetMatrix(kFrameJ2000, local);
  MultiplyMatrices(expected, projector.GetViewMatrix(), local);
  EXPECT_TRUE(frame.IsNearlyEqual(expected));
}

// With the horizon placement the projection centre sits below the window middle, yet the gaze
// still maps to (200, 150), the middle of 400 by 300.
TEST_F(ProjectorView, TheGazeIsAtTheWindowMiddleAndTheAxisBelowIt) {
  TFlatProjector projector(FPoint(400, 300), 0.3, 1.0, &fLocalizer);
  projector.StartView(60 * kDegree, 60 * kDegree);
  ASSERT_GT(projector.GetCentre().v, 150);  // the horizon placement moved the centre down
  TCartesian gaze, middle;
  projector.GetGaze(kFrameJ2000, gaze);
  ASSERT_TRUE(projector.WindowPointToVector(kFrameJ2000, FPoint(200, 150), middle));
  EXPECT_LT(VectorAngle(gaze, middle), 1e-6);
}

// With no localizer, a centred projection puts the centre at (200, 150). A point inside the rim at
// distance r - 10 is mirrored to 2r - (r - 10) = r + 10. A point already outside at r + 30 stays
// where it is.
TEST_F(ProjectorView, ReflectOutsideSkyMirrorsThroughTheRim) {
  TFlatProjector projector(FPoint(400, 300), 0, 0, nullptr);
  projector.SetCentredProjection(true);
  projector.SetScale(100);
  const double r = projector.GetSkyRadius();
  FPoint inside(200 + static_cast<float>(r - 10), 150);
  projector.ReflectOutsideSky(inside);
  EXPECT_NEAR(inside.h, 200 + r + 10, 1e-3);
  FPoint outside(200, 150 + static_cast<float>(r + 30));
  projector.ReflectOutsideSky(outside);
  EXPECT_NEAR(outside.v, 150 + r + 30, 1e-3);
}

// Zoom and placement

TEST_F(ProjectorView, AnEmptyFieldRequestZoomsOutToTheLimit) {
  // Zero width, negative width or negative height each count as an empty request. The requested
  // field becomes (-1, -1) and the scale goes to the limit, which shows 100 degrees across the
  // 400-pixel side.
  TFlatProjector projector(FPoint(400, 300), 0, 0, &fLocalizer);
  projector.StartView(30 * kDegree, 30 * kDegree);
  const double limit = projector.ScaleForFieldOfView(400, 100 * kDegree);
  for (double w : {0.0, -1.0, 0.5}) {
    // Resetting to 30 degrees first means each case starts from an ordinary zoom rather than the
    // limit left by the previous case.
    projector.SetFieldOfView(30 * kDegree, 30 * kDegree, true);
    // The cases are widths 0 and -1 with height 0.4, then width 0.5 with height -0.2.
    projector.SetFieldOfView(w, w == 0.5 ? -0.2 : 0.4, true);
    double rw = 0, rh = 0;
    projector.GetRequestedFieldOfView(rw, rh);
    EXPECT_EQ(rw, -1);
    EXPECT_EQ(rh, -1);
    EXPECT_DOUBLE_EQ(projector.GetScale(), limit);
    EXPECT_TRUE(projector.IsZoomedOutToLimit());
  }
}

// With the horizon locked and the gaze at the horizon, the centre sits at 225, three quarters down
// the 300-pixel height. It moves to the middle (150) at the zenith. It stays at 225 up to 100
// degrees, then moves up for each wider field and reaches 150 at the widest azimuthal field.
TEST_F(ProjectorView, TheHorizonSitsLowUntilTheViewOpensToTheWidestField) {
  // Without this, fields wider than the 100-degree limit checked elsewhere would be clamped, and
  // the loop up to 180 degrees could not widen the view.
  CurrentPreferences().fUnlimitedZoomOut = 1;
  TFlatProjector projector(FPoint(400, 300), 0, 0, &fLocalizer);
  projector.StartView(80 * kDegree, 60 * kDegree);
  ASSERT_TRUE(projector.IsHorizonLocked());
  EXPECT_FLOAT_EQ(projector.GetCentre().v, 225);
  projector.SetGazeLatitude(kFrameLocal, M_PI / 2, false);
  EXPECT_FLOAT_EQ(projector.GetCentre().v, 150);
  projector.SetGazeLatitude(kFrameLocal, 0, false);
  // 100 degrees across the smaller side is the last field with the full offset.
  projector.SetFieldOfView(100 * kDegree, 100 * kDegree, true);
  EXPECT_NEAR(projector.GetCentre().v, 225, 1e-3);
  float last = 225;
  // Each wider field must lift the centre strictly above the previous one.
  for (double field : {120.0, 150.0, 180.0}) {
    projector.SetFieldOfView(field * kDegree, field * kDegree, true);
    EXPECT_LT(projector.GetCentre().v, last) << field;
    last = projector.GetCentre().v;
  }
  // This is the widest azimuthal field across the 300-pixel height.
  projector.SetScale(projector.ScaleForFieldOfView(300, kMaxAzimuthalFieldOfView));
  EXPECT_FLOAT_EQ(projector.GetCentre().v, 150);
  // Flipped vertically or centred: the middle.
  projector.SetFieldOfView(60 * kDegree, 60 * kDegree, true);
  // A vertical flip puts the centre in the middle and a horizontal one does not.
  projector.SetFlip(kFlipVertical);
  EXPECT_FLOAT_EQ(projector.GetCentre().v, 150);
  projector.SetFlip(kFlipHorizontal);
  EXPECT_FLOAT_EQ(projector.GetCentre().v, 225);
  // After the lock is turned off, UpdateViewLimits recomputes the placement, and the centre
  // returns to the middle.
  projector.SetHorizonLockEnabled(false);
  projector.UpdateViewLimits();
  EXPECT_FLOAT_EQ(projector.GetCentre().v, 150);
}

// Each view starts at 40 by 40 degrees in 400 by 300 and is then resized. Growing in one direction
// takes the larger of the scales that fit 40 degrees across the new width and the new height.
// Shrinking, or always fit, takes the smaller one.
TEST_F(ProjectorView, ResizesKeepTheRequestedFields) {
  struct Case {
    const char* name;
    FPoint size;
    bool alwaysFit;
    bool larger;  // the larger of the two scales, else the smaller
  } cases[] = {
      {"wider", FPoint(600, 300), false, true},
      {"taller", FPoint(400, 500), false, true},
      {"narrower", FPoint(200, 300), false, false},
      {"shorter and narrower", FPoint(300, 200), false, false},
      {"wider with always fit", FPoint(600, 300), true, false},
  };
  for (const Case& c : cases) {
    TFlatProjector projector(FPoint(400, 300), 0, 0, &fLocalizer);
    projector.SetAlwaysFit(c.alwaysFit);
    projector.StartView(40 * kDegree, 40 * kDegree);
    projector.SetViewSize(c.size, 0);
    const double sw = projector.ScaleForFieldOfView(c.size.h, 40 * kDegree);
    const double sh = projector.ScaleForFieldOfView(c.size.v, 40 * kDegree);
    EXPECT_DOUBLE_EQ(projector.GetScale(), c.larger ? std::max(sw, sh) : std::min(sw, sh))
        << c.name;
    double w = 0, h = 0;
    projector.GetFieldOfView(w, h);
    // Only the smaller scale guarantees at least 40 degrees on both sides; the larger one crops
    // one of them.
    if (!c.larger) {
      EXPECT_TRUE(w >= 40 * kDegree - 1e-9 && h >= 40 * kDegree - 1e-9) << c.name;
    }
  }
}

// The maximum is 100 degrees across the 400-pixel side and the minimum is kMinFieldOfView.
// ClampScale tests the width before the height, so a request that breaks both takes the width's
// bound.
TEST_F(ProjectorView, RequestsBeyondTheLimitsTakeTheFirstBoundTheyBreak) {
  TFlatProjector projector(FPoint(400, 300), 0, 0, &fLocalizer);
  projector.StartView(40 * kDegree, 40 * kDegree);
  double maxW = 0, maxH = 0, minW = 0, minH = 0;
  projector.GetFieldOfViewLimit(maxW, maxH, false);
  projector.GetMinFieldOfView(minW, minH);
  EXPECT_NEAR(maxW, 100 * kDegree, 1e-9);  // across the larger side
  EXPECT_NEAR(minW, kMinFieldOfView, 1e-15);
  struct Case {
    double w, h;
    double size, bound;  // the bound that wins, across that window side
  } cases[] = {
      {2.0, 1e-9, 400, maxW},  // width above: before the height below
      {1e-9, 2.0, 400, minW},  // width below: before the height above
      {0.5, 2.0, 300, maxH},   // height above
      {0.5, 1e-9, 300, minH},  // height below
  };
  for (const Case& c : cases) {
    // ClampScale rewrites w and h in place and returns whether it clamped.
    double w = c.w, h = c.h;
    EXPECT_TRUE(projector.ClampScale(w, h));
    double ew = 0, eh = 0;
    // The expected fields are those of the scale that puts the winning bound across that window
    // side.
    projector.FieldOfViewForScale(projector.ScaleForFieldOfView(c.size, c.bound), ew, eh);
    EXPECT_DOUBLE_EQ(w, ew) << c.w << " " << c.h;
    EXPECT_DOUBLE_EQ(h, eh) << c.w << " " << c.h;
  }
  // A request inside the limits is left alone and returns false.
  double w = 0.5, h = 0.4;
  EXPECT_FALSE(projector.ClampScale(w, h));
  // A NaN width is clamped, and w comes back equal to the field width at scale 200.
  w = NAN;
  EXPECT_TRUE(projector.ClampScale(w, h));
  double ew = 0, eh = 0;
  projector.FieldOfViewForScale(200, ew, eh);
  EXPECT_EQ(w, ew);
  // Zoomed all the way in.
  projector.SetFieldOfView(1e-9, 1e-9, true);
  EXPECT_TRUE(projector.IsZoomedInToLimit());
  EXPECT_FALSE(projector.IsZoomedOutToLimit());
}

TEST_F(ProjectorView, VeryWideFieldsOnALargeBodyPullTheViewToTheHorizonAltitude) {
  CurrentPreferences().fUnlimitedZoomOut = 1;
  THorizonOptions horizon;
  SetHorizonOptionsStandIn(&horizon);
  // The default situation's location must be a TPlanetLocation for its elevation to be stored.
  auto* place = dynamic_cast<TPlanetLocation*>(fSituation.GetLocation());
  ASSERT_NE(place, nullptr);
  place->StoreElevation(0, false);
  TFlatProjector projector(FPoint(400, 300), 0, 0, &fLocalizer);
  projector.StartView(90 * kDegree, 90 * kDegree);
  double latitude = 1.2;
  projector.AdjustViewLatitude(latitude);
  // At 90 degrees the field is below 180 degrees, so AdjustViewLatitude leaves the value
  // untouched.
  EXPECT_EQ(latitude, 1.2);  // below 180 degrees nothing happens
  const double widest = projector.ScaleForFieldOfView(300, kMaxAzimuthalFieldOfView);
  projector.SetScale(widest);
  // The pull weakens with the elevation, vanishing at 4000 metres; the stored elevation is
  // the observer's eye height above the ground.
  const double s = std::pow((4000 - place->GetElevation()) / 4000, 0.25);
  ASSERT_GT(s, 0.999);
  const double a = 25 * kDegree;
  latitude = 1.2;
  projector.AdjustViewLatitude(latitude);
  EXPECT_NEAR(latitude, M_PI / 2 - (M_PI / 2 - a) * s, 1e-12);
  latitude = -1.2;
  projector.AdjustViewLatitude(latitude);
  EXPECT_NEAR(latitude, -M_PI / 2 + (M_PI / 2 + a) * s, 1e-12);
  EXPECT_NEAR(latitude, a, 1e-3);
  // Halfway between 180 degrees and the widest field: partly.
  projector.SetFieldOfView((M_PI + kMaxAzimuthalFieldOfView) / 2, 4, true);
  double w = 0, h = 0;
  projector.GetFieldOfView(w, h);
  latitude = 1.2;
  projector.AdjustViewLatitude(latitude);
  EXPECT_GT(latitude, 25 * kDegree);
  EXPECT_LT(latitude, 1.2);
  // Never in space, nor with the horizon off or the preference off.
  projector.SetScale(widest);
  fSituation.SetSpaceshipMode(true);
  latitude = 1.2;
  projector.AdjustViewLatitude(latitude);
  EXPECT_EQ(latitude, 1.2);
  fSituation.SetSpaceshipMode(false);
  place->StoreElevation(4000, false);  // high above the ground
  projector.AdjustViewLatitude(latitude);
  EXPECT_EQ(latitude, 1.2);
  place->StoreElevation(0, false);
  horizon.horizonOn = false;
  projector.AdjustViewLatitude(latitude);
  EXPECT_EQ(latitude, 1.2);
  horizon.horizonOn = true;
  CurrentPreferences().fLimitGazeLatitude = 0;
  projector.AdjustViewLatitude(latitude);
  EXPECT_EQ(latitude, 1.2);
}

// The magnification is m = 1400 / (31 w) + 17/31 with w in degrees, rounded when within 0.1 of an
// integer. At 100 degrees, 0.4516 + 0.5484 gives exactly 1; at 10 degrees, 5.065 rounds to 5. The
// automatic limit is 250 log10(700 / min(r², 0.23)) - 230, truncated. At r = 1 that is 640.
TEST_F(ProjectorView, MagnificationAndTheAutomaticMagnitudeLimitFollowTheZoom) {
  TFlatProjector projector(FPoint(400, 300), 0, 0, &fLocalizer);
  projector.StartView(100 * kDegree, 100 * kDegree);
  for (double degrees : {100.0, 60.0, 10.0, 1.0, 0.01}) {
    projector.SetFieldOfView(degrees * kDegree, degrees * kDegree, true);
    double w = 0, h = 0;
    projector.GetFieldOfView(w, h);
    const double m = 1400 / (31 * w / kDegree) + 17.0 / 31;
    const double expected = std::fabs(m - std::round(m)) <= 0.1 ? std::round(m) : m;
    EXPECT_DOUBLE_EQ(projector.GetMagnification(), expected) << degrees;
    double lw = 0, lh = 0;
    // IsAtMaxFieldOfView is called here only to fill lw and lh with the field limit that divides
    // the zoom ratio.
    projector.IsAtMaxFieldOfView(lw, lh);
    const double r = (w + h) / (lw + lh);
    EXPECT_DOUBLE_EQ(projector.GetZoomRatio(), r);
    const double limit = 250 * std::log10(700 / std::min(r * r, 0.23)) - 230;
    EXPECT_EQ(projector.GetAutomaticMagnitudeLimit(), static_cast<SInt16>(limit)) << degrees;
  }
  projector.SetFieldOfView(100 * kDegree, 100 * kDegree, true);
  EXPECT_EQ(projector.GetMagnification(), 1);
  // Wide fields lose up to 1.1 magnitudes.
  CurrentPreferences().fUnlimitedZoomOut = 1;
  // 3.3 radians is past the normal limit, so this relies on the preference set above. The expected
  // value is 640.84 - 110, truncated to 530.
  projector.SetFieldOfView(3.3, 3.3, true);
  double w = 0, h = 0;
  projector.GetFieldOfView(w, h, false);
  const SInt16 wide = projector.GetAutomaticMagnitudeLimit();
  EXPECT_EQ(wide, static_cast<SInt16>(250 * std::log10(700 / 0.23) - 230 - 110));
  // Cached until the scale changes.
  CurrentPreferences().fMaximumFieldOfView = 60 * kDegree;
  EXPECT_EQ(projector.GetAutomaticMagnitudeLimit(), wide);
  projector.SetScale(projector.GetScale() * 3);
  EXPECT_NE(projector.GetAutomaticMagnitudeLimit(), wide);
}

}  // namespace
