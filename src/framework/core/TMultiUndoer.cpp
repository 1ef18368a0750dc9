/*
 * An attachment that keeps a bounded undo history of owned LAction pointers. fHistory holds
 * actions oldest first, and fPosition counts those now done, so it is the 1-based index of the
 * next one to undo. Undo reverts the action at fPosition and steps back, and Redo performs the
 * next one and steps forward. Recording an action first commits and deletes the undone ones above
 * fPosition. An action leaving the history through trimming, overflow or clearing is committed and
 * then deleted.
 */
#include "framework/core/TMultiUndoer.h"

#include <algorithm>
#include <memory>

#include "framework/core/LAction.h"
#include "framework/core/LApplication.h"
#include "framework/core/LUndoer.h"

TMultiUndoer::TMultiUndoer(SInt32 levels)
    : LAttachment(kAttachAnyMessage, true), fLevels(std::max<SInt32>(levels, 0)) {
  // The reserve is capped at 1000, so a huge level count does not allocate up front.
  fHistory.Reserve(std::min<SInt32>(fLevels, 1000));
}

TMultiUndoer::~TMultiUndoer() {
  // Exceptions from Commit are swallowed so that none leaves the destructor.
  try {
    ClearHistory();
  } catch (...) {
  }
}

LAction* TMultiUndoer::ActionAt(SInt32 index) const {
  return index >= 1 && index <= fHistory.GetCount() ? fHistory.ItemAt(index) : nullptr;
}

void TMultiUndoer::OnTrigger(SInt32 message, void* param) {
  auto* query = static_cast<SCommandStateQuery*>(param);
  bool hostRunsToo = false;
  if (message == kCmdUndo) {
    if (LAction* action = ActionAt(fPosition)) {
      if (action->IsUndoable()) action->Revert();
      // The position moves back even when the action cannot be reverted, so that action is stepped
      // over.
      --fPosition;
    }
  } else if (message == kCmdRedo) {
    if (LAction* action = ActionAt(fPosition + 1)) {
      if (action->IsRedoable()) action->Perform();
      ++fPosition;
    }
  } else if (message == kAttachCommandState && query && query->command == kCmdUndo) {
    GetUndoMenuState(*query);
  } else if (message == kAttachCommandState && query && query->command == kCmdRedo) {
    GetRedoMenuState(*query);
  } else if (message == kAttachAction) {
    RecordAction(static_cast<LAction*>(param));
  } else if (message == kCmdClearUndoHistory) {
    ClearHistory();
  } else {
    // Only unhandled messages let the host go on to process them.
    hostRunsToo = true;
  }
  SetHostRunsToo(hostRunsToo);
}

void TMultiUndoer::RecordAction(LAction* action) {
  // A null action clears the whole history.
  if (!action) {
    ClearHistory();
    return;
  }
  SetMenusNeedUpdate(true);
  // The undone actions above the position are popped from the end and committed, since they can no
  // longer be redone.
  while (fHistory.GetCount() > fPosition) {
    LAction* undone = nullptr;
    fHistory.PopLast(undone);
    std::unique_ptr<LAction> gone(undone);
    gone->Commit();
  }
  fHistory.Append(action);
  action->Perform();  // on failure it stays, not done, for Redo to offer
  fPosition = fHistory.GetCount();
  // Beyond the undo levels the oldest actions become permanent.
  while (fHistory.GetCount() > fLevels) {
    std::unique_ptr<LAction> oldest(fHistory.ItemAt(1));
    fHistory.RemoveAt(1, 1);
    --fPosition;
    oldest->Commit();
  }
}

void TMultiUndoer::ClearHistory() {
  LAction* last = nullptr;
  while (fHistory.PopLast(last)) {
    std::unique_ptr<LAction> gone(last);
    // Keeps the position within the count while actions are popped.
    fPosition = std::min(fPosition, fHistory.GetCount());
    gone->Commit();
  }
  fPosition = 0;
}

namespace {
void AnswerState(SCommandStateQuery& query, LAction* action, bool usable, bool undo,
                 SInt16 fallbackIndex, const char* suffix) {
  LStr255 text;
  // Without a usable action, entry 1 (undo) or 2 (redo) of kMultiUndoerTexts is shown instead, and
  // the item is disabled.
  const bool enabled = action && usable;
  if (enabled) {
    LStr255 redoText, undoText;
    action->GetMenuTexts(redoText, undoText);
    text = undo ? undoText : redoText;
  } else {
    text = LStr255(kMultiUndoerTexts, fallbackIndex);
  }
  text.AppendCString(suffix);
  // query.enabled is optional; only the text is always set.
  if (query.enabled) *query.enabled = enabled;
  SetQueryText(query, text);
}
}  // namespace

void TMultiUndoer::GetUndoMenuState(SCommandStateQuery& query) {
  LAction* action = ActionAt(fPosition);
  AnswerState(query, action, action && action->IsUndoable(), true, 1, "\tCtrl+Z");
}

void TMultiUndoer::GetRedoMenuState(SCommandStateQuery& query) {
  LAction* action = ActionAt(fPosition + 1);
  AnswerState(query, action, action && action->IsRedoable(), false, 2, "\tCtrl+Shift+Z");
}
