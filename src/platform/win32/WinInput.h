// Keyboard focus, mouse capture, activation, the cursor and its position.
#pragma once

#include <utility>
#include <vector>

#include "platform/win32/WinTypes.h"

// Focus messages (WM_KILLFOCUS, WM_SETFOCUS) are sent; focusing a window of an inactive
// top-level window activates that first. Answers the previous focus window.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();
// Sends WM_NCACTIVATE and WM_ACTIVATE to the old and the new active window, and
// WM_ACTIVATEAPP when the application's activation changes. Does not change z-order.
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND window);
HWND GetForegroundWindow();

// The live pointer of the window system, or the scripted one (PlatformScriptPointer).
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
UINT GetDoubleClickTime();

inline LPCSTR MAKEINTRESOURCEA(uintptr_t id) {
  return reinterpret_cast<LPCSTR>(id);
}
inline bool IS_INTRESOURCE(LPCSTR p) {
  return (reinterpret_cast<uintptr_t>(p) >> 16) == 0;
}
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)
#define IDC_HELP MAKEINTRESOURCEA(32651)

// The standard cursors (null instance); other cursors come from the resource layer.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Shows the cursor over the program's windows; answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);

// Tests script the pointer: while a script is on, GetCursorPos answers its position and
// GetAsyncKeyState its buttons (MK_LBUTTON, MK_RBUTTON, MK_MBUTTON bits).
void PlatformScriptPointer(POINT screenPoint, UINT buttons);
// A scripted path: the pointer starts at the first step, and each GetCursorPos reading takes the
// next step's position and buttons; the last step stays.
void PlatformScriptPointerPath(const std::vector<std::pair<POINT, UINT>>& steps);
void PlatformEndPointerScript();
