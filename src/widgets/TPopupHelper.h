// A pop-up menu shown at a point of a pane: the menu is filled lazily the first time it is
// shown, and the command of the chosen item comes back through OnItemChosen.
#pragma once

#include "framework/core/TArray.h"
#include "utilities/QDGeometry.h"

class LMenu;
class LPane;

class TPopupHelper {
 public:
  // The menu id is accepted and not used. A given menu is used and not owned; without one an
  // empty pop-up menu is made and owned.
  TPopupHelper(SInt16 menuId, bool topAligned, LMenu* menu = nullptr);
  virtual ~TPopupHelper();
  TPopupHelper(const TPopupHelper&) = delete;
  TPopupHelper& operator=(const TPopupHelper&) = delete;

  // The base stores the command and answers true.
  virtual bool OnItemChosen(SInt32 command);
  // The object the pop-up acts on; none in the base.
  virtual void* GetTarget();
  // Fills the empty menu before it is first shown; empty in the base.
  virtual void BuildMenu(LMenu* menu);

  // Shows the menu at a point in the pane's local coordinates.
  void PopUpAt(LPane* pane, QDPoint point);

  SInt32 GetChosenCommand() const { return fChosenCommand; }
  LMenu* GetMenu() const { return fMenu; }
  TArray<LMenu*>& GetMenuList() { return fMenuList; }

 protected:
  SInt32 fChosenCommand = 0;
  TArray<LMenu*> fMenuList;
  UInt8 fOwnsMenu = 0;
  LMenu* fMenu = nullptr;
  UInt8 fTopAligned = 0;
};
