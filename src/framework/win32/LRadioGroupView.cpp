/*
 * Implements a view whose control subpanes form one radio group through the same JoinRadioGroup
 * and HandleRadioGroupMessage helpers that LRadioGroup uses.
 */
#include "framework/win32/LRadioGroupView.h"

#include "framework/win32/LControl.h"
#include "framework/win32/URadioGroups.h"

// Subpanes join in list order, and those that are not controls are skipped.
void LRadioGroupView::OnCreationComplete() {
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane))
    if (auto* control = dynamic_cast<LControl*>(pane)) AddRadio(control);
}

void LRadioGroupView::AddRadio(LPane* pane) {
  JoinRadioGroup(fCurrentRadio, dynamic_cast<LControl*>(pane), this);
}

void LRadioGroupView::OnMessage(const TMessage& message) {
  HandleRadioGroupMessage(fCurrentRadio, message);
}

FourCharCode LRadioGroupView::GetCurrentRadioId() {
  return fCurrentRadio ? fCurrentRadio->GetPaneId() : 0;
}

// Only the first subpane with the id is considered; with no match, nothing happens.
void LRadioGroupView::SetCurrentRadioById(FourCharCode id) {
  TArrayIterator<LPane*> it(fSubpanes);
  LPane* pane;
  while (it.Next(pane))
    if (pane->GetPaneId() == id) {
      // A radio button turned on this way broadcasts 203, which reaches OnMessage and turns the
      // previous one off.
      if (auto* control = dynamic_cast<LControl*>(pane)) control->SetNumericValue(1);
      return;
    }
}
