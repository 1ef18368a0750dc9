/*
 * Keeps a tree of commanders and one process-wide target. Commands, keys, command-state queries
 * and actions go first to the attachments of the commander that receives them, then to its own
 * handler, whose default passes them to its superior. Moving the target with RequestTarget or
 * SwitchDuty updates duty states along the tree. The old chain is left as waiting or off duty up
 * to the point shared with the new chain, and the new chain goes on duty from the top down. Each
 * new commander becomes the default superior, so commanders built with the default constructor are
 * placed under the last one made.
 */
#include "framework/core/LCommander.h"

#include <memory>

#include "framework/core/LAction.h"
#include "framework/core/LApplication.h"
#include "framework/core/UApplicationHooks.h"
#include "framework/win32/LView.h"
#include "platform/win32/WinInput.h"

LCommander* LCommander::sTarget = nullptr;
LCommander* LCommander::sDefaultSuperior = nullptr;

bool DecodeSyntheticCommand(SInt32 command, SInt16& menuId, SInt16& item) {
  if (command >= 0) return false;
  // Negating in 64 bits avoids overflow at the lowest SInt32. For example, -(3 * 65536 + 5) =
  // -196613 gives positive 196613, menu 3 and item 5.
  const UInt32 positive = static_cast<UInt32>(-static_cast<int64_t>(command));
  const SInt32 menu = static_cast<SInt32>(positive >> 16);
  // A small negative value such as -5 gives menu 0 and is not a synthetic command.
  if (menu <= 0) return false;
  menuId = static_cast<SInt16>(menu);
  item = static_cast<SInt16>(positive & 0xFFFF);
  return true;
}

LCommander::LCommander(LCommander* superior) {
  SetSuperior(superior);
  sDefaultSuperior = this;
}

LCommander::LCommander() : LCommander(sDefaultSuperior) {}

LCommander::~LCommander() {
  // The superior is saved because SetSuperior(nullptr) below clears fSuperior.
  LCommander* const superior = fSuperior;
  if (fDutyState == kOnDuty) {
    if (sTarget) sTarget->OnLoseTarget();
    // Walking from the target up, the commander whose superior is 'superior' (this one) ends off
    // duty, and those below it are left waiting.
    if (sTarget) LeaveDuty(sTarget, superior);
    // The superior takes the target while this commander is out of its subordinate list.
    SetSuperior(nullptr);
    SetTarget(superior);
    SetSuperior(superior);  // the subordinates still reach the chain while they go
  }
  // Subordinates are deleted last first. Each one is taken out of the list before it is deleted,
  // and the loop ends when the count reaches 0.
  while (SInt32 count = fSubordinates.GetCount()) {
    LCommander* sub = fSubordinates.ItemAt(count);
    fSubordinates.RemoveAt(1, count);
    delete sub;
  }
  SetSuperior(nullptr);
  if (sTarget == this) {
    SetTarget(superior);
    // SetTarget runs hooks that may move the target back here. If so, it is forced to the superior
    // so it does not outlive this commander.
    if (sTarget == this) sTarget = superior;
  }
  if (sDefaultSuperior == this) sDefaultSuperior = nullptr;
  if (LApplication::sApplication && static_cast<LCommander*>(LApplication::sApplication) == this)
    LApplication::sApplication = nullptr;
}

void LCommander::SetSuperior(LCommander* superior) {
  // Setting the same superior again detaches and then appends, which moves this commander to the
  // end of its siblings.
  if (fSuperior) fSuperior->DetachSub(this);
  fSuperior = superior;
  if (fSuperior) fSuperior->AttachSub(this);
}

bool LCommander::MayRemoveSub(LCommander*) {
  return true;
}

bool LCommander::QueryQuit(SInt32 option) {
  LCommander* sub;
  TArrayIterator<LCommander*> it(fSubordinates);
  // Subordinates are asked before the commander itself, and the first refusal stops the query.
  while (it.Next(sub))
    if (!sub->QueryQuit(option)) return false;
  return QueryQuitSelf(option);
}

