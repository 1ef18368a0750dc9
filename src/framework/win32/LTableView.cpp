/*
 * Implements the table view. It keeps the row and column counts and passes each change to its
 * geometry, storage and selector; any of these may be null and is then skipped. Inserts and
 * removes update the counts first, then the companions, then resize the image from the geometry's
 * extent, because array storage computes positions from the table's current size. Cells are
 * numbered row-major from 1. Point lookups go through the geometry, with 0 and count + 1 marking
 * points beyond the image edges.
 */
#include "framework/win32/LTableView.h"

#include <algorithm>

LTableView::LTableView(LStream* stream) : LView(stream) {
  InitTable();
}

LTableView::LTableView(const SPaneRecord& pane, const SViewRecord& view) : LView(pane, view) {
  InitTable();
}

LTableView::LTableView(const SPaneRecord& pane, const SViewRecord& view, LView* superView)
    : LView(pane, view, superView) {
  InitTable();
}

void LTableView::InitTable() {
  // A resize redraws only the strips that changed.
  SetRefreshAllWhenResized(false);
}

LTableView::~LTableView() {
  delete fGeometry;
  fGeometry = nullptr;
  delete fSelector;
  fSelector = nullptr;
  delete fStorage;
  fStorage = nullptr;
}

// Rows and columns.

void LTableView::InsertRows(UInt32 count, UInt32 afterRow, const void* data, UInt32 size,
                            bool refresh) {
  if (count == 0) return;
  // An afterRow past the table appends: in a 10-row table, afterRow 50 becomes 10.
  afterRow = std::min(afterRow, fRows);
  fRows += count;
  if (fStorage) fStorage->InsertRows(count, afterRow, data, size);
  if (fGeometry) fGeometry->InsertRows(count, afterRow);
  if (fSelector) fSelector->InsertRows(count, afterRow);
  AdjustImageSize(false);
  // Every row from the first new one down has moved, so all of them are redrawn.
  if (refresh) RefreshCellRange(STableCell(afterRow + 1, 1), STableCell(fRows, fCols));
}

void LTableView::InsertCols(UInt32 count, UInt32 afterCol, const void* data, UInt32 size,
                            bool refresh) {
  if (count == 0) return;
  afterCol = std::min(afterCol, fCols);
  fCols += count;
  if (fStorage) fStorage->InsertCols(count, afterCol, data, size);
  if (fGeometry) fGeometry->InsertCols(count, afterCol);
  if (fSelector) fSelector->InsertCols(count, afterCol);
  AdjustImageSize(false);
  if (refresh) RefreshCellRange(STableCell(1, afterCol + 1), STableCell(fRows, fCols));
}

void LTableView::RemoveRows(UInt32 count, UInt32 fromRow, bool refresh) {
  // Starts beyond the table are ignored and row 0 counts as row 1. The count is cut to the rows
  // that exist: with 10 rows, fromRow 8 and count 5 remove rows 8 to 10.
  if (fromRow > fRows) return;
  if (fromRow == 0) fromRow = 1;
  count = std::min(count, fRows - fromRow + 1);
  if (count == 0) return;
  // Refreshing before fRows shrinks still covers the bottom rows that are about to vanish.
  if (refresh) RefreshCellRange(STableCell(fromRow, 1), STableCell(fRows, fCols));
  fRows -= count;
  if (fGeometry) fGeometry->RemoveRows(count, fromRow);
  if (fStorage) fStorage->RemoveRows(count, fromRow);
  if (fSelector) fSelector->RemoveRows(count, fromRow);
  AdjustImageSize(refresh);
}

void LTableView::RemoveAllRows(bool refresh) {
  if (fRows > 0) RemoveRows(fRows, 1, refresh);
}

