/*
 * Implements a radio group that is a listener only. JoinRadioGroup and HandleRadioGroupMessage,
 * which LRadioGroupView shares, do the work on fCurrentButton.
 */
#include "framework/win32/LRadioGroup.h"

#include "framework/core/LStream.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LView.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/URadioGroups.h"

LRadioGroup::LRadioGroup(LStream* stream) {
  const SInt16 count = stream->ReadInt16();
  StPenStateGuard pen;
  for (SInt16 i = 0; i < count; ++i) {
    const FourCharCode id = stream->ReadUInt32();
    // An id with no match, or no default view at all, passes null to AddButton.
    LView* view = GetDefaultView();
    AddButton(view ? view->FindPaneWithId(id) : nullptr);
  }
}

void LRadioGroup::AddButton(LPane* pane) {
  JoinRadioGroup(fCurrentButton, dynamic_cast<LControl*>(pane), this);
}

FourCharCode LRadioGroup::GetCurrentButtonId() {
  return fCurrentButton ? fCurrentButton->GetPaneId() : 0;
}

void LRadioGroup::OnMessage(const TMessage& message) {
  // The last button going away takes the group with it; the list still holds that button.
  if (message.GetMessageNumber() == kMsgBroadcasterGone && CountBroadcasters() == 1) {
    // Nothing may touch members after this, hence the return.
    delete this;
    return;
  }
  // Every other message goes to the shared handler.
  HandleRadioGroupMessage(fCurrentButton, message);
}
