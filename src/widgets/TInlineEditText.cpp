/*
 * Implements in-place cell editing and keyboard handling for the data browser. EditCell lays a
 * TInlineEditText over a cell's text and makes it the target. Return, Enter or loss of the target
 * calls EndCellEdit, which writes the text back into the item and deletes the field. Keys reaching
 * the browser are sorted into deletion, navigation, type-ahead and the commander chain. Type-ahead
 * characters collect in a TNavTableTypingTimeout, which selects by the typed text once its
 * deadline passes.
 */
#include "widgets/TInlineEditText.h"

#include "framework/core/LUndoer.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "utilities/UThemeDrawing.h"
#include "widgets/TColumnInfo.h"
#include "widgets/TDataBrowser.h"

// ---------------------------------------------------------------------------------------------
// TInlineEditText

TInlineEditText::TInlineEditText(const SPaneRecord& pane, TDataBrowser* browser,
                                 const LString& text)
    : LEditText(pane, browser, 'TdLe', 144, kEditTextAutoScroll, &PrintableKeyFilter, browser),
      fBrowser(browser) {
  fInitialText = text;
  fMaxChars = 25;
}

void TInlineEditText::OnHidden() {
  // Hands the target back to the browser when the field is hidden while in the target chain.
  if (IsTargetChainMember() && fBrowser) RequestTarget(fBrowser);
}

void TInlineEditText::OnDraw() {
  LEditText::OnDraw();
  QDRect frame;
  GetLocalFrameRect(frame);
  // The outline is drawn after the native field so it lies on top of it.
  TInlineEditTextImp::DrawFrame(*this, frame);
}

bool TInlineEditText::HandleKey(const SEventRecord& event) {
  const UInt8 c = EventCharCode(event);
  // Return and Enter commit the edit and are consumed. Every other key goes to the edit text.
  if ((c == 13 || c == 3) && fBrowser) {
    fBrowser->EndCellEdit();
    return true;
  }
  return LEditText::HandleKey(event);
}

void TInlineEditText::OnLoseTarget() {
  LEditText::OnLoseTarget();
  // Losing the target commits too. EndCellEdit returns at once if the edit is already being ended.
  if (fBrowser) fBrowser->EndCellEdit();
}

void TInlineEditTextImp::DrawFrame(TInlineEditText& field, const QDRect& frame) {
  if (field.HasOwnFrame()) return;
  QDRect r = frame;
  r.left = SInt16(r.left + 3);
  r.top = SInt16(r.top + 3);
  r.right = SInt16(r.right - 3);
  r.bottom = SInt16(r.bottom - 3);
  StPenAndColourSaver saved;
  // One outline colour is used while the field is enabled, active and shown, and a paler one
  // otherwise.
  const bool live = field.GetEnabledState() == kTriStateOn && field.IsActiveAndShown();
  gGDI.SetForeColour(live ? QDColour(0x7171, 0x8989, 0xABAB) : QDColour(0xBCBC, 0xBCBC, 0xABAB));
  gGDI.OutlineRect(FRect(r));
}

// ---------------------------------------------------------------------------------------------
// TNavTableTypingTimeout

TNavTableTypingTimeout::TNavTableTypingTimeout(TDataBrowser* browser, SInt32 timeout)
    : fBrowser(browser), fTimeout(timeout) {}

void TNavTableTypingTimeout::AddCharacter(char c) {
  fTypedText += c;
  Restart();
}

void TNavTableTypingTimeout::Restart() {
  // The deadline is in ticks. With the browser's 60, the text stays pending for 60 ticks after
  // each character.
  fDeadline = SInt32(TickCount()) + fTimeout;
  // Never 0 while a word is pending.
  if (fDeadline == 0) fDeadline = 1;
  StartRepeating(0.5);
}

void TNavTableTypingTimeout::Flush() {
  // A zero deadline means nothing is pending, so there is nothing to apply.
  if (fDeadline == 0) return;
  if (fBrowser) fBrowser->SelectItemByKey(&fTypedText);
  Reset();
}

void TNavTableTypingTimeout::Reset() {
  fDeadline = 0;
  EndRepeating();
  fTypedText = LStr255();
}

