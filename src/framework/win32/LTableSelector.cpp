/*
 * Selectors track which cells of a table are selected. They hilite changes, notify the table, and
 * follow row and column inserts and removals. The single selector keeps one cell. The multiple
 * selector keeps a set of disjoint half-open blocks and an anchor cell for shift clicks and drags.
 * DragSelect polls the mouse until the button comes up, autoscrolling and passing each new valid
 * cell to DragTo.
 */
#include "framework/win32/LTableSelector.h"

#include <algorithm>

#include "framework/win32/LTableView.h"
#include "graphics/TTavroOS.h"

namespace {

// The mouse reading's answer while the button is up.
constexpr SInt16 kButtonUp = 2;

void PinIntoRect(QDPoint& p, const QDRect& r) {
  // An empty rectangle leaves the point unchanged; otherwise the point is pinned to the last pixel
  // inside on each axis.
  if (r.right <= r.left || r.bottom <= r.top) return;
  p.h = std::clamp<SInt16>(p.h, r.left, static_cast<SInt16>(r.right - 1));
  p.v = std::clamp<SInt16>(p.v, r.top, static_cast<SInt16>(r.bottom - 1));
}

}  // namespace

bool LTableSelector::DragSelect(const STableCell& cell, const SMouseDownRecord& record) {
  // When BeginDrag refuses, there is no tracking and the result is true. Otherwise the result says
  // whether the mouse stayed on the starting cell. Moving onto an invalid cell also counts as
  // leaving it.
  if (!BeginDrag(cell, record)) return true;
  bool stayed = true;
  STableCell last = cell;
  for (;;) {
    fTable->PrepareDrawing(fTable);
    QDPoint p;
    SInt16 button = kButtonUp;
    gOS.GetMouse(fTable, p, button);
    if (button == kButtonUp) break;
    // Autoscrolling moves the image, so drawing is prepared again and the point is pinned into the
    // frame before the hit test.
    if (fTable->AutoScrollToward(p)) {
      fTable->PrepareDrawing(fTable);
      QDRect frame;
      fTable->GetLocalFrameRect(frame);
      PinIntoRect(p, frame);
    }
    STableCell hit;
    fTable->CellAtImagePoint(fTable->LocalToImagePoint(p), hit);
    if (hit != last) {
      stayed = false;
      if (fTable->IsValidCell(hit)) {
        last = hit;
        DragTo(hit);
      }
    }
  }
  return stayed;
}

// Single selection.

bool LTableSingleSelector::IsCellSelected(const STableCell& cell) const {
  // A null cell is never selected.
  return !cell.IsNullCell() && cell == fSelectedCell;
}

void LTableSingleSelector::SelectCell(const STableCell& cell) {
  // The old cell is unhilited before the new one is hilited, even when there was no old selection.
  if (!fTable->IsValidCell(cell) || cell == fSelectedCell) return;
  const STableCell old = fSelectedCell;
  fSelectedCell = cell;
  fTable->HiliteCell(old, false);
  fTable->HiliteCell(cell, true);
  fTable->OnSelectionChanged();
}

void LTableSingleSelector::UnselectCell(const STableCell& cell) {
  if (cell.IsNullCell() || cell != fSelectedCell) return;
  fTable->HiliteCell(fSelectedCell, false);
  fSelectedCell = STableCell();
  fTable->OnSelectionChanged();
}

void LTableSingleSelector::UnselectAllCells() {
  fTable->HiliteCell(fSelectedCell, false);
  fSelectedCell = STableCell();
  fTable->OnSelectionChanged();
}

void LTableSingleSelector::ClickSelect(const STableCell& cell, const SMouseDownRecord& record) {
  // Clicking the selected cell with command or shift unselects it; a plain click on it changes
  // nothing.
  if (cell != fSelectedCell) {
    SelectCell(cell);
  } else if (record.event.modifiers & (kTableCommandModifier | kTableShiftModifier)) {
    UnselectCell(cell);
  }
}

