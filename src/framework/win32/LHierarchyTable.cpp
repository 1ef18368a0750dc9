/*
 * Shows the visible nodes of an outline tree (fTree) as table rows. Each edit changes the tree
 * first, then the storage at the node's full index, then, only if the node is visible, the row
 * count, geometry and selector at its visible row, followed by AdjustImageSize and an optional
 * refresh. The code treats a visible index of 0 as a node hidden under a collapsed ancestor, and
 * such changes stop after the storage. Clicks on a row's disclosure triangle expand or collapse
 * it; other clicks go to the table's selection.
 */
#include "framework/win32/LHierarchyTable.h"

#include <algorithm>

#include "framework/win32/LNodeArrayTree.h"
#include "framework/win32/UDisclosureTriangle.h"

namespace {

// The option modifier: a click on a triangle then collapses or expands every level.
constexpr UInt16 kOptionModifier = 0x0800;

bool PointInRect(const QDPoint& p, const QDRect& r) {
  return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

}  // namespace

LHierarchyTable::LHierarchyTable(LStream* stream) : LTableView(stream), fTree(new LNodeArrayTree) {}

LHierarchyTable::LHierarchyTable(const SPaneRecord& pane, const SViewRecord& view)
    : LTableView(pane, view), fTree(new LNodeArrayTree) {}

LHierarchyTable::LHierarchyTable(const SPaneRecord& pane, const SViewRecord& view, LView* superView)
    : LTableView(pane, view, superView), fTree(new LNodeArrayTree) {}

LHierarchyTable::~LHierarchyTable() {
  delete fTree;
  fTree = nullptr;
}

// Takes ownership of the new tree and deletes the old one; null gives an empty tree. The selection
// is cleared and the geometry's rows are replaced by the new tree's visible count, but the storage
// is left as it was.
void LHierarchyTable::SetTree(LCollapsableTree* tree) {
  delete fTree;
  fTree = tree ? tree : new LNodeArrayTree;
  UnselectAllCells();
  if (fGeometry) fGeometry->RemoveRows(fRows, 1);
  const UInt32 rows = fTree->GetVisibleCount();
  if (fGeometry) fGeometry->InsertRows(rows, 0);
  fRows = rows;
  InvalidateFrame();
}

void LHierarchyTable::InsertRows(UInt32 count, UInt32 afterRow, const void* data, UInt32 size,
                                 bool refresh) {
  InsertSiblingRows(count, afterRow, data, size, false, refresh);
}

UInt32 LHierarchyTable::InsertSiblingRows(UInt32 count, UInt32 afterIndex, const void* data,
                                          UInt32 size, bool collapsable, bool refresh) {
  if (count == 0) return 0;
  // An index past the last node appends after it.
  afterIndex = std::min(afterIndex, fTree->CountNodes());
  const UInt32 first = fTree->InsertSiblings(count, afterIndex, collapsable);
  // Storage is keyed by full index, so inserting after first - 1 puts the items at first; for
  // example, first 5 inserts after 4.
  if (fStorage) fStorage->InsertRows(count, first - 1, data, size);
  const UInt32 row = fTree->VisibleIndexOf(first);
  // Nodes under a collapsed ancestor reach the tree and storage only.
  if (row != 0) {
    fRows += count;
    if (fGeometry) fGeometry->InsertRows(count, row - 1);
    if (fSelector) fSelector->InsertRows(count, row - 1);
    AdjustImageSize(false);
    if (refresh) RefreshFromVisibleRow(row);
  }
  return first;
}

UInt32 LHierarchyTable::InsertChildRows(UInt32 count, UInt32 parentIndex, const void* data,
                                        UInt32 size, bool collapsable, bool refresh) {
  // The parent must be a full index from 1 to CountNodes.
  if (count == 0 || parentIndex < 1 || parentIndex > fTree->CountNodes()) return 0;
  const bool wasCollapsable = fTree->IsCollapsable(parentIndex);
  fTree->InsertChildren(count, parentIndex, collapsable);
  // Children follow their parent directly in full order, so their storage goes right after
  // parentIndex.
  if (fStorage) fStorage->InsertRows(count, parentIndex, data, size);
  const UInt32 parentRow = fTree->VisibleIndexOf(parentIndex);
  if (parentRow != 0 && fTree->IsExpanded(parentIndex)) {
    fRows += count;
    if (fGeometry) fGeometry->InsertRows(count, parentRow);
    if (fSelector) fSelector->InsertRows(count, parentRow);
    AdjustImageSize(false);
    // A parent that had no triangle gains one, so its own row is redrawn too.
    if (refresh) RefreshFromVisibleRow(wasCollapsable ? parentRow + 1 : parentRow);
  }
  return parentIndex + 1;
}

UInt32 LHierarchyTable::AppendChildRow(UInt32 parentIndex, const void* data, UInt32 size,
                                       bool collapsable, bool refresh) {
  // Index 0 adds a top-level node; it counts as collapsable so that no parent row is redrawn.
  const bool wasCollapsable = parentIndex == 0 || fTree->IsCollapsable(parentIndex);
  const UInt32 index = fTree->AppendChild(parentIndex, collapsable);
  if (index == 0) return 0;
  if (fStorage) fStorage->InsertRows(1, index - 1, data, size);
  const UInt32 row = fTree->VisibleIndexOf(index);
  if (row != 0) {
    fRows += 1;
    if (fGeometry) fGeometry->InsertRows(1, row - 1);
    if (fSelector) fSelector->InsertRows(1, row - 1);
    AdjustImageSize(false);
    // A new first child sits right below its parent, so row - 1 is the parent's row, which now
    // needs a triangle.
    if (refresh) RefreshFromVisibleRow(wasCollapsable ? row : row - 1);
  }
  return index;
}

void LHierarchyTable::RemoveRows(UInt32 count, UInt32 fromRow, bool refresh) {
  // Only a single node, with its descendants, is removed; any other count is ignored.
  if (count != 1) return;
  // Read before the removal, after which the index no longer names this node.
  const UInt32 row = fTree->VisibleIndexOf(fromRow);
  UInt32 removed = 0, removedVisible = 0;
  if (!fTree->RemoveNode(fromRow, removed, removedVisible)) return;
  // Hidden descendants had storage too, so every removed node's item goes.
  if (fStorage) fStorage->RemoveRows(removed, fromRow);
  if (removedVisible > 0) {
    // Refreshed while fRows still covers the rows about to be vacated at the bottom.
    if (refresh) RefreshFromVisibleRow(row);
    fRows -= removedVisible;
    if (fGeometry) fGeometry->RemoveRows(removedVisible, row);
    if (fSelector) fSelector->RemoveRows(removedVisible, row);
  }
  AdjustImageSize(false);
}

void LHierarchyTable::RemoveAllRows(bool refresh) {
  if (fRows == 0) return;
  // Counted before the tree is replaced, because the base removal below sees only the visible
  // rows.
  const UInt32 hidden = fTree->CountNodes() - fTree->GetVisibleCount();
  delete fTree;
  fTree = new LNodeArrayTree;
  LTableView::RemoveRows(fRows, 1, refresh);
  // The storage also held the hidden nodes' items.
  if (fStorage && hidden > 0) fStorage->RemoveRows(hidden, 1);
  OnAllRowsRemoved();
}

void LHierarchyTable::CollapseRow(UInt32 index) {
  if (!fTree->IsCollapsable(index)) return;
  if (const UInt32 hidden = fTree->CollapseNode(index)) OnRowsHidden(hidden, index);
}

void LHierarchyTable::CollapseRowDeep(UInt32 index) {
  if (!fTree->IsCollapsable(index)) return;
  if (const UInt32 hidden = fTree->CollapseNodeDeep(index)) OnRowsHidden(hidden, index);
}

void LHierarchyTable::ExpandRow(UInt32 index) {
  if (!fTree->IsCollapsable(index)) return;
  if (const UInt32 shown = fTree->ExpandNode(index)) OnRowsShown(shown, index);
}

void LHierarchyTable::ExpandRowDeep(UInt32 index) {
  if (!fTree->IsCollapsable(index)) return;
  if (const UInt32 shown = fTree->ExpandNodeDeep(index)) OnRowsShown(shown, index);
}

UInt32 LHierarchyTable::RevealRow(UInt32 index) {
  if (const UInt32 row = fTree->VisibleIndexOf(index)) return row;
  UInt32 topmost = 0;
  // Walks up from the nearest ancestor; one refresh from the topmost covers every row that moved.
  for (UInt32 a = fTree->ParentOf(index); a != 0; a = fTree->ParentOf(a)) {
    // The rows an ancestor shows join the table at once.
    if (const UInt32 shown = fTree->ExpandNode(a)) OnRowsShown(shown, a);
    topmost = a;
  }
  if (topmost) RefreshFromRow(topmost);
  return fTree->VisibleIndexOf(index);
}

void LHierarchyTable::RefreshFromVisibleRow(UInt32 row) {
  // Row 0, from a top-level or hidden caller, starts at the first row.
  if (row == 0) row = 1;
  RefreshCellRange(STableCell(row, 1), STableCell(fRows, fCols));
}

void LHierarchyTable::RefreshFromRow(UInt32 index) {
  const UInt32 row = index == 0 ? 1 : fTree->VisibleIndexOf(index);
  if (row != 0) RefreshFromVisibleRow(row);
}

// Index 0 refreshes the whole table; a hidden node refreshes nothing.
void LHierarchyTable::RefreshBelowRow(UInt32 index) {
  const UInt32 row = index == 0 ? 0 : fTree->VisibleIndexOf(index);
  if (index != 0 && row == 0) return;
  RefreshFromVisibleRow(row + 1);
}

void LHierarchyTable::OnRowsHidden(UInt32 count, UInt32 index) {
  // Runs before fRows shrinks so the vacated rows at the bottom are redrawn.
  RefreshBelowRow(index);
  const UInt32 row = fTree->VisibleIndexOf(index);
  // Clamped so the unsigned count cannot wrap below zero.
  fRows -= std::min(count, fRows);
  if (fGeometry) fGeometry->RemoveRows(count, row + 1);
  if (fSelector) fSelector->RemoveRows(count, row + 1);
  AdjustImageSize(false);
}

void LHierarchyTable::OnRowsShown(UInt32 count, UInt32 index) {
  const UInt32 row = fTree->VisibleIndexOf(index);
  fRows += count;
  if (fGeometry) fGeometry->InsertRows(count, row);
  if (fSelector) fSelector->InsertRows(count, row);
  AdjustImageSize(false);
  // Runs after fRows grows so the refresh range includes the new rows.
  RefreshBelowRow(index);
}

QDRect LHierarchyTable::GetTriangleRect(const STableCell& cell) {
  const QDRect cellRect = CellLocalRect(cell);
  // Offsets the cell-relative rectangle; a triangle spanning 4 to 16 horizontally in a cell whose
  // left edge is 100 lands at 104 to 116.
  QDRect r = fTriangleRect;
  r.left = static_cast<SInt16>(r.left + cellRect.left);
  r.right = static_cast<SInt16>(r.right + cellRect.left);
  r.top = static_cast<SInt16>(r.top + cellRect.top);
  r.bottom = static_cast<SInt16>(r.bottom + cellRect.top);
  return r;
}

void LHierarchyTable::DrawTriangle(const STableCell& cell, UInt32 index) {
  if (!fTree->IsCollapsable(index)) return;
  DrawDisclosureTriangle(GetTriangleRect(cell), fTree->IsExpanded(index), false, 0, this);
}

void LHierarchyTable::OnClick(const SMouseDownRecord& record) {
  STableCell cell;
  if (!CellAtImagePoint(LocalToImagePoint(record.localPoint), cell)) {
    UnselectAllCells();
    return;
  }
  // The cell's row is a visible row; the tree is addressed by full index.
  const UInt32 index = fTree->FullIndexOfVisible(cell.row);
  const QDRect triangle = GetTriangleRect(cell);
  if (fTree->IsCollapsable(index) && PointInRect(record.localPoint, triangle)) {
    PrepareDrawing(this);
    const bool expanded = fTree->IsExpanded(index);
    if (TrackDisclosureTriangle(triangle, record.localPoint, expanded, this,
                                IsCellSelected(cell) ? 1 : 0)) {
      // With the option modifier, the deep forms change every level below the node.
      const bool deep = (record.event.modifiers & kOptionModifier) != 0;
      if (expanded)
        deep ? CollapseRowDeep(index) : CollapseRow(index);
      else
        deep ? ExpandRowDeep(index) : ExpandRow(index);
    }
    // Redrawn whether or not the tracking toggled the node.
    RefreshCell(cell);
    return;
  }
  if (ClickSelect(cell, record)) OnCellClick(cell, record);
}
