/*
 * Implements the columns of a data browser and the header strip that shows them. Each column keeps
 * its tag, titles, width limits and flags. It reads and writes its shown state, width and order in
 * one process-wide preferences list, under keys built from the browser name, the column tag and a
 * suffix. The browser keeps its columns in an array sorted by order value through one shared
 * comparator. AddColumn attaches a column and builds the header strip on the first request, then
 * reloads the stored order and resorts. The header control maps points to per-column title and
 * resize parts, and resizes, sorts or hands drags to a dragger that renumbers the orders.
 */
#include "widgets/TColumnInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/win32/LMenuBar.h"
#include "framework/win32/LScrollerView.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"
#include "utilities/TValueList.h"
#include "utilities/UCursors.h"
#include "utilities/UThemeDrawing.h"
#include "widgets/TDataBrowser.h"

namespace {
// Null until SetBrowserPreferences is called; every read and write below checks it first, so with
// no list the columns keep their constructed settings.
TValueList* gBrowserPreferences = nullptr;

// Suffixes of the preferences keys (string list 10202).
constexpr SInt16 kSettingsList = 10202;
// Item numbers in string list 10202; PreferenceKey appends that string as the last part of a key.
constexpr SInt16 kShownSuffix = 2;
constexpr SInt16 kWidthSuffix = 3;
constexpr SInt16 kOrderSuffix = 4;
// Grouping of the preferences by key prefix while writing.
constexpr SInt32 kGroupByPrefix = 1;

// Writes happen only when all three hold: a browser, its fSaveColumnSettings flag, and a
// preferences list.
bool Saves(const TDataBrowser* browser) {
  return browser && browser->fSaveColumnSettings && gBrowserPreferences;
}
}  // namespace

TValueList* GetBrowserPreferences() {
  return gBrowserPreferences;
}

void SetBrowserPreferences(TValueList* list) {
  gBrowserPreferences = list;
}

// ---------------------------------------------------------------------------------------------
// TColumnInfo

TColumnInfo::TColumnInfo(FourCharCode tag, const LString& title, const LString& menuText,
                         SInt16 minWidth, SInt16 maxWidth, SInt16 width, bool sortable,
                         SInt16 justification, bool checkBox, bool overflow, bool shown)
    : fTag(tag),
      fOverflow(overflow && justification != -1),
      fTitle(title),
      fMenuText(menuText),
      fMinWidth(minWidth),
      fMaxWidth(maxWidth),
      fSortable(sortable),
      fJustification(justification),
      fCheckBox(checkBox),
      fShown(shown),
      fWidth(width) {}

TColumnInfo::~TColumnInfo() = default;

// The outline column, when the browser widens it, reports its stored width plus room for
// indentation. For example, stored 120, deepest level 2 and indent step 16 give 152. fWidth itself
// stays unwidened.
SInt16 TColumnInfo::GetWidth() const {
  if (fBrowser && fBrowser->WidensOutlineColumn() && fBrowser->GetOutlineColumn() == fTag)
    return SInt16(fWidth + fBrowser->GetDeepestLevel() * fBrowser->GetIndentStep());
  return fWidth;
}

// Takes a width in the same widened terms GetWidth returns and subtracts the indentation again, so
// passing back 152 from the example stores 120.
void TColumnInfo::SetWidth(SInt16 width) {
  if (fBrowser && fBrowser->WidensOutlineColumn() && fBrowser->GetOutlineColumn() == fTag)
    width = SInt16(width - fBrowser->GetDeepestLevel() * fBrowser->GetIndentStep());
  // An unchanged width returns before any relayout, redraw or preferences write.
  if (width == fWidth) return;
  fWidth = width;
  if (!fBrowser) return;
  fBrowser->UpdateImageSize(false);
  fBrowser->InvalidateFrame();
  // The width is written only when a header control exists.
  if (Saves(fBrowser) && fBrowser->GetHeaderControl()) {
    gBrowserPreferences->SetGroupingMode(kGroupByPrefix);
    gBrowserPreferences->SetShort(PreferenceKey(kWidthSuffix), fWidth, false);
  }
}

