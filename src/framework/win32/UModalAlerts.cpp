/*
 * Shows the standard alert as a modal dialog, or lets a test handler or the window hooks'
 * automatic answer settle it. ShowAlert expands placeholders and logs the message. It then builds
 * the dialog through StDialogHandler, lays it out from a string list unless the layout is kept as
 * is, and runs modal steps until a button id arrives, which it maps to an answer code. Layout fits
 * both text panes by resizing the dialog and retitles buttons, widening them to the left. It
 * shifts their neighbours along and widens the dialog when a button crosses the margin.
 */
#include "framework/win32/UModalAlerts.h"

#include <algorithm>
#include <memory>

#include "framework/core/LApplication.h"
#include "framework/core/LString.h"
#include "framework/core/LTimerTask.h"
#include "framework/win32/LDialogBox.h"
#include "framework/win32/LStaticText.h"
#include "framework/win32/StDialogHandler.h"
#include "framework/win32/TCompletionObject.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTextTraits.h"
#include "framework/win32/UWindowHooks.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinWindows.h"

namespace {

// A button is at least this much wider than its title.
constexpr SInt32 kTitlePadding = 20;
// The nearest a button may come to the dialog's left edge.
constexpr SInt32 kButtonMargin = 20;

// A function-local static, so the one handler exists on first use and is shared by
// SetAlertTestHandler and ShowAlert.
AlertTestHandler& TestHandler() {
  static AlertTestHandler handler;
  return handler;
}

// Resizes the dialog so that the pane's height fits its wrapped text.
void FitTextPane(LWindow* dialog, LPane* pane, const LString& text, const SBooleanRect& binding) {
  if (!pane) return;
  pane->SetFrameBinding(binding);
  pane->SetTitleText(text);
  auto* staticText = dynamic_cast<LStaticText*>(pane);
  // The height is measured in the static text's own traits, or in traits 0 for other panes.
  ApplyTextTraits(staticText ? staticText->GetTextTraitsId() : 0);
  const SInt16 needed = MeasureWrappedTextHeight(reinterpret_cast<const char*>(text.GetCharsPtr()),
                                                 text.GetLength(), pane->GetPaneSize().width);
  // Example: text needing 48 pixels in a 32-pixel pane grows the dialog by 16, and the pane's
  // binding lets it take up that growth.
  const SInt16 dh = SInt16(needed - pane->GetPaneSize().height);
  if (dh != 0) dialog->ResizeWindowBy(0, dh);
}

// Titles a button and widens it to the title's width plus the padding, keeping its right edge;
// answers the growth. Measured in the current (default) text traits.
SInt32 TitleButton(LPane* button, const LStr255& title) {
  button->SetTitleText(title);
  const SInt32 needed = gGDI.GetTextWidth(title) + kTitlePadding;
  const SInt32 growth = needed - button->GetPaneSize().width;
  if (growth <= 0) return 0;
  button->ResizeBy(growth, 0, true);
  // Example: a 60-pixel button needing 75 grows by 15, and moving it 15 to the left keeps its
  // right edge where it was.
  button->OffsetBy(-growth, 0, true);
  return growth;
}

LStr255 ListTitle(SInt16 listID, SInt16 index) {
  return LStr255(listID, index);
}

void LayOutAlert(LWindow* dialog, SInt16 listID, const LString& message, const LString& info,
                 SInt16 okIndex, SInt16 cancelIndex, SInt16 otherIndex) {
  dialog->EstablishPort();
  StTextStateSaver textState;
  LPane* messagePane = dialog->FindPaneWithId(kAlertMessagePane);
  LPane* infoPane = dialog->FindPaneWithId(kAlertInfoPane);
  // The message stretches while the information moves down with the bottom; then the
  // information stretches below the message, which stays.
  FitTextPane(dialog, messagePane, message, SBooleanRect{1, 1, 1, 1});
  if (infoPane) infoPane->SetFrameBinding(SBooleanRect{1, 0, 1, 1});
  if (messagePane) messagePane->SetFrameBinding(SBooleanRect{1, 1, 1, 0});
  FitTextPane(dialog, infoPane, info, SBooleanRect{1, 1, 1, 1});
  // The default traits are restored here, so TitleButton measures the titles below in them.
  ApplyTextTraits(0);

  // The growth of OK and Cancel later pushes the buttons beside them to the left; Other's own
  // growth moves nothing.
  SInt32 cancelGrowth = 0, okGrowth = 0;
  if (LPane* cancel = dialog->FindPaneWithId(kAlertCancelButton)) {
    if (cancelIndex == kHideButton) {
      cancel->HidePane();
    } else if (cancelIndex != kKeepButtonTitle) {
      const LStr255 title = ListTitle(listID, cancelIndex);
      if (title.GetLength() > 0) cancelGrowth = TitleButton(cancel, title);
    }
  }
  if (LPane* ok = dialog->FindPaneWithId(kAlertOKButton)) {
    // OK is retitled but never hidden, even when its index is kHideButton.
    if (okIndex != kKeepButtonTitle && okIndex != kHideButton) {
      const LStr255 title = ListTitle(listID, okIndex);
      if (title.GetLength() > 0) okGrowth = TitleButton(ok, title);
    }
  }
  LPane* other = dialog->FindPaneWithId(kAlertOtherButton);
  if (other) {
    if (otherIndex == kHideButton) {
      other->HidePane();
    } else if (otherIndex != kKeepButtonTitle) {
      const LStr255 title = ListTitle(listID, otherIndex);
      if (title.GetLength() > 0) {
        TitleButton(other, title);
        // Other is shown only when the list gave it a non-empty title.
        other->ShowPane();
      }
    }
  }
  if (LPane* cancel = dialog->FindPaneWithId(kAlertCancelButton))
    if (okGrowth) cancel->OffsetBy(-okGrowth, 0, true);
  // Each button moves left by the growth of the buttons shifted before it, e.g. OK +10 and Cancel
  // +6 move Other 16 to the left.
  if (other && okGrowth + cancelGrowth) other->OffsetBy(-(okGrowth + cancelGrowth), 0, true);

  // Buttons pushed past the left margin widen the dialog instead (they follow its right edge).
  SInt32 leftmost = kButtonMargin;
  for (FourCharCode id : {kAlertOKButton, kAlertCancelButton, kAlertOtherButton}) {
    LPane* button = dialog->FindPaneWithId(id);
    // Hidden buttons are skipped; the smallest left edge among visible ones, capped at the margin,
    // decides the widening.
    if (button && button->GetVisibleState() != kTriStateOff)
      leftmost = std::min<SInt32>(leftmost, button->GetFrameLocation().h);
  }
  // Example: a leftmost button at 5 widens the dialog by 15.
  if (leftmost < kButtonMargin) dialog->ResizeWindowBy(SInt16(kButtonMargin - leftmost), 0);
}

}  // namespace

