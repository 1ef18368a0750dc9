/*
 * Runs a modal dialog one pass at a time. The constructor builds the window and connects its
 * controls. Each RunModalStep pumps at most one Windows message, or sleeps when there is none. It
 * then ticks the repeating periodicals and returns the message number that OnMessage or
 * MayRemoveSub recorded during the pass. A caller loops on RunModalStep until it answers a nonzero
 * number.
 */
#include "framework/win32/StDialogHandler.h"

#include "framework/core/LApplication.h"
#include "framework/core/LPeriodical.h"
#include "framework/core/LStreamReader.h"
#include "framework/core/LTimerTask.h"
#include "framework/core/TMessage.h"
#include "framework/win32/LMenuBar.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowList.h"
#include "platform/win32/WinDialogs.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinSystem.h"

StDialogHandler::StDialogHandler(SInt16 layoutId, LCommander* superCommander)
    : LCommander(superCommander), LListener() {
  fDialog = CreateWindowFromResource(layoutId, this);
  ConnectControlsToListener(this, fDialog, layoutId);
}

StDialogHandler::~StDialogHandler() {
  delete fDialog;
  fDialog = nullptr;
}

SInt32 StDialogHandler::RunModalStep() {
  LTimerSuspender suspender;
  SetMenusNeedUpdate(false);
  // Cleared first, so 0 means that nothing was heard during this pass.
  fLastMessage = 0;

  LApplication* app = LApplication::GetApplication();
  SEventRecord& event = CurrentEventRecord();
  MSG msg{};
  const bool taken = PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) != FALSE;
  if (taken && app) app->SetLastMessage(msg);
  // On an idle pass, the event is built from the application's last message rather than from the
  // empty one.
  BuildEventFromMessage(app && !taken ? app->GetLastMessage() : msg, event);

  if (taken) {
    bool handled = false;
    LWindow* modal = GetActiveModalWindow();
    // Dialog keyboard navigation comes first, then menu accelerators, then ordinary dispatch; each
    // step runs only when the earlier ones left the message unhandled.
    if (fDialog && fDialog->UsesDialogKeyboardNavigation() && modal)
      handled = IsDialogMessageA(modal->GetWindowHandle(), &msg) != FALSE;
    if (!handled && msg.hwnd && LMenuBar::GetAcceleratorTable())
      handled = TranslateAcceleratorA(msg.hwnd, LMenuBar::GetAcceleratorTable(), &msg) != 0;
    if (!handled) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  } else if (!app || !app->SkipIdleSleep(nullptr)) {
    // With the default factor of 6, an idle pass sleeps 96 ms.
    Sleep(DWORD(16 * fSleepFactor));
  }

  TickRepeatPeriodicals(event);
  if (app && IsTargetChainMember() && MenusNeedUpdate()) app->RefreshMenus();
  return fLastMessage;
}

void StDialogHandler::OnMessage(const TMessage& message) {
  const SInt32 number = message.GetMessageNumber();
  fLastMessage = number;
  // Only value-1 messages count, so a control turning off leaves the remembered message as it was.
  if (message.GetParam() == 1 && number != kMsgRadioTurnedOn) fLastValueMessage = number;
}

bool StDialogHandler::MayRemoveSub(LCommander* sub) {
  // Only the removal of the dialog's own window is intercepted; any other sub may go.
  if (!fDialog || sub != static_cast<LCommander*>(fDialog)) return true;
  fDialog->HidePane();
  fLastMessage = kDialogClosedMessage;
  return false;
}

void StDialogHandler::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                      unsigned char* text) {
  if (!IsTargetChainMember()) {
    LCommander::GetCommandState(command, enabled, usesMark, mark, text);
    return;
  }
  // Every other command is disabled while the handler is in the target chain.
  enabled = command == kCmdAbout;
}
