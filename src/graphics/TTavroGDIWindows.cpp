/*
 * Thin wrappers over the Win32 calls for window contexts, invalidation and child offsets; each
 * passes its work straight to the system.
 */
#include "graphics/TTavroGDIWindows.h"

#include "platform/win32/WinPaint.h"
#include "platform/win32/WinWindowDC.h"
#include "platform/win32/WinWindows.h"

namespace FacadeWindows {

HDC GetDC(HWND window) {
  return ::GetDC(window);
}

void ReleaseDC(HWND window, HDC dc) {
  ::ReleaseDC(window, dc);
}

void InvalidateRegion(HWND window, HRGN region) {
  if (window) InvalidateRgn(window, region, FALSE);
}

bool ChildClientOffset(HWND window, POINT& offset) {
  HWND parent = window ? GetParent(window) : nullptr;
  if (!parent || !IsChild(parent, window)) return false;
  POINT child{0, 0}, base{0, 0};
  ClientToScreen(window, &child);
  ClientToScreen(parent, &base);
  // Both client origins are taken to screen space and subtracted, so a child at (110, 220) under a
  // parent at (100, 200) gives (10, 20).
  offset = POINT{child.x - base.x, child.y - base.y};
  return true;
}

}  // namespace FacadeWindows
