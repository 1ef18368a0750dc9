// 32-bit integer points and rectangles (window and pane coordinates that may exceed 16 bits).
// Vertical coordinate first; rectangles store top, left, bottom, right.
#pragma once

#include <string>

#include "platform/quicktime/MacTypes.h"
#include "utilities/QDGeometry.h"

struct FPoint;
struct FRect;

struct VPoint {
  SInt32 v = 0;
  SInt32 h = 0;

  VPoint() = default;
  VPoint(SInt32 inH, SInt32 inV) : v(inV), h(inH) {}
  // Each coordinate truncated toward zero.
  explicit VPoint(const FPoint& p);

  // Each coordinate clamped to 16 bits.
  QDPoint ToQDPoint() const;
  VPoint operator+(const VPoint& other) const { return VPoint(h + other.h, v + other.v); }
  VPoint operator-(const VPoint& other) const { return VPoint(h - other.h, v - other.v); }
  bool operator==(const VPoint& other) const { return v == other.v && h == other.h; }

  std::string DebugText() const;
};

struct VRect {
  SInt32 top = 0;
  SInt32 left = 0;
  SInt32 bottom = 0;
  SInt32 right = 0;

  VRect() = default;
  VRect(SInt32 inLeft, SInt32 inTop, SInt32 inRight, SInt32 inBottom)
      : top(inTop), left(inLeft), bottom(inBottom), right(inRight) {}
  VRect(const VRect& other) = default;
  VRect& operator=(const VRect& other) = default;
  explicit VRect(const QDRect& r) : top(r.top), left(r.left), bottom(r.bottom), right(r.right) {}
  VRect& operator=(const QDRect& r);
  // Each coordinate truncated toward zero.
  explicit VRect(const FRect& r);

  // Each coordinate clamped to 16 bits.
  QDRect ToQDRect() const;

  SInt32 Height() const { return bottom - top; }
  SInt32 Width() const { return right - left; }
  SInt32 GetExtent(bool wantWidth) const { return wantWidth ? Width() : Height(); }

  bool Contains(const VPoint& p) const {
    return top <= p.v && p.v < bottom && left <= p.h && p.h < right;
  }
  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool IsValid() const { return right >= left && bottom >= top; }
  bool operator==(const VRect& other) const {
    return top == other.top && left == other.left && bottom == other.bottom && right == other.right;
  }
  bool operator!=(const VRect& other) const { return !(*this == other); }

  void Inset(const VPoint& p);
  void Offset(const VPoint& p);
  void OffsetInverse(const VPoint& p);
  void Intersection(const VRect& other, VRect& out) const;
  VPoint GetCorner(SInt16 index) const;
  // One coordinate of the centre: the horizontal one when the flag is set. Integer division
  // truncates toward zero.
  SInt32 GetCentreCoordinate(bool horizontal) const;

  // Where the segment (vA, hA)-(vB, hB) crosses the rectangle's edges; see FRect::IntersectSegment.
  SInt16 IntersectSegment(SInt32 vA, SInt32 hA, SInt32 vB, SInt32 hB, VPoint& first, VPoint& second,
                          bool reportInside) const;

  std::string DebugText() const;
};

// The outcode of an integer point: 8 below, 4 above, plus 2 right of, 1 left of the rectangle.
SInt16 IntegerOutcode(const VRect& r, SInt32 v, SInt32 h);