// The flag is set even with no browser. With a browser, the image size is recomputed with header
// redraw, and the value is written on every call, even if unchanged.
void TColumnInfo::SetShown(bool shown) {
  fShown = shown;
  if (!fBrowser) return;
  fBrowser->UpdateImageSize(true);
  if (Saves(fBrowser)) {
    gBrowserPreferences->SetGroupingMode(kGroupByPrefix);
    gBrowserPreferences->SetBool(PreferenceKey(kShownSuffix), fShown, false);
  }
}

// Builds browser name, "_", the tag as text, "_", then the suffix string. A column with no browser
// gets a key that starts with "_".
LStr255 TColumnInfo::PreferenceKey(SInt16 item) const {
  LStr255 key(fBrowser ? fBrowser->GetName() : LStr255());
  key += '_';
  key += LStr255(fTag);
  key += '_';
  key += LStr255(kSettingsList, item);
  return key;
}

// Reads use grouping mode 0 and writes use kGroupByPrefix, so each side sets the mode itself. The
// width is read here only if the header view already exists; otherwise AddColumn reads it right
// after building the strip.
void TColumnInfo::AttachToBrowser(TDataBrowser* browser) {
  fBrowser = browser;
  if (!browser || !gBrowserPreferences) return;
  gBrowserPreferences->SetGroupingMode(0);
  gBrowserPreferences->GetBool(PreferenceKey(kShownSuffix), fShown);
  if (browser->GetHeaderView()) ReadWidth();
}

// Leaves fWidth as it is when the key is absent.
void TColumnInfo::ReadWidth() {
  if (!fBrowser || !gBrowserPreferences) return;
  gBrowserPreferences->SetGroupingMode(0);
  SInt16 width = fWidth;
  if (!gBrowserPreferences->GetShort(PreferenceKey(kWidthSuffix), width)) return;
  // A stored width outside the column's limits (an edited or damaged file) is brought inside.
  if (fMinWidth <= fMaxWidth) width = std::clamp(width, fMinWidth, fMaxWidth);
  fWidth = width;
}

// An absent key keeps the current order; a stored infinity or NaN becomes 0, so the comparator
// still gets comparable values.
void TColumnInfo::ReadOrder() {
  if (!fBrowser || !gBrowserPreferences) return;
  gBrowserPreferences->SetGroupingMode(0);
  double order = fOrder;
  if (gBrowserPreferences->GetDouble(PreferenceKey(kOrderSuffix), order))
    fOrder = std::isfinite(order) ? order : 0;
}

void TColumnInfo::WriteOrder() const {
  if (!Saves(fBrowser)) return;
  gBrowserPreferences->SetGroupingMode(kGroupByPrefix);
  // Order values are doubles because End in TColumnDragger briefly gives halves before
  // renumbering.
  gBrowserPreferences->SetDouble(PreferenceKey(kOrderSuffix), fOrder, true, 18, false);
}

// Walks the list in order and answers true if this column is reached before any shown column. A
// hidden column that comes before every shown one therefore also counts as first. Returns false
// when detached or absent from the list.
bool TColumnInfo::IsFirstShownColumn() const {
  if (!fBrowser) return false;
  TArray<TColumnInfo*>& columns = fBrowser->GetColumns();
  for (SInt32 i = 1; i <= columns.GetCount(); ++i) {
    TColumnInfo* each = columns.ItemAt(i);
    if (each == this) return true;
    if (each->IsShown()) return false;
  }
  return false;
}

// The event is not used. A dragger on the stack tracks the drag; its End does the reordering and
// the saving.
void TColumnInfo::StartDrag(const SEventRecord&, QDPoint start) {
  if (!fBrowser || !fBrowser->GetHeaderControl()) return;
  TColumnDragger dragger(start, fBrowser->GetHeaderControl(), this);
  dragger.Track();
}

// Elements are TColumnInfo pointers, so each item pointer is dereferenced once. Only the same
// column compares equal; equal order values give 1, never 0.
SInt32 TColumnComparator::CompareItems(const void* itemA, const void* itemB, SInt32, SInt32) const {
  const TColumnInfo* a = *static_cast<TColumnInfo* const*>(itemA);
  const TColumnInfo* b = *static_cast<TColumnInfo* const*>(itemB);
  if (a == b) return 0;
  return a->fOrder < b->fOrder ? -1 : 1;
}

