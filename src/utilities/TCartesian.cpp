/*
 * Implements three-vector arithmetic and the direction geometry built on it. The member methods
 * cover length, normalising, blending and spherical conversion. Free functions combine them into
 * angles between directions, position angles, turns along great circles, bilinear direction blends
 * and ray-sphere hits. Normalise maps a zero vector to the unit z vector, and PositionAngle relies
 * on that when a cross product vanishes.
 */
#include "utilities/TCartesian.h"

#include <cmath>
#include <cstdio>

#include "utilities/TMatrix3.h"
#include "utilities/UAngles.h"
#include "utilities/UNumerics.h"
#include "utilities/UValueText.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;

TCartesian Cross(const TCartesian& a, const TCartesian& b) {
  TCartesian c;
  c.SetCross(a, b);
  return c;
}

TCartesian Normalised(TCartesian v) {
  v.Normalise();
  return v;
}
}  // namespace

double TCartesian::GetLength() const {
  return std::sqrt(GetLengthSquared());
}

void TCartesian::Normalise() {
  double length = GetLength();
  // A zero vector becomes (0, 0, 1) rather than NaN.
  if (length == 0) {
    SetUnitZ();
    return;
  }
  x /= length;
  y /= length;
  z /= length;
}

void TCartesian::SetLength(double length) {
  double current = GetLength();
  // A zero vector takes the requested length along z.
  if (current == 0) {
    Set(0, 0, length);
    return;
  }
  Scale(length / current);
}

