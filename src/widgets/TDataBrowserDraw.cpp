// The browser's drawing, hovering and clicks.
#include <algorithm>

#include "application/UTheme.h"
#include "framework/win32/UDisclosureTriangle.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"
#include "platform/win32/WinInput.h"
#include "utilities/UThemeDrawing.h"
#include "widgets/TColumnInfo.h"
#include "widgets/TDataBrowser.h"

namespace {
// Strict overlap test: rectangles that only share an edge do not meet. A row with top 0 and bottom
// 20 against an update area starting at 20 gives 20 < 20, which is false, so that row is skipped.
bool Meets(const SImageRect& a, const SImageRect& b) {
  return a.top < b.bottom && b.top < a.bottom && a.left < b.right && b.left < a.right;
}

// Fills the rectangle in the colour a brush kind gives.
void FillWithBrush(SInt16 kind, const QDRect& rect) {
  // ApplyUIBrush sets the back colour. That colour is copied into the fore colour, which is the
  // colour this file sets before each FillRect.
  ApplyUIBrush(kind, 32, true);
  QDColour colour;
  gGDI.GetBackColour(colour);
  gGDI.SetForeColour(colour);
  gGDI.FillRect(FRect(rect));
}
}  // namespace

// Redraws only the part of the frame that is revealed, or the whole frame when that part is empty.
// It works in image coordinates, walks the item tree from the first row, and then fills the space
// below the last walked row with an unstriped background. The saver restores pen and colours on
// return.
void TDataBrowser::OnDraw() {
  StPenAndColourSaver saved;
  SetUITextColour(22);
  QDRect frame;
  GetLocalFrameRect(frame);
  QDRect update = frame;
  update.Intersection(GetRevealedRect(), update);
  if (update.IsEmpty()) update = frame;
  const SPoint32 tl = LocalToImagePoint(QDPoint(update.left, update.top));
  const SPoint32 br = LocalToImagePoint(QDPoint(update.right, update.bottom));
  // The initialiser order is top, left, bottom, right, so the vertical coordinate comes before the
  // horizontal one.
  const SImageRect updateImage{tl.v, tl.h, br.v, br.h};
  SImageRect row;
  GetFirstRowRect(row, true);
  // The row is widened to at least the update area's right edge, so a row narrower than the view
  // still meets update areas lying to its right.
  row.right = std::max<SInt32>(row.right, br.h);
  SInt32 rowIndex = 0;
  // DrawItems moves row.top past every row it walks. On return, row.top is the top of the first
  // row not drawn, or the end of the list.
  DrawItems(&fItems, row, updateImage, rowIndex);
  // Below the last row walked.
  if (row.top < updateImage.bottom) {
    QDRect rest;
    ImageRectToLocal(SImageRect{std::max(row.top, updateImage.top), updateImage.left,
                                updateImage.bottom, updateImage.right},
                     rest);
    // Horizontally the fill spans the whole frame, not just the update area.
    rest.left = frame.left;
    rest.right = frame.right;
    DrawRowBackground(rest, 0);
  }
}

// Walks the tree depth-first in display order over 1-based lists. rowIndex counts every walked
// row, drawn or not, so stripe parity does not depend on scrolling. Returning true means a row
// starting at or below the update area's bottom was reached, and that ends every enclosing level
// of the walk. A null list returns false.
bool TDataBrowser::DrawItems(TArray<TDataBrowserItem*>* list, SImageRect& row,
                             const SImageRect& update, SInt32& rowIndex) {
  if (!list) return false;
  for (SInt32 i = 1; i <= list->GetCount(); ++i) {
    TDataBrowserItem* item = list->ItemAt(i);
    row.bottom = row.top + GetItemRowHeight(item);
    // Example: a row from 60 to 80 with an update area ending at 50 does not meet, and since 60 >=
    // 50 the walk stops.
    if (!Meets(row, update)) {
      ++rowIndex;
      if (row.top >= update.bottom) return true;
    } else {
      QDRect local;
      ImageRectToLocal(row, local);
      DrawRow(item, local, rowIndex++);
    }
    row.top = row.bottom;
    // Children are walked only under expanded items whose extra height is zero.
    if (item->IsExpanded() && item->GetChildren() && item->GetExtraHeight() == 0 &&
        DrawItems(item->GetChildren(), row, update, rowIndex))
      return true;
  }
  return false;
}