// The old handler is moved out before the new one goes in, so the caller gets it back; an empty
// function turns test answering off.
AlertTestHandler SetAlertTestHandler(AlertTestHandler handler) {
  AlertTestHandler previous = std::move(TestHandler());
  TestHandler() = std::move(handler);
  return previous;
}

// A static list that every ShowAlert getting past the automatic answer appends to, test-handled
// alerts included; nothing here clears it.
std::vector<std::string>& AlertLog() {
  static std::vector<std::string> log;
  return log;
}

FourCharCode ShowAlert(SInt16 listID, const LString& message, const LString& info, SInt16 okIndex,
                       SInt16 cancelIndex, SInt16 otherIndex, LWindow* parent) {
  // This check comes before logging, so automatically answered alerts never reach AlertLog.
  if (WindowHooks().AlertsAnswerThemselves()) return kAlertOK;
  // Timers stay suspended until the function returns, whichever path it takes.
  LTimerSuspender suspender;
  LStr255 messageText(message), infoText(info);
  WindowHooks().ExpandPlaceholders(messageText);
  WindowHooks().ExpandPlaceholders(infoText);
  // The message is logged after placeholder expansion and before the test handler or the dialog
  // sees it.
  AlertLog().push_back(messageText.ToStdString());
  if (TestHandler()) {
    const SAlertRequest request{
        listID, messageText.ToStdString(), infoText.ToStdString(), okIndex, cancelIndex, otherIndex,
        parent};
    return TestHandler()(request);
  }

  auto handler = std::make_unique<StDialogHandler>(kAlertLayout, LApplication::GetApplication());
  LWindow* dialog = handler->GetDialogWindow();
  // Only an LDialogBox is given the parent; with no parent the dialog stays without one.
  if (auto* box = dynamic_cast<LDialogBox*>(dialog); box && parent) box->SetParentWindow(parent);
  if (listID != kAlertLayoutAsIs)
    LayOutAlert(dialog, listID, messageText, infoText, okIndex, cancelIndex, otherIndex);
  dialog->ShowPane();
  // This keeps the alert above other windows without moving or resizing it.
  SetWindowPos(dialog->GetWindowHandle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SInt32 answer = 0;
  while (answer == 0) answer = handler->RunModalStep();
  // The dialog handler is destroyed before the answer is mapped, while the timer suspender is
  // still alive.
  handler.reset();
  // Any other id, Cancel included, maps to kAlertNot.
  if (answer == SInt32(kAlertOKButton)) return kAlertOK;
  if (answer == SInt32(kAlertOtherButton)) return kAlertOther;
  return kAlertNot;
}

bool ConfirmAlert(SInt16 listID, const LString& message, const LString& info, SInt16 okIndex,
                  SInt16 cancelIndex) {
  // Other is hidden, so the answer can only be OK or not OK.
  return ShowAlert(listID, message, info, okIndex, cancelIndex, kHideButton, nullptr) == kAlertOK;
}

void ShowAlertAndComplete(SInt16 listID, const LString& message, const LString& info,
                          SInt16 okIndex, SInt16 cancelIndex, SInt16 otherIndex,
                          TCompletionObject* completion, LWindow* window) {
  LStr255 messageText(message), infoText(info);
  WindowHooks().ExpandPlaceholders(messageText);
  WindowHooks().ExpandPlaceholders(infoText);
  if (window) window->BringToFront();
  if (completion) {
    completion->SuspendTimers();
    LCommander::RequestTarget(completion);
    // The window comes forward and the completion becomes the target before the alert runs, so the
    // answer reaches it afterwards.
    if (window) window->SetPendingCompletion(completion);
  }
  FourCharCode answer;
  {
    LTimerSuspender suspender;
    answer = ShowAlert(listID, messageText, infoText, okIndex, cancelIndex, otherIndex, window);
  }
  // The answer code is delivered as the command number, e.g. 'ok  ' for OK.
  if (completion) completion->HandleCommand(SInt32(answer), nullptr);
}
