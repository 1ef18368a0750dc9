/*
 * Implements the data browser view. It holds a tree of items in fItems with lazily made child
 * arrays, and at most one selected item. A comparator, when set, keeps the arrays sorted. Rows are
 * found by walking the shown, expanded tree top to bottom and summing row heights in image
 * coordinates, then mapped to local coordinates clamped to 16 bits. Batch update mode suspends
 * image resizing and keep-sorted so many changes cost one recompute; scope objects wrap a batch or
 * restore the selected row number. Sorting shows status and progress panes for its duration, and
 * expanding or collapsing can animate through an item's extra height.
 */
#include "widgets/TDataBrowser.h"

#include <algorithm>

#include "application/UDisclosureTriangle.h"
#include "application/UTheme.h"
#include "framework/core/LStream.h"
#include "framework/win32/LWindow.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"
#include "platform/win32/WinInput.h"
#include "utilities/UThemeDrawing.h"
#include "widgets/TColumnInfo.h"
#include "widgets/TInlineEditText.h"
#include "framework/core/TSortProgressIndicator.h"

namespace {
// 0 means no columns submenu, and ColumnsSubmenu then returns null.
SInt16 gColumnsSubmenuId = 0;

// Saturates instead of wrapping: 40000 becomes 32767, and -40000 becomes -32768.
SInt16 Clamp16(SInt64 v) {
  return SInt16(std::clamp<SInt64>(v, -32768, 32767));
}
}  // namespace

SInt16 GetColumnsSubmenuId() {
  return gColumnsSubmenuId;
}

void SetColumnsSubmenuId(SInt16 id) {
  gColumnsSubmenuId = id;
}

// ---------------------------------------------------------------------------------------------
// Construction

TDataBrowser::TDataBrowser(LStream* stream) : LView(stream), LCommander() {
  // The name is read right after the LView data in the stream.
  stream->ReadPString(fName);
  InitBrowser();
}

TDataBrowser::TDataBrowser(const SPaneRecord& pane, const SViewRecord& view, const LString& name,
                           LView* superView, LCommander* superior)
    : LView(pane, view, superView), LCommander(superior), fName(name) {
  InitBrowser();
}

void TDataBrowser::InitBrowser() {
  // The disclosure size comes from UI metrics; columns get the shared order comparator, so the
  // browser owns none.
  GetUIMetric(22, fDisclosureWidth);
  GetUIMetric(17, fDisclosureHeight);
  fColumns.SetComparator(GetColumnComparator(), false);
}

TDataBrowser::~TDataBrowser() {
  // The header control is told to forget the browser, so its destructor does not call back into
  // this object.
  if (fHeaderControl) fHeaderControl->ForgetBrowser();
  fHeaderControl = nullptr;
  fHeaderView = nullptr;
  delete fEditField;
  fEditField = nullptr;
  // Items are removed, with their notices, before the columns are deleted. The comparator is
  // deleted only when owned, and is then cleared from fItems.
  RemoveAllItems();
  TColumnInfo* column = nullptr;
  while (fColumns.PopLast(column)) delete column;
  delete fTypingTimeout;
  if (fOwnsComparator) delete fComparator;
  fComparator = nullptr;
  fItems.SetComparator(nullptr, false);
}

// ---------------------------------------------------------------------------------------------
// Selection

void TDataBrowser::ClearSelection() {
  SelectItem(nullptr);
}

// Selects the first top-level item; with an empty list, the selection is left unchanged.
void TDataBrowser::SelectFirstItem() {
  TDataBrowserItem* first = nullptr;
  if (fItems.GetItemAt(1, first)) SelectItem(first);
}

void TDataBrowser::SelectItem(TDataBrowserItem* item) {
  // Reselecting the current item does nothing. Otherwise any cell edit ends, and the old item is
  // deselected and notified before the new one, so a null item just clears the selection.
  if (item == fSelectedItem) return;
  EndCellEdit();
  DeselectItem(fSelectedItem);
  if (!item) return;
  fSelectedItem = item;
  item->OnNotice(kNoticeSelected);
  RedrawItem(item, nullptr, 0);
}

void TDataBrowser::DeselectItem(TDataBrowserItem* item) {
  // Acts only on the item that is currently selected.
  if (!item || item != fSelectedItem) return;
  fSelectedItem = nullptr;
  item->OnNotice(kNoticeDeselected);
  RedrawItem(item, nullptr, 0);
}

bool TDataBrowser::IsItemSelected(TDataBrowserItem* item) {
  return item && item == fSelectedItem;
}

void TDataBrowser::SelectLastItem() {
  TDataBrowserItem* last = nullptr;
  if (!fItems.GetItemAt(fItems.GetCount(), last)) return;
  // Descends just one level, into the last child of an expanded last item.
  if (last->CanExpand() && last->IsExpanded() && last->CountChildren() > 0)
    last = last->GetChild(last->CountChildren());
  SelectItem(last);
}

