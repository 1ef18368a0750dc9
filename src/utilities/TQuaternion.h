// Rotation quaternions (w is the scalar part), used to turn smoothly from one frame to another.
#pragma once

#include "utilities/TCartesian.h"
#include "utilities/TMatrix3.h"

struct TQuaternion {
  double x = 0;
  double y = 0;
  double z = 0;
  double w = 1;

  TQuaternion() = default;
  TQuaternion(double inX, double inY, double inZ, double inW) : x(inX), y(inY), z(inZ), w(inW) {}

  // The quaternion of a rotation matrix.
  void FromMatrix(const TMatrix3& m);
  // The normalised axis (zero becomes +z) and, returned, the angle such that
  // TMatrix3::MakeRotationAboutVector (axis, angle) rebuilds the source matrix.
  double ToAxisAngle(TCartesian& axis) const;
};

// Turns frame A towards frame B by at most limit radians: out = A R with R the limited
// rotation. True when no limiting was needed.
bool RotateTowards(const TMatrix3& a, const TMatrix3& b, double limit, TMatrix3& out);
