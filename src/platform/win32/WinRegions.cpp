/*
 * GDI regions built on RectSet, a list of non-overlapping rectangles in horizontal bands. Combine
 * cuts the plane at every top and bottom edge of both inputs, so inside each band either input is
 * a fixed set of x-intervals; these are merged by the mode's rule, and a band whose intervals
 * equal those of the band just above it is folded into that band. Region handles are gdi::Region
 * objects registered with the GDI table; the calls return RGN_ERROR, FALSE or null when AsRegion
 * gives null.
 */
#include "platform/win32/WinRegions.h"

#include <algorithm>

#include "platform/win32/WinGDIPrivate.h"

namespace {

struct Interval {
  LONG left, right;
};

// The x-intervals of a banded set that cover the row band starting at y.
std::vector<Interval> RowIntervals(const std::vector<RECT>& rects, LONG y) {
  std::vector<Interval> out;
  for (const RECT& r : rects)
    if (r.top <= y && y < r.bottom) out.push_back({r.left, r.right});
  return out;
}

// E.g. RGN_DIFF keeps what lies in A but not in B; an unknown mode keeps A.
bool Keep(bool inA, bool inB, int mode) {
  switch (mode) {
    case RGN_AND:
      return inA && inB;
    case RGN_OR:
      return inA || inB;
    case RGN_XOR:
      return inA != inB;
    case RGN_DIFF:
      return inA && !inB;
    default:
      return inA;
  }
}

// Between neighbouring distinct edges the coverage cannot change, so testing the left end xs[k]
// decides each piece. E.g. a = {0,10} and b = {5,15}: OR keeps [0,5), [5,10) and [10,15) and joins
// them into {0,15}, while XOR keeps only [0,5) and [10,15).
std::vector<Interval> CombineIntervals(const std::vector<Interval>& a,
                                       const std::vector<Interval>& b, int mode) {
  std::vector<LONG> xs;
  for (const Interval& i : a) xs.insert(xs.end(), {i.left, i.right});
  for (const Interval& i : b) xs.insert(xs.end(), {i.left, i.right});
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  auto covers = [](const std::vector<Interval>& v, LONG x) {
    for (const Interval& i : v)
      if (i.left <= x && x < i.right) return true;
    return false;
  };
  std::vector<Interval> out;
  for (size_t k = 0; k + 1 < xs.size(); ++k) {
    if (!Keep(covers(a, xs[k]), covers(b, xs[k]), mode)) continue;
    if (!out.empty() && out.back().right == xs[k])
      out.back().right = xs[k + 1];
    else
      out.push_back({xs[k], xs[k + 1]});
  }
  return out;
}

}  // namespace

RectSet::RectSet(const RECT& r) {
  // Inverted or zero-size rectangles give the empty set.
  if (r.right > r.left && r.bottom > r.top) fRects.push_back(r);
}

RECT RectSet::Bounds() const {
  // An empty set has the all-zero box.
  if (fRects.empty()) return RECT{0, 0, 0, 0};
  RECT b = fRects.front();
  for (const RECT& r : fRects) {
    b.left = std::min(b.left, r.left);
    b.top = std::min(b.top, r.top);
    b.right = std::max(b.right, r.right);
    b.bottom = std::max(b.bottom, r.bottom);
  }
  return b;
}