// One function-local static instance is handed to every browser's column array.
LComparator* GetColumnComparator() {
  static TColumnComparator comparator;
  return &comparator;
}

// ---------------------------------------------------------------------------------------------
// The browser's columns

void TDataBrowser::AddColumn(TColumnInfo* column, bool wantsHeader) {
  // A null column is ignored. Attaching happens before the duplicate check, so a column with an
  // existing tag still gets fBrowser set and can trigger the header strip.
  if (!column) return;
  column->AttachToBrowser(this);
  // The strip is built once, for the first column that wants a header.
  if (wantsHeader && !fHeaderControl) {
    LView* room = this;
    // When the browser sits in a scroller view, the scroller is shrunk and moved instead, so the
    // strip sits above the scroller rather than inside its scrolled area.
    if (GetSuperView() && dynamic_cast<LScrollerView*>(GetSuperView())) room = GetSuperView();
    // Position and size are taken before the move, so the strip takes the old top-left corner and
    // the full old width.
    const SPoint32 at = room->GetFrameLocation();
    const SDimension16 size = room->GetPaneSize();
    LView* enclosing = room->GetSuperView();
    // Shrinking by kColumnHeaderHeight and moving down by the same amount frees a band of exactly
    // the strip's height at the old top.
    room->ResizeBy(0, -kColumnHeaderHeight, false);
    room->OffsetBy(0, kColumnHeaderHeight, true);
    // The strip copies the left, top and right bindings of the view it displaced, so it follows
    // horizontal resizing while staying at the top.
    const SBooleanRect bind = room->GetFrameBinding();
    SPaneRecord strip;
    strip.paneID = kHeaderStripPaneId;
    strip.width = size.width;
    strip.height = kColumnHeaderHeight;
    strip.visible = strip.enabled = true;
    strip.bindLeft = bind.left;
    strip.bindTop = bind.top;
    strip.bindRight = bind.right;
    strip.left = at.h;
    strip.top = at.v;
    if (enclosing) {
      // The record's position is relative to the enclosing view's frame.
      const SPoint32 origin = enclosing->GetFrameLocation();
      strip.left -= origin.h;
      strip.top -= origin.v;
    }
    SViewRecord image;
    image.scrollUnitH = image.scrollUnitV = 1;
    fHeaderView = new LView(strip, image, enclosing);
    fHeaderView->CompleteCreation();
    // The header control has the strip's size at the strip's own origin, so it fills the strip.
    SPaneRecord header = strip;
    header.paneID = 'ColH';
    header.left = header.top = 0;
    fHeaderControl = new TColumnHeaderControl(header, fHeaderView, this);
    fHeaderControl->CompleteCreation();
    // The strip has just been made: the width setting is read now.
    column->ReadWidth();
  }
  // A duplicate tag ends here, after attaching, without being appended.
  if (FindColumn(column->fTag)) return;
  // The list is sorted, so the last item holds the largest order. A new column goes one past it:
  // orders ending at 3.0 give 4.0, and the first column gets 1.0. LoadColumnOrder may then replace
  // these with stored values.
  column->fOrder =
      fColumns.GetCount() == 0 ? 1.0 : fColumns.ItemAt(fColumns.GetCount())->fOrder + 1.0;
  fColumns.Append(column);
  LoadColumnOrder();
  SortColumnList();
  UpdateHeaderSize();
  UpdateImageSize(false);
  Refresh();
}

// The orders change outside the array, so it is marked unsorted to force a full sort.
void TDataBrowser::SortColumnList() {
  fColumns.MarkUnsorted();
  fColumns.SortItems();
}

TColumnInfo* TDataBrowser::FindColumn(FourCharCode tag) const {
  for (SInt32 i = 1; i <= fColumns.GetCount(); ++i)
    if (fColumns.ItemAt(i)->fTag == tag) return fColumns.ItemAt(i);
  return nullptr;
}

// Tag 0 always counts as shown; any other tag must name a present, shown column.
bool TDataBrowser::IsColumnShown(FourCharCode tag) const {
  if (tag == 0) return true;
  TColumnInfo* column = FindColumn(tag);
  return column && column->IsShown();
}

