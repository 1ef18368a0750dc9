/*
 * Gives a browser row its base behaviour. Most virtual hooks return neutral answers, such as not
 * handled, not expandable or unchecked, for subclasses to override, and calls toward the browser
 * do nothing while fBrowser is null. Items form a tree through fParent and fChildren, and
 * top-level items live in the browser's own list. Navigation walks that tree in display order.
 * Removal runs through OnNotice, which takes children out from the last one back and deletes owned
 * items.
 */
#include "widgets/TDataBrowserItem.h"

#include "application/UTheme.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "platform/win32/WinMetrics.h"
#include "utilities/UThemeDrawing.h"
#include "widgets/TColumnInfo.h"
#include "widgets/TDataBrowser.h"

TDataBrowserItem::TDataBrowserItem(bool owned) : fOwned(owned) {}

TDataBrowserItem::~TDataBrowserItem() {
  delete fChildren;
}

bool TDataBrowserItem::CanExpand() {
  return false;
}

bool TDataBrowserItem::AcceptsChildren() {
  return CanExpand();
}

bool TDataBrowserItem::IsActive() {
  return true;
}

bool TDataBrowserItem::IsSelected() {
  return fBrowser && fBrowser->IsItemSelected(this);
}

bool TDataBrowserItem::IsExpanded() {
  // An item that cannot expand never reports being expanded, whatever fExpanded holds.
  return CanExpand() && fExpanded;
}

bool TDataBrowserItem::IsEnabled() {
  return fEnabled;
}

void TDataBrowserItem::OnCellDrawn(FourCharCode) {}

SInt32 TDataBrowserItem::SetCellData(FourCharCode, const LString&) {
  return kItemNotHandled;
}

// Not handled by default, so DrawCell falls back to DrawCustomCell.
SInt32 TDataBrowserItem::GetCellData(FourCharCode, LStr255&, SInt16&, SInt32&, const QDRect&,
                                     SInt16&) {
  return kItemNotHandled;
}

// Unselected items return false and leave the colour untouched. The reported colour is the GDI
// fore colour read back after it is set to the system highlight; the active flag is ignored.
bool TDataBrowserItem::GetSelectionColour(QDColour& colour, bool) {
  if (!IsSelected()) return false;
  colour.FromCOLORREF(GetSysColor(COLOR_HIGHLIGHT));
  gGDI.SetForeColour(colour);
  gGDI.GetForeColour(colour);
  return true;
}

// Leaves the row's top pixel line unfilled. handled is always false here, so DrawRow still draws
// the cells over the fill. The return value only says whether anything was filled.
bool TDataBrowserItem::DrawSelectionBackground(const QDRect& row, bool active, bool& handled) {
  handled = false;
  StPenAndColourSaver saved;
  QDColour colour;
  if (!GetSelectionColour(colour, active)) return false;
  QDRect r = row;
  r.top = SInt16(r.top + 1);
  gGDI.SetForeColour(colour);
  gGDI.FillRect(FRect(r));
  return true;
}

void TDataBrowserItem::GetCellTextRect(FourCharCode column, SInt16 depth, QDRect& rect) {
  if (fBrowser) fBrowser->GetCellTextRect(this, fBrowser->FindColumn(column), depth, rect);
}

bool TDataBrowserItem::HasCellContent(FourCharCode) {
  return true;
}

void TDataBrowserItem::ShowContextMenu(QDPoint, UInt16) {}

void TDataBrowserItem::DrawCustomCell(FourCharCode, bool, const QDRect&) {}

void TDataBrowserItem::DrawCellText(bool selected, const LString& text, const QDRect& rect,
                                    SInt16 fontKind, SInt16, SInt16 justification, SInt32,
                                    FourCharCode column) {
  // Text is white when selected, the theme backdrop colour for child rows, and the theme colour
  // for top-level rows. A rect with zero width draws no text, but OnCellDrawn is still called.
  if (selected)
    gGDI.SetForeColour(QDColour(0xFFFF, 0xFFFF, 0xFFFF));
  else if (fParent)
    ApplyThemeBackdropColour();
  else
    gGDI.SetForeColour(GetThemeColour());
  if (rect.Width() > 0) DrawUITextBox(text, rect, fontKind, justification, true);
  OnCellDrawn(column);
  if (selected) SetUITextColour(22);
}

