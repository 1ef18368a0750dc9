#include "platform/quicktime/QTRegions.h"

#include <algorithm>
#include <new>

namespace {
thread_local OSErr tQDError = noErr;

OSErr Set(OSErr err) { return tQDError = err; }
}  // namespace

OSErr QDError() { return tQDError; }

RgnHandle NewRgn() {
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
  if (!r) return void(Set(paramErr));
  SetRectRgn(rgn, r->left, r->top, r->right, r->bottom);
}

bool EmptyRgn(RgnHandle rgn) { return !rgn || rgn->rects.empty(); }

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
