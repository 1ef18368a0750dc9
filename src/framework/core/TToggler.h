// Undoable actions that exchange a stored state with the live one: applying and reverting are
// the same exchange, and each toggle leaves the state it replaced in the action. An action is
// built with the state to switch to (not done), or with the state to return to when the change
// was already made (done).
#pragma once

#include "framework/core/LAction.h"

class TToggler : public LAction {
 public:
  TToggler(const unsigned char* redoText, const unsigned char* undoText, bool done)
      : LAction(redoText, undoText, done) {}
  TToggler(SInt16 listID, SInt16 index, bool done) : LAction(listID, index, done) {}

  // The kind of action.
  virtual FourCharCode GetActionCode() const { return 'TOGG'; }
  // Exchanges the stored state with the live one.
  virtual void Toggle() = 0;

 protected:
  void ApplySelf() override;
  // Also tells the program (ApplicationHooks().actionReverted), so that the next scroll or zoom
  // starts a new undo step instead of merging into the one just undone.
  void RevertSelf() override;
};