void TNavTableTypingTimeout::OnTick(const SEventRecord&) {
  // Compared by difference, the check passes once the tick count reaches the deadline. Until then
  // a tick does nothing.
  if (fDeadline == 0 || SInt32(TickCount()) - fDeadline < 0) return;
  if (fBrowser) fBrowser->SelectItemByKey(&fTypedText);
  Reset();
}

// ---------------------------------------------------------------------------------------------
// TDataBrowserFrameAttachment

TDataBrowserFrameAttachment::TDataBrowserFrameAttachment(void* data)
    : LAttachment(811, true), fData(data) {}

void TDataBrowserFrameAttachment::OnTrigger(SInt32, void* param) {
  if (!param) return;
  // The parameter is read as the host's frame rectangle. Without one nothing is drawn.
  QDRect r = *static_cast<const QDRect*>(param);
  r.left = SInt16(r.left + 9);
  r.top = SInt16(r.top + 9);
  r.right = SInt16(r.right - 9);
  r.bottom = SInt16(r.bottom - 9);
  StPenAndColourSaver saved;
  gGDI.SetForeColour(GetRampColour(8));
  gGDI.OutlineRect(FRect(r));
}

// ---------------------------------------------------------------------------------------------
// The browser's keys, type-ahead and in-place editing

bool TDataBrowser::HandleKey(const SEventRecord& event) {
  // Deletion is tested first because code 127 is above 31 and would otherwise go to type-ahead.
  // Deletion codes are consumed even when the browser does not remove items.
  PrepareDrawing(this);
  const UInt8 c = EventCharCode(event);
  if (c == 8 || c == 127) {
    DeleteSelection();
    return true;
  }
  const bool navigation = c == 1 || c == 4 || c == 11 || c == 12 || (c >= 28 && c <= 31);
  // With selection disabled, navigation codes fall through to the commander chain.
  if (navigation && fSelectionEnabled) {
    HandleNavigationKey(event);
    return true;
  }
  // Printable characters typed with the Alt modifier are passed on to the commander chain instead.
  if (c >= 32 && !(event.modifiers & kAltKeyModifier) && fSelectionEnabled && fTypeAheadEnabled) {
    TypeToSelect(char(c));
    return true;
  }
  return LCommander::HandleKey(event);
}

void TDataBrowser::HandleNavigationKey(const SEventRecord& event) {
  const SInt32 n = GetSelectedRowNumber();
  TDataBrowserItem* item = fSelectedItem;
  const SInt32 count = CountItemsOfKind(-1, true);
  QDRect frame;
  GetLocalFrameRect(frame);
  // A page is one row less than the frame holds. A 200-pixel frame with 18-pixel rows gives 11 - 1
  // = 10.
  const SInt32 page = fRowHeight > 0 ? frame.Height() / fRowHeight - 1 : 0;
  bool scroll = true, repaint = false;
  switch (EventCharCode(event)) {
    case 1:
      SelectFirstItem();
      break;
    case 4:
      SelectLastItem();
      break;
    case 11:
      // Row numbers start at 1. A jump that would land on row 1 or above goes to the first item
      // instead.
      if (n - page > 1)
        SelectRow(n - page);
      else
        SelectFirstItem();
      repaint = true;
      break;
    case 12:
      if (n + page < count)
        SelectRow(n + page);
      else
        SelectLastItem();
      repaint = true;
      break;
    case 30:
      // From row 2 or row 1, the first item is selected.
      if (n > 2)
        SelectRow(n - 1);
      else
        SelectFirstItem();
      repaint = true;
      break;
    case 31:
      // Row 0 means nothing is selected, so the first item is chosen. On the last row nothing
      // changes.
      if (n == 0)
        SelectFirstItem();
      else if (n < count)
        SelectRow(n + 1);
      repaint = true;
      break;
    case 28:
      scroll = false;
      // Collapses an expanded item. Otherwise the selection moves to the parent, which is
      // collapsed. These two codes never scroll.
      if (HasOutlineColumn() && item) {
        if (item->IsExpanded()) {
          item->SetExpanded(false);
        } else if (TDataBrowserItem* parent = item->GetParent()) {
          SelectItem(parent);
          parent->SetExpanded(false);
        }
      }
      break;
    case 29:
      scroll = false;
      if (HasOutlineColumn() && item && item->CanExpand()) {
        // An expanded item with children steps into its first child; otherwise the item is
        // expanded.
        if (item->IsExpanded() && item->CountChildren() > 0)
          SelectItem(item->GetChild(1));
        else
          item->SetExpanded(true);
      }
      break;
    default:
      return;
  }
  // Only the row moves force an immediate repaint.
  if (repaint && IsShown()) UpdatePort();
  if (scroll && fSelectedItem) ScrollItemIntoView(fSelectedItem, 0, false);
}