// Sums the widened widths of shown columns only; this is the image width of both the browser and
// the header.
SInt32 TDataBrowser::TotalColumnWidth() const {
  SInt32 total = 0;
  for (SInt32 i = 1; i <= fColumns.GetCount(); ++i)
    if (fColumns.ItemAt(i)->IsShown()) total += fColumns.ItemAt(i)->GetWidth();
  return total;
}

void TDataBrowser::UpdateHeaderSize() {
  if (!fHeaderView) return;
  // kColumnHeaderHeight is the default, and GetUIMetric may replace it.
  SInt32 height = kColumnHeaderHeight;
  GetUIMetric(20, height);
  fHeaderView->ResizeImageTo(TotalColumnWidth(), height, false);
}

// WriteOrder checks the save conditions again for each column.
void TDataBrowser::SaveColumnOrder() {
  if (!fSaveColumnSettings) return;
  for (SInt32 i = 1; i <= fColumns.GetCount(); ++i) fColumns.ItemAt(i)->WriteOrder();
}

// Columns with no stored order keep the ones AddColumn or a drag gave them.
void TDataBrowser::LoadColumnOrder() {
  for (SInt32 i = 1; i <= fColumns.GetCount(); ++i) fColumns.ItemAt(i)->ReadOrder();
  SortColumnList();
  Refresh();
}

void TDataBrowser::RemoveAllColumns() {
  // The cell edit is ended before the columns are deleted; the browser deletes every column it
  // holds.
  EndCellEdit();
  TColumnInfo* column = nullptr;
  while (fColumns.PopLast(column)) delete column;
  Refresh();
}

namespace {
// Null when there is no application menu bar or the submenu id is 0.
LMenu* ColumnsSubmenu() {
  LMenuBar* bar = LMenuBar::GetAppMenuBar();
  return bar && GetColumnsSubmenuId() != 0 ? bar->FindMenuWithId(GetColumnsSubmenuId()) : nullptr;
}
}  // namespace

// Filled lazily and only while empty; ClearColumnsMenu empties it when the target changes. Item i
// gets command kCmdFirstColumnToggle - 1 + i, so column 1 maps to kCmdFirstColumnToggle. At most
// 98 columns are listed. Returns true for an already filled menu, which enables it.
bool TDataBrowser::FillColumnsMenu() {
  LMenu* menu = ColumnsSubmenu();
  if (!fHeaderView || !menu) return false;
  if (menu->GetItemCount() > 0) return true;
  bool appended = false;
  for (SInt32 i = 1; i <= fColumns.GetCount() && i <= 98; ++i) {
    menu->InsertItem(fColumns.ItemAt(i)->fMenuText, kCmdFirstColumnToggle - 1 + i,
                     menu->GetItemCount());
    appended = true;
  }
  return appended;
}

void TDataBrowser::ClearColumnsMenu() {
  LMenu* menu = ColumnsSubmenu();
  if (!menu) return;
  // Removes from the last item down so the remaining indices stay valid.
  for (SInt16 i = menu->GetItemCount(); i >= 1; --i) menu->RemoveItemAt(i);
  menu->SetHasEnabledItems(false);
}

bool TDataBrowser::HandleCommand(SInt32 command, void* param) {
  // With single selection, select-all selects the first top-level item.
  if (command == kCmdSelectAll) {
    SelectFirstItem();
    return true;
  }
  if (command == kCmdKeyboardFocusQuery) return IsEnabledAndShown();
  if (command == kCmdColumnsMenuState) return LCommander::HandleCommand(command, param);
  if (command >= kCmdFirstColumnToggle && command <= kCmdLastColumnToggle) {
    TColumnInfo* column = nullptr;
    // Maps the command back to a column index: kCmdFirstColumnToggle + 2 gives column 3. A command
    // in range with no such column is still reported as handled.
    if (fColumns.GetItemAt(command - (kCmdFirstColumnToggle - 1), column)) {
      column->SetShown(!column->IsShown());
      Refresh();
    }
    return true;
  }
  return LCommander::HandleCommand(command, param);
}

