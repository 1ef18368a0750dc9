// The menu bar and its menus. One bar at a time, loaded with its accelerator table from the
// program's resources under one id and shared by every window that shows a menu. Items are
// addressed by 1-based index; an item without a command (id -1) stands for the synthetic
// command -(menu id * 65536 + index), its menu's title for index 0.
#pragma once

#include "framework/core/LString.h"
#include "platform/win32/WinMenus.h"

class LMenu {
 public:
  // A null handle raises 'nilP'. Takes the next menu id (0 for the first menu made).
  LMenu(HMENU menu, HMENU parent, SInt32 positionInParent);
  ~LMenu();
  LMenu(const LMenu&) = delete;
  LMenu& operator=(const LMenu&) = delete;

  HMENU GetMenuHandle() const { return fMenu; }
  SInt16 GetMenuID() const { return fMenuID; }
  HMENU GetParentMenu() const { return fParent; }
  SInt32 GetPositionInParent() const { return fPosition; }
  bool IsInBar() const { return fInBar != 0; }
  bool HasEnabledItems() const { return fHasEnabledItems != 0; }
  void SetHasEnabledItems(bool has) { fHasEnabledItems = has; }
  bool DropsDisabledItems() const { return fDropsDisabledItems != 0; }
  void SetDropsDisabledItems(bool drops) { fDropsDisabledItems = drops; }

  SInt16 GetItemCount() const;
  void SetItemChecked(SInt16 index, bool on);
  // Index 0 does nothing.
  void EnableItem(SInt16 index);
  // Greys the item, or deletes it in a menu that drops disabled items; index 0: every item.
  void DisableItem(SInt16 index);
  bool IsItemEnabled(SInt16 index) const;
  void RemoveItemAt(SInt16 index);
  void RemoveCommand(SInt32 command);
  SInt16 IndexOfCommand(SInt32 command) const;
  SInt32 CommandAtIndex(SInt16 index) const;
  SInt32 SyntheticCommand(SInt16 index) const;
  bool GetSubmenuAt(SInt16 index, HMENU& submenu) const;
  void SetItemText(SInt16 index, const LString& text);
  void GetItemText(SInt16 index, LString& text) const;
  void SetItemCommand(SInt16 index, SInt32 command);
  // Advances to the next item that is no pop-up, enabling the pop-ups passed on the way.
  bool NextItemCommand(SInt16& index, SInt32& command);
  void InsertSubmenu(const LString& title, SInt16 afterIndex, LMenu* submenu);
  // A text that begins with "-(" makes a separator (none in a menu that drops disabled items).
  void InsertItem(const LString& text, SInt32 command, SInt16 afterIndex);

 private:
  friend class LMenuBar;
  void InsertAt(SInt16 afterIndex, UINT flags, UINT_PTR idOrSubmenu, const char* text);

  UInt8 fDropsDisabledItems = 0;
  HMENU fParent;
  SInt32 fPosition;
  LMenu* fNext = nullptr;
  HMENU fMenu;
  SInt16 fMenuID;
  UInt8 fInBar = 0;
  UInt8 fHasEnabledItems = 0;
};

class LMenuBar {
 public:
  // Becomes the program's bar; loads the menu and accelerator resources of the id. A missing
  // resource gives an empty bar.
  explicit LMenuBar(SInt16 resourceId);
  virtual ~LMenuBar();
  LMenuBar(const LMenuBar&) = delete;
  LMenuBar& operator=(const LMenuBar&) = delete;
  virtual SInt32 ReservedQuery1() { return 0; }
  virtual SInt32 ReservedQuery2() { return 0; }

  static LMenuBar* GetAppMenuBar() { return sMenuBar; }
  // The shared bar's menu handle and accelerator table; null without a bar.
  static HMENU GetSharedMenuHandle() { return sMenuHandle; }
  static HACCEL GetAcceleratorTable() { return sAccelerators; }

  HMENU GetMenuHandle() const { return fMenuHandle; }
  // Links the menu at the head of the list (unless it is there) and its pop-ups, recursively;
  // a sub-menu that fails is left out.
  void InstallMenu(LMenu* menu);
  // The first menu for none, else the next; false at the end.
  bool NextMenu(LMenu*& menu) const;
  LMenu* FindMenuWithId(SInt16 id) const;
  void RemoveMenu(LMenu* menu);
  // Every command item of every menu; starts with the first menu for none.
  bool NextItem(SInt16& index, LMenu*& menu, SInt32& command) const;

 private:
  HMENU fMenuHandle = nullptr;
  LMenu* fFirst = nullptr;

  static LMenuBar* sMenuBar;
  static HMENU sMenuHandle;
  static HACCEL sAccelerators;
};

// The next menu id (tests start menus from 0 again).
void ResetMenuIdCounter();