void TDataBrowser::DeleteSelection() {
  if (!fDeleteKeyRemoves || !fSelectedItem) return;
  // The neighbour is taken before the removal notice is sent. With no next item, the last one is
  // selected.
  TDataBrowserItem* next = fSelectedItem->NextItem(false);
  fSelectedItem->OnNotice(kNoticePleaseRemove);
  if (next)
    SelectItem(next);
  else
    SelectLastItem();
}

void TDataBrowser::TypeToSelect(char c) {
  // Created on first use with a 60-tick timeout.
  if (!fTypingTimeout) fTypingTimeout = new TNavTableTypingTimeout(this, 60);
  fTypingTimeout->AddCharacter(c);
}

void TDataBrowser::EditCell(TDataBrowserItem* item, TColumnInfo* column) {
  if (!item || !column || !item->IsEnabled()) return;
  LStr255 text;
  SInt16 fontKind = 3;
  SInt32 extra = 0;
  SInt16 justification = 0;
  QDRect cell;
  // The cell rectangle filled here is replaced by GetCellRect. A cell without a rectangle is not
  // edited.
  item->GetCellData(column->fTag, text, fontKind, extra, cell, justification);
  if (!GetCellRect(item, column->fTag, cell)) return;
  QDRect rect = cell;
  item->GetCellTextRect(column->fTag, item->GetDepth(), rect);
  // The text rectangle grows by the browser's cell margins on each side.
  rect.left = SInt16(rect.left - fCellMarginH);
  rect.right = SInt16(rect.right + fCellMarginH);
  rect.top = SInt16(rect.top - fCellMarginV);
  rect.bottom = SInt16(rect.bottom + fCellMarginV);
  // The native edit window is moved down by the window's top strip again.
  if (LWindow* window = dynamic_cast<LWindow*>(GetTopPane()))
    rect.top = SInt16(rect.top - window->GetToolbarHeight()),
    rect.bottom = SInt16(rect.bottom - window->GetToolbarHeight());
  rect.left = SInt16(rect.left + 21);
  // The item and column are stored before the field takes the target, because EndCellEdit reads
  // them.
  fEditItem = item;
  fEditColumn = column;
  // The record's position is in the browser's image.
  const SPoint32 at = LocalToImagePoint(QDPoint(rect.left, rect.top));
  SPaneRecord pane;
  pane.paneID = 'TdLe';
  pane.width = rect.Width();
  pane.height = rect.Height();
  pane.visible = pane.enabled = true;
  pane.left = at.h;
  pane.top = at.v;
  fEditField = new TInlineEditText(pane, this, text);
  // The field is built by hand, so its creation calls run before it can take the target and select
  // its text.
  fEditField->OnHierarchyBuilt();
  fEditField->CompleteCreation();
  fEditField->Attach(new LUndoer(), nullptr, true);
  LCommander::RequestTarget(fEditField);
  fEditField->SelectAll();
  item->Redraw(0);
}

void TDataBrowser::EndCellEdit() {
  if (!fEditField) return;
  TInlineEditText* field = fEditField;
  // Cleared first: losing the target calls back here.
  fEditField = nullptr;
  LStr255 text;
  field->GetTitleText(text);
  // The item and column are copied to locals before the members are cleared below.
  TDataBrowserItem* item = fEditItem;
  TColumnInfo* column = fEditColumn;
  if (item && column) item->SetCellData(column->fTag, text);
  if (item) item->Redraw(0);
  fEditItem = nullptr;
  fEditColumn = nullptr;
  delete field;
  RefocusWaitingChain();
}