void TDataBrowser::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                   unsigned char* text) {
  // Select-all leaves the enabled, mark and text outputs as the caller passed them.
  if (command == kCmdSelectAll) return;
  if (command == kCmdKeyboardFocusQuery) {
    LCommander::GetCommandState(command, enabled, usesMark, mark, text);
    return;
  }
  if (command == kCmdColumnsMenuState) {
    enabled = FillColumnsMenu();
    return;
  }
  if (command >= kCmdFirstColumnToggle && command <= kCmdLastColumnToggle) {
    TColumnInfo* column = nullptr;
    // Same command-to-column mapping as HandleCommand. Enabled comes from fEnabledInMenu, and a
    // mark is set only for shown columns.
    if (fColumns.GetItemAt(command - (kCmdFirstColumnToggle - 1), column)) {
      enabled = column->fEnabledInMenu;
      usesMark = true;
      mark = column->IsShown() ? 18 : 0;
    }
    return;
  }
  LCommander::GetCommandState(command, enabled, usesMark, mark, text);
}

// ---------------------------------------------------------------------------------------------
// TColumnHeaderControl

TColumnHeaderControl::TColumnHeaderControl(const SPaneRecord& pane, LView* superView,
                                           TDataBrowser* browser)
    : LControl(pane, superView, 'ColH', 0, 0, 0), fBrowser(browser) {}

// Clears the browser's pointer to this header so the browser does not use it after deletion.
TColumnHeaderControl::~TColumnHeaderControl() {
  if (fBrowser) fBrowser->ForgetHeader();
}

// Part 400 + n and part 100 + n both name list index n: 403 and 103 each give column 3. The index
// counts hidden columns too.
TColumnInfo* TColumnHeaderControl::ColumnOfPart(SInt16 part) const {
  if (!fBrowser) return nullptr;
  const SInt32 n = part >= kTitlePartBase ? part - kTitlePartBase : part - kResizePartBase;
  TColumnInfo* column = nullptr;
  return fBrowser->GetColumns().GetItemAt(n, column) ? column : nullptr;
}

// Adds up the widths of shown columns from the frame's left edge and returns whether the column
// overlaps the frame horizontally. With a null column, rect becomes the filler right of the last
// column: frame 0..500 with columns totalling 420 gives left 420 and true. A hidden or absent
// column gives false, with rect left as the whole frame.
bool TColumnHeaderControl::GetColumnRect(TColumnInfo* column, QDRect& rect) {
  QDRect frame;
  GetLocalFrameRect(frame);
  rect = frame;
  if (!fBrowser) return false;
  SInt32 left = frame.left;
  TArray<TColumnInfo*>& columns = fBrowser->GetColumns();
  for (SInt32 i = 1; i <= columns.GetCount(); ++i) {
    TColumnInfo* each = columns.ItemAt(i);
    if (!each->IsShown()) continue;
    if (each == column) {
      rect.left = SInt16(left);
      rect.right = SInt16(left + each->GetWidth());
      return rect.left < frame.right && rect.right > frame.left;
    }
    left += each->GetWidth();
  }
  if (column) return false;
  rect.left = SInt16(std::min<SInt32>(left, frame.right));
  return rect.left < frame.right;
}

void TColumnHeaderControl::DrawHeaderCell(TColumnInfo* column, bool pressed, bool sorted,
                                          bool descending, const QDRect& rect) {
  const bool active = IsActiveAndShown();
  // The element's value is the state; its second field switches the sort mark on.
  SUIElementState state;
  // The four values cover pressed and unpressed, each in an active and an inactive form.
  state.value = pressed ? (active ? 3 : 10) : (active ? 1 : 8);
  if (sorted) {
    state.active = 1;
    if (descending) state.flags |= 256;
  }
  DrawUIElement(rect, 10, state);
  // A null column draws only the background, which OnDraw uses for the filler right of the
  // columns.
  if (!column || !fBrowser) return;
  QDRect title = rect;
  title.left = SInt16(title.left + fBrowser->GetCellMarginH());
  // When sorted, 10 more pixels on the right are kept clear of the title.
  title.right = SInt16(title.right - fBrowser->GetCellMarginH() - (sorted ? 10 : 0));
  title.top = SInt16(title.top + fBrowser->GetCellMarginV() + 1);
  title.bottom = SInt16(title.bottom - fBrowser->GetCellMarginV());
  gGDI.SetForeColour(QDColour(0, 0, 0));
  DrawUITextBox(column->fTitle, title, 1, column->fJustification, true);
}

