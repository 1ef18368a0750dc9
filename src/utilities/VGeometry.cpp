/*
 * Holds 32-bit point and rectangle arithmetic. Values convert to 16-bit QuickDraw types by
 * clamping and from float types by truncation. IntersectSegment first rejects segments whose
 * bounding box misses the rectangle, or whose end points share an IntegerOutcode. It then tests
 * where the line meets each edge in float and keeps the hits inside both boxes.
 */
#include "utilities/VGeometry.h"

#include <cstdio>

#include "utilities/FGeometry.h"
#include "utilities/UGeometryMath.h"

namespace {
// Out-of-range values stick at the 16-bit limits, so 40000 becomes 32767 and -40000 becomes
// -32768.
SInt16 ClampTo16(SInt32 x) {
  return static_cast<SInt16>(ClampIntValue(-32768, x, 32767));
}
}  // namespace

VPoint::VPoint(const FPoint& p) : v(static_cast<SInt32>(p.v)), h(static_cast<SInt32>(p.h)) {}

QDPoint VPoint::ToQDPoint() const {
  return QDPoint(ClampTo16(h), ClampTo16(v));
}

std::string VPoint::DebugText() const {
  char buffer[64];
  // The text shows v before h, which is the reverse of the constructor's argument order.
  std::snprintf(buffer, sizeof buffer, "VPoint(%d, %d)", v, h);
  return buffer;
}

VRect& VRect::operator=(const QDRect& r) {
  top = r.top;
  left = r.left;
  bottom = r.bottom;
  right = r.right;
  return *this;
}

VRect::VRect(const FRect& r)
    : top(static_cast<SInt32>(r.top)),
      left(static_cast<SInt32>(r.left)),
      bottom(static_cast<SInt32>(r.bottom)),
      right(static_cast<SInt32>(r.right)) {}

QDRect VRect::ToQDRect() const {
  return QDRect(ClampTo16(left), ClampTo16(top), ClampTo16(right), ClampTo16(bottom));
}

void VRect::Inset(const VPoint& p) {
  top += p.v;
  left += p.h;
  bottom -= p.v;
  right -= p.h;
}

void VRect::Offset(const VPoint& p) {
  top += p.v;
  bottom += p.v;
  left += p.h;
  right += p.h;
}

void VRect::OffsetInverse(const VPoint& p) {
  top -= p.v;
  bottom -= p.v;
  left -= p.h;
  right -= p.h;
}

void VRect::Intersection(const VRect& other, VRect& out) const {
  VRect r;
  r.top = MaxInt(top, other.top);
  r.left = MaxInt(left, other.left);
  r.bottom = MinInt(bottom, other.bottom);
  r.right = MinInt(right, other.right);
  // Disjoint rectangles give a negative extent, which is replaced by the all-zero rectangle.
  // Rectangles that only touch keep a valid, empty result.
  out = r.IsValid() ? r : VRect();
}

// Index 1 and any value other than 0, 2 or 3 give the bottom-right corner.
VPoint VRect::GetCorner(SInt16 index) const {
  switch (index) {
    case 0:
      return VPoint(left, top);
    case 2:
      return VPoint(right, top);
    case 3:
      return VPoint(left, bottom);
    default:
      return VPoint(right, bottom);
  }
}

SInt32 VRect::GetCentreCoordinate(bool horizontal) const {
  return horizontal ? left + (right - left) / 2 : top + (bottom - top) / 2;
}

SInt16 IntegerOutcode(const VRect& r, SInt32 v, SInt32 h) {
  SInt16 code = 0;
  if (v > r.bottom)
    code = 8;
  else if (v < r.top)
    code = 4;
  if (h > r.right)
    code += 2;
  else if (h < r.left)
    code += 1;
  return code;
}

SInt16 VRect::IntersectSegment(SInt32 vA, SInt32 hA, SInt32 vB, SInt32 hB, VPoint& first,
                               VPoint& second, bool reportInside) const {
  SInt16 codeA = IntegerOutcode(*this, vA, hA);
  SInt16 codeB = IntegerOutcode(*this, vB, hB);
  // `box` is the segment's bounding box reaching one past its largest coordinates, and `clip` is
  // the rectangle reaching one past its right and bottom edges. If they share no area, the segment
  // cannot touch the rectangle.
  VRect box(MinInt(hA, hB), MinInt(vA, vB), MaxInt(hA, hB) + 1, MaxInt(vA, vB) + 1);
  VRect clip(left, top, right + 1, bottom + 1);
  VRect common;
  box.Intersection(clip, common);
  if (common.IsEmpty()) return 0;
  // Equal outcodes mean both ends lie inside, or both lie beyond the same edges. Only the
  // both-inside case with `reportInside` returns 2.
  if (codeA == codeB) return (reportInside && codeA == 0) ? 2 : 0;

  FPoint candidates[4];
  int candidateCount = 0;
  // For a sloped line y = m·x + b, candidates are found at the left and right edges, and also at
  // the top and bottom edges unless the line is horizontal. A vertical line meets only the top and
  // bottom, and only when hB lies in [left, right).
  if (hB != hA) {
    double m = static_cast<double>(vB - vA) / static_cast<double>(hB - hA);
    double b = vA - hA * m;
    candidates[candidateCount++] =
        FPoint(static_cast<float>(left), static_cast<float>(m * left + b));
    candidates[candidateCount++] =
        FPoint(static_cast<float>(right), static_cast<float>(m * right + b));
    if (m != 0) {
      candidates[candidateCount++] =
          FPoint(static_cast<float>((top - b) / m), static_cast<float>(top));
      candidates[candidateCount++] =
          FPoint(static_cast<float>((bottom - b) / m), static_cast<float>(bottom));
    }
  } else {
    if (hB < left || hB >= right) return 0;
    candidates[candidateCount++] = FPoint(static_cast<float>(hB), static_cast<float>(top));
    candidates[candidateCount++] = FPoint(static_cast<float>(hB), static_cast<float>(bottom));
  }

  FRect floatBox(box);
  FRect floatClip(clip);
  SInt16 found = 0;
  // Only candidates inside both boxes count. The first one goes to `first`, and each later one
  // overwrites `second`. `found` counts all of them, so a crossing through a corner can give more
  // than 2.
  for (int i = 0; i < candidateCount; ++i) {
    const FPoint& c = candidates[i];
    if (!floatBox.Contains(c) || !floatClip.Contains(c)) continue;
    (found == 0 ? first : second) = VPoint(c);
    ++found;
  }
  return found;
}

std::string VRect::DebugText() const {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "VRect(%d, %d, %d, %d)", top, left, bottom, right);
  return buffer;
}
