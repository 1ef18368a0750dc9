// Connects the window layer's painting to the GDI stand-in: window contexts, regions and class
// background brushes.
#include <algorithm>
#include <cstdint>

#include "platform/win32/WinGDIPrivate.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinWindowDC.h"

namespace {

// Adapts the window layer's paint callbacks to the GDI functions: InstallPaintHooks fills a
// PlatformPaintHooks table with these functions and hands it over through PlatformSetPaintHooks.
// Window contexts come from GetDC and go back through ReleaseDC, regions are read and built
// through their rectangle sets, and brush fills go through FillRect. RegionBox reports true only
// for a simple or complex region.
BOOL RegionBox(HRGN region, RECT* box) {
  return GetRgnBox(region, box) > NULLREGION;
}

BOOL RegionRects(HRGN region, RECT* rects, int capacity, int* count) {
  const RectSet* set = PlatformRegionSet(region);
  if (!set) return FALSE;
  // At most capacity rectangles are copied, but count receives the full number, so a caller can
  // size a second call.
  const int n = static_cast<int>(set->Rects().size());
  for (int i = 0; i < std::min(n, capacity); ++i) rects[i] = set->Rects()[static_cast<size_t>(i)];
  if (count) *count = n;
  return TRUE;
}

HRGN MakeRegion(const RECT* rects, int count) {
  // Starts from an empty region and unions every rectangle into one set, merging overlaps.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  RectSet set;
  for (int i = 0; i < count; ++i) set = set.Union(RectSet(rects[i]));
  PlatformSetRegionSet(region, set);
  return region;
}

BOOL FillWithBrush(HDC dc, const RECT* rect, HBRUSH brush) {
  // A system colour index plus one stands for that colour's brush.
  const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  // Values 1 to 31 fill with a temporary solid brush of colour value - 1, deleted after the fill.
  if (value > 0 && value <= 31) {
    HBRUSH solid = CreateSolidBrush(GetSysColor(static_cast<int>(value - 1)));
    const int ok = FillRect(dc, rect, solid);
    DeleteObject(solid);
    return ok;
  }
  return FillRect(dc, rect, brush);
}

HDC AcquireWindowDC(HWND window) {
  return GetDC(window);
}
void ReleaseWindowDC(HWND window, HDC dc) {
  ReleaseDC(window, dc);
}

}  // namespace

namespace gdi {

void InstallPaintHooks() {
  PlatformPaintHooks hooks;
  hooks.acquireWindowDC = AcquireWindowDC;
  hooks.releaseWindowDC = ReleaseWindowDC;
  hooks.regionBox = RegionBox;
  hooks.regionRects = RegionRects;
  hooks.makeRegion = MakeRegion;
  hooks.fillWithBrush = FillWithBrush;
  PlatformSetPaintHooks(hooks);
}

}  // namespace gdi
