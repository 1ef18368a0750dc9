/*
 * Wraps Win32 menus with 1-based item indices, each mapped to position index - 1. LMenuBar loads a
 * menu and accelerator resource and links an LMenu for every pop-up at every depth into one list,
 * giving each a menu id from a counter that ResetMenuIdCounter restarts. Callers walk the items of
 * all menus through NextItem, or the menus themselves through NextMenu. An item whose id reads as
 * kNoCommand gets a negative synthetic command built from its menu id and index, which
 * IndexOfCommand maps back.
 */
#include "framework/win32/LMenuBar.h"

#include <cstring>

#include "framework/core/LException.h"
#include "platform/win32/WinModule.h"

LMenuBar* LMenuBar::sMenuBar = nullptr;
HMENU LMenuBar::sMenuHandle = nullptr;
HACCEL LMenuBar::sAccelerators = nullptr;

namespace {
SInt16 sNextMenuId = 0;
constexpr UINT kNoCommand = 0xFFFFFFFF;

UINT ItemId(HMENU menu, SInt16 index) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID;
  if (!GetMenuItemInfoA(menu, UINT(index - 1), TRUE, &info)) return 0;
  return info.wID;
}

void SetItemId(HMENU menu, SInt16 index, SInt32 command) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID;
  info.wID = UINT(command);
  SetMenuItemInfoA(menu, UINT(index - 1), TRUE, &info);
}
}  // namespace

void ResetMenuIdCounter() {
  sNextMenuId = 0;
}

// LMenu --------------------------------------------------------------------------------------

LMenu::LMenu(HMENU menu, HMENU parent, SInt32 positionInParent)
    : fParent(parent), fPosition(positionInParent), fMenu(menu) {
  if (!menu) RaiseError('nilP');
  fMenuID = sNextMenuId++;
}

LMenu::~LMenu() {
  DestroyMenu(fMenu);
}

SInt16 LMenu::GetItemCount() const {
  const int n = GetMenuItemCount(fMenu);
  // GetMenuItemCount answers -1 on failure, which counts as no items.
  return SInt16(n < 0 ? 0 : n);
}

void LMenu::SetItemChecked(SInt16 index, bool on) {
  if (index < 1) return;
  CheckMenuItem(fMenu, UINT(index - 1), MF_BYPOSITION | (on ? MF_CHECKED : MF_UNCHECKED));
}

void LMenu::EnableItem(SInt16 index) {
  if (index < 1) return;
  EnableMenuItem(fMenu, UINT(index - 1), MF_BYPOSITION | MF_ENABLED);
}

void LMenu::DisableItem(SInt16 index) {
  if (index == 0) {
    // Runs backwards so that, when disabled items are dropped, each removal leaves the lower
    // indices valid.
    for (SInt16 i = GetItemCount(); i >= 1; --i) DisableItem(i);
    return;
  }
  if (fDropsDisabledItems)
    RemoveItemAt(index);
  else
    EnableMenuItem(fMenu, UINT(index - 1), MF_BYPOSITION | MF_GRAYED);
}

