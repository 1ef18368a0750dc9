/*
 * Implements the float point and rectangle operations. Conversions to 16-bit points and rectangles
 * clamp through one helper. The rectangle layout methods build on each other: FitInside scales and
 * then centres, and ConstrainTo fits and then slides. IntersectSegment combines Outcode,
 * Intersection and Contains to find where a segment crosses the rectangle's edges.
 */
#include "utilities/FGeometry.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "utilities/UGeometryMath.h"

namespace {
// Out-of-range values saturate at -32768 or 32767 instead of wrapping, then the cast truncates
// toward zero.
SInt16 ClampTo16(float x) {
  return static_cast<SInt16>(static_cast<SInt32>(ClampFloatValue(-32768.0f, x, 32767.0f)));
}
}  // namespace

QDPoint FPoint::ToQDPoint() const {
  return QDPoint(ClampTo16(h), ClampTo16(v));
}

// Differences and squares are taken in double, so large float coordinates neither lose precision
// nor overflow.
double FPoint::Distance(const FPoint& a, const FPoint& b) {
  double dv = static_cast<double>(a.v) - b.v;
  double dh = static_cast<double>(a.h) - b.h;
  return std::sqrt(dv * dv + dh * dh);
}

void FPoint::Normalise() {
  double length = std::sqrt(static_cast<double>(v) * v + static_cast<double>(h) * h);
  // A zero vector is divided by 1 and so stays zero instead of becoming NaN.
  if (length == 0) length = 1;
  v = static_cast<float>(v / length);
  h = static_cast<float>(h / length);
}

std::string FPoint::DebugText() const {
  char buffer[64];
  // Prints v before h, each truncated to int.
  std::snprintf(buffer, sizeof buffer, "FPoint(%d, %d)", static_cast<int>(v), static_cast<int>(h));
  return buffer;
}

FRect& FRect::operator=(const QDRect& r) {
  top = r.top;
  left = r.left;
  bottom = r.bottom;
  right = r.right;
  return *this;
}

FRect::FRect(const VRect& r)
    : top(static_cast<float>(r.top)),
      left(static_cast<float>(r.left)),
      bottom(static_cast<float>(r.bottom)),
      right(static_cast<float>(r.right)) {}

QDRect FRect::ToQDRect() const {
  return QDRect(ClampTo16(left), ClampTo16(top), ClampTo16(right), ClampTo16(bottom));
}

void FRect::Normalise() {
  if (bottom < top) std::swap(top, bottom);
  if (right < left) std::swap(left, right);
}

void FRect::Inset(const FPoint& p) {
  top += p.v;
  left += p.h;
  bottom -= p.v;
  right -= p.h;
}

void FRect::Offset(const FPoint& p) {
  top += p.v;
  bottom += p.v;
  left += p.h;
  right += p.h;
}

void FRect::OffsetInverse(const FPoint& p) {
  top -= p.v;
  bottom -= p.v;
  left -= p.h;
  right -= p.h;
}

void FRect::Union(const FRect& other, FRect& out) const {
  FRect r;
  r.top = MinFloat(top, other.top);
  r.left = MinFloat(left, other.left);
  r.bottom = MaxFloat(bottom, other.bottom);
  r.right = MaxFloat(right, other.right);
  out = r;
}

void FRect::Intersection(const FRect& other, FRect& out) const {
  FRect r;
  r.top = MaxFloat(top, other.top);
  r.left = MaxFloat(left, other.left);
  r.bottom = MinFloat(bottom, other.bottom);
  r.right = MinFloat(right, other.right);
  // When the rectangles do not overlap the result is the all-zero rectangle; rectangles that only
  // touch give a valid one of zero width or height.
  out = r.IsValid() ? r : FRect();
}

void FRect::SetCentre(const FPoint& c) {
  float height = Height();
  float width = Width();
  top = c.v - height / 2;
  bottom = c.v + height / 2;
  left = c.h - width / 2;
  right = c.h + width / 2;
}

// The new size is applied from the top-left first; with aboutCentre the centre taken before the
// change is then restored.
void FRect::Scale(float factor, bool aboutCentre) {
  float newWidth = Width() * factor;
  float newHeight = Height() * factor;
  FPoint centre = GetCentre();
  bottom = top + newHeight;
  right = left + newWidth;
  if (aboutCentre) SetCentre(centre);
}

