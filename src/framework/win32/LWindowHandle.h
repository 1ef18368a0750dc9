// The handle of a framework window, made from its 'WIND' template.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

class LWindow;

struct SWindowStyles {
  DWORD exStyle = 0;
  DWORD style = 0;
  const char* className = "LWindowClass";
  bool menuAllowed = false;
};

// The styles of a template's window kind; false for a kind that makes no window.
bool StylesForWindowKind(SInt16 kind, UInt32 attributes, SWindowStyles& styles);
// Bounds placed by a position code on a screen of this size: centred (0x280A, 0x680A, 0xA80A)
// or at the alert position (0x300A, 0x700A, 0xB00A), never above 40 and centred across; any
// other code keeps the bounds.
Rect PlaceByPositionCode(const Rect& bounds, UInt16 code, SInt32 screenWidth, SInt32 screenHeight);
// Loads the template and makes the window; raises the resource error (or -192), 'asrt' for a
// window kind without styles, 'nilP' when no window is made.
HWND CreateWindowHandleFromTemplate(LWindow* window, SInt16 templateId, UInt32 attributes);