bool LMenu::IsItemEnabled(SInt16 index) const {
  const UINT state = GetMenuState(fMenu, UINT(index - 1), MF_BYPOSITION);
  // A position that is out of range yields -1 and counts as disabled.
  return state != UINT(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

void LMenu::RemoveItemAt(SInt16 index) {
  DeleteMenu(fMenu, UINT(index - 1), MF_BYPOSITION);
}

void LMenu::RemoveCommand(SInt32 command) {
  const SInt16 index = IndexOfCommand(command);
  if (index > 0 && index <= GetItemCount()) RemoveItemAt(index);
}

SInt16 LMenu::IndexOfCommand(SInt32 command) const {
  const SInt16 count = GetItemCount();
  for (SInt16 i = 1; i <= count; ++i)
    if (GetSubMenu(fMenu, i - 1) == nullptr && SInt32(ItemId(fMenu, i)) == command) return i;
  const SInt64 negated = -SInt64(command);
  // Undoes SyntheticCommand: menu id 2, index 3 gives -131075, and 131075 & 0xFFFF is 3.
  if (negated >= 65536) return SInt16(negated & 0xFFFF);
  return 0;
}

SInt32 LMenu::CommandAtIndex(SInt16 index) const {
  const UINT id = ItemId(fMenu, index);
  return id == kNoCommand ? SyntheticCommand(index) : SInt32(id);
}

SInt32 LMenu::SyntheticCommand(SInt16 index) const {
  return -(SInt32(fMenuID) * 65536 + index);
}

bool LMenu::GetSubmenuAt(SInt16 index, HMENU& submenu) const {
  submenu = GetSubMenu(fMenu, index - 1);
  return submenu != nullptr;
}

void LMenu::SetItemText(SInt16 index, const LString& text) {
  char buffer[256];
  text.ToCString(buffer);
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_TYPE;
  info.fType = MFT_STRING;
  info.dwTypeData = buffer;
  SetMenuItemInfoA(fMenu, UINT(index - 1), TRUE, &info);
}

void LMenu::GetItemText(SInt16 index, LString& text) const {
  char buffer[256] = {};
  const int n = GetMenuStringA(fMenu, UINT(index - 1), buffer, sizeof buffer, MF_BYPOSITION);
  text.AssignBytes(buffer, n > 0 ? n : 0);
}

void LMenu::SetItemCommand(SInt16 index, SInt32 command) {
  if (index >= 1 && index <= GetItemCount()) SetItemId(fMenu, index, command);
}

bool LMenu::NextItemCommand(SInt16& index, SInt32& command) {
  const SInt16 count = GetItemCount();
  // A negative index starts at the first item. Pop-up items are enabled and skipped, so only plain
  // items are returned along with their ids.
  for (SInt16 i = SInt16(index < 0 ? 1 : index + 1); i <= count; ++i) {
    if (GetSubMenu(fMenu, i - 1)) {
      EnableItem(i);
      fHasEnabledItems = 1;
      continue;
    }
    index = i;
    command = SInt32(ItemId(fMenu, i));
    return true;
  }
  return false;
}

void LMenu::InsertAt(SInt16 afterIndex, UINT flags, UINT_PTR idOrSubmenu, const char* text) {
  const UInt16 after = UInt16(afterIndex);
  const SInt16 count = GetItemCount();
  // As a UInt16, a negative afterIndex (or 32767) exceeds 32766 and inserts at the front; an index
  // at or past the end appends.
  if (after > 32766)
    InsertMenuA(fMenu, 0, MF_BYPOSITION | flags, idOrSubmenu, text);
  else if (after >= count)
    AppendMenuA(fMenu, flags, idOrSubmenu, text);
  else
    InsertMenuA(fMenu, after, MF_BYPOSITION | flags, idOrSubmenu, text);
}

namespace {
SInt16 InsertedIndex(SInt16 afterIndex, SInt16 countAfter) {
  const UInt16 after = UInt16(afterIndex);
  if (after > 32766) return 1;
  // Uses the count after insertion: with 3 items, an afterIndex of 3 or 5 appends and gives 4,
  // while 1 gives 2.
  return after >= countAfter ? countAfter : SInt16(after + 1);
}
}  // namespace

void LMenu::InsertSubmenu(const LString& title, SInt16 afterIndex, LMenu* submenu) {
  if (!submenu) return;
  char buffer[256];
  title.ToCString(buffer);
  InsertAt(afterIndex, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu->GetMenuHandle()), buffer);
  SetItemId(fMenu, InsertedIndex(afterIndex, GetItemCount()), 0);
}

void LMenu::InsertItem(const LString& text, SInt32 command, SInt16 afterIndex) {
  char buffer[256];
  text.ToCString(buffer);
  // Text starting with "-(" becomes a separator, which is not inserted at all in menus that drop
  // disabled items.
  if (std::strncmp(buffer, "-(", 2) == 0) {
    if (fDropsDisabledItems) return;
    InsertAt(afterIndex, MF_SEPARATOR, 0, nullptr);
  } else {
    InsertAt(afterIndex, MF_STRING, 0, buffer);
  }
  SetItemId(fMenu, InsertedIndex(afterIndex, GetItemCount()), command);
}

// LMenuBar -----------------------------------------------------------------------------------

LMenuBar::LMenuBar(SInt16 resourceId) {
  sMenuBar = this;
  const HINSTANCE program = GetModuleHandleA(nullptr);
  sAccelerators = LoadAcceleratorsA(program, MAKEINTRESOURCEA(UInt16(resourceId)));
  fMenuHandle = LoadMenuA(program, MAKEINTRESOURCEA(UInt16(resourceId)));
  sMenuHandle = fMenuHandle;
  const int count = fMenuHandle ? GetMenuItemCount(fMenuHandle) : 0;
  for (int i = 0; i < count; ++i) {
    HMENU popup = GetSubMenu(fMenuHandle, i);
    if (!popup) continue;
    try {
      // A popup that fails to wrap is skipped and the rest still load.
      InstallMenu(new LMenu(popup, fMenuHandle, i));
    } catch (const LException&) {
    }
  }
}

LMenuBar::~LMenuBar() {
  // Submenus are prepended after their parents, so each comes first in the list and is detached
  // and destroyed before its parent and before the bar's own handle.
  while (LMenu* menu = fFirst) {
    RemoveMenu(menu);
    delete menu;
  }
  if (fMenuHandle) DestroyMenu(fMenuHandle);
  if (sMenuBar == this) {
    sMenuBar = nullptr;
    sMenuHandle = nullptr;
    sAccelerators = nullptr;
  }
}

void LMenuBar::InstallMenu(LMenu* menu) {
  if (!menu) return;
  if (!menu->fInBar) {
    // Prepending once, guarded by fInBar, keeps a menu from being linked twice.
    menu->fNext = fFirst;
    fFirst = menu;
    menu->fInBar = 1;
  }
  const SInt16 count = menu->GetItemCount();
  for (SInt16 i = 1; i <= count; ++i) {
    HMENU popup;
    if (!menu->GetSubmenuAt(i, popup)) continue;
    try {
      InstallMenu(new LMenu(popup, menu->GetMenuHandle(), i - 1));
    } catch (const LException&) {
    }
  }
}

bool LMenuBar::NextItem(SInt16& index, LMenu*& menu, SInt32& command) const {
  if (!menu) {
    menu = fFirst;
    index = 0;
  }
  while (menu) {
    if (menu->NextItemCommand(index, command)) return true;
    menu = menu->fNext;
    index = 0;
  }
  return false;
}

bool LMenuBar::NextMenu(LMenu*& menu) const {
  menu = menu ? menu->fNext : fFirst;
  return menu != nullptr;
}

LMenu* LMenuBar::FindMenuWithId(SInt16 id) const {
  for (LMenu* m = fFirst; m; m = m->fNext)
    if (m->fMenuID == id) return m;
  return nullptr;
}

void LMenuBar::RemoveMenu(LMenu* menu) {
  LMenu** link = &fFirst;
  while (*link && *link != menu) link = &(*link)->fNext;
  if (*link) *link = menu->fNext;
  menu->fNext = nullptr;
  menu->fInBar = 0;
  // The pop-up item leaves its parent; the menu's handle stays with the menu object, which
  // destroys it.
  const int count = GetMenuItemCount(menu->fParent);
  for (int i = 0; i < count; ++i)
    if (GetSubMenu(menu->fParent, i) == menu->fMenu) {
      ::RemoveMenu(menu->fParent, UINT(i), MF_BYPOSITION);
      break;
    }
}
