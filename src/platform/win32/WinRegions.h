// GDI regions: sets of pixels kept as non-overlapping rectangles, in bands.
#pragma once

#include <vector>

#include "platform/win32/WinRects.h"
#include "platform/win32/WinTypes.h"

// Region kinds answered by the region and clipping calls.
enum : int { RGN_ERROR = 0, ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
// CombineRgn modes.
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);

// A set of pixels as sorted bands of rectangles, for the layer's own use.
class RectSet {
 public:
  RectSet() = default;
  explicit RectSet(const RECT& r);

  bool IsEmpty() const { return fRects.empty(); }
  const std::vector<RECT>& Rects() const { return fRects; }
  RECT Bounds() const;
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& r) const;
  void Offset(int dx, int dy);
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;

  static RectSet Combine(const RectSet& a, const RectSet& b, int mode);
  RectSet Intersect(const RectSet& o) const { return Combine(*this, o, RGN_AND); }
  RectSet Union(const RectSet& o) const { return Combine(*this, o, RGN_OR); }
  RectSet Subtract(const RectSet& o) const { return Combine(*this, o, RGN_DIFF); }
  bool operator==(const RectSet& o) const;

 private:
  std::vector<RECT> fRects;  // y-x banded, bands sorted by top, rectangles in a band by left
};

// The rectangles of a region handle (null for a bad handle).
const RectSet* PlatformRegionSet(HRGN region);
// Replaces a region's rectangles; FALSE for a bad handle.
BOOL PlatformSetRegionSet(HRGN region, const RectSet& set);
