// Internal to the window layer: the records behind menu handles, and the Qt side that shows
// them.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/WinMenus.h"

class QWidget;

namespace WinLayer {

struct Window;

struct MenuItem {
  UINT type = MFT_STRING;  // MFT_STRING or MFT_SEPARATOR
  UINT state = 0;          // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HILITE
  UINT id = 0;
  std::string text;  // Windows-1252; a tab separates the shortcut text
  HMENU submenu = nullptr;
  ULONG_PTR data = 0;
};

struct Menu {
  HMENU handle = nullptr;
  bool popup = false;
  std::vector<MenuItem> items;
};

// A live menu, or null. Menus belong to the thread of the Qt application.
Menu* FindMenu(HMENU menu);
// Whether `menu` is `root` or a sub-menu inside it.
bool MenuContains(HMENU root, HMENU menu);
// The item with the id in the menu or its sub-menus (pop-up items are never found).
MenuItem* FindMenuCommand(HMENU root, UINT id, HMENU* owner = nullptr);

// The Qt side (WinQtMenus.cpp).
// Builds, rebuilds or removes the bar of a top-level window's widget.
void QtSyncMenuBar(Window& w);
// A menu changed: the bars that show it are brought up to date at the next pass.
void QtMenuChanged(HMENU menu);
// The menu is being destroyed: nothing on screen keeps showing it.
void QtMenuDestroyed(HMENU menu);
// Keeps the bar across the top of the widget as it is resized.
void QtLayoutMenuBar(HWND window, QWidget* widget);
// The band at the top of a top-level window's widget that its menu bar takes (0 without).
int MenuBand(const Window& w);
// Shows a pop-up menu and waits; answers the chosen id or 0.
// With bottomAlign the menu's bottom edge is at the point. A press outside the menu that closed
// it is reported with its screen point.
UINT QtTrackPopup(HMENU menu, int x, int y, HWND owner, bool notify, bool bottomAlign,
                  bool* clickedOutside, POINT* outsidePoint);

}  // namespace WinLayer
