#include "graphics/TTavroGDIWindows.h"

#include "platform/win32/WinGDI.h"

namespace FacadeWindows {

HDC GetDC(HWND) { return PlatformScreenDC(); }

void ReleaseDC(HWND, HDC) {}

void InvalidateRegion(HWND, HRGN) {}

bool ChildClientOffset(HWND, POINT&) { return false; }

}  // namespace FacadeWindows
