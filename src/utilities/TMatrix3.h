// 3 x 3 matrices of doubles, row by row. Rotations are frame rotations: applying one turns the
// coordinate frame, so a vector appears turned the other way.
#pragma once

#include <string>

#include "platform/quicktime/MacTypes.h"
#include "utilities/TCartesian.h"

class TValueList;

struct TMatrix3 {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

  TMatrix3() = default;

  void Set(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
           double m21, double m22);
  void SetIdentity() { Set(1, 0, 0, 0, 1, 0, 0, 0, 1); }
  // Columns a, b, c.
  void SetColumns(const TCartesian& a, const TCartesian& b, const TCartesian& c);
  void SetTransposeOf(const TMatrix3& a);
  // this = A B (this may be A or B).
  void SetProduct(const TMatrix3& a, const TMatrix3& b);
  // The nine entries as floats in storage order.
  void ToFloats(float out[9]) const;
  // Relative difference of the entries below 1e-9; false against an all-zero matrix.
  bool IsNearlyEqual(const TMatrix3& other) const;

  // Axis code 0 about z, 1 about y (sine in row 0), 2 about x; another code leaves the matrix.
  void SetAxisRotation(double angle, SInt16 axisCode);
  // The same from the identity.
  static TMatrix3 MakeAxisRotation(double angle, SInt16 axisCode);
  // The frame rotation about an axis (a zero axis stands for +z).
  static TMatrix3 MakeRotationAboutVector(const TCartesian& axis, double angle);

  // As a value-list entry under the key of item index of string list listID (see
  // MatrixToValueText); reading leaves the entries the text does not reach unchanged.
  void WriteToValueList(TValueList& list, SInt16 listID, SInt16 index, bool flagged) const;
  void ReadFromValueList(const TValueList& list, SInt16 listID, SInt16 index);

  bool operator==(const TMatrix3& o) const;
};

// out = A B, through a temporary (out may be A or B).
void MultiplyMatrices(TMatrix3& out, const TMatrix3& a, const TMatrix3& b);
// out = M v (out may be v).
void MultiplyMatrixVector(TCartesian& out, const TMatrix3& m, const TCartesian& v);
void TransformVector(TCartesian& out, const TMatrix3& m, const TCartesian& v);
// out = transpose(M) v (out may be v).
void MultiplyTransposedMatrixVector(TCartesian& out, const TMatrix3& m, const TCartesian& v);
// The rotation by angle about b x a; the identity when a and b are (nearly) parallel.
void RotationAboutPerpendicular(TMatrix3& out, const TCartesian& a, const TCartesian& b,
                                double angle);

// The frame of the constellation boundaries relative to the program's equatorial frame.
extern TMatrix3 gConstellationFrameMatrix;

// Text form of a value-list entry: the nine entries in storage order, exponent notation with 12
// decimals, joined by ", ".
std::string MatrixToValueText(const TMatrix3& m);
// Reads entries in storage order; entries the text does not reach stay unchanged.
void MatrixFromValueText(const std::string& text, TMatrix3& m);
