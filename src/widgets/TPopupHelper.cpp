/*
 * Shows the pop-up: the menu is filled on first show, tracked at screen coordinates, and the
 * chosen command is taken from the owner's queue into OnItemChosen.
 */
#include "widgets/TPopupHelper.h"

#include "framework/win32/LMenuBar.h"
#include "framework/win32/LView.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMessages.h"

// fOwnsMenu is 1 only when no menu is passed, and only then does the destructor delete the menu.
TPopupHelper::TPopupHelper(SInt16, bool topAligned, LMenu* menu)
    : fOwnsMenu(menu ? 0 : 1), fMenu(menu), fTopAligned(topAligned ? 1 : 0) {
  if (!fMenu) fMenu = new LMenu(CreatePopupMenu(), nullptr, 0);
}

TPopupHelper::~TPopupHelper() {
  if (fOwnsMenu) delete fMenu;
  fMenuList.RemoveItemsAfter(0);
}

bool TPopupHelper::OnItemChosen(SInt32 command) {
  fChosenCommand = command;
  return true;
}

void* TPopupHelper::GetTarget() {
  return nullptr;
}

void TPopupHelper::BuildMenu(LMenu*) {}

void TPopupHelper::PopUpAt(LPane* pane, QDPoint point) {
  if (!pane || !fMenu) return;
  if (fMenu->GetItemCount() == 0) BuildMenu(fMenu);
  // Local to port to global, because TrackPopupMenuEx takes screen coordinates.
  pane->ConvertLocalToPort(point);
  pane->PortToGlobal(point);
  HWND owner = pane->GetPortWindowHandle();
  const BOOL shown = TrackPopupMenuEx(fMenu->GetMenuHandle(), fTopAligned ? 0 : TPM_BOTTOMALIGN,
                                      point.h, point.v, owner, nullptr);
  // The menu loop may have drawn elsewhere.
  ResetDrawingFocus(nullptr);
  if (!shown) return;
  MSG msg;
  // Without TPM_RETURNCMD the choice reaches the owner as a WM_COMMAND; taking it off the queue
  // here hands its wParam to OnItemChosen instead.
  if (PeekMessageA(&msg, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE))
    OnItemChosen(SInt32(msg.wParam));
  else
    PeekMessageA(&msg, owner, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
}