// The saver restores the pen and colour on return. Shown, visible columns are drawn first, then
// the filler.
void TColumnHeaderControl::OnDraw() {
  StPenAndColourSaver saved;
  SetUITextColour(22);
  if (!fBrowser) return;
  TArray<TColumnInfo*>& columns = fBrowser->GetColumns();
  for (SInt32 i = 1; i <= columns.GetCount(); ++i) {
    TColumnInfo* each = columns.ItemAt(i);
    QDRect rect;
    if (each->IsShown() && GetColumnRect(each, rect))
      DrawHeaderCell(each, false, each->fTag == fBrowser->GetSortColumn(),
                     fBrowser->GetSortDirection() == 1, rect);
  }
  QDRect rest;
  if (GetColumnRect(nullptr, rest)) DrawHeaderCell(nullptr, false, false, false, rest);
}

// The hit zone of a column extends 5 px past its right edge, and the last 10 px around that edge
// are the resize part unless the width is fixed. Example: column 2 spans 100..180; h 170 gives
// 402, and h 175..184 gives 102. Points 180..184 fall to column 2 because it is tested before
// column 3. Returns 0 right of every zone.
SInt16 TColumnHeaderControl::FindPartAt(QDPoint localPoint) {
  if (!fBrowser) return 0;
  QDRect frame;
  GetLocalFrameRect(frame);
  SInt32 left = frame.left;
  TArray<TColumnInfo*>& columns = fBrowser->GetColumns();
  for (SInt32 n = 1; n <= columns.GetCount(); ++n) {
    TColumnInfo* each = columns.ItemAt(n);
    if (!each->IsShown()) continue;
    const SInt32 right = left + each->GetWidth();
    if (localPoint.h >= left && localPoint.h < right + 5) {
      if (each->fMinWidth == each->fMaxWidth || localPoint.h < right - 5)
        return SInt16(kTitlePartBase + n);
      return SInt16(kResizePartBase + n);
    }
    left = right;
  }
  return 0;
}

bool TColumnHeaderControl::IsPointInPart(QDPoint localPoint, SInt16 part) {
  // Recomputes the part from the point each time, so no hit state is kept between calls.
  return FindPartAt(localPoint) == part;
}

// Only resize parts (1 to 399) get one of three sizing cursors. The choice compares the stored,
// unwidened width with the limits; titles and empty space get the arrow.
void TColumnHeaderControl::ChooseCursor(QDPoint portPoint, const SEventRecord&, RgnHandle) {
  QDPoint local = portPoint;
  ConvertPortToLocal(local);
  const SInt16 part = FindPartAt(local);
  TColumnInfo* column = part > 0 && part < kTitlePartBase ? ColumnOfPart(part) : nullptr;
  if (!column) {
    SetCursorByID(kCursorArrow);
    return;
  }
  const SInt16 width = column->GetStoredWidth();
  SetCursorByID(width <= column->fMinWidth   ? kCursorSizeWE2
                : width >= column->fMaxWidth ? kCursorSizeWE
                                             : kCursorSizeWE3);
}

void TColumnHeaderControl::OnClick(const SMouseDownRecord& record) {
  // The press event is kept for StartDrag, which HighlightPart may call later during tracking.
  fPressEvent = record.event;
  LControl::OnClick(record);
}

bool TColumnHeaderControl::TrackMouseInPart(SInt16 part, QDPoint localPoint, UInt16 modifiers) {
  // A resize part records its widened starting width, which HighlightPart adds the mouse movement
  // to.
  fMoved = false;
  fDragStart = localPoint;
  if (part < kTitlePartBase)
    if (TColumnInfo* column = ColumnOfPart(part)) fStartWidth = column->GetWidth();
  const bool inside = LControl::TrackMouseInPart(part, localPoint, modifiers);
  // Once a drag has taken over, the track reports no click, even when released inside.
  return inside && !fMoved;
}