bool LTableSingleSelector::BeginDrag(const STableCell& cell, const SMouseDownRecord&) {
  SelectCell(cell);
  return true;
}

void LTableSingleSelector::InsertRows(UInt32 count, UInt32 afterRow) {
  // Only a selection past the insertion point moves.
  if (fSelectedCell.row > afterRow) fSelectedCell.row += count;
}

void LTableSingleSelector::InsertCols(UInt32 count, UInt32 afterCol) {
  if (fSelectedCell.col > afterCol) fSelectedCell.col += count;
}

void LTableSingleSelector::RemoveRows(UInt32 count, UInt32 fromRow) {
  if (fSelectedCell.IsNullCell() || fSelectedCell.row < fromRow) return;
  // A selection inside [fromRow, fromRow + count) is dropped and the table notified. A selection
  // past that range shifts up. Example: row 7, from 5, count 2 gives row 5.
  if (fSelectedCell.row - fromRow < count) {
    fSelectedCell = STableCell();
    fTable->OnSelectionChanged();
  } else {
    fSelectedCell.row -= count;
  }
}

void LTableSingleSelector::RemoveCols(UInt32 count, UInt32 fromCol) {
  if (fSelectedCell.IsNullCell() || fSelectedCell.col < fromCol) return;
  if (fSelectedCell.col - fromCol < count) {
    fSelectedCell = STableCell();
    fTable->OnSelectionChanged();
  } else {
    fSelectedCell.col -= count;
  }
}

// The set of cells.

bool TTableCellSet::Contains(const STableCell& cell) const {
  // Blocks are half-open: right and bottom are one past the last cell.
  for (const Block& b : fBlocks)
    if (cell.col >= b.left && cell.col < b.right && cell.row >= b.top && cell.row < b.bottom)
      return true;
  return false;
}

void TTableCellSet::SetBlock(const Block& block) {
  fBlocks.clear();
  Add(block);
}

void TTableCellSet::Add(const Block& block) {
  // An empty block is ignored. The area is removed first, so the blocks stay disjoint.
  if (block.left >= block.right || block.top >= block.bottom) return;
  Remove(block);
  fBlocks.push_back(block);
}

// Each overlapping block splits into up to four pieces: full-width strips above and below the cut,
// and left and right strips within the overlap's rows. Example: block {1,1,5,5} cut by {2,2,3,3}
// leaves {1,1,5,2}, {1,3,5,5}, {1,2,2,3} and {3,2,5,3}.
void TTableCellSet::Remove(const Block& cut) {
  std::vector<Block> kept;
  for (const Block& b : fBlocks) {
    const UInt32 top = std::max(b.top, cut.top), bottom = std::min(b.bottom, cut.bottom);
    const UInt32 left = std::max(b.left, cut.left), right = std::min(b.right, cut.right);
    if (top >= bottom || left >= right) {
      kept.push_back(b);
      continue;
    }
    if (b.top < top) kept.push_back({b.left, b.top, b.right, top});
    if (bottom < b.bottom) kept.push_back({b.left, bottom, b.right, b.bottom});
    if (b.left < left) kept.push_back({b.left, top, left, bottom});
    if (right < b.right) kept.push_back({right, top, b.right, bottom});
  }
  fBlocks.swap(kept);
}

UInt32 TTableCellSet::TopRow() const {
  // 0 means the set is empty; rows count from 1.
  UInt32 top = 0;
  for (const Block& b : fBlocks)
    if (top == 0 || b.top < top) top = b.top;
  return top;
}

namespace {

// The block's interval along the axis that changes.
UInt32& Low(TTableCellSet::Block& b, bool columns) {
  return columns ? b.left : b.top;
}
UInt32& High(TTableCellSet::Block& b, bool columns) {
  return columns ? b.right : b.bottom;
}

}  // namespace

