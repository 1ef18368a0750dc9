/*
 * Keeps one member of a radio group on through a caller-held current pointer. Joining subscribes
 * the group to the control, and messages move the current pointer and switch the previous member
 * off.
 */
#include "framework/win32/URadioGroups.h"

#include "framework/core/LBroadcaster.h"
#include "framework/win32/LControl.h"

void JoinRadioGroup(LControl*& current, LControl* control, LListener* group) {
  if (!control) return;
  control->Subscribe(group);
  if (!current) {
    current = control;
    control->SetNumericValue(1);
  } else if (control->GetNumericValue() == 1) {
    // A later member that arrives already on goes through the turn-on path, so the old current
    // member is set to 0.
    HandleRadioGroupMessage(current, TMessage(kMsgRadioTurnedOn, 1, control));
  }
}

bool HandleRadioGroupMessage(LControl*& current, const TMessage& message) {
  switch (message.GetMessageNumber()) {
    case kMsgRadioTurnedOn: {
      auto* sender = static_cast<LControl*>(message.GetSender());
      if (!sender || sender == current) return true;
      LControl* previous = current;
      current = sender;
      if (previous) previous->SetNumericValue(0);
      return true;
    }
    case kMsgBroadcasterGone: {
      const auto* gone = dynamic_cast<const TBraodcasterMessage*>(&message);
      if (gone && current && gone->GetBroadcaster() == static_cast<LBroadcaster*>(current))
        current = nullptr;
      return true;
    }
    default:
      return false;
  }
}
