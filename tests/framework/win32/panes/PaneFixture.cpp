#include "PaneFixture.h"

#include "graphics/TTavroGDI.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinRects.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"

namespace {

HWND MakePaneWindow(int width, int height, bool shown) {
  PlatformInitialize(0, nullptr);
  RegisterLViewClass();
  return CreateWindowExA(0, kLViewClassName, "Panes", WS_POPUP | (shown ? WS_VISIBLE : 0), 30, 30,
                         width, height, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

TestRoot::TestRoot(int width, int height, bool shown)
    : TestRootView(MakePaneWindow(width, height, shown), width, height, shown) {}

void TestRoot::MarkPortRectDirty(const QDRect& rect, bool erase) {
  fDirty.push_back(rect);
  LView::MarkPortRectDirty(rect, erase);
}

void TestRoot::MarkPortRegionDirty(RgnHandle region, bool) {
  for (const Rect& r : region->rects) fDirty.push_back(QDRect(r.left, r.top, r.right, r.bottom));
}

void TestRoot::ApplyDefaultBackground() {
  gGDI.SetBackColour(kWhiteQDColour);
}
