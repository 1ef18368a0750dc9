#include "framework/win32/LDialogBox.h"

#include "framework/core/LStream.h"
#include "framework/core/URegistrar.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LPushButton.h"
#include "framework/win32/UDrawingUtils.h"
#include "platform/win32/WinInput.h"

namespace {

constexpr SInt32 kMsgCloseRequest = 104;
constexpr UInt32 kReturnChar = 13, kEnterChar = 3, kEscapeChar = 27, kEscapeKeyCode = 0x35;

}  // namespace

LDialogBox::LDialogBox(LStream* stream) : LWindow(stream), LListener() {
  fDefaultButtonId = stream->ReadInt32();
  fCancelButtonId = stream->ReadInt32();
}

LDialogBox::~LDialogBox() {
  ForgetParentLink();
}

void LDialogBox::ForgetParentLink() {
  if (fHasParent && fParentWindow && fParentWindow->GetChildDialog() == this)
    fParentWindow->SetChildDialog(nullptr);
}

// Buttons --------------------------------------------------------------------------------------

void LDialogBox::ChooseDefaultButton(SInt32 paneId) {
  if (paneId == fDefaultButtonId) return;
  MarkDefaultButton(fDefaultButtonId, false);
  MarkDefaultButton(paneId, true);
  fDefaultButtonId = paneId;
}

void LDialogBox::ChooseCancelButton(SInt32 paneId) {
  if (paneId == fCancelButtonId) return;
  MarkCancelButton(fCancelButtonId, false);
  MarkCancelButton(paneId, true);
  fCancelButtonId = paneId;
}

void LDialogBox::MarkDefaultButton(SInt32 paneId, bool on) {
  if (paneId == kNoDialogButton) return;
  auto* control = dynamic_cast<LControl*>(FindPaneWithId(FourCharCode(paneId)));
  if (!control) return;
  if (auto* push = dynamic_cast<LPushButton*>(control)) push->SetDefault(on, true);
  if (on) control->Subscribe(this);
}

void LDialogBox::MarkCancelButton(SInt32 paneId, bool on) {
  if (paneId == kNoDialogButton) return;
  auto* control = dynamic_cast<LControl*>(FindPaneWithId(FourCharCode(paneId)));
  if (!control) return;
  if (HasDrawingFeature(kCancelMarkFeature)) {
    const UInt8 flag = on ? 1 : 0;
    control->SetPartData(0, kCancelButtonTag, 1, &flag);
  }
  if (on) control->Subscribe(this);
}

void LDialogBox::SetParentWindow(LWindow* parent) {
  ForgetParentLink();
  fParentWindow = parent;
  fHasParent = parent != nullptr;
  if (parent && IsShown()) parent->SetChildDialog(this);
}

// Pane operations ------------------------------------------------------------------------------

void LDialogBox::OnCreationComplete() {
  LWindow::OnCreationComplete();
  SetShowAnimation(1, 250);
  MarkDefaultButton(fDefaultButtonId, true);
  MarkCancelButton(fCancelButtonId, true);
}

void LDialogBox::FocusDefaultButton() {
  if (fDefaultButtonId == kNoDialogButton) return;
  if (LPane* button = FindPaneWithId(FourCharCode(fDefaultButtonId)))
    if (HWND handle = button->GetWindowHandle()) SetFocus(handle);
}

void LDialogBox::ShowPane() {
  const bool wasShown = IsShown();
  LWindow::ShowPane();
  // The window's showing gives the focus to its frame; it goes on to the default button, so
  // that Return and Escape reach the dialog as its commands.
  if (!wasShown && IsShown()) FocusDefaultButton();
}

void LDialogBox::OnShown() {
  LWindow::OnShown();
  if (fHasParent && fParentWindow) fParentWindow->SetChildDialog(this);
  FocusDefaultButton();
}

void LDialogBox::OnHidden() {
  ForgetParentLink();
  LWindow::OnHidden();
}

// Keys and messages ----------------------------------------------------------------------------

bool LDialogBox::HandleKey(const SEventRecord& event) {
  const UInt32 character = event.message & 0xFF;
  const UInt32 keyCode = (event.message >> 8) & 0xFF;
  SInt32 buttonId = kNoDialogButton;
  if (character == kReturnChar || character == kEnterChar)
    buttonId = fDefaultButtonId;
  else if (character == kEscapeChar && keyCode == kEscapeKeyCode)
    buttonId = fCancelButtonId;
  LControl* button = buttonId == kNoDialogButton
                         ? nullptr
                         : dynamic_cast<LControl*>(FindPaneWithId(FourCharCode(buttonId)));
  if (!button) return LWindow::HandleKey(event);
  button->SimulatePartClick(kKeyClickPart);
  return true;
}

void LDialogBox::OnMessage(const TMessage& message) {
  const SInt32 number = message.GetMessageNumber();
  if (number == kMsgCloseRequest) {
    TryClose();
  } else if (number < 0 && GetSuperior()) {
    DispatchCommand(number, static_cast<LWindow*>(this));
  }
}

void CPopupDialog::DeactivatePane() {
  LDialogBox::DeactivatePane();
  HidePane();
}

void RegisterDialogClasses() {
  RegisterClass<LDialogBox>(kDialogBoxClassId);
  RegisterClass<CPopupDialog>(kPopupDialogClassId);
}
