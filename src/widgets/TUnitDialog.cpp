/*
 * Drives the unit dialogs' buttons. On creation the dialog subscribes to Add and Remove and
 * enables only Add. OK or Cancel copy the dialog's screen rectangle into the preferences' saved
 * window frame, then hide and close it. The field-of-view dialog also sets its indicators switch
 * from gShowFOVIndicators and shows the unit names, largest first, as one comma-separated title.
 * It writes the switch back whenever the switch sends its message.
 */
#include "widgets/TUnitDialog.h"

#include "application/SavedWindowFrame.h"
#include "application/TXApplication.h"
#include "framework/core/LString.h"
#include "framework/win32/LControl.h"
#include "widgets/TUnit.h"

namespace {

constexpr SInt32 kOK = 900, kCancel = 901, kAddUnit = 'AddN', kRemoveUnit = 'Remo',
                 kShowIndicators = 'Show', kUnitList = 'List';

}  // namespace

void TUnitDialog::OnCreationComplete() {
  LDialogBox::OnCreationComplete();
  for (SInt32 id : {kAddUnit, kRemoveUnit}) {
    auto* control = dynamic_cast<LControl*>(FindPaneWithIdInside(id));
    // A layout without that button is skipped.
    if (!control) continue;
    control->Subscribe(this);
    if (id == kAddUnit)
      control->EnablePane();
    else
      control->DisablePane();
  }
}

void TUnitDialog::OnMessage(const TMessage& message) {
  switch (message.GetMessageNumber()) {
    case kOK:
    case kCancel:
      if (TXApplication* application = TXApplication::GetApplication()) {
        SavedWindowFrame& frame = application->fPreferenceFiles.GetWindowFrame(kUnitDialogFrameItem);
        const QDRect rect = GetHostScreenRect();
        frame.top = rect.top;
        frame.left = rect.left;
        frame.bottom = rect.bottom;
        frame.right = rect.right;
        frame.isSet = 0;
      }
      HidePane();
      TryClose();
      return;
    case kAddUnit:
      AddUnit();
      return;
    case kRemoveUnit:
    // Remove and message 10016 are consumed here and passed no further.
    case 10016:
      return;
    default:
      LDialogBox::OnMessage(message);
  }
}

void TFOVUnitDialog::OnCreationComplete() {
  TUnitDialog::OnCreationComplete();
  if (LPane* show = FindPaneWithIdInside(kShowIndicators))
    show->SetNumericValue(gShowFOVIndicators ? 1 : 0);
  if (LPane* list = FindPaneWithIdInside(kUnitList)) {
    LStr255 names;
    // gFOVUnits is ascending, so walking back from the last item lists the largest first. The
    // separator goes before every name but the first, e.g. three units give "c, b, a".
    for (SInt32 i = gFOVUnits.GetCount(); i >= 1; --i) {
      if (i < gFOVUnits.GetCount()) names += LStr255(", ");
      names += gFOVUnits.ItemAt(i)->GetName();
    }
    list->SetTitleText(names);
  }
}

void TFOVUnitDialog::OnMessage(const TMessage& message) {
  if (message.GetMessageNumber() == kShowIndicators) {
    // Any parameter other than 1 turns the switch off.
    gShowFOVIndicators = message.GetParam() == 1 ? 1 : 0;
    return;
  }
  TUnitDialog::OnMessage(message);
}
