/*
 * Converts rotation matrices to quaternions and then to axis-angle form. It uses that to turn one
 * frame towards another by a bounded angle.
 */
#include "utilities/TQuaternion.h"

#include <cmath>

#include "utilities/UNumerics.h"

void TQuaternion::FromMatrix(const TMatrix3& matrix) {
  const double(*m)[3] = matrix.m;
  // The +1 makes trace equal 4w², so this branch runs whenever w is not near zero. Identity
  // example: trace 4, q = 0.25, w = 1, x = y = z = 0.
  double trace = m[0][0] + m[1][1] + m[2][2] + 1;
  if (trace > 0) {
    double q = 0.5 / std::sqrt(trace);
    w = 0.25 / q;
    x = (m[2][1] - m[1][2]) * q;
    y = (m[0][2] - m[2][0]) * q;
    z = (m[1][0] - m[0][1]) * q;
  } else if (m[0][0] >= m[1][1] && m[0][0] >= m[2][2]) {
    double s = 2 * std::sqrt(1 + m[0][0] - m[1][1] - m[2][2]);
    x = s / 4;
    y = (m[0][1] + m[1][0]) / s;
    z = (m[0][2] + m[2][0]) / s;
    w = (m[2][1] - m[1][2]) / s;
  } else if (m[1][1] >= m[2][2]) {
    double s = 2 * std::sqrt(1 + m[1][1] - m[0][0] - m[2][2]);
    x = (m[0][1] + m[1][0]) / s;
    y = s / 4;
    z = (m[1][2] + m[2][1]) / s;
    w = (m[0][2] - m[2][0]) / s;
  } else {
    double s = 2 * std::sqrt(1 + m[2][2] - m[0][0] - m[1][1]);
    x = (m[0][2] + m[2][0]) / s;
    y = (m[1][2] + m[2][1]) / s;
    z = s / 4;
    w = (m[1][0] - m[0][1]) / s;
  }
}

double TQuaternion::ToAxisAngle(TCartesian& axis) const {
  double scalar = w;
  // Rounding can push w just past ±1, where acos would return NaN.
  ClampDouble(scalar, -1, 1);
  axis.Set(x, y, z);
  axis.Normalise();
  // The angle is negated to match the frame-rotation sign of MakeRotationAboutVector.
  return -2 * std::acos(scalar);
}

bool RotateTowards(const TMatrix3& a, const TMatrix3& b, double limit, TMatrix3& out) {
  TMatrix3 transposed;
  // relative = transpose(A) B, so for an orthogonal A, A relative = B. With limit 0.1 and an angle
  // of 0.3, the angle is clamped to 0.1 and the function returns false.
  transposed.SetTransposeOf(a);
  TMatrix3 relative;
  relative.SetProduct(transposed, b);
  TQuaternion q;
  q.FromMatrix(relative);
  TCartesian axis;
  double angle = q.ToAxisAngle(axis);
  bool withinLimit = std::fabs(angle) < limit;
  ClampDouble(angle, -limit, limit);
  out.SetProduct(a, TMatrix3::MakeRotationAboutVector(axis, angle));
  return withinLimit;
}
