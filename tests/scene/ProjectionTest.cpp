// The stereographic, dome fisheye and cube-face projections: conversions both ways, fields of
// view and their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "application/TPreferences.h"
#include "scene/TAngularFisheyeProjector.h"
#include "scene/TFlatProjector.h"
#include "scene/TLocalizer.h"
#include "scene/TQTVRProjector.h"

namespace {

// Degrees to radians.
constexpr double kDegree = M_PI / 180;

// A direction at angle theta from the view's projection axis, turned by phi about it; built
// from the projector's own view matrix so that the table covers the whole sky disk.
TCartesian AroundAxis(const TProjector& projector, double theta, double phi) {
  const TCartesian view(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                        std::cos(theta));
  TCartesian out;
  // The transposed view matrix carries the view-space direction, whose z axis is the projection
  // axis, into the frame the test then projects from.
  MultiplyTransposedMatrixVector(out, projector.GetViewMatrix(), view);
  return out;
}

// Any id other than fisheye or face gives the stereographic TFlatProjector; all three get 0.4 and
// 1.0 as their second and third arguments.
std::unique_ptr<TProjector> Make(SInt32 id, TLocalizer* localizer, const FPoint& size) {
  switch (id) {
    case kFisheyeProjection:
      return std::make_unique<TAngularFisheyeProjector>(size, 0.4, 1.0, localizer);
    case kFaceProjection:
      return std::make_unique<TQTVRProjector>(size, 0.4, 1.0, localizer);
    default:
      return std::make_unique<TFlatProjector>(size, 0.4, 1.0, localizer);
  }
}

class Projection : public ::testing::TestWithParam<SInt32> {
 protected:
  // Resets the global preferences so that one test's settings cannot reach the next.
  void SetUp() override { CurrentPreferences() = TPreferences(); }
  TLocalizer fLocalizer{nullptr};
};

TEST_P(Projection, DirectionsComeBackFromTheirWindowPointsWithEveryFlip) {
  auto projector = Make(GetParam(), &fLocalizer, FPoint(500, 400));
  projector->StartView(150 * kDegree, 150 * kDegree);
  // A cube face only reaches 45 degrees off axis, so its widest sample is 44 degrees, against 95
  // for the others.
  const double widest = GetParam() == kFaceProjection ? 44 * kDegree : 95 * kDegree;
  for (SInt32 flip : {kFlipNone, kFlipHorizontal, kFlipVertical, kFlipBoth}) {
    projector->SetFlip(flip);
    for (double theta : {0.0, 0.01, 0.3, 1.0, 1.4, widest})
      for (double phi = 0; phi < 2 * M_PI; phi += 0.7) {
        const TCartesian d = AroundAxis(*projector, theta, phi);
        FPoint p;
        // Under every flip, each direction must project, unproject, and come back within 2e-5
        // radians.
        ASSERT_TRUE(projector->VectorToWindowPoint(kFrameJ2000, d, p)) << theta;
        TCartesian back;
        ASSERT_TRUE(projector->WindowPointToVector(kFrameJ2000, p, back)) << theta << " " << phi;
        // Window points are floats: a few millionths of a radian at this scale.
        EXPECT_LT(VectorAngle(d, back), 2e-5) << "flip " << flip << " theta " << theta;
      }
  }
}

TEST_P(Projection, AHorizontalFlipMirrorsAboutTheCentreColumn) {
  auto projector = Make(GetParam(), &fLocalizer, FPoint(500, 400));
  projector->StartView(60 * kDegree, 60 * kDegree);
  const TCartesian d = AroundAxis(*projector, 0.3, 0.8);
  FPoint plain, mirrored;
  projector->VectorToWindowPoint(kFrameLocal, d, plain);
  projector->SetFlip(kFlipHorizontal);
  projector->VectorToWindowPoint(kFrameLocal, d, mirrored);
  const FPoint c = projector->GetCentre();
  // The mirror is taken about the centre column, h' = 2c.h - h with v unchanged; the NE check
  // makes sure the point was not on that column.
  EXPECT_NEAR(mirrored.h, 2 * c.h - plain.h, 1e-3);
  EXPECT_NEAR(mirrored.v, plain.v, 1e-3);
  EXPECT_NE(mirrored.h, plain.h);
}

TEST_P(Projection, EveryWindowPointGivesAUnitVectorButOnlyTheSkyDiskAVisibleOne) {
  auto projector = Make(GetParam(), &fLocalizer, FPoint(500, 400));
  projector->StartView(170 * kDegree, 170 * kDegree);
  const FPoint c = projector->GetCentre();
  const double r = projector->GetSkyRadius();
  for (double f : {0.0, 0.5, 0.99, 1.01, 3.0, 1e4}) {
    // Offsets of 0.6 and 0.8 times f·r put each point exactly f sky radii from the centre, so f <=
    // 1 is on the disk.
    const FPoint p(static_cast<float>(c.h + f * r * 0.6), static_cast<float>(c.v + f * r * 0.8));
    TCartesian v;
    projector->WindowToViewVector(p, v);
    EXPECT_NEAR(v.GetLength(), 1, 1e-12) << f;
    TCartesian untouched(7, 7, 7);
    const bool onSky = projector->WindowPointToViewVector(p, untouched);
    // The cube face accepts every point; the others accept only the disk and leave their output
    // untouched outside it.
    EXPECT_EQ(onSky, GetParam() == kFaceProjection || f <= 1) << f;
    if (!onSky) {
      EXPECT_EQ(untouched, TCartesian(7, 7, 7));
    }
  }
}

TEST_P(Projection, PointsFarOutsideTheWindowSaturateAsShortPoints) {
  auto projector = Make(GetParam(), &fLocalizer, FPoint(500, 400));
  // A 0.1-degree view puts a direction 1.65 rad off axis far outside the window; the short point
  // is expected to saturate at 32767 down and -32767 to the left.
  projector->StartView(0.1 * kDegree, 0.1 * kDegree);
  QDPoint p;
  projector->VectorToWindowPointShort(kFrameOrientation, AroundAxis(*projector, 1.65, 0), p);
  EXPECT_EQ(p.v, 32767);
  projector->VectorToWindowPointShort(kFrameOrientation, AroundAxis(*projector, 1.65, M_PI / 2), p);
  EXPECT_EQ(p.h, -32767);
}

INSTANTIATE_TEST_SUITE_P(AllProjections, Projection,
                         ::testing::Values(kStereographicProjection, kFisheyeProjection,
                                           kFaceProjection));

// Stereographic

TEST(Stereographic, TheOppositeOfTheAxisIsFarAndBehind) {
  TFlatProjector projector(FPoint(400, 300), 0, 0, nullptr);
  // At cosine -1, the point opposite the axis, the radial factor is expected to be the finite 2e9,
  // and IsInFront cuts off at cosine -0.1.
  EXPECT_DOUBLE_EQ(TFlatProjector::RadialFactor(-1), 2e9);
  FPoint p;
  EXPECT_FALSE(projector.ViewVectorToWindow(TCartesian(0, 0, -1), p));
  EXPECT_FALSE(projector.IsInFront(-0.1000001));
  EXPECT_TRUE(projector.IsInFront(-0.1));
}

TEST(Stereographic, FieldAndScaleInvertEachOtherAndSmallFieldsAreLinear) {
  TFlatProjector projector(FPoint(400, 300), 0, 0, nullptr);
  // Each field must survive a round trip through scale to 1e-6 relative, up to the widest field
  // allowed.
  for (double field : {3.1e-5, 1e-3, 0.1, 1.0, 2.5, 3.3, kMaxAzimuthalFieldOfView}) {
    const double scale = projector.ScaleForFieldOfView(400, field);
    // The cosine formula loses digits at the smallest fields.
    EXPECT_NEAR(projector.FieldOfViewForSize(400, scale, false), field, 1e-6 * field) << field;
  }
  // At and below the threshold the relation is linear, just above it trigonometric.
  EXPECT_EQ(projector.ScaleForFieldOfView(400, 3e-5), 400 / 3e-5);
  EXPECT_EQ(projector.FieldOfViewForSize(400, 400 / 2e-5, false), 400 / (400 / 2e-5));
  EXPECT_NE(projector.ScaleForFieldOfView(400, 3.0001e-5), 400 / 3.0001e-5);
  // A scale of 0 is taken as 0.01; the clamp flag stops at the widest field.
  EXPECT_EQ(projector.FieldOfViewForSize(400, 0, false),
            projector.FieldOfViewForSize(400, 0.01, false));
  EXPECT_EQ(projector.FieldOfViewForSize(400, 0, true), kMaxAzimuthalFieldOfView);
  // A 10-radian request is clamped to the widest field before the scale is worked out.
  EXPECT_EQ(projector.ScaleForFieldOfView(400, 10),
            projector.ScaleForFieldOfView(400, kMaxAzimuthalFieldOfView));
}

TEST(Stereographic, AngleToPixelsGrowsAwayFromTheAxis) {
  TFlatProjector projector(FPoint(400, 300), 0, 0, nullptr);
  projector.StartView(90 * kDegree, 90 * kDegree);
  const double s = projector.GetScale();
  // 0, -999 and -499.5 each give 0 pixels.
  for (double unknown : {0.0, -999.0, -499.5})
    EXPECT_EQ(projector.AngleToPixels(kFrameLocal, nullptr, unknown), 0);
  EXPECT_NEAR(projector.AngleToPixels(kFrameLocal, nullptr, 0.01), 0.01 * s, 1e-6 * s);
  const TCartesian edge = AroundAxis(projector, M_PI / 2, 0);
  // At 90 degrees off axis the stereographic stretch 1/cos²(45°) = 2 doubles the pixels per
  // radian.
  EXPECT_NEAR(projector.AngleToPixels(kFrameLocal, &edge, 0.01), 0.01 * s * 2, 1e-4 * s);
}

// Fisheye

TEST(Fisheye, TheShapeSetsTheFactorsAndKeepsTheField) {
  CurrentPreferences() = TPreferences();
  TAngularFisheyeProjector projector(FPoint(400, 300), 0, 0, nullptr);
  projector.StartView(120 * kDegree, 120 * kDegree);
  double before = 0, h = 0;
  projector.GetFieldOfView(before, h, false);
  // Shape 0 is stored as 20 with normaliser 1/10.75 and blend 0.03; the field of view measured
  // before the change must still hold after it.
  projector.SetDomeShape(0);
  EXPECT_EQ(projector.GetShape(), 20);
  EXPECT_DOUBLE_EQ(projector.GetNormaliser(), 1 / 10.75);
  EXPECT_DOUBLE_EQ(projector.GetBlendStrength(), 0.03);
  double after = 0;
  projector.GetFieldOfView(after, h, false);
  EXPECT_NEAR(after, before, 1e-9);
  projector.SetDomeShape(1);
  EXPECT_EQ(projector.GetShape(), 0.5);
  EXPECT_EQ(projector.GetNormaliser(), 1);
  EXPECT_DOUBLE_EQ(projector.GetBlendStrength(), 0.3);
  // The current shape again leaves the scale alone.
  const double scale = projector.GetScale();
  projector.SetDomeShape(1);
  EXPECT_EQ(projector.GetScale(), scale);
  // The plain factor is 1 on the axis for every shape.
  for (double shape : {0.0, 0.3, 0.5, 1.0}) {
    projector.SetDomeShape(shape);
    EXPECT_NEAR(projector.PlainFactor(1), 1, 1e-15) << shape;
  }
}

TEST(Fisheye, TheInverseReturnsAProjectedVectorWithinTheBisection) {
  CurrentPreferences() = TPreferences();
  TAngularFisheyeProjector projector(FPoint(400, 300), 0, 0, nullptr);
  projector.StartView(150 * kDegree, 150 * kDegree);
  FPoint ignored;
  // One vector is projected before GetBlendStart is read; the assertion then requires the central
  // blend to be active so that the loop exercises the blended branch.
  projector.VectorToWindowPoint(kFrameOrientation, TCartesian(1, 0, 0), ignored);
  ASSERT_LT(projector.GetBlendStart(), 1);  // the central blend is in force
  for (double theta : {0.0, 0.2, 0.6, 1.2, 1.6, 1.67})
    for (double phi : {0.0, 1.0, 2.5, 4.0}) {
      const TCartesian v(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                         std::cos(theta));
      const double f = projector.BlendedFactor(v.z);
      TCartesian back;
      // Inverting the blended forward radius must recover z within four units of 2^-45 and the
      // direction within 1e-6 rad.
      projector.InverseRadial(v.x * f, v.y * f, back);
      EXPECT_NEAR(back.z, v.z, 4 * std::ldexp(1.0, -45)) << theta;
      EXPECT_LT(VectorAngle(back, v), 1e-6) << theta << " " << phi;
    }
}

TEST(Fisheye, AWideWindowReportsTheVerticalFieldTwiceAndFieldsStopAtTheWidest) {
  CurrentPreferences() = TPreferences();
  // With unlimited zoom-out on, a 600x300 window at 90 degrees is expected to report 90 degrees
  // for both width and height.
  CurrentPreferences().fUnlimitedZoomOut = 1;
  TAngularFisheyeProjector projector(FPoint(600, 300), 0, 0, nullptr);
  projector.StartView(90 * kDegree, 90 * kDegree);
  double w = 0, h = 0;
  projector.GetFieldOfView(w, h);
  EXPECT_NEAR(w, 90 * kDegree, 1e-9);
  EXPECT_EQ(w, h);
  // A 4-radian request stops at the widest field, and so does its scale.
  projector.SetFieldOfView(4, 4, false);
  projector.GetFieldOfView(w, h);
  EXPECT_NEAR(w, kMaxAzimuthalFieldOfView, 1e-9);
  EXPECT_EQ(projector.ScaleForFieldOfView(300, 4),
            projector.ScaleForFieldOfView(300, kMaxAzimuthalFieldOfView));
}

// Cube face

TEST(CubeFace, CornersAreTheCubeEdgesAndFieldsAreFixed) {
  TQTVRProjector projector(FPoint(400, 300), 0, 0, nullptr);
  projector.StartView(0.3, 0.2);
  // The cube face fixes its field at 90 degrees each way and its scale at 201 for this window,
  // whatever StartView or SetFieldOfView ask for.
  EXPECT_EQ(projector.GetScale(), 201);
  double w = 0, h = 0;
  projector.GetFieldOfView(w, h);
  EXPECT_EQ(w, M_PI / 2);
  EXPECT_EQ(h, M_PI / 2);
  projector.SetFieldOfView(2, 1, true);
  EXPECT_EQ(projector.GetScale(), 201);
  for (const FPoint& corner : {FPoint(0, 0), FPoint(400, 0), FPoint(0, 300), FPoint(400, 300)}) {
    TCartesian v;
    // Each window corner must map to a direction 45 degrees off axis both horizontally and
    // vertically, the corner of a cube face.
    ASSERT_TRUE(projector.ScreenToView(corner, v));
    EXPECT_NEAR(std::atan2(std::fabs(v.x), v.z), M_PI / 4, 1e-12);
    EXPECT_NEAR(std::atan2(std::fabs(v.y), v.z), M_PI / 4, 1e-12);
  }
  FPoint p;
  EXPECT_FALSE(projector.ViewVectorToWindow(TCartesian(0.5, 0, 0), p));  // 90 degrees off
  // The z = 0 vector is refused, yet p.v is expected to be written as 150·(1 + 0.5/1e-9), with
  // 1e-9 used for the zero depth.
  EXPECT_FLOAT_EQ(p.v, static_cast<float>(150 * (1 + 0.5 / 1e-9)));
  // A direction behind the face (z < 0) is refused; straight ahead lands on the centre (200, 150).
  EXPECT_FALSE(projector.ViewVectorToWindow(TCartesian(0, 0.1, -1), p));
  EXPECT_TRUE(projector.ViewVectorToWindow(TCartesian(0, 0, 1), p));
  EXPECT_EQ(p, FPoint(200, 150));
}

TEST(CubeFace, ADirectionOnASharedEdgeLandsOnTheBorderOfBothFaces) {
  CurrentPreferences() = TPreferences();
  // Faces by gaze (latitude, longitude): four around the horizon, the zenith and the nadir.
  struct Face {
    double latitude, longitude;
  };
  const Face faces[] = {{0, 0},        {0, M_PI / 2}, {0, M_PI}, {0, 3 * M_PI / 2},
                        {M_PI / 2, 0}, {-M_PI / 2, 0}};
  auto axis = [](const Face& f) {
    TCartesian v;
    // FromSpherical is given longitude, latitude and radius, in that order.
    v.FromSpherical(TCartesian(f.longitude, f.latitude, 1));
    return v;
  };
  int pairs = 0;
  for (const Face& a : faces)
    for (const Face& b : faces) {
      const TCartesian u = axis(a), w = axis(b);
      // Only perpendicular faces share an edge; the same or the opposite axis gives |dot| = 1.
      if (std::fabs(u.Dot(w)) > 1e-9) continue;  // the same or the opposite face
      // The middle of the edge both faces share, and a point a third along it.
      TCartesian across;
      across.SetCross(u, w);
      for (double t : {0.0, 0.3}) {
        // u + w points at the middle of the shared edge; adding t·(u × w) slides along that edge,
        // so t = 0.3 gives an off-centre point.
        TCartesian d(u.x + w.x + t * across.x, u.y + w.y + t * across.y, u.z + w.z + t * across.z);
        d.Normalise();
        for (const Face& f : {a, b}) {
          // Each face is viewed through a 256x256 projector along its own axis; the point must lie
          // within 1e-3 of a window edge and not outside the window.
          TQTVRProjector projector(FPoint(256, 256), f.latitude, f.longitude, nullptr);
          projector.StartView(1, 1);
          FPoint p;
          ASSERT_TRUE(projector.VectorToWindowPoint(kFrameOrientation, d, p));
          const double border = std::min(std::min(std::fabs(p.v), std::fabs(p.v - 256)),
                                         std::min(std::fabs(p.h), std::fabs(p.h - 256)));
          EXPECT_LT(border, 1e-3) << f.latitude << " " << f.longitude << " t " << t;
          EXPECT_GE(p.v, -1e-3);
          EXPECT_LE(p.v, 256 + 1e-3);
          EXPECT_GE(p.h, -1e-3);
          EXPECT_LE(p.h, 256 + 1e-3);
        }
      }
      ++pairs;
    }
  // 36 ordered face pairs, minus 6 with themselves and 6 with their opposite, leave 24.
  EXPECT_EQ(pairs, 24);  // twelve edges, each seen from both faces
}

}  // namespace
