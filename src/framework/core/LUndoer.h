// The one-level undo attachment: keeps the last action and toggles it with Undo (111).
#pragma once

#include "framework/core/LAttachment.h"
#include "framework/core/LCommander.h"
#include "framework/core/LString.h"

class LAction;

class LUndoer : public LAttachment {
 public:
  LUndoer();
  // Commits and deletes the last action.
  ~LUndoer() override;

  void OnTrigger(SInt32 message, void* param) override;
  // Keeps and performs the action (null: only lets the last one go). A bare error code
  // thrown by performing restores the previous action and is raised again as an LException.
  virtual void RecordAction(LAction* action);
  virtual void ToggleLastAction();
  virtual void GetUndoMenuState(SCommandStateQuery& query);

  LAction* GetLastAction() const { return fLastAction; }

 private:
  LAction* fLastAction = nullptr;
};

// The texts of the undo menu items: string list 151 (one level), 11001 (many levels).
enum : SInt16 { kUndoerTexts = 151, kMultiUndoerTexts = 11001 };

// Copies a text into a query's counted string.
void SetQueryText(SCommandStateQuery& query, const LString& text);
