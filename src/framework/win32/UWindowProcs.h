// The window procedures of framework windows and dialogs ("LWindowClass", "LDialogClass") and
// of panes with a child window of their own ("LViewClass"): messages become pane operations,
// key events for the target commander and command numbers. Every procedure catches LException
// around its work and answers 0 for it.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinMessages.h"

class LPane;
class LWindow;

LRESULT FrameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// DefWindowProcA with the plug-in call depth raised for its duration.
LRESULT DefaultWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Raised around default window processing; the exported plug-in interface refuses calls while
// it is 0.
extern SInt32 gPluginCallDepth;

// Button 1 left, 2 middle, 3 right; (x, y) in the window's client coordinates.
void DispatchMouseDown(HWND window, LPane* pane, SInt16 button, SInt32 x, SInt32 y);
void HandleKeyDownMessage(HWND window, WPARAM virtualKey);
void HandleCommandMessage(HWND window, WPARAM wParam, HWND control);

// The key code a function key carries in the second byte of its event message (F1 to F15);
// 0 for other keys.
UInt8 FunctionKeyCode(WPARAM virtualKey);
// The event message of the keys the procedures translate themselves: Return 13, the arrows
// 28 to 31, Escape 27; 0 for others.
UInt32 NavigationKeyCharacter(WPARAM virtualKey);

// Message 1080: the frame is redrawn as active or inactive (wParam 1 or 0).
inline constexpr UINT kRefreshFrameMessage = WM_USER + 56;
// Message 1082: a download worker finished; wParam is its request.
inline constexpr UINT kDownloadFinishedMessage = WM_USER + 58;
