// Float points and rectangles (sky-chart and texture coordinates), with the layout operations of
// the chart and the segment clipping used when drawing it.
#pragma once

#include <string>

#include "utilities/QDGeometry.h"
#include "utilities/VGeometry.h"

struct FPoint {
  float v = 0;
  float h = 0;

  FPoint() = default;
  FPoint(float inH, float inV) : v(inV), h(inH) {}
  explicit FPoint(const QDPoint& p) : v(p.v), h(p.h) {}
  explicit FPoint(const VPoint& p) : v(static_cast<float>(p.v)), h(static_cast<float>(p.h)) {}

  // Each coordinate clamped to 16 bits, then truncated toward zero.
  QDPoint ToQDPoint() const;

  FPoint operator+(const FPoint& o) const { return FPoint(h + o.h, v + o.v); }
  FPoint operator-(const FPoint& o) const { return FPoint(h - o.h, v - o.v); }
  FPoint& operator+=(const FPoint& o) {
    v += o.v;
    h += o.h;
    return *this;
  }
  FPoint& operator-=(const FPoint& o) {
    v -= o.v;
    h -= o.h;
    return *this;
  }
  bool operator==(const FPoint& o) const { return v == o.v && h == o.h; }
  bool operator!=(const FPoint& o) const { return !(*this == o); }
  void Copy(const FPoint& other) { *this = other; }

  bool IsTopLeftOf(const FPoint& other) const { return v <= other.v && h <= other.h; }
  // Computed in double.
  static double Distance(const FPoint& a, const FPoint& b);
  // Unit length; a zero vector stays zero.
  void Normalise();

  std::string DebugText() const;
};

struct FRect {
  float top = 0;
  float left = 0;
  float bottom = 0;
  float right = 0;

  FRect() = default;
  FRect(float inLeft, float inTop, float inRight, float inBottom)
      : top(inTop), left(inLeft), bottom(inBottom), right(inRight) {}
  explicit FRect(const QDRect& r) : top(r.top), left(r.left), bottom(r.bottom), right(r.right) {}
  FRect& operator=(const QDRect& r);
  explicit FRect(const VRect& r);
  // The first point gives top and left, the second bottom and right.
  FRect(const FPoint& topLeft, const FPoint& bottomRight)
      : top(topLeft.v), left(topLeft.h), bottom(bottomRight.v), right(bottomRight.h) {}

  // Each coordinate clamped to 16 bits, then truncated toward zero.
  QDRect ToQDRect() const;

  float Height() const { return bottom - top; }
  float Width() const { return right - left; }
  float GetExtent(bool wantWidth) const { return wantWidth ? Width() : Height(); }
  FPoint GetSize() const { return FPoint(Width(), Height()); }
  FPoint GetCentre() const { return FPoint(left + Width() / 2, top + Height() / 2); }

  bool Contains(const FPoint& p) const {
    return top <= p.v && p.v < bottom && left <= p.h && p.h < right;
  }
  bool ContainsRect(const FRect& other) const {
    return top <= other.top && left <= other.left && bottom >= other.bottom && right >= other.right;
  }
  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool IsValid() const { return right >= left && bottom >= top; }

  void Normalise();
  void Inset(const FPoint& p);
  void Offset(const FPoint& p);
  void OffsetInverse(const FPoint& p);
  void Union(const FRect& other, FRect& out) const;
  void Intersection(const FRect& other, FRect& out) const;

  // Keeps the size and moves the centre to c.
  void SetCentre(const FPoint& c);
  void CentreOn(const FRect& other) { SetCentre(other.GetCentre()); }
  // Scales width and height; about the centre when the flag is set, else about the top-left.
  void Scale(float factor, bool aboutCentre);
  // Shrinks (or, with grow, also enlarges) to fit other keeping the aspect ratio; optionally
  // centres on it.
  void FitInside(const FRect& other, bool centre, bool grow);
  // Fits inside other, then slides the rectangle back inside where it still sticks out.
  void ConstrainTo(const FRect& other, bool centre);

  // 8 below, 4 above; plus 2 right of, 1 left of. Points on the bottom or right edge give 0.
  SInt16 Outcode(float v, float h) const;
  // Crossing points of the segment (vA, hA)-(vB, hB) with the rectangle's edges, the first into
  // first and the last later one into second; the count is returned. With reportInside a
  // segment wholly inside gives 2 and writes nothing.
  SInt16 IntersectSegment(float vA, float hA, float vB, float hB, FPoint& first, FPoint& second,
                          bool reportInside) const;

  std::string DebugText() const;
};