namespace {
// The n-th shown row in display order (counting down n).
TDataBrowserItem* NthShown(TArray<TDataBrowserItem*>* list, SInt32& n) {
  // n counts down over rows in display order, a parent before its children. With A expanded over
  // a1 and a2, then B, n = 3 gives a2. When nothing is found, n has been reduced by every row
  // visited.
  if (!list) return nullptr;
  for (SInt32 i = 1; i <= list->GetCount(); ++i) {
    TDataBrowserItem* item = list->ItemAt(i);
    if (--n == 0) return item;
    if (item->IsExpanded())
      if (TDataBrowserItem* found = NthShown(item->GetChildren(), n)) return found;
  }
  return nullptr;
}

// Adds one to n per shown row up to and including the item. A null item matches nothing, so n ends
// as the count of every shown row, which CountItemsOfKind uses.
bool RowNumberOf(TArray<TDataBrowserItem*>* list, TDataBrowserItem* item, SInt32& n) {
  if (!list) return false;
  for (SInt32 i = 1; i <= list->GetCount(); ++i) {
    TDataBrowserItem* each = list->ItemAt(i);
    ++n;
    if (each == item) return true;
    if (each->IsExpanded() && RowNumberOf(each->GetChildren(), item, n)) return true;
  }
  return false;
}
}  // namespace

void TDataBrowser::SelectRow(SInt32 n) {
  // Cleared first, so an out-of-range row leaves nothing selected. Without an outline column, row
  // n is simply top-level index n.
  ClearSelection();
  if (n < 1) return;
  TDataBrowserItem* item = nullptr;
  if (HasOutlineColumn()) {
    SInt32 count = n;
    item = NthShown(&fItems, count);
  } else {
    fItems.GetItemAt(n, item);
  }
  if (item) SelectItem(item);
}

SInt32 TDataBrowser::GetRowNumber(TDataBrowserItem* item) {
  if (!item) return 0;
  // Returns 0 when the item is not a shown row.
  if (!HasOutlineColumn()) return IndexOfItem(fItems, item);
  SInt32 n = 0;
  return RowNumberOf(&fItems, item, n) ? n : 0;
}

// ---------------------------------------------------------------------------------------------
// The item tree

void TDataBrowser::AddItem(TDataBrowserItem* item, TDataBrowserItem* parent) {
  // The start-up reset of option rows comes with the options browser.
  InsertItem(item, parent, kLastIndex, true);
}

void TDataBrowser::InsertItem(TDataBrowserItem* item, TDataBrowserItem* parent, SInt32 index,
                              bool notify) {
  if (!item) return;
  item->SetParent(parent);
  item->SetBrowser(this);
  TArray<TDataBrowserItem*>* list = &fItems;
  if (parent) {
    // A child array is made the first time a parent receives a child, with the browser's
    // comparator and keep-sorted.
    if (!parent->GetChildren()) {
      auto* children = new TArray<TDataBrowserItem*>();
      if (fComparator) {
        children->SetComparator(fComparator, false);
        children->SetKeepSorted(true);
      }
      parent->SetChildren(children);
    }
    list = parent->GetChildren();
  }
  // The index is clamped into 1..count + 1, so anything past the end appends and anything below 1
  // inserts first.
  list->InsertItemsAt(1, std::clamp<SInt32>(index, 1, list->GetCount() + 1), item);
  UpdateImageSize(false);
  InvalidateFrame();
  if (notify) item->OnNotice(kNoticeAdded);
}

SInt32 TDataBrowser::CountItemsOfKind(SInt32 kind, bool includeExpanded) {
  // Kinds 0 and 2 count nothing and kind 1 counts the selection. Other kinds count top-level
  // items, or every shown row when an outline column is set and expanded rows are included.
  if (kind == 0 || kind == 2) return 0;
  if (kind == 1) return fSelectedItem ? 1 : 0;
  if (!includeExpanded || !HasOutlineColumn()) return fItems.GetCount();
  SInt32 n = 0;
  RowNumberOf(&fItems, nullptr, n);
  return n;
}

// Matches by IsSameItem and searches every child array, collapsed ones included.
bool TDataBrowser::FindHolder(TArray<TDataBrowserItem*>* list, TDataBrowserItem* item,
                              TArray<TDataBrowserItem*>*& holder, TDataBrowserItem*& found) {
  if (!list) return false;
  for (SInt32 i = 1; i <= list->GetCount(); ++i) {
    TDataBrowserItem* each = list->ItemAt(i);
    if (each->IsSameItem(item)) {
      holder = list;
      found = each;
      return true;
    }
    if (FindHolder(each->GetChildren(), item, holder, found)) return true;
  }
  return false;
}

void TDataBrowser::RemoveItem(TDataBrowserItem* item) {
  // The match is taken out of its array and sent kNoticeRemoved; no delete occurs here.
  EndCellEdit();
  if (!item) return;
  TArray<TDataBrowserItem*>* holder = nullptr;
  TDataBrowserItem* found = nullptr;
  if (!FindHolder(&fItems, item, holder, found)) return;
  DeselectItem(found);
  holder->RemoveAt(1, IndexOfItem(*holder, found));
  found->OnNotice(kNoticeRemoved);
  UpdateImageSize(false);
  InvalidateFrame();
}

// Like RemoveItem, but with no notice, no edit ending and no relayout.
bool TDataBrowser::DetachItem(TDataBrowserItem* item) {
  TArray<TDataBrowserItem*>* holder = nullptr;
  TDataBrowserItem* found = nullptr;
  if (!FindHolder(&fItems, item, holder, found)) return false;
  DeselectItem(found);
  holder->RemoveAt(1, IndexOfItem(*holder, found));
  return true;
}

