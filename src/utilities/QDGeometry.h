// 16-bit points and rectangles in the classic layout: vertical coordinate first; rectangles store
// top, left, bottom, right. Constructors take the horizontal value first.
#pragma once

#include <string>

#include "platform/quicktime/MacTypes.h"

struct QDPoint {
  SInt16 v = 0;
  SInt16 h = 0;

  QDPoint() = default;
  QDPoint(SInt16 inH, SInt16 inV) : v(inV), h(inH) {}

  void Copy(const QDPoint& other) { *this = other; }
  // Sums and differences wrap around in 16 bits.
  QDPoint operator+(const QDPoint& other) const;
  QDPoint operator-(const QDPoint& other) const;
  bool operator!=(const QDPoint& other) const { return v != other.v || h != other.h; }
  bool operator==(const QDPoint& other) const { return !(*this != other); }

  std::string DebugText() const;
};

struct QDRect {
  SInt16 top = 0;
  SInt16 left = 0;
  SInt16 bottom = 0;
  SInt16 right = 0;

  QDRect() = default;
  QDRect(SInt16 inLeft, SInt16 inTop, SInt16 inRight, SInt16 inBottom)
      : top(inTop), left(inLeft), bottom(inBottom), right(inRight) {}

  void Copy(const QDRect& source) { *this = source; }
  void CopyTo(QDRect& destination) const { destination = *this; }

  SInt16 Height() const { return static_cast<SInt16>(bottom - top); }
  SInt16 Width() const { return static_cast<SInt16>(right - left); }
  // Width when the flag is set, else height.
  SInt16 GetExtent(bool wantWidth) const { return wantWidth ? Width() : Height(); }

  // Bottom and right edges excluded.
  bool Contains(const QDPoint& p) const {
    return top <= p.v && p.v < bottom && left <= p.h && p.h < right;
  }
  // All edges included.
  bool ContainsRect(const QDRect& other) const {
    return top <= other.top && left <= other.left && bottom >= other.bottom && right >= other.right;
  }
  bool IsEmpty() const { return left >= right || top >= bottom; }
  bool IsValid() const { return right >= left && bottom >= top; }

  void Normalise();
  void Inset(const QDPoint& p);
  void Offset(const QDPoint& p);
  void OffsetInverse(const QDPoint& p);
  // Smallest tops and lefts, largest bottoms and rights; an empty operand still widens the result.
  void Union(const QDRect& other, QDRect& out) const;
  // Largest tops and lefts, smallest bottoms and rights; an invalid result becomes all zero.
  void Intersection(const QDRect& other, QDRect& out) const;
  // 0 top-left, 1 bottom-right, 2 top-right, 3 bottom-left; any other index bottom-right.
  QDPoint GetCorner(SInt16 index) const;

  std::string DebugText() const;
};
