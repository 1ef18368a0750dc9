// A modal dialog: builds the window of a layout under itself, listens to the controls its
// listener list names and runs a loop of its own, one pass at a time, until a control speaks.
// During the loop only the repeating periodicals tick and suspendable timers are held back.
#pragma once

#include "framework/core/LBroadcaster.h"
#include "framework/core/LCommander.h"

class LWindow;

class StDialogHandler : public LCommander, public LListener {
 public:
  // Builds the window of 'PPob' `layoutId` (raising the layout builder's exception when it
  // cannot) and subscribes to the controls of 'RidL' `layoutId`.
  StDialogHandler(SInt16 layoutId, LCommander* superCommander);
  ~StDialogHandler() override;
  StDialogHandler(const StDialogHandler&) = delete;
  StDialogHandler& operator=(const StDialogHandler&) = delete;

  LWindow* GetDialogWindow() const { return fDialog; }
  // The last message heard with value 1 (radio turn-ons excepted).
  SInt32 GetLastValueMessage() const { return fLastValueMessage; }

  // One pass of the modal loop; answers the message heard during it (0: none).
  virtual SInt32 RunModalStep();

  void OnMessage(const TMessage& message) override;
  // Closing the dialog hides it and answers 901 instead.
  bool MayRemoveSub(LCommander* sub) override;
  // On duty, only About is enabled.
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;

 private:
  LWindow* fDialog = nullptr;
  SInt32 fLastMessage = 0;
  SInt32 fSleepFactor = 6;  // times 16 ms
  SInt32 fLastValueMessage = 0;
};

// The message a dialog's close box answers.
inline constexpr SInt32 kDialogClosedMessage = 901;
