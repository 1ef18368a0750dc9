// Menus and accelerator tables. A menu is a record of the platform layer: a list of items
// (text, separator or pop-up), each with an id, a state (greyed, disabled, checked) and, for a
// pop-up, its sub-menu. A top-level window shows its menu as a menu bar; TrackPopupMenuEx shows
// one as a pop-up menu. Opening a menu sends WM_INITMENU and WM_INITMENUPOPUP, moving over
// items WM_MENUSELECT (and flags 0xFFFF with no menu when it closes); a choice posts
// WM_COMMAND with the item's id and code 0.
#pragma once

#include <functional>
#include <string>

#include "platform/win32/WinMessages.h"

inline constexpr UINT MF_INSERT = 0x0000;
inline constexpr UINT MF_CHANGE = 0x0080;
inline constexpr UINT MF_APPEND = 0x0100;
inline constexpr UINT MF_DELETE = 0x0200;
inline constexpr UINT MF_REMOVE = 0x1000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_HILITE = 0x0080;
inline constexpr UINT MF_MOUSESELECT = 0x8000;

inline constexpr UINT MFT_STRING = 0x0000;
inline constexpr UINT MFT_SEPARATOR = 0x0800;
inline constexpr UINT MFS_ENABLED = 0x0000;
inline constexpr UINT MFS_GRAYED = 0x0003;
inline constexpr UINT MFS_DISABLED = 0x0003;
inline constexpr UINT MFS_CHECKED = 0x0008;
inline constexpr UINT MFS_UNCHECKED = 0x0000;

inline constexpr UINT MIIM_STATE = 0x0001;
inline constexpr UINT MIIM_ID = 0x0002;
inline constexpr UINT MIIM_SUBMENU = 0x0004;
inline constexpr UINT MIIM_DATA = 0x0020;
inline constexpr UINT MIIM_TYPE = 0x0010;
inline constexpr UINT MIIM_STRING = 0x0040;
inline constexpr UINT MIIM_FTYPE = 0x0100;

struct MENUITEMINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;  // the text; on reading, a buffer of cch bytes
  UINT cch;
  HBITMAP hbmpItem;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and its sub-menus.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);

// A text item (MF_STRING), a separator (MF_SEPARATOR) or a pop-up (MF_POPUP: idOrSubmenu is
// the sub-menu's handle); MF_GRAYED, MF_DISABLED and MF_CHECKED give its state.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
// Before the item at `position` (MF_BYPOSITION; past the end appends) or before the item with
// that id (MF_BYCOMMAND, searched through the sub-menus too).
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text);
// DeleteMenu destroys a pop-up item's sub-menu, RemoveMenu keeps it.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Both answer the previous state (MF_GRAYED/MF_DISABLED or MF_CHECKED), or -1 for no item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);  // -1 for a bad handle
// The item's id; -1 (0xFFFFFFFF) for a pop-up item and outside the menu.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
// State and type bits; for a pop-up the item count in the high byte. -1 for no item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuStringA(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags);
BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info);
BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);
BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info);

// The menu bar of a top-level window; a window without a caption may have one too. The client
// area shrinks by the bar's height.
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetMenu(HWND window);
// Shows changes to the bar's own items.
BOOL DrawMenuBar(HWND window);

inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_CENTERALIGN = 0x0004;
inline constexpr UINT TPM_RIGHTALIGN = 0x0008;
inline constexpr UINT TPM_TOPALIGN = 0x0000;
inline constexpr UINT TPM_VCENTERALIGN = 0x0010;
inline constexpr UINT TPM_BOTTOMALIGN = 0x0020;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;
struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
};
// Shows the menu at a screen point until the user chooses or dismisses it. With
// TPM_RETURNCMD the chosen id is answered (0 for none) and nothing is posted; otherwise the
// choice is posted to the owner as WM_COMMAND and the answer is TRUE whenever the menu was shown,
// chosen or not. TPM_BOTTOMALIGN puts the menu's bottom edge at the point. A click outside that
// dismissed the menu over the owner's client area is posted to the owner as WM_LBUTTONDOWN.
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS* params);
// Tests answer pop-up menus without a person: the handler gets the menu and answers the chosen
// command (0 for none), or kPopupDismissedByClick for a click outside the menu at the pointer's
// position (GetCursorPos). An empty handler shows the menu again.
inline constexpr UINT kPopupDismissedByClick = 0xFFFFFFFFu;
void PlatformSetPopupMenuHandler(std::function<UINT(HMENU)> handler);

// Accelerator tables.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
struct ACCEL {
  BYTE fVirt;
  WORD key;  // a virtual key with FVIRTKEY, else a character
  WORD cmd;
};
HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies up to `count` entries; with no buffer answers the table's size.
int CopyAcceleratorTableA(HACCEL table, ACCEL* entries, int count);
// A WM_KEYDOWN or WM_SYSKEYDOWN (virtual-key entries) or WM_CHAR (character entries) that
// matches an entry with the modifiers down sends WM_COMMAND (code 1, the entry's command) to
// the window. When the command is an item of the window's menu bar, WM_INITMENU goes first and
// a greyed or disabled item sends nothing. True when an entry matched.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg);
