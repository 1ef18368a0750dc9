// The hidden application window: never shown; it owns the timers of periodicals without a
// pane of their own and receives the program's system-wide notices.
#pragma once

#include "platform/win32/WinWindows.h"

inline constexpr const char* kAppWindowClassName = "QXAppClassDucarelsftwr13";

// The hidden application window, null until it is made.
extern HWND gMainHWND;

// Registers its class (own DC, redrawn on resizing, arrow cursor, no background).
ATOM RegisterAppWindowClass(HINSTANCE instance);
// Makes the window with the single-instance name as its title and stores it in gMainHWND.
HWND CreateAppWindow(HINSTANCE instance, const char* singleInstanceName);

LRESULT AppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
