// Menu records: creation, items by position or by command, states, texts, window bars.
#include "platform/win32/WinMenus.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/win32/WinInput.h"
#include "platform/win32/WinMenuTable.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinQtBacking.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinWindowTable.h"
#include "platform/win32/WinWindows.h"

namespace WinLayer {
// SetMenu calls this because a menu bar changes the client area.
void ResizeBuffer(Window& w);  // WinPaint.cpp

namespace {

// Owns every live menu record, keyed by handle; erasing an entry frees its record.
std::map<HMENU, std::unique_ptr<Menu>> gMenus;
// Handles come from this counter in steps of 4, so none is zero and, since the counter only grows,
// none is handed out twice.
uintptr_t gNextMenu = 0x20010;

constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401, ERROR_MENU_ITEM_NOT_FOUND = 1456;

// The record is stored before its handle is returned, so FindMenu finds it at once.
HMENU Make(bool popup) {
  auto m = std::make_unique<Menu>();
  m->handle = reinterpret_cast<HMENU>(gNextMenu);
  gNextMenu += 4;
  m->popup = popup;
  const HMENU h = m->handle;
  gMenus[h] = std::move(m);
  return h;
}

// The item `item` of the menu, by position or by command (searching sub-menus); the menu that
// holds it goes to `owner`.
MenuItem* Locate(HMENU menu, UINT item, bool byPosition, Menu** owner) {
  // A bad handle sets ERROR_INVALID_MENU_HANDLE. A missing item sets no error here, so callers set
  // their own.
  Menu* m = FindMenu(menu);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return nullptr;
  }
  if (byPosition) {
    // By position, only the menu's own items are looked at, never its sub-menus.
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    return &m->items[item];
  }
  HMENU holder = nullptr;
  MenuItem* found = FindMenuCommand(menu, item, &holder);
  // FindMenuCommand reports the menu that directly holds the item, which may be a sub-menu several
  // levels down.
  if (found && owner) *owner = FindMenu(holder);
  return found;
}

// Valid only when item points into m.items, as the pointer Locate answers does for the owner it
// reports.
size_t IndexIn(const Menu& m, const MenuItem* item) {
  return static_cast<size_t>(item - m.items.data());
}

// A pop-up's handle must name a live menu, which is then marked as a pop-up; the item takes the id
// 0xFFFFFFFF, as GetMenuItemID answers for pop-ups. A separator keeps no text. state keeps only
// four bits, so positioning bits such as MF_BYPOSITION are dropped.
bool Build(MenuItem& out, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  out = MenuItem{};
  if (flags & MF_POPUP) {
    out.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
    if (!FindMenu(out.submenu)) return false;
    FindMenu(out.submenu)->popup = true;
    out.id = 0xFFFFFFFF;
  } else {
    out.id = static_cast<UINT>(idOrSubmenu);
  }
  if (flags & MF_SEPARATOR) {
    out.type = MFT_SEPARATOR;
  } else if (text) {
    out.text = text;
  }
  out.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE);
  return true;
}

void Destroy(HMENU menu) {
  auto it = gMenus.find(menu);
  if (it == gMenus.end()) return;
  // The record leaves gMenus before its sub-menus are destroyed, but `m` keeps it alive until the
  // loop has read its items. Qt is told in between, so nothing on screen keeps showing it.
  std::unique_ptr<Menu> m = std::move(it->second);
  gMenus.erase(it);
  QtMenuDestroyed(menu);
  for (const MenuItem& item : m->items)
    if (item.submenu) Destroy(item.submenu);
}

BOOL DropItem(HMENU menu, UINT position, UINT flags, bool destroySubmenu) {
  Menu* m = nullptr;
  MenuItem* item = Locate(menu, position, flags & MF_BYPOSITION, &m);
  if (!item) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  // The sub-menu handle is read before the erase, which destroys the item that holds it.
  const HMENU sub = item->submenu;
  m->items.erase(m->items.begin() + IndexIn(*m, item));
  if (destroySubmenu && sub) Destroy(sub);
  // The menu reported as changed is the one that held the item, which by command may be a sub-menu
  // of `menu`.
  QtMenuChanged(m->handle);
  return TRUE;
}

}  // namespace

Menu* FindMenu(HMENU menu) {
  auto it = gMenus.find(menu);
  return it == gMenus.end() ? nullptr : it->second.get();
}

bool MenuContains(HMENU root, HMENU menu) {
  // A handle equal to the root counts only when it is live.
  if (root == menu) return FindMenu(root) != nullptr;
  Menu* m = FindMenu(root);
  if (!m) return false;
  for (const MenuItem& item : m->items)
    if (item.submenu && MenuContains(item.submenu, menu)) return true;
  return false;
}