void LTableView::RemoveCols(UInt32 count, UInt32 fromCol, bool refresh) {
  if (fromCol > fCols) return;
  if (fromCol == 0) fromCol = 1;
  count = std::min(count, fCols - fromCol + 1);
  if (count == 0) return;
  if (refresh) RefreshCellRange(STableCell(1, fromCol), STableCell(fRows, fCols));
  fCols -= count;
  if (fGeometry) fGeometry->RemoveCols(count, fromCol);
  if (fStorage) fStorage->RemoveCols(count, fromCol);
  if (fSelector) fSelector->RemoveCols(count, fromCol);
  AdjustImageSize(refresh);
}

void LTableView::RemoveAllCols(bool refresh) {
  if (fCols > 0) RemoveCols(fCols, 1, refresh);
}

void LTableView::AdjustImageSize(bool refresh) {
  if (fDeferAdjustment || !fGeometry) return;
  UInt32 width, height;
  fGeometry->GetTableExtent(width, height);
  ResizeImageTo(static_cast<SInt32>(width), static_cast<SInt32>(height), refresh);
}

// Cell numbering and stepping.

UInt32 LTableView::CellToIndex(const STableCell& cell) const {
  // Example: with 4 columns, cell (3, 2) is (3 - 1) * 4 + 2 = 10, and IndexToCell(10) gives row 9
  // / 4 + 1 = 3 and column 9 % 4 + 1 = 2. The cell is not checked against the counts.
  if (cell.IsNullCell()) return 0;
  return (cell.row - 1) * fCols + cell.col;
}

STableCell LTableView::IndexToCell(UInt32 index) const {
  if (index == 0 || fCols == 0) return STableCell();
  return STableCell((index - 1) / fCols + 1, (index - 1) % fCols + 1);
}

bool LTableView::NextCell(STableCell& cell) const {
  // From the last column the step wraps to column 1 of the next row. In a 3 by 4 table, (3, 4)
  // steps to (4, 1), which is past the end, so the cell becomes null and the result is false.
  STableCell next =
      cell.col + 1 <= fCols ? STableCell(cell.row, cell.col + 1) : STableCell(cell.row + 1, 1);
  if (next.row == 0) next = STableCell(1, 1);
  if (next.row <= fRows) {
    cell = next;
    return true;
  }
  cell = STableCell();
  return false;
}

bool LTableView::PreviousCell(STableCell& cell) const {
  // A null or out-of-range cell starts from the last cell, so backward walks can begin at the null
  // cell. From (1, 1) the step reaches row 0 and ends with the null cell.
  if (cell.row == 0 || cell.row > fRows)
    cell = STableCell(fRows, fCols);
  else if (cell.col > 1)
    cell = STableCell(cell.row, std::min(cell.col - 1, fCols));
  else
    cell = STableCell(cell.row - 1, fCols);
  if (cell.row == 0) {
    cell = STableCell();
    return false;
  }
  return true;
}

STableCell LTableView::GetFirstSelectedCell() const {
  return fSelector ? fSelector->GetFirstSelectedCell() : STableCell();
}

bool LTableView::NextSelectedCell(STableCell& cell) const {
  // The selector is asked about each cell in turn, so the cost grows with every cell passed,
  // selected or not. At the end the cell is null.
  while (NextCell(cell))
    if (IsCellSelected(cell)) return true;
  return false;
}

bool LTableView::PreviousSelectedCell(STableCell& cell) const {
  while (PreviousCell(cell))
    if (IsCellSelected(cell)) return true;
  return false;
}

// Geometry.

void LTableView::GetCellImageBounds(const STableCell& cell, SInt32& left, SInt32& top,
                                    SInt32& right, SInt32& bottom) const {
  left = top = right = bottom = 0;
  if (fGeometry) fGeometry->GetCellImageBounds(cell, left, top, right, bottom);
}

QDRect LTableView::CellLocalRect(const STableCell& cell) const {
  SInt32 l, t, r, b;
  GetCellImageBounds(cell, l, t, r, b);
  const QDPoint topLeft = ImageToLocalPoint(SPoint32{l, t});
  const QDPoint bottomRight = ImageToLocalPoint(SPoint32{r, b});
  QDRect rect;
  rect.left = topLeft.h;
  rect.top = topLeft.v;
  rect.right = bottomRight.h;
  rect.bottom = bottomRight.v;
  return rect;
}