namespace {
// Removes every item that cannot expand or has no child array, and recurses into the others. i
// advances only past kept items, because a removal shifts the next item into slot i. Returns true
// if anything was removed at any depth.
bool RemoveLeaves(TDataBrowser* browser, TArray<TDataBrowserItem*>* list) {
  bool removed = false;
  for (SInt32 i = 1; i <= list->GetCount();) {
    TDataBrowserItem* each = list->ItemAt(i);
    if (!each->CanExpand() || !each->GetChildren()) {
      browser->DeselectItem(each);
      list->RemoveAt(1, i);
      each->OnNotice(kNoticeRemoved);
      removed = true;
    } else {
      removed = RemoveLeaves(browser, each->GetChildren()) || removed;
      ++i;
    }
  }
  return removed;
}
}  // namespace

void TDataBrowser::RemoveChildren(TDataBrowserItem* item) {
  EndCellEdit();
  // Only leaves are removed; nested containers stay in place.
  if (!item || !item->CanExpand() || item->CountChildren() == 0) return;
  if (RemoveLeaves(this, item->GetChildren())) {
    UpdateImageSize(false);
    InvalidateFrame();
  }
}

void TDataBrowser::RemoveAllItems() {
  EndCellEdit();
  // The earlier batch state is restored afterwards, so a batch the caller started stays open.
  // Top-level items are popped from the end; their children are not visited.
  const bool wasBatch = fBatchUpdating;
  SetBatchUpdate(true);
  TDataBrowserItem* item = nullptr;
  while (fItems.PopLast(item)) {
    DeselectItem(item);
    item->OnNotice(kNoticeRemoved);
  }
  SetBatchUpdate(wasBatch);
  UpdateImageSize(false);
  InvalidateFrame();
}

namespace {
// Searches only under expanded items. exact compares pointers; otherwise IsSameItem decides.
TDataBrowserItem* FindShown(TArray<TDataBrowserItem*>* list, TDataBrowserItem* item, bool exact) {
  if (!list) return nullptr;
  for (SInt32 i = 1; i <= list->GetCount(); ++i) {
    TDataBrowserItem* each = list->ItemAt(i);
    if (exact ? each == item : each->IsSameItem(item)) return each;
    if (each->IsExpanded())
      if (TDataBrowserItem* found = FindShown(each->GetChildren(), item, exact)) return found;
  }
  return nullptr;
}
}  // namespace

TDataBrowserItem* TDataBrowser::FindItem(TDataBrowserItem* item, bool exact) {
  return item ? FindShown(&fItems, item, exact) : nullptr;
}

TDataBrowserItem* TDataBrowser::FindItemNearKey(const void* key) {
  // Needs a comparator and a sorted, keep-sorted list. It returns the item at the key's insertion
  // index, the first one at or after the key, or null when that index is past the end.
  if (!fComparator || !fItems.IsSorted() || !fItems.IsKeepSorted()) return nullptr;
  const SInt32 index = fItems.InsertIndexOfKey(key);
  TDataBrowserItem* item = nullptr;
  return fItems.GetItemAt(index, item) ? item : nullptr;
}

TDataBrowserItem* TDataBrowser::FindItemByKey(const void* key, bool deep) {
  TDataBrowserItem* item = nullptr;
  // The top-level key lookup needs a comparator; the deep search through each top-level item's
  // FindByKey does not.
  if (fComparator && fItems.GetItemAt(fItems.IndexOfKey(key), item)) return item;
  if (!deep) return nullptr;
  for (SInt32 i = 1; i <= fItems.GetCount(); ++i)
    if (TDataBrowserItem* found = fItems.ItemAt(i)->FindByKey(key)) return found;
  return nullptr;
}

void TDataBrowser::SelectItemByKey(const void* key) {
  // Scrolls before selecting, so the redraw in SelectItem hits the row at its new place.
  if (TDataBrowserItem* item = FindItemNearKey(key)) {
    ScrollItemIntoView(item, 0, false);
    SelectItem(item);
  }
}

// ---------------------------------------------------------------------------------------------
// Outline and sorting

SInt16 TDataBrowser::DeepestExpandedLevel(TArray<TDataBrowserItem*>* list) {
  // Counts levels of expanded, non-empty nesting. A top-level item expanded over children gives 1,
  // and one more expanded level below it gives 2; collapsed or empty items add nothing.
  if (!list) return 0;
  SInt16 deepest = 0;
  for (SInt32 i = 1; i <= list->GetCount(); ++i) {
    TDataBrowserItem* each = list->ItemAt(i);
    if (each->IsExpanded() && each->CountChildren() > 0)
      deepest = std::max<SInt16>(deepest, SInt16(1 + DeepestExpandedLevel(each->GetChildren())));
  }
  return deepest;
}

void TDataBrowser::RecomputeDeepestLevel() {
  const SInt16 level = HasOutlineColumn() ? DeepestExpandedLevel(&fItems) : 0;
  // Refreshes only on a change, because the outline column's GetWidth depends on the deepest
  // level.
  if (level != fDeepestLevel) {
    fDeepestLevel = level;
    Refresh();
  }
}

