// The window services the drawing facade uses: contexts for measuring, invalidation after a
// scroll, and the offset of a child window within its parent.
#pragma once

#include "platform/win32/WinTypes.h"

namespace FacadeWindows {

// A context for the window (the screen's when there is none).
HDC GetDC(HWND window);
void ReleaseDC(HWND window, HDC dc);
// Marks the region for repainting without erasing.
void InvalidateRegion(HWND window, HRGN region);
// The offset of a child window's client area from its parent's, in screen coordinates; false
// when the window has no parent.
bool ChildClientOffset(HWND window, POINT& offset);

}  // namespace FacadeWindows
