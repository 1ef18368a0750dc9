// The hidden application window: never shown; it owns the timers of periodicals without a
// pane of their own, receives the program's system-wide notices, and wakes the running copy
// when a second copy of the program hands its command line over.
#pragma once

#include <string>

#include "platform/win32/WinWindows.h"

inline constexpr const char* kAppWindowClassName = "QXAppClassDucarelsftwr13";
inline constexpr const char* kWakeupMessageName = "QX Wakeup Message";

// The hidden application window, null until it is made.
extern HWND gMainHWND;
// The number of the wakeup message; 0 until it is registered.
extern UINT gWakeupMessage;

// Registers its class (own DC, redrawn on resizing, arrow cursor, no background).
ATOM RegisterAppWindowClass(HINSTANCE instance);
// Makes the window with the single-instance name as its title and stores it in gMainHWND.
HWND CreateAppWindow(HINSTANCE instance, const char* singleInstanceName);

LRESULT AppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What the wakeup does with the text a second copy handed over: the text without the double
// quotes that enclose it (a lone double quote gives an empty text).
std::string StripEnclosingQuotes(const std::string& text);
