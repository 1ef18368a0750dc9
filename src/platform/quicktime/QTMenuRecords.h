// Menu resources and the menu calls that read them. All numbers are big-endian.
//   'MENU'  menu id (16-bit), width and height (16-bit each, 0), definition id (16-bit, 0),
//           a filler (16-bit, 0), the enable flags (32-bit: bit 0 the menu, bit n item n),
//           the title as a length-prefixed string, then per item its text as a
//           length-prefixed string followed by four bytes (icon, key equivalent, mark, style);
//           a zero length byte ends the items.
// A menu handle holds the record as the resource gives it.
#pragma once

#include <string>
#include <vector>

#include "platform/quicktime/MacTypes.h"

constexpr ResType kMenuType = 'MENU';

struct SMenuItemRecord {
  std::string text;
  UInt8 icon = 0;
  UInt8 key = 0;
  UInt8 mark = 0;
  UInt8 style = 0;
};

struct SMenuRecord {
  SInt16 id = 0;
  UInt32 enableFlags = 0xFFFFFFFF;
  std::string title;
  std::vector<SMenuItemRecord> items;
};

// False for a record cut off before its end mark; `out` then holds nothing.
bool ReadMenuRecord(const UInt8* bytes, SInt32 size, SMenuRecord& out);
// Texts longer than 255 bytes are refused by the caller; here they are cut.
std::vector<UInt8> BuildMenuRecord(const SMenuRecord& menu);

typedef Handle MenuHandle;

// The 'MENU' resource with that id from the resource chain, as a menu of its own (null when
// there is none or it is malformed); dispose of it with DisposeMenu.
MenuHandle GetMenu(SInt16 id);
void DisposeMenu(MenuHandle menu);
// 0 for a null or malformed menu.
SInt16 CountMenuItems(MenuHandle menu);
// Item `index` (from 1); empty for an index outside the menu.
void GetMenuItemText(MenuHandle menu, SInt16 index, Str255 text);
