// What framework windows do with the messages of the native controls inside them: button,
// list and edit notifications, scroll bar codes and the owner-drawn items of drop-down lists.
// The control object is the pane in the control window's user data; without one nothing
// happens.
#pragma once

#include "platform/win32/WinControls.h"

// The native-control part of WM_COMMAND. True when the id is one of the controls' own (then
// the command ends here whatever its code); false for every other id.
bool DispatchNativeControlCommand(HWND window, WPARAM wParam, HWND control);
// WM_HSCROLL and WM_VSCROLL from a scroll bar with control id 4402: its broadcasts.
void DispatchScrollBarNotification(HWND window, UINT message, WPARAM wParam, HWND control);
// WM_DRAWITEM for a drop-down list's item (a "-" item is a line across the middle); answers
// TRUE. Other controls' items are left alone (FALSE).
LRESULT DrawOwnerDrawnComboItem(const DRAWITEMSTRUCT* item);
// WM_MEASUREITEM: 12 pixels for control id 4401, 16 for 4400; TRUE for a combo box, else FALSE.
LRESULT MeasureOwnerDrawnComboItem(MEASUREITEMSTRUCT* item);