// Called repeatedly while the mouse is tracked. After a drag starts, fMoved makes every further
// call return at once.
void TColumnHeaderControl::HighlightPart(SInt16 part, bool inside, bool insideBefore) {
  TColumnInfo* column = ColumnOfPart(part);
  if (!column || !fBrowser || fMoved) return;
  PrepareDrawing(this);
  QDPoint mouse;
  GetMouseLocation(mouse);
  const SInt32 dx = mouse.h - fDragStart.h;
  if (part < kTitlePartBase) {
    // Start width plus movement, held within the limits: start 120, dx +30 and max 140 give 140.
    // The cursor shows which limit is reached.
    SInt32 width = fStartWidth + dx;
    SInt16 cursor = kCursorSizeWE3;
    if (width >= column->fMaxWidth) {
      width = column->fMaxWidth;
      cursor = kCursorSizeWE;
    } else if (width <= column->fMinWidth) {
      width = column->fMinWidth;
      cursor = kCursorSizeWE2;
    }
    SetCursorByID(cursor);
    if (width != column->GetWidth()) {
      // SetWidth takes the widened value and removes the indentation itself. Both views are
      // redrawn at once so the resize follows the mouse.
      column->SetWidth(SInt16(width));
      fBrowser->UpdateHeaderSize();
      DrawClipped(nullptr, 1, true);
      fBrowser->DrawClipped(nullptr, 1, true);
    }
    return;
  }
  // A title moved more than 4 px horizontally in a browser with movable columns becomes a column
  // drag.
  if (fBrowser->fColumnsMovable && std::abs(dx) > 4) {
    fMoved = true;
    column->StartDrag(fPressEvent, fDragStart);
    return;
  }
  // Redraws the pressed state only when the mouse crosses the title's boundary, avoiding a redraw
  // for each mouse move.
  if (column->fSortable && inside != insideBefore) {
    QDRect rect;
    if (GetColumnRect(column, rect))
      DrawHeaderCell(column, inside, column->fTag == fBrowser->GetSortColumn(),
                     fBrowser->GetSortDirection() == 1, rect);
  }
}

void TColumnHeaderControl::UnhighlightPart(SInt16 part, bool inside) {
  if (fMoved) return;
  // Passing inside false and insideBefore true makes HighlightPart redraw the title unpressed.
  HighlightPart(part, false, true);
  (void)inside;
}

// Only title parts of sortable columns act. Clicking the current sort column flips the direction
// (1 becomes false, anything else true); another column becomes the sort column.
void TColumnHeaderControl::OnPartClicked(SInt16 part) {
  if (part < kTitlePartBase || !fBrowser) return;
  TColumnInfo* column = ColumnOfPart(part);
  if (!column || !column->fSortable) return;
  if (column->fTag == fBrowser->GetSortColumn())
    fBrowser->SetSortDirection(fBrowser->GetSortDirection() != 1);
  else
    fBrowser->SortByColumn(column->fTag);
  InvalidateFrame();
  fBrowser->InvalidateFrame();
}

void TColumnHeaderControl::OnRightClick(const SMouseDownRecord& record) {
  if (!fBrowser) return;
  TColumnPopupHelper popup(fBrowser);
  popup.PopUpAt(this, record.localPoint);
}

// ---------------------------------------------------------------------------------------------
// TColumnDragger

TColumnDragger::TColumnDragger(QDPoint start, TColumnHeaderControl* header, TColumnInfo* column)
    : TTracker(start, header), fColumn(column), fBrowser(header->GetBrowser()), fHeader(header) {}

// Only the horizontal coordinate is held to the header frame; the vertical is left free.
void TColumnDragger::ConstrainPoint(QDPoint, QDPoint& to) {
  QDRect frame;
  fHeader->GetLocalFrameRect(frame);
  if (to.h < frame.left) to.h = frame.left;
  if (to.h > frame.right) to.h = frame.right;
}

