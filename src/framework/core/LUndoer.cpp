/*
 * Keeps one undoable action for a host and answers the undo command and its menu query. OnTrigger
 * routes Undo to ToggleLastAction, the Undo state query to GetUndoMenuState and new actions to
 * RecordAction. For those three it stops the host from handling the message; every other message
 * goes on to the host.
 */
#include "framework/core/LUndoer.h"

#include <cstring>
#include <memory>

#include "framework/core/LAction.h"
#include "framework/core/LApplication.h"
#include "framework/core/LException.h"

void SetQueryText(SCommandStateQuery& query, const LString& text) {
  // Copies the length byte and the characters, so query.text must hold GetLength() + 1 bytes. A
  // null text is skipped.
  if (query.text) memcpy(query.text, text.CharAt(0), text.GetLength() + 1);
}

LUndoer::LUndoer() : LAttachment(kAttachAnyMessage, true) {}

LUndoer::~LUndoer() {
  try {
    RecordAction(nullptr);
  } catch (...) {
  }
}

void LUndoer::OnTrigger(SInt32 message, void* param) {
  auto* query = static_cast<SCommandStateQuery*>(param);
  if (message == kCmdUndo) {
    ToggleLastAction();
  } else if (message == kAttachCommandState && query && query->command == kCmdUndo) {
    GetUndoMenuState(*query);
  } else if (message == kAttachAction) {
    RecordAction(static_cast<LAction*>(param));
  } else {
    SetHostRunsToo(true);
    return;
  }
  SetHostRunsToo(false);
}

namespace {
// Bare error codes are thrown integers; other exceptions pass through.
template <typename F>
bool CatchBareCode(F&& f, SInt32* code) {
  try {
    f();
    return false;
  } catch (SInt32 c) {
    *code = c;
  } catch (SInt16 c) {
    *code = c;
  }
  return true;
}
}  // namespace

void LUndoer::RecordAction(LAction* action) {
  SInt32 bareCode = 0;
  bool bare = false;
  // An action that can post replaces the last action. The previous one is committed and then
  // deleted when previous goes out of scope, unless it is released back.
  if (!action || action->CanPost()) {
    std::unique_ptr<LAction> previous(fLastAction);
    fLastAction = action;
    SetMenusNeedUpdate(true);
    SInt32 ignored;
    if (previous) CatchBareCode([&] { previous->Commit(); }, &ignored);
    // If performing throws a bare code, the new action is committed and deleted. The previous
    // action comes back only if it is still undoable or redoable.
    if (action && CatchBareCode([&] { action->Perform(); }, &bareCode)) {
      bare = true;
      CatchBareCode([&] { action->Commit(); }, &ignored);
      delete action;
      fLastAction = nullptr;
      if (previous && (previous->IsUndoable() || previous->IsRedoable()))
        fLastAction = previous.release();
    }
  } else {
    // An action that cannot post is performed, committed and deleted at once, and the last action
    // stays as it was.
    std::unique_ptr<LAction> once(action);
    bare = CatchBareCode([&] { once->Perform(); }, &bareCode);
    SInt32 ignored;
    CatchBareCode([&] { once->Commit(); }, &ignored);
  }
  // The code is raised only after all cleanup, so fLastAction is already consistent.
  if (bare) RaiseError(bareCode);
}

void LUndoer::ToggleLastAction() {
  if (!fLastAction) return;
  if (fLastAction->IsUndoable())
    fLastAction->Revert();
  else if (fLastAction->IsRedoable())
    fLastAction->Perform();
}

void LUndoer::GetUndoMenuState(SCommandStateQuery& query) {
  bool enabled = false;
  if (fLastAction) {
    LStr255 redo, undo;
    fLastAction->GetMenuTexts(redo, undo);
    if (fLastAction->IsRedoable()) {
      enabled = true;
      SetQueryText(query, redo);
    } else if (fLastAction->IsUndoable()) {
      enabled = true;
      SetQueryText(query, undo);
    }
  }
  if (query.enabled) *query.enabled = enabled;
  // With nothing to undo or redo, the menu text is entry 1 of string list 151 and the item is
  // disabled.
  if (!enabled) SetQueryText(query, LStr255(kUndoerTexts, 1));
}
