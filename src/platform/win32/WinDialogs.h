// Keyboard navigation of dialogs: Tab and the arrow keys move the focus among the controls,
// Return and Escape become the commands IDOK and IDCANCEL.
#pragma once

#include "platform/win32/WinMessages.h"

inline constexpr LRESULT DLGC_WANTARROWS = 0x0001;
inline constexpr LRESULT DLGC_WANTTAB = 0x0002;
inline constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
inline constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
inline constexpr LRESULT DLGC_HASSETSEL = 0x0008;
inline constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
inline constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
inline constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
inline constexpr LRESULT DLGC_WANTCHARS = 0x0080;
inline constexpr LRESULT DLGC_STATIC = 0x0100;
inline constexpr LRESULT DLGC_BUTTON = 0x2000;

// The next (or previous) enabled visible child with WS_TABSTOP after the given one, wrapping.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// Takes every message for the dialog or its children and answers TRUE; FALSE for others.
// A key-down in a child that does not want the key (WM_GETDLGCODE) navigates: Tab and
// Shift+Tab to the next and previous tab stop, the arrows within the child's group, Return
// sends WM_COMMAND IDOK and Escape IDCANCEL to the dialog. A key-down for the dialog window
// itself is offered to it as WM_GETDLGCODE only: the dialog's procedure handles the key there.
// Everything else is translated and dispatched.
BOOL IsDialogMessageA(HWND dialog, LPMSG msg);
