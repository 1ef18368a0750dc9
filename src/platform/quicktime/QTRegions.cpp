/*
 * Keeps each region as a plain list of rectangles in the media layer's Rect order (top, left,
 * bottom, right), and records the outcome of each call that changes a region in a per-thread error
 * that QDError reads. Simple edits change the list in place. Union, intersection and difference
 * convert both lists to the Win32 RectSet, let it combine them, and write its rectangles back. The
 * queries EmptyRgn, GetRegionBounds, PtInRgn, RectInRgn and EqualRgn leave the error unchanged.
 */
#include "platform/quicktime/QTRegions.h"

#include <algorithm>
#include <new>

#include "platform/win32/WinRegions.h"

namespace {
// Kept per thread, so one thread's region calls never overwrite the result that another thread
// reads.
thread_local OSErr tQDError = noErr;

OSErr Set(OSErr err) {
  return tQDError = err;
}
}  // namespace

OSErr QDError() {
  return tQDError;
}

RgnHandle NewRgn() {
  // A failed allocation gives null with memFullErr rather than throwing an exception.
  auto* rgn = new (std::nothrow) OpaqueRgnHandle;
  Set(rgn ? noErr : memFullErr);
  return rgn;
}

void DisposeRgn(RgnHandle rgn) {
  delete rgn;
  Set(noErr);
}

void CopyRgn(RgnHandle src, RgnHandle dst) {
  if (!src || !dst) return void(Set(nilHandleErr));
  dst->rects = src->rects;
  Set(noErr);
}

void SetEmptyRgn(RgnHandle rgn) {
  if (!rgn) return void(Set(nilHandleErr));
  rgn->rects.clear();
  Set(noErr);
}

void SetRectRgn(RgnHandle rgn, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom) {
  if (!rgn) return void(Set(nilHandleErr));
  rgn->rects.clear();
  // An empty or inverted rectangle gives the empty region.
  if (left < right && top < bottom) rgn->rects.push_back(Rect{top, left, bottom, right});
  Set(noErr);
}

void RectRgn(RgnHandle rgn, const Rect* r) {
  // A null rectangle is paramErr; a null region is reported as nilHandleErr by SetRectRgn instead.
  if (!r) return void(Set(paramErr));
  SetRectRgn(rgn, r->left, r->top, r->right, r->bottom);
}

// A null handle counts as empty.
bool EmptyRgn(RgnHandle rgn) {
  return !rgn || rgn->rects.empty();
}

// A null or empty region gives the all-zero rectangle. Otherwise the result is the smallest
// rectangle holding every stored one: {0,0,5,5} and {10,2,20,8} give {0,0,20,8}.
void GetRegionBounds(RgnHandle rgn, Rect* bounds) {
  *bounds = Rect{0, 0, 0, 0};
  if (!rgn || rgn->rects.empty()) return;
  *bounds = rgn->rects.front();
  for (const Rect& r : rgn->rects) {
    bounds->top = std::min(bounds->top, r.top);
    bounds->left = std::min(bounds->left, r.left);
    bounds->bottom = std::max(bounds->bottom, r.bottom);
    bounds->right = std::max(bounds->right, r.right);
  }
}

namespace {

RectSet ToSet(RgnHandle rgn) {
  RectSet set;
  // Folds each stored rectangle into the set by union, swapping the fields into RECT's left, top,
  // right, bottom order.
  for (const Rect& r : rgn->rects) set = set.Union(RectSet(RECT{r.left, r.top, r.right, r.bottom}));
  return set;
}

void FromSet(const RectSet& set, RgnHandle rgn) {
  rgn->rects.clear();
  for (const RECT& r : set.Rects())
    rgn->rects.push_back(Rect{SInt16(r.top), SInt16(r.left), SInt16(r.bottom), SInt16(r.right)});
}

void Combine(RgnHandle a, RgnHandle b, RgnHandle dst, int mode) {
  if (!a || !b || !dst) return void(Set(nilHandleErr));
  // Both source sets are built before FromSet clears dst, which is what lets dst be a or b.
  FromSet(RectSet::Combine(ToSet(a), ToSet(b), mode), dst);
  Set(noErr);
}

}  // namespace

void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  Combine(a, b, dst, RGN_OR);
}
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  Combine(a, b, dst, RGN_AND);
}
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst) {
  Combine(a, b, dst, RGN_DIFF);
}

void OffsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv) {
  if (!rgn) return void(Set(nilHandleErr));
  for (Rect& r : rgn->rects) {
    r.left = SInt16(r.left + dh);
    r.right = SInt16(r.right + dh);
    r.top = SInt16(r.top + dv);
    r.bottom = SInt16(r.bottom + dv);
  }
  Set(noErr);
}

// Edges are half-open: for the rectangle {0,0,10,10}, a point at h 9 is inside and a point at h 10
// is outside.
bool PtInRgn(Point point, RgnHandle rgn) {
  if (!rgn) return false;
  for (const Rect& r : rgn->rects)
    if (r.top <= point.v && point.v < r.bottom && r.left <= point.h && point.h < r.right)
      return true;
  return false;
}

bool RectInRgn(const Rect* rect, RgnHandle rgn) {
  if (!rect || !rgn) return false;
  return ToSet(rgn).Intersects(RECT{rect->left, rect->top, rect->right, rect->bottom});
}

bool EqualRgn(RgnHandle a, RgnHandle b) {
  // Two null handles are equal; a null handle and a non-null handle are not.
  if (!a || !b) return a == b;
  return ToSet(a) == ToSet(b);
}