void TDataBrowser::SetOutlineColumn(FourCharCode tag) {
  fOutlineColumn = tag;
  // Tag 0 turns the outline off, and the depth becomes 0.
  fDeepestLevel = tag ? DeepestExpandedLevel(&fItems) : 0;
  Refresh();
}

void TDataBrowser::SetWidenOutlineColumn(bool on) {
  fWidenOutlineColumn = on;
  Refresh();
}

void TDataBrowser::SetComparator(TDataBrowserItemComparator* comparator, bool owned) {
  // An owned comparator is deleted unless the same one is set again. Child arrays made earlier
  // keep the comparator they were given. The items are not resorted here.
  if (fOwnsComparator && comparator != fComparator) delete fComparator;
  fComparator = comparator;
  fOwnsComparator = owned;
  fItems.SetComparator(comparator, false);
  if (comparator) {
    comparator->SetBrowser(this);
    fItems.SetKeepSorted(true);
  }
}

void TDataBrowser::ResortItems(TArray<TDataBrowserItem*>* list) {
  // Recurses only into expanded items, so collapsed children keep their old order.
  if (!fComparator || !list) return;
  list->MarkUnsorted();
  list->SortItems();
  for (SInt32 i = 1; i <= list->GetCount(); ++i) {
    TDataBrowserItem* each = list->ItemAt(i);
    if (each->IsExpanded()) ResortItems(each->GetChildren());
  }
}

namespace {
// The sort panes around one sort.
class StSortPanes {
 public:
  // The progress pane is published through a global only while this object lives; the destructor
  // clears it, hides the status pane and finishes the progress.
  explicit StSortPanes(TDataBrowser* browser) : fBrowser(browser) {
    gSortProgressIndicator = browser->fSortProgressPane;
    if (LPane* status = browser->fSortStatusPane) {
      status->ShowPane();
      status->SetTitleText(LStr255(10202, 1));
      status->DrawClipped(nullptr, 1, true);
    }
  }
  ~StSortPanes() {
    gSortProgressIndicator = nullptr;
    if (fBrowser->fSortStatusPane) fBrowser->fSortStatusPane->HidePane();
    if (fBrowser->fSortProgressPane) fBrowser->fSortProgressPane->Finish();
  }

 private:
  TDataBrowser* fBrowser;
};
}  // namespace

void TDataBrowser::SortByColumn(FourCharCode tag) {
  // The panes appear even when the tag names no sortable column, in which case nothing else
  // changes.
  StSortPanes panes(this);
  TColumnInfo* column = FindColumn(tag);
  if (column && column->fSortable) {
    fSortColumn = tag;
    ResortItems(&fItems);
    if (fSelectedItem) fSelectedItem->ScrollIntoView(tag, false);
    Refresh();
  }
}

void TDataBrowser::SetSortDirection(bool descending) {
  StSortPanes panes(this);
  // Stored as 1 or 0, the value GetSortDirection is compared with elsewhere.
  fSortDescending = descending ? 1 : 0;
  ResortItems(&fItems);
  InvalidateFrame();
}

void TDataBrowser::SetBatchUpdate(bool on) {
  // Repeated calls with the same value do nothing, and batches are not counted, so an inner end
  // closes an outer batch too. Ending a batch recomputes the depth and image size and turns
  // keep-sorted back on.
  if (on == fBatchUpdating) return;
  fBatchUpdating = on;
  if (on) {
    if (fComparator) fItems.SetKeepSorted(false);
    return;
  }
  RecomputeDeepestLevel();
  UpdateImageSize(false);
  if (fComparator) fItems.SetKeepSorted(true);
}

void TDataBrowser::ToggleExpanded(TDataBrowserItem* item) {
  EndCellEdit();
  if (!item) return;
  PrepareDrawing(this);
  SetBatchUpdate(true);
  TDataBrowserItem* last = nullptr;
  fItems.GetItemAt(fItems.GetCount(), last);
  // The last top-level item never animates, nor does anything when fAnimateDisclosure is off.
  const bool slides = fAnimateDisclosure && item != last;
  const SInt32 childCount = item->CountChildren();
  if (item->IsExpanded()) {
    // The children's height is measured while still expanded, before the flag is cleared.
    const SInt32 height = ItemsHeight(item->GetChildren());
    item->SetExpandedFlag(false);
    item->OnNotice(kNoticeCollapsed);
    for (SInt32 i = 1; i <= childCount; ++i) item->GetChild(i)->OnNotice(kNoticeParentCollapsed);
    RecomputeDeepestLevel();
    if (slides) {
      // Extra height shrinks in 15 px steps: a height of 50 draws 35, 20 and 5. Clearing
      // fBatchUpdating for one call lets UpdateImageSize run inside the batch.
      for (SInt32 extra = height - 15; extra > 0; extra -= 15) {
        item->SetExtraHeight(SInt16(extra));
        fBatchUpdating = false;
        UpdateImageSize(false);
        fBatchUpdating = true;
        DrawNow();
      }
      item->SetExtraHeight(0);
    }
  } else {
    item->SetExpandedFlag(true);
    item->OnNotice(kNoticeExpanded);
    RecomputeDeepestLevel();
    if (slides && item->GetChildren()) {
      const SInt32 height = ItemsHeight(item->GetChildren());
      // Grows in 15 px steps, 15, 30 and 45 for a height of 50. Rows with extra height skip their
      // children in ItemsHeight and WalkRows, so the extra height stands in for them.
      for (SInt32 extra = 15; extra < height; extra += 15) {
        item->SetExtraHeight(SInt16(extra));
        fBatchUpdating = false;
        UpdateImageSize(false);
        fBatchUpdating = true;
        DrawNow();
      }
      item->SetExtraHeight(0);
    }
    // Children hear of the expansion only after the animation.
    for (SInt32 i = 1; i <= childCount; ++i) item->GetChild(i)->OnNotice(kNoticeParentExpanded);
  }
  // Ending the batch does the final depth, image size and sort work.
  SetBatchUpdate(false);
  InvalidateFrame();
}

