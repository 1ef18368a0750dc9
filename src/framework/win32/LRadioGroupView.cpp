#include "framework/win32/LRadioGroupView.h"

#include "framework/win32/LControl.h"

void LRadioGroupView::OnCreationComplete() {
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane))
    if (auto* control = dynamic_cast<LControl*>(pane)) AddRadio(control);
}

void LRadioGroupView::AddRadio(LPane* pane) {
  auto* control = dynamic_cast<LControl*>(pane);
  if (!control) return;
  control->Subscribe(this);
  if (!fCurrentRadio) {
    fCurrentRadio = control;
    control->SetNumericValue(1);
  } else if (control->GetNumericValue() == 1) {
    OnMessage(TMessage(kMsgRadioTurnedOn, 1, control));
  }
}

void LRadioGroupView::OnMessage(const TMessage& message) {
  if (message.GetMessageNumber() == kMsgRadioTurnedOn) {
    auto* sender = static_cast<LControl*>(message.GetSender());
    if (!sender || sender == fCurrentRadio) return;
    LControl* previous = fCurrentRadio;
    fCurrentRadio = sender;
    if (previous) previous->SetNumericValue(0);
  } else if (message.GetMessageNumber() == kMsgBroadcasterGone) {
    const auto* gone = dynamic_cast<const TBraodcasterMessage*>(&message);
    if (gone && fCurrentRadio &&
        gone->GetBroadcaster() == static_cast<LBroadcaster*>(fCurrentRadio))
      fCurrentRadio = nullptr;
  }
}

FourCharCode LRadioGroupView::GetCurrentRadioId() {
  return fCurrentRadio ? fCurrentRadio->GetPaneId() : 0;
}

void LRadioGroupView::SetCurrentRadioById(FourCharCode id) {
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane))
    if (pane->GetPaneId() == id) {
      if (auto* control = dynamic_cast<LControl*>(pane)) control->SetNumericValue(1);
      return;
    }
}
