/*
 * Keeps an undoable change's done flag and its two menu texts. Perform and Revert call the
 * subclass's ApplySelf or RevertSelf only when the flag allows it, then set the flag, so a
 * repeated Perform or Revert changes nothing twice.
 */
#include "framework/core/LAction.h"

LAction::LAction(const unsigned char* redoText, const unsigned char* undoText, bool done)
    : fUndoText(undoText), fRedoText(redoText), fDone(done ? 1 : 0) {}

LAction::LAction(SInt16 stringListID, SInt16 index, bool done)
    : fUndoText(stringListID, static_cast<SInt16>(index + 1)),
      fRedoText(stringListID, index),
      fDone(done ? 1 : 0) {}

LAction::~LAction() = default;

void LAction::Commit() {}

void LAction::Perform() {
  if (IsRedoable()) ApplySelf();
  fDone = 1;
}

void LAction::Revert() {
  if (IsUndoable()) RevertSelf();
  fDone = 0;
}

bool LAction::CanPost() const {
  return true;
}
bool LAction::IsRedoable() const {
  return !fDone;
}
bool LAction::IsUndoable() const {
  return fDone != 0;
}

void LAction::GetMenuTexts(LStr255& redoText, LStr255& undoText) const {
  redoText = fRedoText;
  undoText = fUndoText;
}