void TDataBrowser::DrawNow() {
  if (IsShown()) DrawClipped(nullptr, 1, true);
}

// ---------------------------------------------------------------------------------------------
// Geometry

SInt16 TDataBrowser::GetItemRowHeight(TDataBrowserItem* item) {
  // Variable heights come from the item and the frame; the extra height is added in both cases.
  QDRect frame;
  GetLocalFrameRect(frame);
  const SInt16 height = fVariableRowHeights ? item->GetRowHeight(frame) : fRowHeight;
  return SInt16(height + item->GetExtraHeight());
}

SInt32 TDataBrowser::ItemsHeight(TArray<TDataBrowserItem*>* list) {
  if (!list) return 0;
  // With fixed heights and no outline, the height is count times row height: 20 rows at 18 px give
  // 360.
  if (!fVariableRowHeights && !HasOutlineColumn()) return list->GetCount() * fRowHeight;
  SInt32 height = 0;
  for (SInt32 i = 1; i <= list->GetCount(); ++i) {
    TDataBrowserItem* each = list->ItemAt(i);
    height += GetItemRowHeight(each);
    // Children count only under an expanded item with no extra height, the same rule WalkRows
    // uses.
    if (each->IsExpanded() && each->CountChildren() > 0 && each->GetExtraHeight() == 0)
      height += ItemsHeight(each->GetChildren());
  }
  return height;
}

void TDataBrowser::UpdateImageSize(bool redrawHeader) {
  // Skipped during a batch; SetBatchUpdate(false) makes the call.
  if (fBatchUpdating) return;
  ResizeImageTo(TotalColumnWidth(), ItemsHeight(&fItems), redrawHeader);
  if (fHeaderView) {
    SInt32 height = kColumnHeaderHeight;
    GetUIMetric(20, height);
    fHeaderView->ResizeImageTo(TotalColumnWidth(), height, false);
    if (redrawHeader) fHeaderView->InvalidateFrame();
  }
}

void TDataBrowser::GetFirstRowRect(SImageRect& rect, bool firstRowOnly) {
  // Fields go top, left, bottom, right: the whole image, or only the first row's height when
  // asked.
  rect = SImageRect{0, 0, fImageHeight, fImageWidth};
  TDataBrowserItem* first = nullptr;
  if (firstRowOnly && fItems.GetItemAt(1, first)) rect.bottom = GetItemRowHeight(first);
}

bool TDataBrowser::ImageRectToLocal(const SImageRect& image, QDRect& local) {
  const QDPoint tl = ImageToLocalPoint({image.left, image.top});
  // The offset is computed in 64 bits and each edge is clamped to 16 bits. The result is true only
  // when the rect overlaps the frame vertically.
  const SInt64 dh = SInt64(tl.h) - image.left, dv = SInt64(tl.v) - image.top;
  local = QDRect(Clamp16(image.left + dh), Clamp16(image.top + dv), Clamp16(image.right + dh),
                 Clamp16(image.bottom + dv));
  QDRect frame;
  GetLocalFrameRect(frame);
  return local.top < frame.bottom && frame.top < local.bottom;
}

namespace {
// top is the image coordinate where the next row starts.
struct SRowWalk {
  TDataBrowser* browser;
  SInt32 top;
  SInt32 frameBottom;  // image coordinates
};

// Walks the shown rows; the visitor answers true to stop.
template <typename Visit>
bool WalkRows(SRowWalk& walk, TArray<TDataBrowserItem*>* list, SInt16 depth, Visit& visit) {
  // The visitor gets each row's top, bottom and depth; returning true stops the whole walk.
  if (!list) return false;
  for (SInt32 i = 1; i <= list->GetCount(); ++i) {
    TDataBrowserItem* each = list->ItemAt(i);
    const SInt32 height = walk.browser->GetItemRowHeight(each);
    if (visit(each, walk.top, walk.top + height, depth)) return true;
    walk.top += height;
    if (each->IsExpanded() && each->GetExtraHeight() == 0 &&
        WalkRows(walk, each->GetChildren(), SInt16(depth + 1), visit))
      return true;
  }
  return false;
}
}  // namespace