void LCommander::RefocusWaitingChain() {
  LCommander* deepest = this;
  while (LCommander* waiting = deepest->FindWaitingSub()) deepest = waiting;
  RequestTarget(deepest);
}

LCommander* LCommander::FindWaitingSub() const {
  for (SInt32 i = 1; i <= fSubordinates.GetCount(); ++i)
    if (fSubordinates.ItemAt(i)->fDutyState == kWaiting) return fSubordinates.ItemAt(i);
  return nullptr;
}

void LCommander::MarkWaitingChain(LCommander* sub) {
  // A chain that is on duty needs no waiting marks.
  if (fDutyState == kOnDuty) return;
  bool below = false;
  // Checks whether 'sub' lies somewhere below this commander. If it does not, start is this
  // commander and the marking loop below does nothing.
  for (LCommander* c = sub ? sub->fSuperior : nullptr; c && !below; c = c->fSuperior)
    below = c == this;
  LCommander* start = below ? sub : this;
  for (LCommander* c = start; c; c = c->fSuperior) {
    if (LCommander* waiting = c->FindWaitingSub()) waiting->fDutyState = kOffDuty;
    if (c == this) break;
  }
  // For example, with W above D above S and sub S, the old waiting marks under S, D and W are
  // cleared, then S and D become waiting while W keeps its state.
  for (LCommander* c = start; c && c != this; c = c->fSuperior) c->fDutyState = kWaiting;
}

bool LCommander::DispatchCommand(SInt32 command, void* param) {
  // When an attachment stops the host, the command counts as handled.
  if (!RunAttachments(command, param)) return true;
  return HandleCommand(command, param);
}

bool LCommander::HandleCommand(SInt32 command, void* param) {
  return fSuperior ? fSuperior->DispatchCommand(command, param) : false;
}

void LCommander::QueryCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                   unsigned char* text) {
  // The query points at the caller's own outputs, so an attachment answers directly into them and
  // returns false to skip GetCommandState.
  SCommandStateQuery query{&enabled, &usesMark, &mark, text, command};
  if (RunAttachments(kAttachCommandState, &query))
    GetCommandState(command, enabled, usesMark, mark, text);
}

void LCommander::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                 unsigned char* text) {
  if (fSuperior) {
    fSuperior->QueryCommandState(command, enabled, usesMark, mark, text);
  } else {
    // At the top an unhandled command is disabled and unmarked. The mark and text keep whatever
    // the caller put in them.
    enabled = false;
    usesMark = false;
  }
}

bool LCommander::DispatchKey(const SEventRecord& event) {
  // The space hook fires before the attachments, even if one of them consumes the key.
  if (event.message == ' ') ApplicationHooks().spaceKeyPressed();
  if (!RunAttachments(kAttachKey, const_cast<SEventRecord*>(&event))) return true;
  return HandleKey(event);
}

bool LCommander::HandleKey(const SEventRecord& event) {
  return fSuperior ? fSuperior->DispatchKey(event) : false;
}

void LCommander::SubmitAction(LAction* action) {
  SetMenusNeedUpdate(true);
  if (!RunAttachments(kAttachAction, action)) return;  // an attachment keeps it
  if (fSuperior) {
    fSuperior->SubmitAction(action);
    return;
  }
  // At the top the action is owned here, so it is deleted even if Perform or Commit throws.
  std::unique_ptr<LAction> owned(action);
  if (owned) {
    owned->Perform();
    owned->Commit();
  }
}

void LCommander::AttachSub(LCommander* sub) {
  fSubordinates.Append(sub);
}

void LCommander::DetachSub(LCommander* sub) {
  fSubordinates.Remove(sub);
}

bool LCommander::QueryQuitSelf(SInt32) {
  return true;
}

