// Changing menus of the media layer (the menus GetMenu answers).
#pragma once

#include "platform/quicktime/QTMenuRecords.h"

// Appends the items the data describes: items are separated by ';' or a return; within one,
// '(' disables it and '^', '!', '<' and '/' take the next character as its icon, mark, style
// or key. None of these characters stays in the text.
void AppendMenu(MenuHandle menu, ConstStr255Param data);
// Sets item `index` (from 1) to the text exactly as given.
void SetMenuItemText(MenuHandle menu, SInt16 index, ConstStr255Param text);
// Whether item `index` (from 1) is enabled; items beyond 31 share the menu's flag.
bool IsMenuItemEnabled(MenuHandle menu, SInt16 index);