// Each block splits at after + 1. The part at or before after stays, and the rest shifts by count,
// so the inserted lines are unselected. Example: rows top 3 bottom 6, with 2 inserted after 4,
// give {3..5} and {7..8}.
void TTableCellSet::Insert(bool columns, UInt32 count, UInt32 after) {
  std::vector<Block> moved;
  for (Block b : fBlocks) {
    const UInt32 lo = Low(b, columns), hi = High(b, columns);
    if (lo <= after) {
      Block before = b;
      High(before, columns) = std::min(hi, after + 1);
      moved.push_back(before);
    }
    if (hi > after + 1) {
      Block beyond = b;
      Low(beyond, columns) = std::max(lo, after + 1) + count;
      High(beyond, columns) = hi + count;
      moved.push_back(beyond);
    }
  }
  fBlocks.swap(moved);
}

// Returns whether any block overlapped [from, from + count). Those cells are dropped, and later
// parts shift back by count. Example: rows 2..8 with 3 removed from 4 give 2..4 and 4..5.
bool TTableCellSet::Delete(bool columns, UInt32 count, UInt32 from) {
  bool hit = false;
  std::vector<Block> kept;
  const UInt32 end = from + count;
  for (Block b : fBlocks) {
    const UInt32 lo = Low(b, columns), hi = High(b, columns);
    if (std::max(lo, from) < std::min(hi, end)) hit = true;
    if (lo < from) {
      Block before = b;
      High(before, columns) = std::min(hi, from);
      kept.push_back(before);
    }
    if (hi > end) {
      Block beyond = b;
      Low(beyond, columns) = std::max(lo, end) - count;
      High(beyond, columns) = hi - count;
      kept.push_back(beyond);
    }
  }
  fBlocks.swap(kept);
  return hit;
}

// Multiple selection.

bool LTableMultiSelector::IsCellSelected(const STableCell& cell) const {
  return fSelection.Contains(cell);
}

STableCell LTableMultiSelector::GetFirstSelectedCell() const {
  // The topmost row, and the leftmost selected column before the last one. When none is selected,
  // the last column is returned without a check.
  const UInt32 row = fSelection.TopRow();
  if (row == 0) return STableCell();
  UInt32 rows, cols;
  fTable->GetTableSize(rows, cols);
  for (UInt32 c = 1; c < cols; ++c)
    if (fSelection.Contains(STableCell(row, c))) return STableCell(row, c);
  return STableCell(row, cols);
}

void LTableMultiSelector::SelectCell(const STableCell& cell) {
  if (!fTable->IsValidCell(cell) || fSelection.Contains(cell)) return;
  // A one-cell block; the cell also becomes the anchor.
  fSelection.Add({cell.col, cell.row, cell.col + 1, cell.row + 1});
  fAnchorCell = cell;
  fTable->HiliteCell(cell, true);
  fTable->OnSelectionChanged();
}

void LTableMultiSelector::UnselectCell(const STableCell& cell) {
  // The anchor stays as it is.
  if (!fSelection.Contains(cell)) return;
  fSelection.Remove({cell.col, cell.row, cell.col + 1, cell.row + 1});
  fTable->HiliteCell(cell, false);
  fTable->OnSelectionChanged();
}

void LTableMultiSelector::SelectAllCells() {
  UInt32 rows, cols;
  fTable->GetTableSize(rows, cols);
  // An empty table leaves the selection unchanged.
  if (rows == 0 || cols == 0) return;
  const bool active = fTable->IsActiveAndShown();
  fTable->HiliteSelection(active, false);
  fSelection.SetBlock({1, 1, cols + 1, rows + 1});
  fAnchorCell = STableCell(1, 1);
  fTable->HiliteSelection(active, true);
  fTable->OnSelectionChanged();
}

void LTableMultiSelector::UnselectAll(bool notify) {
  // With notify false, a caller can send a single notification after making the new selection.
  if (fSelection.IsEmpty()) return;
  fTable->HiliteSelection(fTable->IsActiveAndShown(), false);
  fSelection.Clear();
  fAnchorCell = STableCell();
  if (notify) fTable->OnSelectionChanged();
}