bool LTableView::GetCellLocalRect(const STableCell& cell, QDRect& rect) {
  rect = QDRect();
  if (!IsValidCell(cell)) return false;
  SInt32 l, t, r, b;
  GetCellImageBounds(cell, l, t, r, b);
  if (!ImageRectIntersectsFrame(l, t, r, b)) return false;
  rect = CellLocalRect(cell);
  return true;
}

bool LTableView::CellAtImagePoint(const SPoint32& point, STableCell& cell) const {
  cell = STableCell();
  if (!fGeometry) return false;
  // Example: for an image 200 high, v = -5 gives row 0, and v = 250 gives row fRows + 1 with a
  // false result. Only points inside both ranges consult the geometry.
  const bool rowInside = point.v >= 0 && point.v < fImageHeight;
  const bool colInside = point.h >= 0 && point.h < fImageWidth;
  cell.row = point.v < 0 ? 0 : rowInside ? fGeometry->RowAtImagePoint(point) : fRows + 1;
  cell.col = point.h < 0 ? 0 : colInside ? fGeometry->ColAtImagePoint(point) : fCols + 1;
  return rowInside && colInside;
}

UInt16 LTableView::GetRowHeight(UInt32 row) const {
  return fGeometry ? fGeometry->GetRowHeight(row) : 0;
}

void LTableView::SetRowHeight(UInt16 height, UInt32 fromRow, UInt32 toRow) {
  if (!fGeometry) return;
  fGeometry->SetRowHeight(height, fromRow, toRow);
  AdjustImageSize(true);
}

UInt16 LTableView::GetColWidth(UInt32 col) const {
  return fGeometry ? fGeometry->GetColWidth(col) : 0;
}

void LTableView::SetColWidth(UInt16 width, UInt32 fromCol, UInt32 toCol) {
  if (!fGeometry) return;
  fGeometry->SetColWidth(width, fromCol, toCol);
  AdjustImageSize(true);
}

void LTableView::CellsInLocalRect(const QDRect& rect, STableCell& topLeft,
                                  STableCell& bottomRight) {
  QDPoint tl;
  tl.h = rect.left;
  tl.v = rect.top;
  QDPoint br;
  // The rectangle excludes its right and bottom edges, so the last pixel inside it is one less.
  br.h = static_cast<SInt16>(rect.right - 1);
  br.v = static_cast<SInt16>(rect.bottom - 1);
  CellAtImagePoint(LocalToImagePoint(tl), topLeft);
  CellAtImagePoint(LocalToImagePoint(br), bottomRight);
  // Cells above or left of the image (0) clamp to 1, and cells past it (count + 1) clamp to the
  // count. A rectangle wholly below the image gives topLeft.row = fRows + 1 and bottomRight.row =
  // fRows, an empty range that the callers' loops skip.
  if (topLeft.row == 0) topLeft.row = 1;
  if (topLeft.col == 0) topLeft.col = 1;
  bottomRight.row = std::min(bottomRight.row, fRows);
  bottomRight.col = std::min(bottomRight.col, fCols);
}

void LTableView::GetFrameImageRect(SInt32& left, SInt32& top, SInt32& right, SInt32& bottom) const {
  // Local = image + image location + port origin; the frame's local top-left is its port
  // top-left plus the port origin.
  left = fFrameLeft - fImageLeft;
  top = fFrameTop - fImageTop;
  right = left + fWidth;
  bottom = top + fHeight;
}