// Stores the row index on the item and paints the background across the full frame width. It then
// lets the item paint its selection; an item that reports handled gets no cells and no whole-row
// drawing. Otherwise the shown columns are drawn as cells, and the whole-row pseudo-column is
// drawn last, on top of them.
void TDataBrowser::DrawRow(TDataBrowserItem* item, const QDRect& rect, SInt32 rowIndex) {
  QDRect frame;
  GetLocalFrameRect(frame);
  QDRect row = rect;
  row.left = frame.left;
  row.right = frame.right;
  const bool active = IsActiveAndShown() && item->IsActive();
  item->SetRowIndex(rowIndex);
  DrawRowBackground(row, rowIndex);
  bool handled = false;
  item->DrawSelectionBackground(row, active, handled);
  if (handled) return;
  const bool selected = item->IsSelected();
  const SInt16 depth = item->GetDepth();
  for (SInt32 i = 1; i <= fColumns.GetCount(); ++i) {
    TColumnInfo* column = fColumns.ItemAt(i);
    if (!column->IsShown()) continue;
    QDRect cell;
    if (!GetCellRect(item, column->fTag, cell)) continue;
    // As soon as a cell starts right of the frame, no later column is drawn.
    if (cell.left > frame.right) break;
    // The cell takes the row's vertical extent, whatever GetCellRect returned.
    cell.top = row.top;
    cell.bottom = row.bottom;
    DrawCell(item, column, cell, selected, active, depth);
  }
  item->DrawCustomCell(kEntireRowColumn, selected, row);
}

// Derives the text rect from the cell through the item, using the depth. The disclosure triangle
// is drawn only in the outline column for expandable items. GetCellData may overwrite the font
// kind, extra value, text rect and justification. An answer of 0 means the item supplied text; any
// other answer, such as kItemNotHandled, hands the whole cell to DrawCustomCell.
void TDataBrowser::DrawCell(TDataBrowserItem* item, TColumnInfo* column, const QDRect& cell,
                            bool selected, bool active, SInt16 depth) {
  QDRect text = cell;
  item->GetCellTextRect(column->fTag, depth, text);
  if (column->fTag == fOutlineColumn && item->CanExpand()) {
    QDRect triangle;
    if (GetDisclosureRect(item, triangle))
      DrawDisclosureTriangle(triangle, item->IsExpanded(), selected, 0, this);
  }
  LStr255 content;
  SInt16 fontKind = 3;
  SInt32 extra = 0;
  SInt16 justification = column->fJustification;
  if (item->GetCellData(column->fTag, content, fontKind, extra, text, justification) == 0)
    item->DrawCellText(selected, content, text, fontKind, active ? 1 : 8, justification, extra,
                       column->fTag);
  else
    item->DrawCustomCell(column->fTag, selected, cell);
}

// A theme backdrop wins outright, with no stripes and no sort-column tint. Otherwise odd rows get
// the stripe colour when striping is on (row 3 is striped, row 0 is not), and other rows get brush
// 10. Without stripes, the part of the sort column's cell that lies inside the row is tinted with
// brush 9.
void TDataBrowser::DrawRowBackground(const QDRect& rect, SInt32 rowIndex) {
  if (ThemeHasBackdrop()) {
    QDColour colour;
    GetThemeBackgroundColour(colour);
    gGDI.SetForeColour(colour);
    gGDI.FillRect(FRect(rect));
    return;
  }
  if (fStriped && (rowIndex & 1)) {
    gGDI.SetForeColour(fStripeColour);
    gGDI.FillRect(FRect(rect));
  } else {
    FillWithBrush(10, rect);
  }
  if (!fStriped && IsColumnShown(fSortColumn) && fSortColumn != 0) {
    QDRect cell;
    // The rect is asked for with no item, and only its horizontal span is kept; the vertical span
    // comes from the row.
    if (GetCellRect(nullptr, fSortColumn, cell)) {
      cell.top = rect.top;
      cell.bottom = rect.bottom;
      cell.Intersection(rect, cell);
      if (!cell.IsEmpty()) FillWithBrush(9, cell);
    }
  }
  SetUITextColour(22);
}

// Does nothing. OnClick calls it when the mouse leaves the row while the button is held.
void TDataBrowser::StartItemDrag(const SEventRecord&, TDataBrowserItem*) {}

// ---------------------------------------------------------------------------------------------
// Hover

void TDataBrowser::TrackMouseOver(QDPoint portPoint, const SEventRecord& event) {
  // Only an enabled, active browser tracks hovering, and an inactive item counts as no item. When
  // the item under the mouse changes, the old one is unmarked before the new one is marked.
  // Staying on the same item only forwards the movement to TrackHover.
  LView::TrackMouseOver(portPoint, event);
  if (!IsEnabledAndShown() || !IsActiveAndShown()) return;
  QDPoint local = portPoint;
  ConvertPortToLocal(local);
  TDataBrowserItem* item = ItemAtPoint(local);
  if (item && !item->IsActive()) item = nullptr;
  if (item != fHoverItem) {
    if (fHoverItem) fHoverItem->UnmarkHovered();
    if (item) item->MarkHovered(local);
    fHoverItem = item;
  } else if (item) {
    item->TrackHover(local);
  }
}

