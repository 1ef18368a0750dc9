// Commanders: the chain of handlers for commands, keys, command states and undoable actions.
// The target (the commander with the keyboard focus) and its superiors are on duty; a chain
// that lost the focus remembers, as waiting, which subordinate had it.
#pragma once

#include "framework/core/LAttachment.h"
#include "framework/core/SEventRecord.h"
#include "framework/core/TArray.h"

class LAction;

// Framework command numbers.
enum : SInt32 {
  kCmdAbout = 101,
  kCmdNew = 102,
  kCmdOpen = 103,
  kCmdClose = 104,
  kCmdSave = 105,
  kCmdSaveAs = 106,
  kCmdRevert = 107,
  kCmdPrint = 109,
  kCmdExit = 110,
  kCmdUndo = 111,
  kCmdCut = 112,
  kCmdCopy = 113,
  kCmdPaste = 114,
  kCmdClear = 115,
  kCmdSelectAll = 116,
  kCmdSaveACopyAs = 118,
  kCmdPreferences = 127,
  kCmdRedo = 128,
  kCmdKeyboardFocusQuery = 201,
};

// The parameter of attachment message 815: where the answer goes, and the command.
struct SCommandStateQuery {
  bool* enabled;
  bool* usesMark;
  UInt16* mark;         // 0: no mark
  unsigned char* text;  // a counted string of up to 255 characters
  SInt32 command;
};

// A negative command stands for a menu item without a number: -(menu id * 65536 + item).
// False for commands >= 0 and for a menu id <= 0.
bool DecodeSyntheticCommand(SInt32 command, SInt16& menuId, SInt16& item);

class LCommander : public virtual LAttachable {
 public:
  enum : SInt32 { kOffDuty = 0, kWaiting = 1, kOnDuty = 2 };

  explicit LCommander(LCommander* superior);
  // Under the default superior.
  LCommander();
  ~LCommander() override;

  virtual void SetSuperior(LCommander* superior);
  virtual bool MayRemoveSub(LCommander* sub);
  virtual bool QueryQuit(SInt32 option);
  virtual void RefocusWaitingChain();
  virtual LCommander* FindWaitingSub() const;
  virtual void MarkWaitingChain(LCommander* sub);
  // Entries: the attachments first, then the commander's own handling.
  virtual bool DispatchCommand(SInt32 command, void* param);
  virtual bool HandleCommand(SInt32 command, void* param);
  virtual void QueryCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                 unsigned char* text);
  virtual void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                               unsigned char* text);
  virtual bool DispatchKey(const SEventRecord& event);
  virtual bool HandleKey(const SEventRecord& event);
  // Takes ownership of the action: an undo attachment on the chain keeps it, else the top
  // performs, commits and deletes it.
  virtual void SubmitAction(LAction* action);
  virtual void AttachSub(LCommander* sub);
  virtual void DetachSub(LCommander* sub);
  virtual bool QueryQuitSelf(SInt32 option);
  virtual bool CanTakeFocus(LCommander* newCommander);
  virtual bool CanLoseFocus(LCommander* newCommander);
  virtual void OnBecomeTarget();
  virtual void OnLoseTarget();
  virtual void OnDutyStart(LCommander* newTarget);
  virtual void OnDutyEnd();
  virtual void OnTargetChainChanged();

  // True when x already was the target, or the switch was allowed and made.
  static bool RequestTarget(LCommander* x);
  static void SetTarget(LCommander* x);
  static void SwitchDuty(LCommander* x);
  static LCommander* GetActiveTarget() { return sTarget; }
  static void SetNewCommanderParent(LCommander* superior) { sDefaultSuperior = superior; }
  static LCommander* GetNewCommanderParent() { return sDefaultSuperior; }

  void GoOnDuty(LCommander* newTarget);
  static void LeaveDuty(LCommander* from, LCommander* stop);
  bool IsTargetChainMember() const { return fDutyState == kOnDuty; }
  SInt32 GetDutyState() const { return fDutyState; }
  LCommander* GetSuperior() const { return fSuperior; }
  TArray<LCommander*>& GetSubordinates() { return fSubordinates; }

 private:
  LCommander* fSuperior = nullptr;
  TArray<LCommander*> fSubordinates;
  SInt32 fDutyState = kOffDuty;

  static LCommander* sTarget;
  static LCommander* sDefaultSuperior;
};
