// The geometry of a label or string patch: a rectangle of a width and height turned by an
// angle about its centre, with its corners and axis-aligned bounds computed on demand.
#pragma once

#include "utilities/FGeometry.h"

class TRotatedRect {
 public:
  TRotatedRect() = default;
  // An upright rectangle (angle 0).
  explicit TRotatedRect(const FRect& box);
  TRotatedRect(float angle, float width, float height, const FPoint& centre);

  // Touching edges count as overlapping; turned rectangles overlap only where a pair of their
  // diagonals or top or bottom edges meets.
  bool Overlaps(const TRotatedRect& other) const;
  // Where text starts: an upright rectangle's (left, top + above); a turned one's top-left
  // corner moved along the left edge by above.
  FPoint TextOrigin(float above) const;

  const FRect& GetBounds() const;
  float GetAngle() const { return fAngle; }
  float GetWidth() const { return fWidth; }
  float GetHeight() const { return fHeight; }
  const FPoint& GetCentre() const { return fCentre; }
  void SetCentre(const FPoint& centre);
  // Corners in the order top-left, top-right, bottom-left, bottom-right (before turning).
  const FPoint& GetCorner(int index) const;

 private:
  void Compute() const;

  float fAngle = 0;
  float fWidth = 0;
  float fHeight = 0;
  FPoint fCentre;
  mutable FRect fBounds;
  mutable bool fComputed = false;
  mutable FPoint fCorners[4];
};

// Whether segment p1-p2 meets segment p3-p4 (collinear segments count as meeting).
bool SegmentsIntersect(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4);