// Redrawing the header first erases the previous frame's ghost. The pointer is converted through
// port coordinates into the browser, and the column under it becomes the target unless it is the
// dragged one.
void TColumnDragger::Move(QDPoint from, QDPoint& to, bool moved) {
  if (!moved || !fBrowser) return;
  fHeader->DrawClipped(nullptr, 1, true);
  fHeader->PrepareDrawing(fHeader);
  QDPoint inBrowser = to;
  fHeader->ConvertLocalToPort(inBrowser);
  fBrowser->ConvertPortToLocal(inBrowser);
  fTarget = fBrowser->ColumnAtPoint(inBrowser);
  if (fTarget == fColumn) fTarget = nullptr;
  QDRect cell;
  // The dragged title is drawn pressed, shifted by the horizontal distance from from to to, and
  // outlined in red.
  if (fHeader->GetColumnRect(fColumn, cell) || cell.Width() > 0) {
    const SInt16 shift = SInt16(to.h - from.h);
    cell.left = SInt16(cell.left + shift);
    cell.right = SInt16(cell.right + shift);
    fHeader->DrawHeaderCell(fColumn, true, fColumn->fTag == fBrowser->GetSortColumn(),
                            fBrowser->GetSortDirection() == 1, cell);
    gGDI.SetForeColour(QDColour(0xFFFF, 0, 0));
    gGDI.SetPenSize(1, 1);
    gGDI.OutlineRect(FRect(cell));
  }
  QDRect target;
  if (fTarget && fHeader->GetColumnRect(fTarget, target)) {
    // The pointer past the target's middle means after. Target 100..180 has its middle at 140, so
    // h 150 draws a 2 px bar at 178..180.
    fAfter = to.h > target.left + target.Width() / 2;
    const SInt16 edge = fAfter ? target.right : target.left;
    gGDI.SetForeColour(QDColour(0xFFFF, 0, 0));
    gGDI.FillRect(FRect(QDRect(SInt16(edge - 2), target.top, edge, target.bottom)));
  }
}

void TColumnDragger::End() {
  if (!fBrowser) return;
  if (fTarget && fTarget != fColumn) {
    // Half an order step places the column just before or after the target. With orders 1, 2, 3,
    // 4, dragging column 4 before column 2 gives it 1.5. Sorting yields 1, 4, 2, 3, which is
    // renumbered 1..4 and saved.
    fColumn->fOrder = fTarget->fOrder + (fAfter ? 0.5 : -0.5);
    fBrowser->SortColumnList();
    TArray<TColumnInfo*>& columns = fBrowser->GetColumns();
    for (SInt32 i = 1; i <= columns.GetCount(); ++i) columns.ItemAt(i)->fOrder = i;
    fBrowser->SaveColumnOrder();
    fBrowser->UpdateImageSize(true);
  }
  fHeader->DrawClipped(nullptr, 1, true);
  fBrowser->DrawClipped(nullptr, 1, true);
}

// ---------------------------------------------------------------------------------------------
// TColumnPopupHelper

TColumnPopupHelper::TColumnPopupHelper(TDataBrowser* browser)
    : TPopupHelper(131, true), fBrowser(browser) {}

// Command 1000 + n stands for list index n, for at most 99 columns. Each item is checked when
// shown and disabled unless enabled in the menu.
void TColumnPopupHelper::BuildMenu(LMenu* menu) {
  TArray<TColumnInfo*>& columns = fBrowser->GetColumns();
  for (SInt32 n = 1; n <= columns.GetCount() && n < 100; ++n) {
    TColumnInfo* each = columns.ItemAt(n);
    menu->InsertItem(each->fMenuText, 1000 + n, menu->GetItemCount());
    const SInt16 index = menu->GetItemCount();
    menu->SetItemChecked(index, each->IsShown());
    if (!each->fEnabledInMenu) menu->DisableItem(index);
  }
}

// Only 1000..1099 are handled, mapped back to index command - 1000; the base class runs first in
// every case.
bool TColumnPopupHelper::OnItemChosen(SInt32 command) {
  TPopupHelper::OnItemChosen(command);
  if (command < 1000 || command > 1099) return false;
  TColumnInfo* column = nullptr;
  if (!fBrowser->GetColumns().GetItemAt(command - 1000, column)) return false;
  column->SetShown(!column->IsShown());
  fBrowser->Refresh();
  return true;
}
