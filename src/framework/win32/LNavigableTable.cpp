/*
 * Routes keys for a table. Navigation keys go to NavigateByKey, and printable keys without the
 * command modifier go to a typing timeout made on first use. Other keys go to the superior
 * commander. The timeout collects characters until a tick passes its deadline, then asks the
 * owner's FindCellForText for a match, selects it and clears the text.
 */
#include "framework/win32/LNavigableTable.h"

#include <algorithm>

#include "framework/win32/LTableView.h"
#include "platform/quicktime/QTQuickDraw.h"

LNavTableTypingTimeout::LNavTableTypingTimeout(LNavigableTable* owner, UInt32 timeoutTicks)
    : LPeriodical(false), fOwner(owner), fTimeout(timeoutTicks) {}

void LNavTableTypingTimeout::AddTypedChar(UInt8 c) {
  fTypedText.AppendChar(static_cast<char>(c));
  // Each character pushes the deadline out again: with 30 ticks, a key at tick 1000 sets 1030, and
  // another key at 1020 moves it to 1050.
  fDeadline = TickCount() + fTimeout;
  StartRepeating();
}

void LNavTableTypingTimeout::OnTick(const SEventRecord&) {
  // A zero deadline means no text is pending.
  if (fDeadline == 0 || TickCount() < fDeadline) return;
  STableCell cell;
  const bool found = fOwner->FindCellForText(cell, fTypedText);
  // Only a match moves the selection: the null cell would scroll to the image's corner.
  if (auto* table = dynamic_cast<LTableView*>(fOwner); table && found) {
    table->ScrollCellIntoView(cell);
    table->SelectCell(cell);
  }
  ClearTyping();
}

void LNavTableTypingTimeout::ClearTyping() {
  fDeadline = 0;
  EndRepeating();
  fTypedText = "";
}

LNavigableTable::LNavigableTable(LTableView* table, LPane* focusPane, LCommander* superior)
    : LCommander(superior), fTable(table), fFocusPane(focusPane) {}

LNavigableTable::LNavigableTable(LTableView* table, LPane* focusPane)
    : fTable(table), fFocusPane(focusPane) {}

LNavigableTable::~LNavigableTable() {
  delete fTypingTimeout;
}

bool LNavigableTable::HandleCommand(SInt32 command, void* param) {
  if (command == kCmdSelectAll) {
    fTable->SelectAllCells();
    return true;
  }
  // Answers whether the table can take keyboard focus: it must be enabled and shown.
  if (command == kCmdKeyboardFocusQuery) return fTable->IsEnabledAndShown();
  return LCommander::HandleCommand(command, param);
}

void LNavigableTable::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                      unsigned char* text) {
  if (command == kCmdSelectAll) return;  // the caller's defaults stand
  LCommander::GetCommandState(command, enabled, usesMark, mark, text);
}

bool LNavigableTable::HandleKey(const SEventRecord& event) {
  // Prepares the table's drawing first, because the key may scroll or select in it.
  fTable->PrepareDrawing(fTable);
  const UInt8 key = EventCharCode(event);
  switch (key) {
    case kHomeCharCode:
    case kEndCharCode:
    case kPageUpCharCode:
    case kPageDownCharCode:
    case kLeftArrowCharCode:
    case kRightArrowCharCode:
    case kUpArrowCharCode:
    case kDownArrowCharCode:
      NavigateByKey(event);
      return true;
    default:
      break;
  }
  // Codes from 32 up, except 127, count as typed text unless the command modifier is held; control
  // codes not caught above go to the superior.
  if (key >= 32 && key != 127 && (event.modifiers & kTableCommandModifier) == 0) {
    // Made on the first typed key; the destructor deletes it.
    if (!fTypingTimeout) fTypingTimeout = new LNavTableTypingTimeout(this, kTypingTimeout);
    fTypingTimeout->AddTypedChar(key);
    return true;
  }
  return LCommander::HandleKey(event);
}

void LNavigableTable::GoToCell(const STableCell& cell) {
  fTable->ScrollCellIntoView(cell);
  fTable->SelectCell(cell);
}

void LNavigableTable::NavigateByKey(const SEventRecord& event) {
  UInt32 rows, cols;
  fTable->GetTableSize(rows, cols);
  const SPoint32 unit = fTable->GetScrollUnit();
  const SDimension16 frame = fTable->GetPaneSize();
  const SPoint32 frameAt = fTable->GetFrameLocation();
  const SPoint32 imageAt = fTable->GetImageLocation();
  SPoint32 image;
  fTable->GetImageExtent(image);
  // One page: whole scroll units that fit in the frame less a pixel, at least one unit.
  const SInt32 page =
      std::max<SInt32>(1, (frame.height - 1) / std::max<SInt32>(1, unit.v)) * unit.v;
  switch (EventCharCode(event)) {
    case kHomeCharCode:
      GoToCell(STableCell(1, 1));
      break;
    case kEndCharCode:
      GoToCell(STableCell(rows, 1));
      break;
    case kUpArrowCharCode: {
      STableCell cell = fTable->GetFirstSelectedCell();
      // With no selection, or when PreviousCell answers false, up goes to cell (1, 1).
      if (cell.IsNullCell() || !fTable->PreviousCell(cell)) cell = STableCell(1, 1);
      GoToCell(cell);
      break;
    }
    case kDownArrowCharCode: {
      STableCell cell = fTable->GetFirstSelectedCell();
      // With no selection, or when NextCell answers false, down goes to the first cell of the last
      // row.
      if (cell.IsNullCell() || !fTable->NextCell(cell)) cell = STableCell(rows, 1);
      GoToCell(cell);
      break;
    }
    case kPageUpCharCode: {
      // Pixels of image above the frame; the scroll stops at the image's top, so 40 pixels above
      // with a 96-pixel page scrolls 40.
      const SInt32 above = frameAt.v - imageAt.v;
      if (above >= 1) fTable->ScrollContentBy(0, -std::min(page, above), true);
      break;
    }
    case kPageDownCharCode: {
      // Pixels of image below the frame's bottom edge; the scroll goes no further than these.
      const SInt32 below = imageAt.v + image.v - (frameAt.v + frame.height);
      if (below >= 1) fTable->ScrollContentBy(0, std::min(page, below), true);
      break;
    }
    default:  // left and right are taken but do nothing
      break;
  }
}

void LNavigableTable::OnBecomeTarget() {
  // The focus pane appears only while the table itself is shown.
  if (fFocusPane && fTable->IsShown()) fFocusPane->ShowPane();
}

void LNavigableTable::OnLoseTarget() {
  if (fFocusPane) fFocusPane->HidePane();
}