// Only a selected item in a column marked editable answers kClickStartEdit. Every other case,
// including a missing browser or an unknown column, is a plain click.
SInt32 TDataBrowserItem::ClickCell(FourCharCode column, const QDRect&, QDPoint, UInt16) {
  if (!fBrowser) return kClickPlain;
  TColumnInfo* info = fBrowser->FindColumn(column);
  if (info && IsSelected()) return info->fEditable ? kClickStartEdit : kClickPlain;
  return kClickPlain;
}

// kNoticePleaseRemove asks the browser to remove the item. kNoticeRemoved clears the hover, pops
// children from the end, deselects each one and passes the notice down, so owned descendants are
// deleted before their ancestors. All other notices are ignored.
void TDataBrowserItem::OnNotice(SInt32 notice) {
  if (notice == kNoticePleaseRemove) {
    if (fBrowser) fBrowser->RemoveItem(this);
    return;
  }
  if (notice != kNoticeRemoved) return;
  if (fBrowser && fBrowser->GetHoverItem() == this) fBrowser->ClearHoverItem();
  if (fChildren) {
    TDataBrowserItem* child = nullptr;
    while (fChildren->PopLast(child)) {
      if (fBrowser) fBrowser->DeselectItem(child);
      child->OnNotice(kNoticeRemoved);
    }
  }
  // After this the item is gone; neither this method nor its caller may touch its members.
  if (fOwned) delete this;
}

void TDataBrowserItem::Redraw(FourCharCode column) {
  if (fBrowser) fBrowser->RedrawItem(this, fParent, column);
}

void TDataBrowserItem::ScrollIntoView(FourCharCode column, bool toTop) {
  if (fBrowser) fBrowser->ScrollItemIntoView(this, column, toTop);
}

bool TDataBrowserItem::IsCellChecked(FourCharCode) {
  return false;
}

void TDataBrowserItem::SetCellChecked(FourCharCode, bool) {}

void TDataBrowserItem::SetBrowser(TDataBrowser* browser) {
  fBrowser = browser;
}

bool TDataBrowserItem::CellChanged(FourCharCode) {
  return false;
}

void TDataBrowserItem::MarkHovered(QDPoint) {
  fHovered = true;
  // The whole row is redrawn only if RedrawsOnHover, which is false by default.
  if (RedrawsOnHover()) Redraw(0);
}

void TDataBrowserItem::TrackHover(QDPoint) {}

void TDataBrowserItem::UnmarkHovered() {
  fHovered = false;
  if (RedrawsOnHover()) Redraw(0);
}

SInt16 TDataBrowserItem::GetRowHeight(const QDRect&) {
  // Without a browser the height falls back to 20.
  return fBrowser ? fBrowser->GetRowHeight() : 20;
}

// Fails when there is no browser or target, or when detaching fails. The target's index is looked
// up after detaching. Example: in A, B, C, moving A after C finds C at 2 and inserts A at 3.
// kDropInto appends the item as the target's last child.
bool TDataBrowserItem::MoveItem(TDataBrowserItem* target, SInt16 position) {
  if (!fBrowser || !target || !fBrowser->DetachItem(this)) return false;
  TDataBrowser* browser = fBrowser;
  fParent = nullptr;
  TDataBrowserItem* targetParent = target->GetParent();
  TArray<TDataBrowserItem*>* list =
      targetParent ? targetParent->GetChildren() : &browser->GetItems();
  const SInt32 index = list ? IndexOfItem(*list, target) : 0;
  if (index == 0) return false;
  if (position == kDropBefore)
    browser->InsertItem(this, targetParent, index, false);
  else if (position == kDropInto)
    browser->InsertItem(this, target, kLastIndex, false);
  else
    browser->InsertItem(this, targetParent, index + 1, false);
  browser->UpdateImageSize(false);
  browser->InvalidateFrame();
  return true;
}

bool TDataBrowserItem::IsSameItem(TDataBrowserItem* item) {
  return item == this;
}

bool TDataBrowserItem::IsCheckBoxCell(FourCharCode column) {
  TColumnInfo* info = fBrowser ? fBrowser->FindColumn(column) : nullptr;
  return info && info->fCheckBox;
}

bool TDataBrowserItem::RedrawsOnHover() {
  return false;
}

// ---------------------------------------------------------------------------------------------
// Tree navigation