void LTableMultiSelector::SelectBlock(const STableCell& a, const STableCell& b) {
  const bool active = fTable->IsActiveAndShown();
  // The hilite inverts: what shows of a former selection goes first.
  if (!fSelection.IsEmpty()) fTable->HiliteSelection(active, false);
  // The corners may come in either order. Example: (row 5, col 2) and (row 3, col 4) give cols
  // 2..5 and rows 3..6.
  fSelection.SetBlock({std::min(a.col, b.col), std::min(a.row, b.row), std::max(a.col, b.col) + 1,
                       std::max(a.row, b.row) + 1});
  fTable->HiliteSelection(active, true);
  fTable->OnSelectionChanged();
}

void LTableMultiSelector::ClickSelect(const STableCell& cell, const SMouseDownRecord& record) {
  const UInt16 modifiers = record.event.modifiers;
  // A command click toggles the cell, and unselecting it forgets the anchor. A plain click on a
  // selected cell keeps the whole selection and only moves the anchor.
  if (modifiers & kTableCommandModifier) {
    if (!fSelection.Contains(cell)) {
      SelectCell(cell);
    } else {
      UnselectCell(cell);
      fAnchorCell = STableCell();
    }
  } else if ((modifiers & kTableShiftModifier) && !fAnchorCell.IsNullCell()) {
    const STableCell anchor = fAnchorCell;  // UnselectAll forgets it
    UnselectAll(false);
    SelectBlock(anchor, cell);
    fAnchorCell = anchor;
  } else {
    if (!fSelection.Contains(cell)) {
      UnselectAll(false);
      SelectCell(cell);
    }
    fAnchorCell = cell;
  }
}

bool LTableMultiSelector::BeginDrag(const STableCell& cell, const SMouseDownRecord& record) {
  ClickSelect(cell, record);
  // With command down, DragSelect skips tracking.
  return (record.event.modifiers & kTableCommandModifier) == 0;
}

void LTableMultiSelector::DragTo(const STableCell& cell) {
  // With no anchor, the block is the cell itself, and that cell becomes the anchor.
  const STableCell anchor = fAnchorCell.IsNullCell() ? cell : fAnchorCell;
  UnselectAll(false);
  SelectBlock(anchor, cell);
  fAnchorCell = anchor;
}

void LTableMultiSelector::InsertRows(UInt32 count, UInt32 afterRow) {
  if (fSelection.IsEmpty()) return;
  fSelection.Insert(false, count, afterRow);
  // The anchor moves with the rows past the insertion point.
  if (fAnchorCell.row > afterRow) fAnchorCell.row += count;
}

void LTableMultiSelector::InsertCols(UInt32 count, UInt32 afterCol) {
  if (fSelection.IsEmpty()) return;
  fSelection.Insert(true, count, afterCol);
  if (fAnchorCell.col > afterCol) fAnchorCell.col += count;
}

void LTableMultiSelector::RemoveRows(UInt32 count, UInt32 fromRow) {
  if (fSelection.IsEmpty()) return;
  const bool removedSelected = fSelection.Delete(false, count, fromRow);
  // An anchor in the removed range is forgotten, and one past it shifts. The table is notified
  // only when selected cells were removed.
  if (!fAnchorCell.IsNullCell() && fAnchorCell.row >= fromRow) {
    if (fAnchorCell.row - fromRow < count)
      fAnchorCell = STableCell();
    else
      fAnchorCell.row -= count;
  }
  if (removedSelected) fTable->OnSelectionChanged();
}

void LTableMultiSelector::RemoveCols(UInt32 count, UInt32 fromCol) {
  if (fSelection.IsEmpty()) return;
  const bool removedSelected = fSelection.Delete(true, count, fromCol);
  if (!fAnchorCell.IsNullCell() && fAnchorCell.col >= fromCol) {
    if (fAnchorCell.col - fromCol < count)
      fAnchorCell = STableCell();
    else
      fAnchorCell.col -= count;
  }
  if (removedSelected) fTable->OnSelectionChanged();
}
