// Finding framework windows by title, window rectangles on screen, the screen's size and the
// placement of a rectangle by a window template's position code.
#pragma once

#include "platform/win32/WinTypes.h"
#include "utilities/QDGeometry.h"

class LString;

// A window of class "LWindowClass" with the title, or null.
HWND FindFrameworkWindow(const LString& title);
// Whether a window of class "LWindowClass", or else "LDialogClass", has the title.
bool IsFrameworkWindowOpen(const LString& title);
// The window's rectangle in screen coordinates, as 16-bit values.
QDRect GetWindowScreenRect(HWND window);
// The client rectangle converted to screen coordinates.
QDRect GetClientScreenRect(HWND window);
// The full-screen client height plus a caption; the full-screen width.
SInt16 GetScreenHeight();
SInt16 GetScreenWidth();

// Position codes: centred on the main screen, or in the alert position (the middle at a third
// of its height); other codes leave the rectangle where it is.
inline constexpr UInt16 kCentreOnMainScreen[3] = {0x280A, 0x680A, 0xA80A};
inline constexpr UInt16 kAlertPositionOnMainScreen[3] = {0x300A, 0x700A, 0xB00A};
// The rectangle moved by the code on the main screen; width and height stay.
QDRect PositionWindowRect(const QDRect& rect, UInt16 code);
// The same on a screen of that height and width. The top is (height / 2 for centring, height /
// 3 for the alert position) - rectangle height / 2, but not less than 40; the left is width /
// 2 - rectangle width / 2 (16-bit integer arithmetic, division truncating).
QDRect PositionWindowRectOnScreen(const QDRect& rect, UInt16 code, SInt16 screenHeight,
                                  SInt16 screenWidth);