// The walk stops once a row passes the frame's bottom. A hit row spans the larger of the image
// width and the frame width.
TDataBrowserItem* TDataBrowser::ItemAtPoint(QDPoint localPoint, QDRect* rowRect) {
  const SPoint32 p = LocalToImagePoint(localPoint);
  QDRect frame;
  GetLocalFrameRect(frame);
  const SInt32 frameBottom = LocalToImagePoint(QDPoint(frame.left, frame.bottom)).v;
  TDataBrowserItem* hit = nullptr;
  SImageRect hitRect;
  SRowWalk walk{this, 0, frameBottom};
  auto visit = [&](TDataBrowserItem* item, SInt32 top, SInt32 bottom, SInt16) {
    if (p.v >= top && p.v < bottom && p.h >= 0 &&
        p.h < std::max<SInt32>(fImageWidth, frame.Width())) {
      hit = item;
      hitRect = SImageRect{top, 0, bottom, std::max<SInt32>(fImageWidth, frame.Width())};
      return true;
    }
    return bottom > frameBottom;
  };
  WalkRows(walk, &fItems, 0, visit);
  if (hit && rowRect) ImageRectToLocal(hitRect, *rowRect);
  return hit;
}

// Walks until the item is reached; a collapsed or absent item leaves found false.
bool TDataBrowser::GetItemImageRect(TDataBrowserItem* item, SImageRect& rect) {
  bool found = false;
  SRowWalk walk{this, 0, 0};
  QDRect frame;
  GetLocalFrameRect(frame);
  auto visit = [&](TDataBrowserItem* each, SInt32 top, SInt32 bottom, SInt16) {
    if (each != item) return false;
    rect = SImageRect{top, 0, bottom, std::max<SInt32>(fImageWidth, frame.Width())};
    found = true;
    return true;
  };
  WalkRows(walk, &fItems, 0, visit);
  return found;
}

// Returns false with an empty rect when the item is not a shown row or lies outside the frame
// vertically.
bool TDataBrowser::GetItemRect(TDataBrowserItem* item, QDRect& rect) {
  rect = QDRect();
  SImageRect image;
  if (!item || !GetItemImageRect(item, image)) return false;
  if (!ImageRectToLocal(image, rect)) {
    rect = QDRect();
    return false;
  }
  return true;
}

// Image coordinate of the column's left edge; hidden columns add nothing. An absent column gets
// the total width.
SInt32 TDataBrowser::GetColumnLeft(TColumnInfo* column) const {
  SInt32 left = 0;
  for (SInt32 i = 1; i <= fColumns.GetCount(); ++i) {
    TColumnInfo* each = fColumns.ItemAt(i);
    if (each == column) return left;
    if (each->IsShown()) left += each->GetWidth();
  }
  return left;
}

bool TDataBrowser::GetCellRect(TDataBrowserItem* item, FourCharCode tag, QDRect& rect) {
  TColumnInfo* column = FindColumn(tag);
  if (!column || !column->IsShown()) {
    rect = QDRect();
    return false;
  }
  QDRect row;
  if (item) {
    // With no item, the cell spans the frame's full height.
    if (!GetItemRect(item, row)) return false;
  } else {
    GetLocalFrameRect(row);
  }
  const QDPoint origin = ImageToLocalPoint({0, 0});
  rect = row;
  // The local image origin plus the column offset, clamped to 16 bits.
  rect.left = Clamp16(SInt64(origin.h) + GetColumnLeft(column));
  rect.right = Clamp16(SInt64(rect.left) + column->GetWidth());
  return true;
}

// Returns the first shown column whose cell contains the point, or null with an empty rect.
TColumnInfo* TDataBrowser::CellAtPoint(TDataBrowserItem* item, QDPoint point, QDRect& rect) {
  for (SInt32 i = 1; i <= fColumns.GetCount(); ++i) {
    TColumnInfo* each = fColumns.ItemAt(i);
    if (!each->IsShown()) continue;
    QDRect cell;
    if (GetCellRect(item, each->fTag, cell) && cell.Contains(point)) {
      rect = cell;
      return each;
    }
  }
  rect = QDRect();
  return nullptr;
}

TColumnInfo* TDataBrowser::ColumnAtPoint(QDPoint point) {
  const SInt32 h = LocalToImagePoint(point).h;
  SInt32 left = 0;
  for (SInt32 i = 1; i <= fColumns.GetCount(); ++i) {
    TColumnInfo* each = fColumns.ItemAt(i);
    if (!each->IsShown()) continue;
    const SInt32 right = left + each->GetWidth();
    // The left edge is excluded and the right edge included: for a column at 0..100, h 0 matches
    // nothing and h 100 matches it.
    if (h > left && h <= right) return each;
    left = right;
  }
  return nullptr;
}

bool TDataBrowser::GetDisclosureRect(TDataBrowserItem* item, QDRect& rect) {
  QDRect row;
  if (!item || !GetItemRect(item, row)) {
    rect = QDRect();
    return false;
  }
  rect = row;
  // Unless fDisclosureInWholeRow is set, only the first fRowHeight pixels of the row are used.
  if (!fDisclosureInWholeRow) rect.bottom = SInt16(rect.top + fRowHeight);
  TColumnInfo* outline = FindColumn(fOutlineColumn);
  if (outline) rect.left = Clamp16(SInt64(ImageToLocalPoint({0, 0}).h) + GetColumnLeft(outline));
  // Indented by depth times fIndentStep from the outline column's left edge.
  rect.left = Clamp16(SInt64(rect.left) + SInt64(item->GetDepth()) * fIndentStep);
  if (fReserveDisclosureRoom || item->CanExpand() || item->GetParent()) {
    rect.left = SInt16(rect.left + fDisclosureGap);
    rect.right = SInt16(rect.left + fDisclosureWidth);
  }
  // Centred vertically: a row of 18 and a triangle of 12 give top + 3.
  rect.top = SInt16(rect.top + (rect.Height() - fDisclosureHeight) / 2);
  rect.bottom = SInt16(rect.top + fDisclosureHeight);
  // Top-level rows in a first-shown outline column move 3 px right.
  if (!item->GetParent() && outline && outline->IsFirstShownColumn()) {
    rect.left = SInt16(rect.left + 3);
    rect.right = SInt16(rect.right + 3);
  }
  return true;
}

