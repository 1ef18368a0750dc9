/*
 * Moves the keyboard focus through the commanders below a tab group. HandleKey takes Tab without
 * command or control-like modifiers and calls RotateTarget, forward or, with Shift, backward.
 * RotateTarget starts at the active target if it lies below the group, otherwise at the group,
 * then steps with NextCommander or PrevCommander until a commander accepts the focus query. The
 * steppers carry an index: the current commander's 1-based position in its superior's subordinate
 * list, which must match the commander passed with it.
 */
#include "framework/core/LTabGroup.h"

namespace {

constexpr UInt8 kTabChar = 9;
constexpr UInt16 kShiftBit = 0x0200;
// Command and the two control-like modifier bits: Tab with any of them is not ours.
constexpr UInt16 kForeignBits = 0x0100 | 0x0800 | 0x1000;

// Returns the commander's 1-based position in its superior's list, or 0 when it has no superior.
SInt32 PositionInSuperior(LCommander* commander) {
  LCommander* superior = commander->GetSuperior();
  return superior ? superior->GetSubordinates().IndexOf(commander) : 0;
}

// Returns null for an index outside 1..count, which is how the steppers detect the end of a
// sibling list.
LCommander* SubordinateAt(LCommander* commander, SInt32 index) {
  TArray<LCommander*>& subs = commander->GetSubordinates();
  if (index < 1 || index > subs.GetCount()) return nullptr;
  return subs.ItemAt(index);
}

// Down to the deepest first subordinate.
LCommander* DescendFirst(LCommander* current, SInt32& index) {
  while (LCommander* first = SubordinateAt(current, 1)) {
    current = first;
    index = 1;
  }
  return current;
}

}  // namespace

LTabGroup::LTabGroup(LStream*) : LCommander() {
  if (LCommander* superior = GetSuperior()) superior->MarkWaitingChain(this);
}

LTabGroup::LTabGroup(LCommander* superior) : LCommander(superior) {}

bool LTabGroup::HandleKey(const SEventRecord& event) {
  if (EventCharCode(event) == kTabChar && (event.modifiers & kForeignBits) == 0) {
    RotateTarget((event.modifiers & kShiftBit) != 0);
    return true;
  }
  return LCommander::HandleKey(event);
}

void LTabGroup::OnBecomeTarget() {
  RotateTarget(false);
}

void LTabGroup::RotateTarget(bool backward) {
  LCommander* start = GetActiveTarget();
  SInt32 index = 1;
  bool below = false;
  // Walks up from the active target to see whether this group is one of its ancestors.
  if (start && start != this) {
    for (LCommander* c = start->GetSuperior(); c; c = c->GetSuperior())
      if (c == this) below = true;
  }
  if (below) {
    index = PositionInSuperior(start);
  } else {
    start = this;
    index = 1;
  }

  LCommander* current = start;
  LCommander* accepted = nullptr;
  // The loop ends when a commander accepts or the walk comes back to its start. The group itself
  // is never asked. If nothing accepts, the target is left unchanged.
  do {
    current = backward ? PrevCommander(current, index) : NextCommander(current, index);
    if (current != this) {
      bool flag = backward;
      // The backward flag goes by address inside the focus query command.
      if (current->DispatchCommand(kCmdKeyboardFocusQuery, &flag)) accepted = current;
    }
  } while (!accepted && current != start);
  if (accepted) RequestTarget(accepted);
}

LCommander* LTabGroup::NextCommander(LCommander* current, SInt32& index) {
  // From the group, go to its deepest first descendant. For a group over A over A1, that is A1
  // with index 1.
  if (current == this) {
    index = 1;
    return DescendFirst(current, index);
  }
  LCommander* superior = current->GetSuperior();
  if (!superior) return this;
  // After the next sibling's deepest first descendant, the superior itself comes next, so
  // subordinates come before their superior.
  if (LCommander* sibling = SubordinateAt(superior, index + 1)) {
    ++index;
    return DescendFirst(sibling, index);
  }
  current = superior;
  index = 1;
  if (current != this) index = PositionInSuperior(current);
  return current;
}

LCommander* LTabGroup::PrevCommander(LCommander* current, SInt32& index) {
  // Going backward, the last subordinate is visited first, which reverses the forward order.
  const SInt32 count = current->GetSubordinates().GetCount();
  if (count > 0) {
    index = count;
    return SubordinateAt(current, count);
  }
  if (current == this) {
    index = 1;
    return current;
  }
  LCommander* superior = current->GetSuperior();
  if (!superior) return this;
  if (index >= 2) {
    --index;
    return SubordinateAt(superior, index);
  }
  // Climb until an ancestor has a sibling before it.
  current = superior;
  index = 1;
  // The climb ends at the group, or at a commander without a superior, and returns it.
  while (current != this && current->GetSuperior()) {
    const SInt32 position = PositionInSuperior(current);
    if (position >= 2) {
      index = position - 1;
      return SubordinateAt(current->GetSuperior(), index);
    }
    current = current->GetSuperior();
  }
  return current;
}
