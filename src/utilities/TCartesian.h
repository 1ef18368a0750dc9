// Three-component vectors of the sky, in double precision; the same record carries a spherical
// triple (x longitude, y latitude, z radius; radians). With the free vector helpers: angles between
// directions, perpendiculars, axis faces, interpolation along great circles and the ray-sphere
// test.
#pragma once

#include <string>

#include "platform/quicktime/MacTypes.h"

class LString;
class TValueList;

struct TCartesian {
  double x = 0;
  double y = 0;
  double z = 0;

  TCartesian() = default;
  TCartesian(double inX, double inY, double inZ) : x(inX), y(inY), z(inZ) {}

  void Set(double inX, double inY, double inZ) {
    x = inX;
    y = inY;
    z = inZ;
  }
  void Copy(const TCartesian& other) { *this = other; }
  void SetUnitZ() { Set(0, 0, 1); }
  TCartesian& SetZero() {
    Set(0, 0, 0);
    return *this;
  }

  double GetLengthSquared() const { return x * x + y * y + z * z; }
  double GetLength() const;
  // Unit length; a zero vector becomes (0, 0, 1).
  void Normalise();
  // Length L; a zero vector becomes (0, 0, L).
  void SetLength(double length);
  void Scale(double factor) {
    x *= factor;
    y *= factor;
    z *= factor;
  }
  double Dot(const TCartesian& a) const { return x * a.x + y * a.y + z * a.z; }
  // this = a x b
  void SetCross(const TCartesian& a, const TCartesian& b);
  // a + (b - a) t
  void Lerp(double t, const TCartesian& a, const TCartesian& b);
  // t a + (1 - t) b
  void Blend(double t, const TCartesian& a, const TCartesian& b);
  // The normalised a + b: the direction halfway between two unit vectors.
  void SetNormalisedSum(const TCartesian& a, const TCartesian& b);
  // (x, y, z) becomes (x, z, -y).
  void RotateQuarterAboutX();
  // Relative difference below 1e-14 (or both zero).
  bool IsNearlyEqual(const TCartesian& other) const;
  // For a spherical triple: radius 1, NaN longitude or latitude 0.
  void MakeUnitSpherical();
  // From a spherical triple (longitude, latitude, radius).
  void FromSpherical(const TCartesian& spherical);

  // As a value-list entry (see CartesianToValueText); the At forms take the key from item index
  // of string list listID. Reading answers false when the key is missing or empty, or the text
  // runs out before z (the components read so far stay set).
  void WriteToValueList(TValueList& list, const LString& key, bool flagged) const;
  void WriteToValueListAt(TValueList& list, SInt16 listID, SInt16 index, bool flagged) const;
  bool ReadFromValueList(const TValueList& list, const LString& key);
  bool ReadFromValueListAt(const TValueList& list, SInt16 listID, SInt16 index);

  bool operator==(const TCartesian& o) const { return x == o.x && y == o.y && z == o.z; }
};

double DotProduct(const TCartesian& a, const TCartesian& b);
void AddVectors(TCartesian& out, const TCartesian& a, const TCartesian& b);
void SubtractVectors(TCartesian& out, const TCartesian& a, const TCartesian& b);
void NegateVector(TCartesian& out, const TCartesian& a);

// Spherical triple of v: longitude in [0, 2 pi), latitude, radius. The origin gives (0, 0, 0).
void CartesianToSpherical(const TCartesian& v, TCartesian& spherical);

// A unit vector perpendicular to v.
void PerpendicularVector(const TCartesian& v, TCartesian& out);
// 1 +x, 2 -x, 3 +y, 4 -y, 5 +z, 6 -z when exactly one component reaches the threshold in size;
// else 0.
SInt16 GetAxisFace(const TCartesian& v, double threshold);
// 1 when ((a - p) x (a - q)) . a > 0, else 2.
SInt16 TurnDirection(const TCartesian& a, const TCartesian& p, const TCartesian& q);
// A linear congruential step; the new seed divided by 4294967295, in [0, 1].
double RandomUnit(UInt32& seed);

// The angle between two directions in [0, pi].
double VectorAngle(const TCartesian& a, const TCartesian& b);
// As VectorAngle, or signed in (-pi, pi] by the z component of a x b.
double AngleBetweenVectors(const TCartesian& a, const TCartesian& b, bool isSigned);
// The angle about a from the direction towards +z to the direction towards b, in [0, 2 pi).
double PositionAngle(const TCartesian& a, const TCartesian& b);

// Moves from a towards b by the fraction t of the great-circle arc (the long way round when asked).
void InterpolateDirection(TCartesian& out, double t, const TCartesian& a, const TCartesian& b,
                          bool longWay);
// Bilinear interpolation of four corner directions (0, 1 top; 2, 3 bottom).
void BilerpDirection(const TCartesian& c0, const TCartesian& c1, const TCartesian& c2,
                     const TCartesian& c3, double s, double t, TCartesian& out);

// Where the ray from origin along the unit direction meets the sphere of the given radius and
// centre: out is the point relative to the centre; root 1 takes the far root, else the near one.
// True when the ray meets the sphere at or ahead of the origin.
bool IntersectRaySphere(const TCartesian& origin, const TCartesian& direction, double radius,
                        const TCartesian& centre, TCartesian& out, SInt16 root);

// Text forms of value-list entries: "x, y, z", each in exponent notation with 15 decimals.
std::string CartesianToValueText(const TCartesian& v);
// Reads x, y and z in order; false when the text is empty or runs out before a component (the
// components read so far stay set).
bool CartesianFromValueText(const std::string& text, TCartesian& v);