void FRect::FitInside(const FRect& other, bool centre, bool grow) {
  float width = Width();
  float height = Height();
  // Without grow the rectangle is scaled only when it is larger than other in some direction.
  if (grow || other.Width() < width || other.Height() < height) {
    // The limiting side decides the factor: 200 x 100 fitted into 100 x 100 has aspect 2, not
    // below 1, so it is scaled by 100 / 200 to 100 x 50.
    float factor = width / height < other.Width() / other.Height() ? other.Height() / height
                                                                   : other.Width() / width;
    Scale(factor, false);
  }
  if (centre) CentreOn(other);
}

void FRect::ConstrainTo(const FRect& other, bool centre) {
  FitInside(other, centre, false);
  if (other.ContainsRect(*this)) return;
  // Each offset moves the rectangle by the amount by which one of its edges sticks out past
  // other's matching edge.
  if (other.left > left) Offset(FPoint(other.left - left, 0));
  if (other.top > top) Offset(FPoint(0, other.top - top));
  if (other.bottom < bottom) Offset(FPoint(0, other.bottom - bottom));
  if (other.right < right) Offset(FPoint(other.right - right, 0));
  Normalise();
}

// Comparisons are strict, so a point on an edge counts as inside it; combined codes such as 10
// mean below and right.
SInt16 FRect::Outcode(float v, float h) const {
  SInt16 code = 0;
  if (v > bottom)
    code = 8;
  else if (v < top)
    code = 4;
  if (h > right)
    code += 2;
  else if (h < left)
    code += 1;
  return code;
}

SInt16 FRect::IntersectSegment(float vA, float hA, float vB, float hB, FPoint& first,
                               FPoint& second, bool reportInside) const {
  SInt16 codeA = Outcode(vA, hA);
  SInt16 codeB = Outcode(vB, hB);
  // box is the segment's bounding box and clip the rectangle, each extended by one on the right
  // and bottom so that Contains, which excludes those edges, accepts points lying on them.
  FRect box(MinFloat(hA, hB), MinFloat(vA, vB), MaxFloat(hA, hB) + 1, MaxFloat(vA, vB) + 1);
  FRect clip(left, top, right + 1, bottom + 1);
  FRect common;
  box.Intersection(clip, common);
  if (common.IsEmpty()) return 0;
  // Equal codes mean both ends lie inside, or both lie beyond the same edges, so no edge is
  // crossed.
  if (codeA == codeB) return (reportInside && codeA == 0) ? 2 : 0;

  FPoint candidates[4];
  int candidateCount = 0;
  if (hB != hA) {
    // For a non-vertical segment the line is v = m h + b; it is cut with the left and right edges
    // and, unless it is horizontal, also with top and bottom.
    double m = (static_cast<double>(vB) - vA) / (static_cast<double>(hB) - hA);
    double b = vA - hA * m;
    candidates[candidateCount++] = FPoint(left, static_cast<float>(m * left + b));
    candidates[candidateCount++] = FPoint(right, static_cast<float>(m * right + b));
    if (m != 0) {
      candidates[candidateCount++] = FPoint(static_cast<float>((top - b) / m), top);
      candidates[candidateCount++] = FPoint(static_cast<float>((bottom - b) / m), bottom);
    }
  } else {
    // A vertical segment meets only top and bottom, and only when its h lies in [left, right).
    if (hB < left || hB >= right) return 0;
    candidates[candidateCount++] = FPoint(hB, top);
    candidates[candidateCount++] = FPoint(hB, bottom);
  }

  SInt16 found = 0;
  for (int i = 0; i < candidateCount; ++i) {
    const FPoint& c = candidates[i];
    // Only cut points on the segment (inside box) and on the rectangle (inside clip) count; the
    // first goes into first and every later one overwrites second.
    if (!box.Contains(c) || !clip.Contains(c)) continue;
    (found == 0 ? first : second) = c;
    ++found;
  }
  return found;
}

std::string FRect::DebugText() const {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "FRect(%d, %d, %d, %d)", static_cast<int>(top),
                static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right));
  return buffer;
}