void TDataBrowser::GetCellTextRect(TDataBrowserItem* item, TColumnInfo* column, SInt16 depth,
                                   QDRect& rect) {
  // Shrinks the given cell rect in place into the text area.
  if (!item || !column) return;
  rect.left = SInt16(rect.left + fCellMarginH);
  if (column->fTag == fOutlineColumn) {
    rect.left = Clamp16(SInt64(rect.left) + SInt64(depth) * fIndentStep);
    if (fReserveDisclosureRoom || item->CanExpand() || item->GetParent())
      rect.left = Clamp16(SInt64(rect.left) + fDisclosureWidth + fDisclosureGap);
    if (fDisclosureGap == 0 && depth == 0 && column->IsFirstShownColumn())
      rect.left = SInt16(rect.left + 3);
  }
  rect.right = SInt16(rect.right - fCellMarginH);
  rect.top = SInt16(rect.top + fCellMarginV);
  rect.bottom = SInt16(rect.bottom - fCellMarginV);
  // An overflowing column extends its text right across the following shown columns while they
  // have no content in this item. It stops at the first one that has content, so an empty 80 px
  // neighbour adds 80.
  if (column->fOverflow) {
    bool after = false;
    for (SInt32 i = 1; i <= fColumns.GetCount(); ++i) {
      TColumnInfo* each = fColumns.ItemAt(i);
      if (each == column) {
        after = true;
        continue;
      }
      if (!after || !each->IsShown()) continue;
      if (item->HasCellContent(each->fTag)) break;
      rect.right = Clamp16(SInt64(rect.right) + each->GetWidth());
    }
  }
}

TDataBrowserItem* TDataBrowser::DropPositionAt(QDPoint point, SInt16& position) {
  QDRect row;
  TDataBrowserItem* item = ItemAtPoint(point, &row);
  if (!item) return nullptr;
  // The row is split into thirds: a row of 18 gives bands of 6. The top third is before. The
  // middle is into for items accepting children. The bottom is into only for an expanded item
  // accepting children; every other case is after.
  const SInt16 band = SInt16(row.Height() / 3);
  if (point.v < row.top + band)
    position = kDropBefore;
  else if (point.v < row.top + 2 * band)
    position = item->AcceptsChildren() ? kDropInto : kDropAfter;
  else
    position = item->AcceptsChildren() && item->IsExpanded() ? kDropInto : kDropAfter;
  return item;
}

// ---------------------------------------------------------------------------------------------
// Redraw and scrolling

void TDataBrowser::Refresh() {
  // Also invalidates the header, which InvalidateFrame alone does not reach.
  InvalidateFrame();
  if (fHeaderView) fHeaderView->InvalidateFrame();
}

void TDataBrowser::RedrawIfColumnShown(FourCharCode tag) {
  if (IsColumnShown(tag)) InvalidateFrame();
}

void TDataBrowser::RedrawItem(TDataBrowserItem* item, TDataBrowserItem*, FourCharCode tag) {
  // Tags 1 and 4 never cause a redraw; any other non-zero tag redraws only if its column is shown.
  if (!IsShown() || !item || tag == 1 || tag == 4) return;
  if (tag != 0 && !IsColumnShown(tag)) return;
  QDRect row;
  if (!GetItemRect(item, row)) return;
  QDRect frame;
  GetLocalFrameRect(frame);
  // The dirty area spans the whole frame width, not just the item's cells.
  row.left = frame.left;
  row.right = frame.right;
  ConvertRectLocalToPort(row);
  MarkPortRectDirty(row, false);
}

void TDataBrowser::RedrawColumn(FourCharCode tag, bool wholeRows) {
  // The visitor always returns false, so every shown row is visited and only rows whose cell
  // changed are redrawn.
  if (!IsShown() || !IsColumnShown(tag) || !PrepareDrawing(this)) return;
  TColumnInfo* column = FindColumn(tag);
  if (!column) return;
  SRowWalk walk{this, 0, 0};
  const bool active = IsActiveAndShown();
  auto visit = [&](TDataBrowserItem* item, SInt32 top, SInt32 bottom, SInt16 depth) {
    if (!item->CellChanged(tag)) return false;
    QDRect row;
    if (!ImageRectToLocal(SImageRect{top, 0, bottom, std::max<SInt32>(fImageWidth, fWidth)}, row))
      return false;
    // Whole rows are only marked dirty; otherwise the cell is drawn at once.
    if (wholeRows) {
      ConvertRectLocalToPort(row);
      MarkPortRectDirty(row, false);
      return false;
    }
    QDRect cell;
    if (!GetCellRect(item, tag, cell)) return false;
    // Limited to one fixed row height; the background is painted only when the item supplies no
    // selection colour.
    cell.bottom = std::min<SInt16>(cell.bottom, SInt16(cell.top + fRowHeight));
    QDColour colour;
    if (!item->GetSelectionColour(colour, active)) DrawRowBackground(cell, item->GetRowIndex());
    DrawCell(item, column, cell, item->IsSelected(), active && item->IsActive(), depth);
    return false;
  };
  WalkRows(walk, &fItems, 0, visit);
}

