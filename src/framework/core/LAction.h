// An undoable change: applies and reverts itself and knows the texts of the Undo and Redo
// menu items.
#pragma once

#include "framework/core/LString.h"

class LAction {
 public:
  // Counted strings, cut to 255 characters.
  LAction(const unsigned char* redoText, const unsigned char* undoText, bool done);
  // Redo text = item index of the string list, undo text = the item after it.
  LAction(SInt16 stringListID, SInt16 index, bool done);
  virtual ~LAction();
  LAction(const LAction&) = delete;
  LAction& operator=(const LAction&) = delete;

  // Called when the action leaves the undo memory.
  virtual void Commit();
  // Applies the change unless it is done; then it is done.
  virtual void Perform();
  // Takes the change back when it is done; then it is not done.
  virtual void Revert();
  // False: the action is performed once and not kept.
  virtual bool CanPost() const;
  virtual bool IsRedoable() const;
  virtual bool IsUndoable() const;
  virtual void GetMenuTexts(LStr255& redoText, LStr255& undoText) const;

  bool IsDone() const { return fDone != 0; }

 protected:
  virtual void ApplySelf() = 0;
  virtual void RevertSelf() = 0;

  LStr255 fUndoText;
  LStr255 fRedoText;
  UInt8 fDone;
};