SInt16 TDataBrowserItem::GetDepth() const {
  SInt16 depth = 0;
  // Top-level items have depth 0, and a child of a top-level item has depth 1.
  for (const TDataBrowserItem* p = fParent; p; p = p->fParent) ++depth;
  return depth;
}

TDataBrowserItem* TDataBrowserItem::GetTopAncestor() {
  TDataBrowserItem* top = this;
  while (top->fParent) top = top->fParent;
  return top;
}

TDataBrowserItem* TDataBrowserItem::GetChild(SInt32 index) const {
  TDataBrowserItem* child = nullptr;
  return fChildren && fChildren->GetItemAt(index, child) ? child : nullptr;
}

TArray<TDataBrowserItem*>* TDataBrowserItem::SiblingList() const {
  if (fParent) return fParent->fChildren;
  return fBrowser ? &fBrowser->GetItems() : nullptr;
}

// Does nothing if the item cannot expand or the state is unchanged. The item is notified first,
// then each direct child (not deeper ones). With a browser, a new deepest level triggers Refresh
// before the image size and frame are updated.
void TDataBrowserItem::SetExpanded(bool expand) {
  if (!CanExpand() || fExpanded == expand) return;
  fExpanded = expand;
  OnNotice(expand ? kNoticeExpanded : kNoticeCollapsed);
  const SInt32 count = CountChildren();
  for (SInt32 i = 1; i <= count; ++i)
    if (TDataBrowserItem* child = GetChild(i))
      child->OnNotice(expand ? kNoticeParentExpanded : kNoticeParentCollapsed);
  if (!fBrowser) return;
  const SInt16 depth = GetDepth();
  if (depth > fBrowser->GetDeepestLevel()) {
    fBrowser->SetDeepestLevel(depth);
    fBrowser->Refresh();
  }
  fBrowser->UpdateImageSize(false);
  fBrowser->InvalidateFrame();
}

// Returns null without a comparator. The item itself is compared through a pointer to its pointer,
// the form the lists hold. Then the children's key lookup is tried, then a depth-first search.
TDataBrowserItem* TDataBrowserItem::FindByKey(const void* key) {
  LComparator* comparator = fBrowser ? fBrowser->GetComparator() : nullptr;
  if (!comparator) return nullptr;
  TDataBrowserItem* self = this;
  if (comparator->CompareWithKey(&self, sizeof(self), key) == 0) return this;
  if (!fChildren) return nullptr;
  TDataBrowserItem* child = nullptr;
  if (fChildren->GetItemAt(fChildren->IndexOfKey(key), child)) return child;
  for (SInt32 i = 1; i <= fChildren->GetCount(); ++i)
    if (TDataBrowserItem* found = fChildren->ItemAt(i)->FindByKey(key)) return found;
  return nullptr;
}

// includeCollapsed applies only at this level; deeper items must be expanded to be descended into.
// Example: collapsed C whose last child D is expanded with children E, F yields F when the flag is
// true, and C when it is false.
TDataBrowserItem* TDataBrowserItem::LastShownDescendant(bool includeCollapsed) {
  if (CanExpand() && CountChildren() > 0 && (fExpanded || includeCollapsed))
    return GetChild(CountChildren())->LastShownDescendant(false);
  return this;
}

// Returns the previous sibling's last shown descendant, or the parent for a first child. The first
// top-level item gets null.
TDataBrowserItem* TDataBrowserItem::PreviousItem(bool includeCollapsed) {
  TArray<TDataBrowserItem*>* list = SiblingList();
  const SInt32 index = list ? IndexOfItem(*list, this) : 0;
  if (index > 1) return list->ItemAt(index - 1)->LastShownDescendant(includeCollapsed);
  return fParent;
}

// After the last child, the walk climbs to the parent and continues with descend false, so it does
// not go back into the same subtree. It returns null at the end of the tree.
TDataBrowserItem* TDataBrowserItem::NextItem(bool descend) {
  if (descend && IsExpanded() && CountChildren() > 0) return GetChild(1);
  TArray<TDataBrowserItem*>* list = SiblingList();
  const SInt32 index = list ? IndexOfItem(*list, this) : 0;
  if (index > 0 && index < list->GetCount()) return list->ItemAt(index + 1);
  return fParent ? fParent->NextItem(false) : nullptr;
}