bool RectSet::Contains(int x, int y) const {
  for (const RECT& r : fRects)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

bool RectSet::Intersects(const RECT& q) const {
  for (const RECT& r : fRects)
    if (std::max(r.left, q.left) < std::min(r.right, q.right) &&
        std::max(r.top, q.top) < std::min(r.bottom, q.bottom))
      return true;
  return false;
}

void RectSet::Offset(int dx, int dy) {
  for (RECT& r : fRects) OffsetRect(&r, dx, dy);
}

int RectSet::Kind() const {
  // E.g. two rectangles count as COMPLEXREGION even when they touch.
  return fRects.empty() ? NULLREGION : fRects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RectSet RectSet::Combine(const RectSet& a, const RectSet& b, int mode) {
  if (mode == RGN_COPY) return a;
  std::vector<LONG> ys;
  for (const RECT& r : a.fRects) ys.insert(ys.end(), {r.top, r.bottom});
  for (const RECT& r : b.fRects) ys.insert(ys.end(), {r.top, r.bottom});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  RectSet out;
  std::vector<Interval> previous;
  size_t previousStart = 0;  // index of the first rectangle of the previous band
  for (size_t k = 0; k + 1 < ys.size(); ++k) {
    std::vector<Interval> row =
        CombineIntervals(RowIntervals(a.fRects, ys[k]), RowIntervals(b.fRects, ys[k]), mode);
    // The band folds only when it directly follows a band that produced rectangles (the last
    // bottom equals ys[k]) and has the same intervals, so a gap or an empty band starts a new
    // band.
    const bool same = !row.empty() && row.size() == previous.size() &&
                      previousStart < out.fRects.size() && out.fRects.back().bottom == ys[k] &&
                      std::equal(row.begin(), row.end(), previous.begin(),
                                 [](const Interval& p, const Interval& q) {
                                   return p.left == q.left && p.right == q.right;
                                 });
    if (same) {
      // Stretches every rectangle of the previous band down, e.g. OR of {0,0,10,5} and {0,5,10,10}
      // ends as the single {0,0,10,10}.
      for (size_t i = previousStart; i < out.fRects.size(); ++i) out.fRects[i].bottom = ys[k + 1];
    } else {
      previousStart = out.fRects.size();
      for (const Interval& i : row) out.fRects.push_back(RECT{i.left, ys[k], i.right, ys[k + 1]});
    }
    previous = std::move(row);
  }
  return out;
}

bool RectSet::operator==(const RectSet& o) const {
  if (fRects.size() != o.fRects.size()) return false;
  // Compared in order, one rectangle at a time.
  for (size_t i = 0; i < fRects.size(); ++i)
    if (!EqualRect(&fRects[i], &o.fRects[i])) return false;
  return true;
}

using gdi::As;
using gdi::Kind;
using gdi::Region;

static Region* AsRegion(HRGN h) {
  return As<Region>(h, Kind::Region);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto* r = new Region;
  // Corners are ordered first, so swapped coordinates give the same rectangle.
  r->set = RectSet(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                        std::max(top, bottom)});
  gdi::Register(r);
  return reinterpret_cast<HRGN>(r);
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  Region* r = AsRegion(region);
  if (!r) return FALSE;
  r->set = RectSet(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                        std::max(top, bottom)});
  return TRUE;
}

int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode) {
  Region* d = AsRegion(destination);
  Region* a = AsRegion(source1);
  // For RGN_COPY the second source is not read and may be null.
  Region* b = mode == RGN_COPY ? a : AsRegion(source2);
  // Modes outside RGN_AND..RGN_COPY are rejected.
  if (!d || !a || !b || mode < RGN_AND || mode > RGN_COPY) return RGN_ERROR;
  d->set = RectSet::Combine(a->set, b->set, mode);
  return d->set.Kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
  Region* r = AsRegion(region);
  if (!r) return RGN_ERROR;
  r->set.Offset(dx, dy);
  return r->set.Kind();
}

int GetRgnBox(HRGN region, RECT* box) {
  Region* r = AsRegion(region);
  if (!r || !box) return RGN_ERROR;
  *box = r->set.Bounds();
  return r->set.Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  Region* r = AsRegion(region);
  return r && r->set.Contains(x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  Region* r = AsRegion(region);
  return r && rect && r->set.Intersects(*rect);
}

BOOL EqualRgn(HRGN a, HRGN b) {
  Region* ra = AsRegion(a);
  Region* rb = AsRegion(b);
  return ra && rb && ra->set == rb->set;
}

const RectSet* PlatformRegionSet(HRGN region) {
  Region* r = AsRegion(region);
  return r ? &r->set : nullptr;
}

BOOL PlatformSetRegionSet(HRGN region, const RectSet& set) {
  Region* r = AsRegion(region);
  if (!r) return FALSE;
  r->set = set;
  return TRUE;
}