void TCartesian::SetCross(const TCartesian& a, const TCartesian& b) {
  Set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

void TCartesian::Lerp(double t, const TCartesian& a, const TCartesian& b) {
  Set(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

// The weights run the other way from Lerp: t 1 gives a here and b in Lerp.
void TCartesian::Blend(double t, const TCartesian& a, const TCartesian& b) {
  Set(t * a.x + (1 - t) * b.x, t * a.y + (1 - t) * b.y, t * a.z + (1 - t) * b.z);
}

void TCartesian::SetNormalisedSum(const TCartesian& a, const TCartesian& b) {
  Set(a.x + b.x, a.y + b.y, a.z + b.z);
  Normalise();
}

// (x, y, z) becomes (x, z, -y).
void TCartesian::RotateQuarterAboutX() {
  double oldY = y;
  y = z;
  z = -oldY;
}

bool TCartesian::IsNearlyEqual(const TCartesian& o) const {
  double sum =
      std::fabs(x) + std::fabs(y) + std::fabs(z) + std::fabs(o.x) + std::fabs(o.y) + std::fabs(o.z);
  if (sum == 0) return true;
  double difference = std::fabs(x - o.x) + std::fabs(y - o.y) + std::fabs(z - o.z);
  // A relative test: the summed absolute differences over the summed absolute components; two zero
  // vectors count as equal.
  return difference / sum < 1e-14;
}

// Treats x and y as angles and z as the radius, as FromSpherical reads them; the radius becomes 1
// and NaN angles become 0.
void TCartesian::MakeUnitSpherical() {
  z = 1;
  if (std::isnan(x)) x = 0;
  if (std::isnan(y)) y = 0;
}

void TCartesian::FromSpherical(const TCartesian& s) {
  // x is the longitude, y the latitude and z the radius.
  Set(std::cos(s.x) * (s.z * std::cos(s.y)), std::sin(s.x) * (std::cos(s.y) * s.z),
      std::sin(s.y) * s.z);
}

double DotProduct(const TCartesian& a, const TCartesian& b) {
  return a.Dot(b);
}

void AddVectors(TCartesian& out, const TCartesian& a, const TCartesian& b) {
  out.Set(a.x + b.x, a.y + b.y, a.z + b.z);
}

void SubtractVectors(TCartesian& out, const TCartesian& a, const TCartesian& b) {
  out.Set(a.x - b.x, a.y - b.y, a.z - b.z);
}

void NegateVector(TCartesian& out, const TCartesian& a) {
  out.Set(-a.x, -a.y, -a.z);
}

void CartesianToSpherical(const TCartesian& v, TCartesian& s) {
  double r = v.GetLength();
  // Avoids 0/0 for the zero vector and skips asin when z is 0.
  double latitude = (v.z == 0 || r == 0) ? 0 : std::asin(v.z / r);
  s.Set(FullCircleAtan(v.y, v.x), latitude, r);
}

void PerpendicularVector(const TCartesian& v, TCartesian& out) {
  // p . v = xyz - xyz/2 - xyz/2 = 0, so p is perpendicular; it vanishes when two components are
  // zero, as for an axis vector, and then the cross product with a fixed skew vector is used
  // instead.
  TCartesian p(v.y * v.z, -0.5 * v.x * v.z, -0.5 * v.x * v.y);
  if (p.GetLengthSquared() < 1e-7 * v.GetLengthSquared())
    p.SetCross(TCartesian(0.2652465, 0.256565, 0.98989), v);
  p.Normalise();
  out = p;
}

SInt16 GetAxisFace(const TCartesian& v, double threshold) {
  SInt16 face = 0;
  int count = 0;
  const double components[3] = {v.x, v.y, v.z};
  // Component i gives face 2i + 1 when positive and 2i + 2 when negative (+x 1, -x 2, +y 3, -y 4,
  // +z 5, -z 6); e.g. (0.9, 0.1, 0) with threshold 0.5 gives 1, while no or several components at
  // the threshold give 0.
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(components[i]) >= threshold) {
      ++count;
      face = static_cast<SInt16>(2 * i + (components[i] < 0 ? 2 : 1));
    }
  }
  return count == 1 ? face : 0;
}

SInt16 TurnDirection(const TCartesian& a, const TCartesian& p, const TCartesian& q) {
  TCartesian ap, aq;
  SubtractVectors(ap, a, p);
  SubtractVectors(aq, a, q);
  // 1 when (a - p) x (a - q) points to a's side, 2 otherwise, a zero cross product included.
  return Cross(ap, aq).Dot(a) > 0 ? 1 : 2;
}

double RandomUnit(UInt32& seed) {
  // Linear congruential step; the unsigned multiply wraps modulo 2^32, and dividing by 2^32 - 1
  // puts the result in [0, 1], 1 included.
  seed = seed * 1664525u + 1013904223u;
  return seed / 4294967295.0;
}

double VectorAngle(const TCartesian& a, const TCartesian& b) {
  double c = Normalised(a).Dot(Normalised(b));
  // Clamped because rounding can carry the dot product of unit vectors just past ±1, where acos
  // gives NaN.
  ClampDouble(c, -1, 1);
  return std::acos(c);
}

double AngleBetweenVectors(const TCartesian& a, const TCartesian& b, bool isSigned) {
  if (!isSigned) return VectorAngle(a, b);
  TCartesian na = Normalised(a);
  TCartesian nb = Normalised(b);
  double c = na.Dot(nb);
  ClampDouble(c, -1, 1);
  TCartesian cross = Cross(na, nb);
  double y = cross.GetLength();
  // atan2 of |a x b| and a . b gives the size; the sign comes from the cross product's z, positive
  // when b lies counterclockwise of a seen from +z.
  if (cross.z < 0) y = -y;
  return std::atan2(y, c);
}

double PositionAngle(const TCartesian& inA, const TCartesian& inB) {
  TCartesian a = Normalised(inA);
  TCartesian b = Normalised(inB);
  // r is perpendicular to a and the z axis, s to the plane of a and b; the angle between them is
  // the turn from one to the other, and the branches below pick its sense so the result lies in
  // [0, 2π).
  TCartesian r = Cross(a, TCartesian(0, 0, 1));
  TCartesian s = Cross(a, b);
  r.Normalise();  // a zero vector becomes (0, 0, 1)
  s.Normalise();
  double angle = AngleBetweenVectors(r, s, false);
  TCartesian turn = Cross(r, s);
  if (a.z != 0) {
    if (turn.z < 0) angle = kTwoPi - angle;
    if (a.z > 0) angle = kTwoPi - angle;
  } else if (turn.Dot(a) > 0) {
    // On the equator r x s has no z component: its sense along a decides instead.
    angle = kTwoPi - angle;
  }
  if (angle >= kTwoPi) angle -= kTwoPi;
  return std::isnan(angle) ? 0 : angle;
}

void InterpolateDirection(TCartesian& out, double t, const TCartesian& a, const TCartesian& b,
                          bool longWay) {
  TCartesian result = a;
  ClampDouble(t, 0, 1);
  // a is turned about a x b by the angle times t, or with longWay by the complement times t the
  // other way round, so t 1 reaches b either way.
  double angle = VectorAngle(a, b);
  // With t 0 or equal directions the result is a, normalised.
  if (t > 0 && angle != 0) {
    double turn = (longWay ? kTwoPi - angle : angle) * t;
    if (longWay) turn = -turn;
    TMatrix3 rotation = TMatrix3::MakeRotationAboutVector(Cross(a, b), -turn);
    MultiplyMatrixVector(result, rotation, a);
  }
  result.Normalise();
  out = result;
}

void BilerpDirection(const TCartesian& c0, const TCartesian& c1, const TCartesian& c2,
                     const TCartesian& c3, double s, double t, TCartesian& out) {
  TCartesian q, r;
  // s blends along c0 to c1 and along c2 to c3, then t blends between those two results.
  InterpolateDirection(q, s, c0, c1, false);
  InterpolateDirection(r, s, c2, c3, false);
  InterpolateDirection(out, t, q, r, false);
}

bool IntersectRaySphere(const TCartesian& inOrigin, const TCartesian& d, double radius,
                        const TCartesian& centre, TCartesian& out, SInt16 root) {
  TCartesian origin = inOrigin;
  TCartesian e;
  SubtractVectors(e, centre, origin);
  // The formula takes d as a unit vector: t0 is the distance along d to the point nearest the
  // centre, and the discriminant is the squared half-chord.
  double t0 = e.Dot(d);
  if (t0 > 100 * radius) {
    // Far away: step most of the way first so the discriminant keeps its precision.
    double step = t0 - 4 * radius;
    origin.Set(origin.x + d.x * step, origin.y + d.y * step, origin.z + d.z * step);
    SubtractVectors(e, centre, origin);
    t0 = e.Dot(d);
  }
  double discriminant = radius * radius - (e.Dot(e) - t0 * t0);
  bool meets = discriminant >= 0;
  double f = meets ? std::sqrt(discriminant) : 0;
  // root 1 takes the far hit and any other value the near one; on a miss f is 0 and out is the
  // point of closest approach.
  double t = root == 1 ? t0 + f : t0 - f;
  // out is the hit relative to the sphere's centre (origin + t d - centre), so stepping the origin
  // forward does not change it.
  out.Set(d.x * t - e.x, d.y * t - e.y, d.z * t - e.z);
  // True only when the line meets the sphere and the chosen hit is not behind the origin.
  return meets && t >= 0;
}

std::string CartesianToValueText(const TCartesian& v) {
  return JoinReals({v.x, v.y, v.z}, 15);
}

bool CartesianFromValueText(const std::string& text, TCartesian& v) {
  // The fields are read straight into v, in the order x, y, z; the result is whatever
  // ReadRealFields returns.
  double* fields[3] = {&v.x, &v.y, &v.z};
  return ReadRealFields(text, fields, 3);
}
