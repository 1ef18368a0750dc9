/*
 * Implements the row-major 3 x 3 double matrices. Products, transposes and matrix-vector
 * multiplies build their result in a temporary and assign it at the end, so the output may be one
 * of the inputs. Rotations come either from a coordinate axis or from an arbitrary axis vector,
 * and both follow the same frame-rotation sign convention. The text form writes and reads the nine
 * entries in storage order through the value-text helpers. One fixed matrix, the constellation
 * frame, is built during this file's static initialisation.
 */
#include "utilities/TMatrix3.h"

#include <cmath>

#include "utilities/UValueText.h"

// Built by a lambda run once during static initialisation; the nine values are given row by row.
TMatrix3 gConstellationFrameMatrix = [] {
  TMatrix3 m;
  m.Set(0.999535887967579, -0.027936484677687515, -0.012147484818542137,   //
        0.027936484212026224, 0.9996096855027646, -0.0001697544940606479,  //
        0.012147485749864712, -0.00016968185089979407, 0.999926201999153);
  return m;
}();

void TMatrix3::Set(double m00, double m01, double m02, double m10, double m11, double m12,
                   double m20, double m21, double m22) {
  m[0][0] = m00;
  m[0][1] = m01;
  m[0][2] = m02;
  m[1][0] = m10;
  m[1][1] = m11;
  m[1][2] = m12;
  m[2][0] = m20;
  m[2][1] = m21;
  m[2][2] = m22;
}

// Each argument's x lands in row 0, so a, b and c become columns: SetColumns((1,2,3), b, c) puts
// 1, 2, 3 down column 0.
void TMatrix3::SetColumns(const TCartesian& a, const TCartesian& b, const TCartesian& c) {
  Set(a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z);
}

void TMatrix3::SetTransposeOf(const TMatrix3& a) {
  // The temporary lets a.SetTransposeOf(a) work; transposing in place would overwrite entries
  // still to be read.
  TMatrix3 t;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t.m[r][c] = a.m[c][r];
  *this = t;
}

void TMatrix3::SetProduct(const TMatrix3& a, const TMatrix3& b) {
  MultiplyMatrices(*this, a, b);
}

void TMatrix3::ToFloats(float out[9]) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[r * 3 + c] = static_cast<float>(m[r][c]);
}

// Sums the absolute differences and divides by the sum of absolute entries of this matrix, not of
// other. Example: identity against identity with one entry off by 3e-9 gives 3e-9 / 3 = 1e-9,
// which is not below 1e-9, so false.
bool TMatrix3::IsNearlyEqual(const TMatrix3& other) const {
  double difference = 0;
  double size = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      difference += std::fabs(other.m[r][c] - m[r][c]);
      size += std::fabs(m[r][c]);
    }
  return difference / size < 1e-9;  // NaN or infinite for an all-zero matrix: false
}

void TMatrix3::SetAxisRotation(double angle, SInt16 axisCode) {
  double c = std::cos(angle);
  double s = std::sin(angle);
  switch (axisCode) {
    case 0:
      // Applied to (1, 0, 0) this gives (c, -s, 0): the vector appears turned by -angle, as a
      // frame rotation.
      Set(c, s, 0, -s, c, 0, 0, 0, 1);
      break;
    case 1:
      Set(c, 0, s, 0, 1, 0, -s, 0, c);
      break;
    case 2:
      Set(1, 0, 0, 0, c, s, 0, -s, c);
      break;
    default:
      break;
  }
}

TMatrix3 TMatrix3::MakeAxisRotation(double angle, SInt16 axisCode) {
  TMatrix3 r;
  r.SetAxisRotation(angle, axisCode);
  return r;
}

TMatrix3 TMatrix3::MakeRotationAboutVector(const TCartesian& inAxis, double angle) {
  TCartesian a = inAxis;
  a.Normalise();
  double x = a.x, y = a.y, z = a.z;
  double s = std::sin(angle);
  double c = std::cos(angle);
  double k = 1 - c;
  TMatrix3 r;
  // For axis +z this reduces to the same entries as SetAxisRotation code 0 (row 0 c, s, 0; row 1
  // -s, c, 0; row 2 0, 0, 1), so the two rotation builders share one sign convention.
  r.Set(c + k * x * x, k * x * y + s * z, k * x * z - s * y,  //
        k * x * y - s * z, k * y * y + c, k * y * z + s * x,  //
        k * x * z + s * y, k * y * z - s * x, k * z * z + c);
  return r;
}

// Exact comparison: 0.0 and -0.0 compare equal, and a NaN entry makes the matrices unequal.
bool TMatrix3::operator==(const TMatrix3& o) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (m[r][c] != o.m[r][c]) return false;
  return true;
}

void MultiplyMatrices(TMatrix3& out, const TMatrix3& a, const TMatrix3& b) {
  TMatrix3 p;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      p.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c];
  out = p;
}

void MultiplyMatrixVector(TCartesian& out, const TMatrix3& m, const TCartesian& v) {
  TCartesian r(m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z,
               m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z,
               m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z);
  out = r;
}

void TransformVector(TCartesian& out, const TMatrix3& m, const TCartesian& v) {
  MultiplyMatrixVector(out, m, v);
}

void MultiplyTransposedMatrixVector(TCartesian& out, const TMatrix3& m, const TCartesian& v) {
  // Reads column r where MultiplyMatrixVector reads row r, giving transpose(M) v without building
  // the transpose; for a rotation it undoes MultiplyMatrixVector.
  TCartesian r(m.m[0][0] * v.x + m.m[1][0] * v.y + m.m[2][0] * v.z,
               m.m[0][1] * v.x + m.m[1][1] * v.y + m.m[2][1] * v.z,
               m.m[0][2] * v.x + m.m[1][2] * v.y + m.m[2][2] * v.z);
  out = r;
}

void RotationAboutPerpendicular(TMatrix3& out, const TCartesian& a, const TCartesian& b,
                                double angle) {
  TCartesian axis;
  axis.SetCross(b, a);
  // The cross product is not normalised here, so this threshold scales with the lengths of a and
  // b.
  if (axis.GetLength() > 1e-14) {
    axis.Normalise();
    out = TMatrix3::MakeRotationAboutVector(axis, angle);
  } else {
    // Angle 0 gives cos 1 and sin 0, hence the identity.
    out = TMatrix3::MakeAxisRotation(0, 0);
  }
}

std::string MatrixToValueText(const TMatrix3& m) {
  const double(*e)[3] = m.m;
  return JoinReals(
      {e[0][0], e[0][1], e[0][2], e[1][0], e[1][1], e[1][2], e[2][0], e[2][1], e[2][2]}, 12);
}

void MatrixFromValueText(const std::string& text, TMatrix3& m) {
  double* fields[9];
  // Entry i sits at row i / 3, column i % 3; for example, i = 5 is m[1][2].
  for (int i = 0; i < 9; ++i) fields[i] = &m.m[i / 3][i % 3];
  ReadRealFields(text, fields, 9);
}
