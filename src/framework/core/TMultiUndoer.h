// The many-level undo attachment: a linear history with a position, Undo (111), Redo (128)
// and 10700 to clear the history.
#pragma once

#include "framework/core/LAttachment.h"
#include "framework/core/LCommander.h"
#include "framework/core/TArray.h"

class LAction;

enum : SInt32 { kCmdClearUndoHistory = 10700 };

class TMultiUndoer : public LAttachment {
 public:
  // Keeps at most `levels` actions (the undo-levels preference); older ones are committed.
  explicit TMultiUndoer(SInt32 levels = 50);
  ~TMultiUndoer() override;

  void OnTrigger(SInt32 message, void* param) override;
  // Drops the undone actions, appends and performs the new one (null clears the history).
  virtual void RecordAction(LAction* action);
  virtual void GetUndoMenuState(SCommandStateQuery& query);
  virtual void GetRedoMenuState(SCommandStateQuery& query);
  void ClearHistory();

  SInt32 GetPosition() const { return fPosition; }
  SInt32 GetCount() const { return fHistory.GetCount(); }
  // The action at the history index (from 1), or none.
  LAction* ActionAt(SInt32 index) const;

 private:
  SInt32 fLevels;
  SInt32 fPosition = 0;  // the last done action; 0 when nothing can be undone
  TArray<LAction*> fHistory;
};
