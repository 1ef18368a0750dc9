/*
 * Implements the 16-bit point and rectangle operations; each arithmetic result is cast back to
 * SInt16, so values that leave the 16-bit range wrap instead of saturating.
 */
#include "utilities/QDGeometry.h"

#include <cstdio>
#include <utility>

#include "utilities/UGeometryMath.h"

QDPoint QDPoint::operator+(const QDPoint& other) const {
  return QDPoint(static_cast<SInt16>(h + other.h), static_cast<SInt16>(v + other.v));
}

QDPoint QDPoint::operator-(const QDPoint& other) const {
  return QDPoint(static_cast<SInt16>(h - other.h), static_cast<SInt16>(v - other.v));
}

std::string QDPoint::DebugText() const {
  char buffer[64];
  // Prints v before h.
  std::snprintf(buffer, sizeof buffer, "QDPoint(%d, %d)", v, h);
  return buffer;
}

// Only a pair that is out of order is swapped, so the extents keep their size and become
// non-negative.
void QDRect::Normalise() {
  if (bottom < top) std::swap(top, bottom);
  if (right < left) std::swap(left, right);
}

// A positive p moves each edge inward, so the width drops by 2h and the height by 2v; a negative p
// enlarges the rectangle.
void QDRect::Inset(const QDPoint& p) {
  top = static_cast<SInt16>(top + p.v);
  left = static_cast<SInt16>(left + p.h);
  bottom = static_cast<SInt16>(bottom - p.v);
  right = static_cast<SInt16>(right - p.h);
}

void QDRect::Offset(const QDPoint& p) {
  top = static_cast<SInt16>(top + p.v);
  bottom = static_cast<SInt16>(bottom + p.v);
  left = static_cast<SInt16>(left + p.h);
  right = static_cast<SInt16>(right + p.h);
}

void QDRect::OffsetInverse(const QDPoint& p) {
  top = static_cast<SInt16>(top - p.v);
  bottom = static_cast<SInt16>(bottom - p.v);
  left = static_cast<SInt16>(left - p.h);
  right = static_cast<SInt16>(right - p.h);
}

void QDRect::Union(const QDRect& other, QDRect& out) const {
  QDRect r;
  r.top = MinShort(top, other.top);
  r.left = MinShort(left, other.left);
  r.bottom = MaxShort(bottom, other.bottom);
  r.right = MaxShort(right, other.right);
  out = r;
}

// Non-overlapping rectangles yield the all-zero rectangle; touching ones give a valid rectangle of
// zero width or height.
void QDRect::Intersection(const QDRect& other, QDRect& out) const {
  QDRect r;
  r.top = MaxShort(top, other.top);
  r.left = MaxShort(left, other.left);
  r.bottom = MinShort(bottom, other.bottom);
  r.right = MinShort(right, other.right);
  out = r.IsValid() ? r : QDRect();
}

QDPoint QDRect::GetCorner(SInt16 index) const {
  switch (index) {
    case 0:
      return QDPoint(left, top);
    case 2:
      return QDPoint(right, top);
    case 3:
      return QDPoint(left, bottom);
    default:
      return QDPoint(right, bottom);
  }
}

std::string QDRect::DebugText() const {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "QDRect(%d, %d, %d, %d)", top, left, bottom, right);
  return buffer;
}