bool LCommander::CanTakeFocus(LCommander* newCommander) {
  return fSuperior ? fSuperior->CanTakeFocus(newCommander) : true;
}

bool LCommander::CanLoseFocus(LCommander* newCommander) {
  return fSuperior ? fSuperior->CanLoseFocus(newCommander) : true;
}

void LCommander::OnBecomeTarget() {
  // Panes also move the window system's keyboard focus to their window.
  if (auto* pane = dynamic_cast<LPane*>(this)) SetFocus(pane->GetWindowHandle());
}

void LCommander::OnLoseTarget() {}
void LCommander::OnDutyStart(LCommander*) {}
void LCommander::OnDutyEnd() {}
void LCommander::OnTargetChainChanged() {}

bool LCommander::RequestTarget(LCommander* x) {
  if (x == sTarget) return true;
  bool ok = true;
  if (sTarget) ok = sTarget->CanLoseFocus(x);
  // Both checks climb the superior chain by default and are granted at the top. A null x only
  // needs the old target's consent.
  if (ok && x) ok = x->CanTakeFocus(x);
  if (ok) SwitchDuty(x);
  return ok;
}

void LCommander::SetTarget(LCommander* x) {
  sTarget = x;
  // Clearing the target sends no notifications.
  if (!x) return;
  SetMenusNeedUpdate(true);
  x->OnBecomeTarget();
  for (LCommander* c = x; c; c = c->fSuperior) c->OnTargetChainChanged();
}

void LCommander::SwitchDuty(LCommander* x) {
  if (x == sTarget) return;
  if (!x) {
    if (sTarget) {
      LeaveDuty(sTarget, nullptr);
      if (sTarget) sTarget->OnLoseTarget();
    }
  } else if (!sTarget) {
    x->GoOnDuty(x);
  } else {
    // The anchor is the nearest on-duty commander at or above x, or null if none is on duty. The
    // new chain meets the old one there.
    LCommander* anchor = x;
    while (anchor && anchor->fDutyState != kOnDuty) anchor = anchor->fSuperior;
    // Losing the target may move it; follow until it settles.
    for (LCommander* losing = sTarget;;) {
      losing->OnLoseTarget();
      if (!sTarget || sTarget == x || sTarget == losing) break;
      losing = sTarget;
    }
    LCommander* const remaining = sTarget;
    if (!remaining) {
      x->GoOnDuty(x);
    } else if (remaining == x) {
      // Hooks already made x the target, so SetTarget is not repeated.
      return;
    } else if (remaining == anchor) {
      x->GoOnDuty(x);
    } else if (x == anchor) {
      // x is already on duty above the old target, so only the chain below x leaves duty.
      LeaveDuty(remaining, x);
    } else {
      // A null anchor takes the whole old chain off duty, because the top's superior is null.
      LeaveDuty(remaining, anchor);
      x->GoOnDuty(x);
    }
  }
  SetTarget(x);
}

void LCommander::GoOnDuty(LCommander* newTarget) {
  if (fDutyState == kOnDuty) return;
  // Superiors go on duty and start first. The walk stops at the first one already on duty.
  if (fSuperior) fSuperior->GoOnDuty(newTarget);
  for (SInt32 i = 1; i <= fSubordinates.GetCount(); ++i)
    fSubordinates.ItemAt(i)->fDutyState = kOffDuty;
  fDutyState = kOnDuty;
  OnDutyStart(newTarget);
}

void LCommander::LeaveDuty(LCommander* from, LCommander* stop) {
  // For example, with target C under B under A, LeaveDuty(C, A) leaves C waiting, B off duty and A
  // on duty, and calls OnDutyEnd on C and B.
  for (LCommander* c = from; c; c = c->fSuperior) {
    c->fDutyState = kWaiting;
    c->OnDutyEnd();
    if (c->fSuperior == stop) {
      c->fDutyState = kOffDuty;
      break;
    }
  }
}