void TDataBrowser::ScrollTo(SInt32 top, SInt32 left) {
  // The arguments go left first, the reverse of this method's own order.
  ScrollContentTo(left, top, true);
}

void TDataBrowser::ScrollItemIntoView(TDataBrowserItem* item, FourCharCode tag, bool toTop) {
  if (tag != 0 && !IsColumnShown(tag)) return;
  SImageRect row;
  if (!item || !GetItemImageRect(item, row)) return;
  QDRect frameLocal;
  GetLocalFrameRect(frameLocal);
  const SPoint32 ftl = LocalToImagePoint(QDPoint(frameLocal.left, frameLocal.top));
  const SImageRect frame{ftl.v, ftl.h, ftl.v + frameLocal.Height(), ftl.h + frameLocal.Width()};
  auto inside = [&](SInt32 h, SInt32 v) {
    return h >= frame.left && h < frame.right && v >= frame.top && v < frame.bottom;
  };
  // Does nothing when the row is already fully inside the frame.
  if (inside(row.left, row.top) && inside(row.right - 1, row.bottom - 1)) return;
  SImageRect cell = row;
  // With a shown column, the scroll aims at that cell horizontally; otherwise it aims at the whole
  // row.
  if (TColumnInfo* column = FindColumn(tag); column && column->GetWidth() > 0) {
    cell.left = GetColumnLeft(column);
    cell.right = cell.left + column->GetWidth();
  }
  SInt32 dh = 0, dv = 0;
  if (cell.right > frame.right) dh = cell.right - frame.right;
  if (cell.left - dh < frame.left) dh = cell.left - frame.left;
  // Frame 100..300 and row 320..338 give dv 38, or 220 with toTop. A row above the frame always
  // scrolls to the top.
  if (row.bottom > frame.bottom) dv = toTop ? row.top - frame.top : row.bottom - frame.bottom;
  if (row.top - dv < frame.top) dv = row.top - frame.top;
  if (dh != 0 || dv != 0) ScrollContentClampedBy(dh, dv, true);
}

bool TDataBrowser::ScrollContentClampedBy(SInt32 dh, SInt32 dv, bool redraw) {
  const SPoint32 before = GetImageLocation();
  const bool scrolled = LView::ScrollContentClampedBy(dh, dv, redraw);
  // The header scrolls by the same horizontal amount, so the titles stay over their columns.
  const SInt32 moved = before.h - GetImageLocation().h;
  if (fHeaderView && moved != 0) fHeaderView->ScrollContentBy(moved, 0, redraw);
  return scrolled;
}

// ---------------------------------------------------------------------------------------------
// Resize, creation, target

void TDataBrowser::ResizeBy(SInt32 dw, SInt32 dh, bool redraw) {
  LView::ResizeBy(dw, dh, redraw);
  // A single column follows the browser's width.
  if (fColumns.GetCount() == 1) fColumns.ItemAt(1)->SetWidth(fWidth);
  if (dh != 0 || fRelayoutOnResize) {
    UpdateImageSize(redraw);
    InvalidateFrame();
  }
}

void TDataBrowser::OnCreationComplete() {
  LView::OnCreationComplete();
  // Arrow keys and Return reach the browser, not the dialog navigation: the main loop asks
  // whether the target is a browser.
}

void TDataBrowser::OnBecomeTarget() {
  // Win32 focus goes to the port window.
  if (HWND window = GetPortWindowHandle()) SetFocus(window);
  LCommander::OnBecomeTarget();
  if (fFocusPane && IsShown()) fFocusPane->ShowPane();
  // Emptied so that the next menu-state query refills the submenu with this browser's columns.
  ClearColumnsMenu();
}

void TDataBrowser::OnLoseTarget() {
  LCommander::OnLoseTarget();
  if (fFocusPane) fFocusPane->HidePane();
}

void TDataBrowser::OnDutyEnd() {
  LCommander::OnDutyEnd();
  ClearColumnsMenu();
}

// ---------------------------------------------------------------------------------------------
// Scope objects

StBrowserBatchUpdate::StBrowserBatchUpdate(TDataBrowser* browser) : fBrowser(browser) {
  // Begins a batch for the object's lifetime; the destructor ends it, and any outer batch with it.
  if (fBrowser) fBrowser->SetBatchUpdate(true);
}

StBrowserBatchUpdate::~StBrowserBatchUpdate() {
  if (fBrowser) fBrowser->SetBatchUpdate(false);
}

// Restores by row number, not by item, so after changes the same position is selected.
StBrowserKeepSelectedRow::StBrowserKeepSelectedRow(TDataBrowser* browser)
    : fBrowser(browser), fRow(browser ? browser->GetSelectedRowNumber() : 0) {}

StBrowserKeepSelectedRow::~StBrowserKeepSelectedRow() {
  if (fBrowser && fRow != 0) fBrowser->SelectRow(fRow);
}
