/*
 * Computes a turned rectangle's corners and bounds lazily and tests two such rectangles for
 * overlap. Compute fills the mutable corner and bound caches once; SetCentre clears the computed
 * flag so the next GetBounds, GetCorner or TextOrigin rebuilds them. Overlaps first rejects on the
 * bounding boxes, accepts two upright rectangles on the boxes alone, and otherwise tests four
 * pairs of segments with SegmentsIntersect.
 */
#include "scene/TRotatedRect.h"

#include <algorithm>
#include <cmath>

namespace {
// The indices match Compute's x and y tables: index 0 is (-w/2, -h/2) and index 3 is (+w/2, +h/2)
// before turning.
enum { kTopLeft = 0, kTopRight = 1, kBottomLeft = 2, kBottomRight = 3 };
}

// The angle keeps its default of 0, so Overlaps decides for such a rectangle on bounding boxes
// alone.
TRotatedRect::TRotatedRect(const FRect& box)
    : fWidth(box.Width()), fHeight(box.Height()), fCentre(box.GetCentre()) {}

TRotatedRect::TRotatedRect(float angle, float width, float height, const FPoint& centre)
    : fAngle(angle), fWidth(width), fHeight(height), fCentre(centre) {}

void TRotatedRect::SetCentre(const FPoint& centre) {
  fCentre = centre;
  fComputed = false;
}

void TRotatedRect::Compute() const {
  if (fComputed) return;
  // For width 10, height 4, centre (0, 0) and angle 0 the corners are (-5, -2), (5, -2), (-5, 2),
  // (5, 2), and the bounds are left -5, top -2, right 5, bottom 2.
  const float c = std::cos(fAngle), s = std::sin(fAngle);
  const float x[4] = {-fWidth / 2, fWidth / 2, -fWidth / 2, fWidth / 2};
  const float y[4] = {-fHeight / 2, -fHeight / 2, fHeight / 2, fHeight / 2};
  for (int i = 0; i < 4; ++i) {
    // x runs along h, y along v.
    fCorners[i].h = fCentre.h + (fAngle == 0 ? x[i] : x[i] * c - y[i] * s);
    fCorners[i].v = fCentre.v + (fAngle == 0 ? y[i] : x[i] * s + y[i] * c);
  }
  // The bounds start from the first corner so every min and max compares against a real corner
  // value.
  fBounds.top = fBounds.bottom = fCorners[0].v;
  fBounds.left = fBounds.right = fCorners[0].h;
  for (const FPoint& p : fCorners) {
    fBounds.top = std::min(fBounds.top, p.v);
    fBounds.bottom = std::max(fBounds.bottom, p.v);
    fBounds.left = std::min(fBounds.left, p.h);
    fBounds.right = std::max(fBounds.right, p.h);
  }
  fComputed = true;
}

const FRect& TRotatedRect::GetBounds() const {
  Compute();
  return fBounds;
}

const FPoint& TRotatedRect::GetCorner(int index) const {
  Compute();
  return fCorners[index];
}

bool SegmentsIntersect(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4) {
  const float x1 = p1.v, y1 = p1.h, x2 = p2.v, y2 = p2.h;
  const float x3 = p3.v, y3 = p3.h, x4 = p4.v, y4 = p4.h;
  const float d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  const float na = (x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3);
  const float nb = (x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3);
  // A zero denominator together with a zero numerator marks collinear segments, which answer true
  // without any range check.
  if (na == 0 && d == 0) return true;
  if (d == 0) return false;
  // ua and ub are the fractions along each segment where the lines meet; the diagonals (0,0)-(2,2)
  // and (0,2)-(2,0) give d 8 and both fractions 0.5, so they meet.
  const float ua = na / d, ub = nb / d;
  return ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1;
}

bool TRotatedRect::Overlaps(const TRotatedRect& other) const {
  // GetBounds runs Compute on both rectangles, and the direct reads of fCorners below rely on
  // that.
  const FRect& a = GetBounds();
  const FRect& b = other.GetBounds();
  const float top = std::max(a.top, b.top), left = std::max(a.left, b.left);
  const float bottom = std::min(a.bottom, b.bottom), right = std::min(a.right, b.right);
  if (bottom < top || left > right) return false;
  if (fAngle == 0 && other.fAngle == 0) return true;
  const FPoint* p = fCorners;
  const FPoint* q = other.fCorners;
  return SegmentsIntersect(p[kTopLeft], p[kBottomRight], q[kTopRight], q[kBottomLeft]) ||
         SegmentsIntersect(p[kBottomLeft], p[kTopRight], q[kBottomRight], q[kTopLeft]) ||
         SegmentsIntersect(p[kBottomLeft], p[kBottomRight], q[kBottomLeft], q[kBottomRight]) ||
         SegmentsIntersect(p[kTopLeft], p[kTopRight], q[kTopLeft], q[kTopRight]);
}

FPoint TRotatedRect::TextOrigin(float above) const {
  Compute();
  if (fAngle == 0) return FPoint(fBounds.left, fBounds.top + above);
  const FPoint& tl = fCorners[kTopLeft];
  const FPoint& bl = fCorners[kBottomLeft];
  // With height 20 and above 5, f is 0.25, a quarter of the way down the left edge; a zero height
  // gives the top-left corner itself.
  const float f = fHeight != 0 ? above / fHeight : 0;
  return FPoint(tl.h + (bl.h - tl.h) * f, tl.v + (bl.v - tl.v) * f);
}
