// The records of the executable's menu bars and accelerator tables, read and written in one
// place, and the shortcut texts that menu items show.
//
//   'WMNU'  menu template: item count (16-bit), then per item: flags (16-bit: MF_POPUP,
//           MF_SEPARATOR, MF_GRAYED, MF_CHECKED), id (32-bit, signed; -1 for none), text
//           (length-prefixed), and for a pop-up item its own items in the same form.
//   'WACC'  accelerator table: entry count (16-bit), then per entry: flags (8-bit: FVIRTKEY,
//           FSHIFT, FCONTROL, FALT), key (16-bit), command (16-bit).
// Numbers are big-endian.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinMenus.h"

constexpr ResType kMenuTemplateType = 'WMNU';
constexpr ResType kAcceleratorTableType = 'WACC';

struct MenuTemplateItem {
  UInt16 flags = 0;
  SInt32 id = -1;
  std::string text;                     // a tab separates the shortcut text
  std::vector<MenuTemplateItem> items;  // a pop-up's items
};

// Texts longer than 255 bytes are cut.
std::vector<UInt8> BuildMenuTemplate(const std::vector<MenuTemplateItem>& items);
// False for bytes that end inside an item or nest pop-ups more than 16 deep.
bool ParseMenuTemplate(const UInt8* bytes, SInt32 size, std::vector<MenuTemplateItem>& items);
// A menu bar (CreateMenu) with its pop-ups; null when the items cannot be made.
HMENU MenuFromTemplate(const std::vector<MenuTemplateItem>& items);

std::vector<UInt8> BuildAcceleratorTable(const std::vector<ACCEL>& entries);
bool ParseAcceleratorTable(const UInt8* bytes, SInt32 size, std::vector<ACCEL>& entries);

// A shortcut as menus show it ("Ctrl+Shift+P", "Alt+F4", "F7", "Ctrl+Shift+Esc"): modifiers
// Ctrl, Shift and Alt, then a letter, a digit, F1 to F24 or a named key (Esc, Del, Ins, Home,
// End, PgUp, PgDn, Tab, Space, Enter, Backspace, Left, Right, Up, Down). Gives a virtual-key
// entry without its command; false for a text that names no key.
bool ParseShortcutText(const std::string& text, ACCEL& entry);
// The shortcut part of a menu item's text (after the tab), or empty.
std::string ShortcutTextOfItem(const std::string& itemText);
