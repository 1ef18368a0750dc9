/*
 * Fixed-size cell geometry maps cells to pixel rectangles in the table's image, and image points
 * back to cells. Rows and columns count from 1. A new row height or column width also becomes the
 * view's scroll unit on that axis, so one line step moves one cell.
 */
#include "framework/win32/LTableGeometry.h"

#include "framework/win32/LTableView.h"

LTableMonoGeometry::LTableMonoGeometry(LTableView* table, UInt16 colWidth, UInt16 rowHeight)
    : LTableGeometry(table), fColWidth(colWidth), fRowHeight(rowHeight) {}

void LTableMonoGeometry::GetCellImageBounds(const STableCell& cell, SInt32& left, SInt32& top,
                                            SInt32& right, SInt32& bottom) const {
  if (!fTable->IsValidCell(cell)) {
    left = top = right = bottom = 0;
    return;
  }
  // Cells count from 1. Example: column 3 with width 50 gives right 150 and left 100.
  right = static_cast<SInt32>(cell.col * fColWidth);
  left = right - fColWidth;
  bottom = static_cast<SInt32>(cell.row * fRowHeight);
  top = bottom - fRowHeight;
}

UInt32 LTableMonoGeometry::RowAtImagePoint(const SPoint32& point) const {
  if (fRowHeight == 0) return 0;
  // Example: with height 20, points with v 0 through 19 are in row 1, and v 45 is in row 3. There
  // is no check against the row count. A zero height gives 0.
  return static_cast<UInt32>(point.v / fRowHeight + 1);
}

UInt32 LTableMonoGeometry::ColAtImagePoint(const SPoint32& point) const {
  if (fColWidth == 0) return 0;
  return static_cast<UInt32>(point.h / fColWidth + 1);
}

void LTableMonoGeometry::GetTableExtent(UInt32& width, UInt32& height) const {
  UInt32 rows, cols;
  fTable->GetTableSize(rows, cols);
  // The extent is the cell size times the count on each axis.
  width = fColWidth * cols;
  height = fRowHeight * rows;
}

void LTableMonoGeometry::SetRowHeight(UInt16 height, UInt32, UInt32) {
  // An unchanged size returns at once. The other axis keeps its scroll unit.
  if (height == fRowHeight) return;
  fRowHeight = height;
  const SPoint32 unit = fTable->GetScrollUnit();
  fTable->SetScrollUnit(unit.h, height);
  fTable->InvalidateFrame();
}

void LTableMonoGeometry::SetColWidth(UInt16 width, UInt32, UInt32) {
  if (width == fColWidth) return;
  fColWidth = width;
  const SPoint32 unit = fTable->GetScrollUnit();
  fTable->SetScrollUnit(width, unit.v);
  fTable->InvalidateFrame();
}
