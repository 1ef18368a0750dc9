// The rule every radio group keeps: at most one of its controls is on.
#pragma once

class LControl;
class LListener;
class TMessage;

// Makes the control a member of the group whose current member is `current`: the group
// listens to it; the first member becomes current and is turned on, a later member that is
// already on takes over from the current one.
void JoinRadioGroup(LControl*& current, LControl* control, LListener* group);

// 203 (a member was turned on): the sender becomes current and the previous one is turned
// off. 202 (a member goes away): it stops being current. False for other messages.
bool HandleRadioGroupMessage(LControl*& current, const TMessage& message);