// Searches depth first in item order, so with duplicate ids the first found wins, even one inside
// an earlier pop-up. Pop-up items themselves never match, whatever their id.
MenuItem* FindMenuCommand(HMENU root, UINT id, HMENU* owner) {
  Menu* m = FindMenu(root);
  if (!m) return nullptr;
  for (MenuItem& item : m->items) {
    if (item.submenu) {
      if (MenuItem* inner = FindMenuCommand(item.submenu, id, owner)) return inner;
    } else if (item.id == id) {
      if (owner) *owner = root;
      return &item;
    }
  }
  return nullptr;
}

}  // namespace WinLayer

using namespace WinLayer;

HMENU CreateMenu() {
  return Make(false);
}

HMENU CreatePopupMenu() {
  return Make(true);
}

BOOL DestroyMenu(HMENU menu) {
  if (!FindMenu(menu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  Destroy(menu);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  return FindMenu(menu) != nullptr;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  Menu* m = FindMenu(menu);
  if (!m) return FALSE;
  MenuItem item;
  // A pop-up whose handle is not a live menu makes the append fail, and nothing is added.
  if (!Build(item, flags, idOrSubmenu, text)) return FALSE;
  m->items.push_back(std::move(item));
  QtMenuChanged(menu);
  return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  Menu* m = FindMenu(menu);
  if (!m) return FALSE;
  MenuItem item;
  if (!Build(item, flags, idOrSubmenu, text)) return FALSE;
  if (flags & MF_BYPOSITION) {
    const size_t at = std::min<size_t>(position, m->items.size());
    m->items.insert(m->items.begin() + at, std::move(item));
  } else {
    Menu* owner = nullptr;
    // By command, the new item goes before the found item in whichever menu holds it, and that
    // menu is the one reported as changed.
    MenuItem* before = Locate(menu, position, false, &owner);
    if (!before) return FALSE;
    owner->items.insert(owner->items.begin() + IndexIn(*owner, before), std::move(item));
    menu = owner->handle;
  }
  QtMenuChanged(menu);
  return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text) {
  Menu* m = nullptr;
  MenuItem* item = Locate(menu, position, flags & MF_BYPOSITION, &m);
  if (!item) return FALSE;
  MenuItem fresh;
  if (!Build(fresh, flags, idOrSubmenu, text)) return FALSE;
  // The old sub-menu is destroyed unless the new item keeps the same one.
  if (item->submenu && item->submenu != fresh.submenu) Destroy(item->submenu);
  *item = std::move(fresh);
  QtMenuChanged(m->handle);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  return DropItem(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  return DropItem(menu, position, flags, false);
}

BOOL EnableMenuItem(HMENU menu, UINT position, UINT flags) {
  Menu* m = nullptr;
  MenuItem* item = Locate(menu, position, flags & MF_BYPOSITION, &m);
  // -1 as a BOOL means no item. Otherwise the answer is the previous bits, so 0 means the item was
  // enabled.
  if (!item) return -1;
  const UINT before = item->state & (MF_GRAYED | MF_DISABLED);
  const UINT after = flags & (MF_GRAYED | MF_DISABLED);
  // Qt is told only when the bits change. For example, MF_GRAYED on an item already greyed answers
  // MF_GRAYED and changes nothing.
  if (before != after) {
    item->state = (item->state & ~(MF_GRAYED | MF_DISABLED)) | after;
    QtMenuChanged(m->handle);
  }
  return static_cast<BOOL>(before);
}

DWORD CheckMenuItem(HMENU menu, UINT position, UINT flags) {
  Menu* m = nullptr;
  MenuItem* item = Locate(menu, position, flags & MF_BYPOSITION, &m);
  if (!item) return static_cast<DWORD>(-1);
  const UINT before = item->state & MF_CHECKED;
  // flags without MF_CHECKED uncheck the item.
  item->state = (item->state & ~MF_CHECKED) | (flags & MF_CHECKED);
  if (before != (flags & MF_CHECKED)) QtMenuChanged(m->handle);
  return before;
}

int GetMenuItemCount(HMENU menu) {
  Menu* m = FindMenu(menu);
  if (!m) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return -1;
  }
  return static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
  Menu* m = FindMenu(menu);
  // Pop-up items and positions outside the menu both answer 0xFFFFFFFF.
  if (!m || position < 0 || size_t(position) >= m->items.size()) return 0xFFFFFFFF;
  const MenuItem& item = m->items[position];
  return item.submenu ? 0xFFFFFFFF : item.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  Menu* m = FindMenu(menu);
  if (!m || position < 0 || size_t(position) >= m->items.size()) return nullptr;
  return m->items[position].submenu;
}

UINT GetMenuState(HMENU menu, UINT position, UINT flags) {
  MenuItem* item = Locate(menu, position, flags & MF_BYPOSITION, nullptr);
  if (!item) return static_cast<UINT>(-1);
  UINT state = item->state | item->type;
  if (item->submenu) {
    const int count = GetMenuItemCount(item->submenu);
    // The low byte keeps the state bits and adds MF_POPUP, while the item count moves above it. A
    // greyed pop-up with 3 items gives (3 << 8) | 0x01 | 0x10 = 0x311.
    state = (static_cast<UINT>(count) << 8) | (state & 0xFF) | MF_POPUP;
  }
  return state;
}

int GetMenuStringA(HMENU menu, UINT position, LPSTR buffer, int size, UINT flags) {
  MenuItem* item = Locate(menu, position, flags & MF_BYPOSITION, nullptr);
  if (!item) return 0;
  // Without a buffer, the answer is the text length, not counting the terminator.
  if (!buffer || size <= 0) return static_cast<int>(item->text.size());
  // Copies at most size - 1 bytes and always terminates. "Open" with a size of 3 gives "Op" and
  // answers 2.
  const int n = std::min<int>(size - 1, static_cast<int>(item->text.size()));
  memcpy(buffer, item->text.data(), n);
  buffer[n] = 0;
  return n;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT position, BOOL byPosition, MENUITEMINFOA* info) {
  if (!info) return FALSE;
  MenuItem* item = Locate(menu, position, byPosition, nullptr);
  if (!item) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  if (info->fMask & MIIM_STATE) info->fState = item->state;
  if (info->fMask & MIIM_ID) info->wID = item->id;
  if (info->fMask & MIIM_SUBMENU) info->hSubMenu = item->submenu;
  if (info->fMask & MIIM_DATA) info->dwItemData = item->data;
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = item->type;
  if (info->fMask & (MIIM_TYPE | MIIM_STRING)) {
    // For a separator, cch becomes 0 and the buffer is left untouched.
    if (item->type == MFT_SEPARATOR) {
      info->cch = 0;
    } else if (info->dwTypeData && info->cch > 0) {
      // cch goes in as the buffer size and comes out as the count copied, terminator excluded.
      // With no buffer, or a cch of 0, it comes out as the text length.
      const UINT n = std::min<UINT>(info->cch - 1, static_cast<UINT>(item->text.size()));
      memcpy(info->dwTypeData, item->text.data(), n);
      info->dwTypeData[n] = 0;
      info->cch = n;
    } else {
      info->cch = static_cast<UINT>(item->text.size());
    }
  }
  return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT position, BOOL byPosition, const MENUITEMINFOA* info) {
  if (!info) return FALSE;
  Menu* m = nullptr;
  MenuItem* item = Locate(menu, position, byPosition, &m);
  if (!item) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  // MFS_GRAYED is MF_GRAYED | MF_DISABLED, so both disabling bits pass, along with MF_CHECKED and
  // MF_HILITE; other bits are dropped.
  if (info->fMask & MIIM_STATE) item->state = info->fState & (MFS_GRAYED | MF_CHECKED | MF_HILITE);
  if (info->fMask & MIIM_ID) item->id = info->wID;
  if (info->fMask & MIIM_SUBMENU) {
    // A null handle clears the sub-menu. An unknown one fails the call after the state and id in
    // the mask have already been applied.
    if (info->hSubMenu && !FindMenu(info->hSubMenu)) return FALSE;
    item->submenu = info->hSubMenu;
  }
  if (info->fMask & MIIM_DATA) item->data = info->dwItemData;
  // Only the separator bit of fType is kept, so any other type becomes MFT_STRING.
  if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) item->type = info->fType & MFT_SEPARATOR;
  // The text is set only when the item, after any type change above, is not a separator. A null
  // text makes it empty.
  if ((info->fMask & (MIIM_TYPE | MIIM_STRING)) && item->type != MFT_SEPARATOR)
    item->text = info->dwTypeData ? info->dwTypeData : "";
  QtMenuChanged(m->handle);
  return TRUE;
}

BOOL InsertMenuItemA(HMENU menu, UINT position, BOOL byPosition, const MENUITEMINFOA* info) {
  if (!info) return FALSE;
  const bool separator = (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) && (info->fType & MFT_SEPARATOR);
  // The record becomes InsertMenuA flags: a separator type sets MF_SEPARATOR, and a non-null
  // sub-menu sets MF_POPUP and takes the place of the id.
  UINT flags = (byPosition ? MF_BYPOSITION : MF_BYCOMMAND) | (separator ? MF_SEPARATOR : 0);
  UINT_PTR idOrSubmenu = (info->fMask & MIIM_ID) ? info->wID : 0;
  if ((info->fMask & MIIM_SUBMENU) && info->hSubMenu) {
    flags |= MF_POPUP;
    idOrSubmenu = reinterpret_cast<UINT_PTR>(info->hSubMenu);
  }
  if (info->fMask & MIIM_STATE) flags |= info->fState & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  const LPCSTR text = (info->fMask & (MIIM_TYPE | MIIM_STRING)) ? info->dwTypeData : nullptr;
  if (!InsertMenuA(menu, position, flags, idOrSubmenu, text)) return FALSE;
  if ((flags & MF_POPUP) && (info->fMask & MIIM_ID)) {
    Menu* m = nullptr;
    // The inserted pop-up item keeps the id it was given.
    if (byPosition && (m = FindMenu(menu))) {
      // Build gives every pop-up the id 0xFFFFFFFF, so the given id is put back here. When the
      // position was past the end, the item was appended and sits at the last index. This runs
      // only for insertion by position.
      const size_t at = std::min<size_t>(position, m->items.size() - 1);
      m->items[at].id = info->wID;
    }
  }
  return TRUE;
}

BOOL SetMenu(HWND window, HMENU menu) {
  Window* w = Find(window);
  // Only top-level windows take a bar, and a non-null menu must be live; a null menu removes the
  // bar.
  if (!w || !IsTopLevel(*w) || (menu && !FindMenu(menu))) return FALSE;
  // Setting the same menu again answers TRUE without any resize or WM_SIZE.
  if (w->menu == menu) return TRUE;
  w->menu = menu;
  // The bar changes the client area. So the back buffer is resized and repainted, the Qt bar and
  // geometry are brought up to date, and WM_SIZE reports the new client size as maximized or
  // restored.
  ResizeBuffer(*w);
  InvalidateRect(window, nullptr, TRUE);
  QtSyncMenuBar(*w);
  QtSyncGeometry(*w);
  const SIZE s = ClientSize(*w);
  SendMessageA(window, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
               MAKELPARAM(s.cx, s.cy));
  return TRUE;
}

HMENU GetMenu(HWND window) {
  Window* w = Find(window);
  return w && IsTopLevel(*w) ? w->menu : nullptr;
}

BOOL DrawMenuBar(HWND window) {
  Window* w = Find(window);
  if (!w || !w->menu) return FALSE;
  QtSyncMenuBar(*w);
  return TRUE;
}

namespace {
// A function-local static, made on first use, that holds the test handler; it is empty until
// PlatformSetPopupMenuHandler sets one.
std::function<UINT(HMENU)>& PopupMenuHandler() {
  static std::function<UINT(HMENU)> handler;
  return handler;
}
}  // namespace

void PlatformSetPopupMenuHandler(std::function<UINT(HMENU)> handler) {
  PopupMenuHandler() = std::move(handler);
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, const TPMPARAMS*) {
  if (!FindMenu(menu) || !IsWindow(owner)) return FALSE;
  POINT outside{0, 0};
  bool clickedOutside = false;
  UINT chosen = 0;
  // With a handler set, Qt is not involved and the handler's answer is the choice. A dismissal by
  // click takes the current cursor position as the click point; if GetCursorPos fails, no click is
  // forwarded.
  if (PopupMenuHandler()) {
    chosen = PopupMenuHandler()(menu);
    if (chosen == kPopupDismissedByClick) {
      chosen = 0;
      clickedOutside = GetCursorPos(&outside) != FALSE;
    }
  } else {
    chosen = QtTrackPopup(menu, x, y, owner, !(flags & TPM_NONOTIFY),
                          (flags & TPM_BOTTOMALIGN) != 0, &clickedOutside, &outside);
  }
  // The click that closed the menu goes to the owner when it fell on its client area.
  if (clickedOutside && IsWindow(owner)) {
    POINT client = outside;
    RECT area{};
    // The point is tested in the owner's client coordinates, with the right and bottom edges
    // excluded. A click on the caption or outside the window posts nothing.
    if (ScreenToClient(owner, &client) && GetClientRect(owner, &area) && client.x >= area.left &&
        client.x < area.right && client.y >= area.top && client.y < area.bottom)
      PostMessageA(owner, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
  }
  // With TPM_RETURNCMD the choice is only answered and nothing is posted for it; a forwarded click
  // above is still posted.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  // The choice is posted, not sent, so the owner handles it after TrackPopupMenuEx returns. A high
  // word of 0 in wParam marks it as coming from a menu.
  if (chosen != 0) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(static_cast<int>(chosen), 0), 0);
  // Shown: the answer says nothing of whether an item was chosen.
  return TRUE;
}
