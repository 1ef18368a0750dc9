/*
 * Builds the four corner directions of a view in one of two ways: from a gaze plus an angular
 * width, height and roll, or from given corners whose sizes and roll are then measured. The angle
 * path lays the corners out around the +x axis and turns them onto the gaze in up to three
 * rotations. SetOrientation and MatchOrientation can then mirror the corners left to right.
 * GetViewUpAndSide builds a tiny quad to read off the screen's up and side directions.
 */
#include "utilities/TViewQuad.h"

#include <cmath>
#include <utility>

#include "utilities/TMatrix3.h"

namespace {
constexpr double kHalfPi = 1.5707963267948966;

void RotateAll(TCartesian* corners, const TMatrix3& rotation) {
  for (int i = 0; i < 4; ++i) MultiplyMatrixVector(corners[i], rotation, corners[i]);
}

double Distance(const TCartesian& a, const TCartesian& b) {
  TCartesian d;
  SubtractVectors(d, a, b);
  return d.GetLength();
}
}  // namespace

void TViewQuad::InitFromAngles(const TCartesian& gaze, double a, double b, double r) {
  if (a > kHalfPi) {
    // Clamps the larger side to a quarter turn and scales the other by the same factor, keeping
    // the aspect ratio. For example, a = 2, b = 1 becomes a = pi/2, b ≈ 0.785.
    b = kHalfPi / a * b;
    a = kHalfPi;
  }
  if (b > kHalfPi) {
    a = kHalfPi / b * a;
    b = kHalfPi;
  }
  centre = gaze;
  width = a;
  height = b;
  roll = r;

  // Below 0.05 rad, sin(x/2) is replaced by its small-angle value x/2.
  double sa = a > 0.05 ? std::sin(a / 2) : a / 2;
  double sb = b > 0.05 ? std::sin(b / 2) : b / 2;
  // w makes each corner (w, ±sa, ±sb) unit length. If sa² + sb² exceeds 1, the pair is scaled onto
  // the unit circle and w becomes 0.
  double k = 1 - sa * sa - sb * sb;
  if (k < 0) {
    double n = std::sqrt(sa * sa + sb * sb);
    sa /= n;
    sb /= n;
    k = 0;
  }
  double w = std::sqrt(k);
  // Around +x, corners 0 and 2 share +sa and corners 0 and 1 share +sb, which matches the header's
  // top and lateral pairs.
  corners[0].Set(w, sa, sb);
  corners[1].Set(w, -sa, sb);
  corners[2].Set(w, sa, -sb);
  corners[3].Set(w, -sa, -sb);

  TCartesian g = gaze;
  g.Normalise();
  TCartesian spherical;
  CartesianToSpherical(g, spherical);
  // First a turn by the gaze's first spherical coordinate, then a turn about h (perpendicular to
  // both the gaze and the z axis) by the second, and finally the roll about the gaze.
  RotateAll(corners, TMatrix3::MakeAxisRotation(-spherical.x, 0));
  TCartesian h(-g.y, g.x, 0);
  h.Normalise();
  RotateAll(corners, TMatrix3::MakeRotationAboutVector(h, spherical.y));
  if (r != 0) RotateAll(corners, TMatrix3::MakeRotationAboutVector(g, r));
}

void TViewQuad::InitFromCorners(const TCartesian& inCentre, const TCartesian& c0,
                                const TCartesian& c1, const TCartesian& c2, const TCartesian& c3) {
  centre = inCentre;
  corners[0] = c0;
  corners[1] = c1;
  corners[2] = c2;
  corners[3] = c3;
  // Each size averages the two opposite sides, measured as straight-line distances between the
  // corner vectors as given.
  width = (Distance(c1, c0) + Distance(c3, c2)) / 2;
  height = (Distance(c0, c2) + Distance(c1, c3)) / 2;
  TCartesian top;
  top.SetNormalisedSum(c0, c1);
  // Roll is the position angle, seen from the centre, of the top side's midpoint direction.
  roll = PositionAngle(inCentre, top);
}

void TViewQuad::SetOrientation(SInt16 code) {
  if (code == 0) return;
  // If the top side already turns as requested, nothing changes. Otherwise, swapping within the
  // top pair and within the bottom pair mirrors the quad.
  if (TurnDirection(centre, corners[0], corners[1]) == code) return;
  std::swap(corners[0], corners[1]);
  std::swap(corners[2], corners[3]);
}

void TViewQuad::MatchOrientation(const TCartesian& a, const TCartesian& p, const TCartesian& q) {
  SetOrientation(TurnDirection(a, p, q));
}

void GetViewUpAndSide(const TCartesian& gaze, double roll, TCartesian& up, TCartesian& side) {
  // A quad 1e-5 rad wide, with a height a fifth of that, keeps the side midpoints close to the
  // gaze. Their differences then approximate the screen directions.
  TViewQuad quad(gaze, 0.00001, 0.00001 * 0.2, roll);
  const TCartesian* c = quad.corners;
  TCartesian top, bottom, left, right;
  top.SetNormalisedSum(c[0], c[1]);
  bottom.SetNormalisedSum(c[2], c[3]);
  right.SetNormalisedSum(c[1], c[3]);
  left.SetNormalisedSum(c[0], c[2]);
  SubtractVectors(up, top, bottom);
  up.Normalise();
  SubtractVectors(side, right, left);
  side.Normalise();
}