void TDataBrowser::OnMouseLeft() {
  LView::OnMouseLeft();
  // fHoverItem is cleared so that a later hover can mark an item again.
  if (fHoverItem) fHoverItem->UnmarkHovered();
  fHoverItem = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Clicks

void TDataBrowser::OnRightClick(const SMouseDownRecord& record) {
  // A right click on empty space does nothing.
  if (TDataBrowserItem* item = ItemAtPoint(record.localPoint))
    item->ShowContextMenu(record.localPoint, record.event.modifiers);
}

// Applies the value to the clicked cell, then paints the same value onto each check-box cell of
// that column that the mouse enters while the button stays down. `last` keeps a row from being
// processed again while the mouse stays on it. Rows already holding the value are left alone, and
// DrawNow shows each change at once.
void TDataBrowser::TrackCheckBoxColumn(TDataBrowserItem* item, TColumnInfo* column, bool value) {
  item->SetCellChecked(column->fTag, value);
  item->Redraw(column->fTag);
  DrawNow();
  TDataBrowserItem* last = item;
  while (gOS.IsMouseButtonDown()) {
    QDPoint mouse;
    GetMouseLocation(mouse);
    TDataBrowserItem* over = ItemAtPoint(mouse);
    if (!over || over == last) continue;
    last = over;
    if (ColumnAtPoint(mouse) != column) continue;
    if (over->IsCheckBoxCell(column->fTag) && over->IsCellChecked(column->fTag) != value) {
      over->SetCellChecked(column->fTag, value);
      over->Redraw(column->fTag);
      DrawNow();
    }
  }
}

// Takes the target and keyboard focus first. A click on empty space clears the selection, a click
// on the triangle toggles the item, and a double click sends a notice. Otherwise the cell click,
// then the whole-row click, run. With selection enabled and the click not handled, what happens on
// release decides between drag, edit, select or deselect.
void TDataBrowser::OnClick(const SMouseDownRecord& record) {
  LCommander::RequestTarget(this);
  if (HWND window = GetPortWindowHandle()) SetFocus(window);
  const QDPoint point = record.localPoint;
  QDRect row;
  TDataBrowserItem* item = ItemAtPoint(point, &row);
  if (!item) {
    if (fSelectionEnabled) SelectItem(nullptr);
    return;
  }
  if (item->CanExpand() && HasOutlineColumn()) {
    QDRect triangle;
    if (GetDisclosureRect(item, triangle) && triangle.Contains(point)) {
      ToggleExpanded(item);
      return;
    }
  }
  if (GetClickCount() >= 2) {
    item->OnNotice(kNoticeDoubleClicked);
    return;
  }
  PrepareDrawing(this);
  QDRect cell;
  TColumnInfo* column = CellAtPoint(item, point, cell);
  SInt32 action = kClickPlain;
  if (column && item->IsCheckBoxCell(column->fTag)) {
    TrackCheckBoxColumn(item, column, !item->IsCellChecked(column->fTag));
    action = kClickHandled;
  } else if (column) {
    QDRect text = cell;
    item->GetCellTextRect(column->fTag, item->GetDepth(), text);
    action = item->ClickCell(column->fTag, text, point, record.event.modifiers);
  }
  // The whole-row answer is discarded; only the cell's answer counts from here on.
  if (GetItemRect(item, row)) item->ClickCell(kEntireRowColumn, row, point, record.event.modifiers);
  if (!fSelectionEnabled || action == kClickHandled) return;
  // Wait while the button is down and the mouse stays on the row.
  bool stillDown = false;
  // stillDown stays true only through the break, when the mouse leaves the row while pressed. A
  // release on the row leaves it false.
  while ((stillDown = gOS.IsMouseButtonDown())) {
    QDPoint mouse;
    GetMouseLocation(mouse);
    if (ItemAtPoint(mouse) != item) break;
  }
  if (stillDown) {
    EndCellEdit();
    StartItemDrag(record.event, item);
  } else if (action == kClickStartEdit) {
    EditCell(item, column);
  } else if (item != fSelectedItem) {
    SelectItem(item);
  } else if (record.event.modifiers & (kAltKeyModifier | kShiftKeyModifier)) {
    SelectItem(nullptr);
  }
}
