// Drawing regions of the media layer: a region is a set of pixels, kept as a list of
// non-overlapping rectangles.
#pragma once

#include <vector>

#include "platform/quicktime/MacTypes.h"

struct OpaqueRgnHandle {
  std::vector<Rect> rects;
};
typedef OpaqueRgnHandle* RgnHandle;

RgnHandle NewRgn();
void DisposeRgn(RgnHandle rgn);
void CopyRgn(RgnHandle src, RgnHandle dst);
void SetEmptyRgn(RgnHandle rgn);
void SetRectRgn(RgnHandle rgn, SInt16 left, SInt16 top, SInt16 right, SInt16 bottom);
void RectRgn(RgnHandle rgn, const Rect* r);
bool EmptyRgn(RgnHandle rgn);
void GetRegionBounds(RgnHandle rgn, Rect* bounds);
// Set operations; the destination may be one of the sources.
void UnionRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void SectRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void DiffRgn(RgnHandle a, RgnHandle b, RgnHandle dst);
void OffsetRgn(RgnHandle rgn, SInt16 dh, SInt16 dv);
bool PtInRgn(Point point, RgnHandle rgn);
bool RectInRgn(const Rect* rect, RgnHandle rgn);
bool EqualRgn(RgnHandle a, RgnHandle b);

// The result of the last region call on this thread.
OSErr QDError();