void LTableView::ScrollCellIntoView(const STableCell& cell) {
  SInt32 l, t, r, b;
  GetCellImageBounds(cell, l, t, r, b);
  SInt32 fl, ft, fr, fb;
  GetFrameImageRect(fl, ft, fr, fb);
  if (l >= fl && t >= ft && r <= fr && b <= fb) return;
  SInt32 dh = 0;
  // Example: for a frame 0..100 and a cell 80..230 wider than it, dh is first 130; since 80 - 130
  // < 0, dh becomes 80 and the cell's left edge lands at the frame's left. A cell to the left of
  // the frame gets a negative dh.
  if (fr < r) dh = r - fr;
  if (l - dh < fl) dh = l - fl;  // the left edge wins
  SInt32 dv = 0;
  if (fb < b) dv = b - fb;
  if (t - dv < ft) dv = t - ft;  // the top wins
  if (dh != 0 || dv != 0) ScrollContentClampedBy(dh, dv, true);
}

// Selection.

bool LTableView::IsCellSelected(const STableCell& cell) const {
  return fSelector && fSelector->IsCellSelected(cell);
}

void LTableView::SelectCell(const STableCell& cell) {
  if (fSelector) fSelector->SelectCell(cell);
}

void LTableView::SelectAllCells() {
  if (fSelector) fSelector->SelectAllCells();
}

void LTableView::UnselectCell(const STableCell& cell) {
  if (fSelector) fSelector->UnselectCell(cell);
}

void LTableView::UnselectAllCells() {
  if (fSelector) fSelector->UnselectAllCells();
}

bool LTableView::ClickSelect(const STableCell& cell, const SMouseDownRecord& record) {
  // Without a selector the click still reaches OnCellClick. With drag selection it does so only
  // when the selector reports that the mouse stayed in the first cell.
  if (!fSelector) return true;
  if (fUseDragSelect) return fSelector->DragSelect(cell, record);
  fSelector->ClickSelect(cell, record);
  return true;
}

void LTableView::HiliteCell(const STableCell& cell, bool on) {
  if (IsActiveAndShown())
    HiliteCellActive(cell, on);
  else
    HiliteCellInactive(cell, on);
}

// Storage.

void LTableView::SetStorage(LTableStorage* storage) {
  // The new storage's size replaces the counts outright and is inserted into the geometry after
  // row and column 0; the selector is not told.
  fStorage = storage;
  if (!storage) return;
  UInt32 rows, cols;
  storage->GetStorageSize(rows, cols);
  fRows = rows;
  if (fGeometry) fGeometry->InsertRows(rows, 0);
  fCols = cols;
  if (fGeometry) fGeometry->InsertCols(cols, 0);
  if (rows != 0 || cols != 0) AdjustImageSize(false);
}

void LTableView::SetCellData(const STableCell& cell, const void* data, UInt32 size) {
  if (fStorage) fStorage->SetCellData(cell, data, size);
}

void LTableView::GetCellData(const STableCell& cell, void* buffer, UInt32& size) const {
  if (fStorage)
    fStorage->GetCellData(cell, buffer, size);
  else
    size = 0;
}

bool LTableView::FindCellData(STableCell& cell, const void* data, UInt32 size) const {
  return fStorage && fStorage->FindCellData(cell, data, size);
}

// Clicks.

void LTableView::OnClick(const SMouseDownRecord& record) {
  STableCell cell;
  // Clicks outside every cell, including below the last row or right of the last column, clear the
  // selection.
  if (!CellAtImagePoint(LocalToImagePoint(record.localPoint), cell)) {
    UnselectAllCells();
    return;
  }
  if (ClickSelect(cell, record)) OnCellClick(cell, record);
}

bool LTableView::IsSameClickSpot(QDPoint first, QDPoint second) {
  // Points beyond the image compare by their marker rows and columns, so two presses both below
  // the last row count as one spot if the base distance test passes.
  if (!LView::IsSameClickSpot(first, second)) return false;
  // The points are the presses' local points.
  STableCell a, b;
  CellAtImagePoint(LocalToImagePoint(first), a);
  CellAtImagePoint(LocalToImagePoint(second), b);
  return a == b;
}
