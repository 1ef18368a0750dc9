/*
 * A combo-box control filled from a menu or an item list. The constructors reuse control-record
 * fields: the minimum holds the menu id, the maximum the title width, and the value packs the
 * title style and justification. Until a native combo box exists, items wait in fPendingItems and
 * the item calls work on that list. The box is built only after construction and once the
 * superview has a window, normally from OnHierarchyBuilt. Values are 1-based item numbers, which
 * map to the combo box's 0-based indexes. A separate static-text pane beside it shows the title
 * and is shown and hidden along with the control.
 */
#include "framework/win32/LPopupButton.h"

#include <algorithm>

#include "framework/core/LStream.h"
#include "framework/win32/LStaticText.h"
#include "framework/win32/LView.h"
#include "framework/win32/UDrawingUtils.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTMenuRecords.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinMenus.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinWindows.h"

LPopupButton::LPopupButton(LStream* stream) : LWin32Control(stream) {
  fMenuId = SInt16(fMinValue);
  fTitleWidth = SInt16(fMaxValue);
  // A value of 0x0102 gives style 1 and justification 2.
  fTitleStyle = UInt8((fValue >> 8) & 0xFF);
  fTitleJustification = SInt8(fValue & 0xFF);  // 0xFF reads as -1
  const UInt16 flags = stream->ReadUInt16();
  // Flag bit 0 fixes the width; bit 2 is kept in fFlagBit2.
  fFixedWidth = flags & 1;
  fFlagBit2 = (flags >> 2) & 1;
  fTextTraitsId = stream->ReadInt16();
  ReadLayoutTitle(stream, fTitle);
  fWord = stream->ReadInt32();
  const SInt16 initial = stream->ReadInt16();
  // An initial item of 0 means item 1.
  fValue = initial == 0 ? 1 : initial;
  if (fMenuId != kNoMenuResource) {
    if (MenuHandle menu = GetMenu(fMenuId)) {
      BuildFromMacMenu(menu);
      DisposeMenu(menu);
    }
  }
  // This flag is set only after the menu was read, so any Build during construction just stores
  // the items as pending.
  fMayBuild = true;
}

LPopupButton::LPopupButton(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value,
                           SInt16 menuId, SInt16 titleWidth, UInt16 flags, SInt16 textTraitsId,
                           const LString& title, SInt32 word, SInt16 initialItem)
    : LWin32Control(pane, valueMessage, value, menuId, titleWidth),
      fTextTraitsId(textTraitsId),
      fTitle(title),
      fMenuId(menuId),
      fTitleWidth(titleWidth),
      fTitleStyle(UInt8((value >> 8) & 0xFF)),
      fTitleJustification(SInt8(value & 0xFF)),
      fFlagBit2((flags >> 2) & 1),
      fWord(word),
      fFixedWidth(flags & 1) {
  fValue = initialItem == 0 ? 1 : initialItem;
  if (fMenuId != kNoMenuResource) {
    if (MenuHandle menu = GetMenu(fMenuId)) {
      BuildFromMacMenu(menu);
      DisposeMenu(menu);
    }
  }
  fMayBuild = true;
}

SInt32 LPopupButton::MeasureText(const LString& text) {
  StTextStateSaver saved;
  ApplyTextTraits(fTextTraitsId);
  return gGDI.GetTextWidth(text);
}

void LPopupButton::BuildFromMacMenu(Handle menu) {
  std::vector<LStr255> items;
  const SInt16 count = CountMenuItems(menu);
  // Menu item numbers start at 1.
  for (SInt16 i = 1; i <= count; ++i) {
    Str255 text;
    GetMenuItemText(menu, i, text);
    items.emplace_back(text);
  }
  Build(items);
}

void LPopupButton::BuildFromMenu(HMENU menu) {
  std::vector<LStr255> items;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    items.emplace_back(text);
  }
  Build(items);
}

// Does nothing once the native box exists. The swap empties the pending list first, and Build
// refills it if the box still can't be made.
void LPopupButton::OnHierarchyBuilt() {
  if (fNativeWindow) return;
  std::vector<LStr255> items;
  items.swap(fPendingItems);
  Build(items);
}

// The build steps need the hosting window; before it exists the items wait for
// OnHierarchyBuilt.
void LPopupButton::Build(const std::vector<LStr255>& items) {
  HWND parent = fSuperView ? fSuperView->GetWindowHandle() : nullptr;
  if (!parent || fNativeWindow || !fMayBuild) {
    if (!fNativeWindow) fPendingItems = items;
    return;
  }
  const bool editable = IsEditable();
  // A title width of -1 means automatic: the title's text width plus 8, or 0 when there is no
  // title.
  if (fTitleWidth == -1)
    fTitleWidth = fTitle.GetLength() == 0 ? 0 : SInt16(MeasureText(fTitle) + 8);
  QDRect rect;
  if (!GetPortFrameRect(rect) || rect.IsEmpty()) rect = QDRect(0, 0, fWidth, fHeight);
  rect.left = SInt16(rect.left + fTitleWidth);
  // Unless the width is fixed, the box only narrows to fit. With a widest item of 80 and a scroll
  // bar 17 wide it becomes 117 wide, and it never grows past the frame.
  if (!fFixedWidth) {
    SInt32 widest = 0;
    for (const LStr255& item : items) widest = std::max(widest, MeasureText(item));
    const SInt32 w = widest + GetSystemMetrics(SM_CXVSCROLL) + 20;
    if (w < rect.Width()) rect.right = SInt16(rect.left + w);
  }
  // The title pane is made only once, 5 px narrower than the title rect. It is visible unless this
  // control was explicitly hidden.
  if (fTitle.GetLength() > 0 && !fTitlePane) {
    QDRect title;
    GetTitleRect(title);
    SPaneRecord pane;
    pane.paneID = 'CoTi';
    pane.width = SInt16(title.Width() - 5);
    pane.height = title.Height();
    pane.visible = IsShown() || fVisible != kTriStateOff;
    pane.enabled = true;
    pane.left = title.left;
    pane.top = title.top;
    pane.userCon = 0;
    fTitlePane = new LStaticText(pane, fTitle, fTextTraitsId, fSuperView);
    if (fSuperView) fSuperView->AdoptSubpaneStates(fTitlePane);
  }
  DWORD style = WS_VSCROLL | WS_TABSTOP | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                (editable ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
  // An editable box sits 2 px lower, a list box 1 px higher.
  const SInt16 dv = editable ? 2 : -1;
  QDRect port;
  GetPortFrameRect(port);
  // Frames shorter than 16 get the small control id.
  const int id = rect.Height() < 16 ? kSmallPopupControlId : kPopupControlId;
  // A combo box's window height includes its drop-down list, hence the extra 300. The position is
  // the box rectangle's offset from the port frame.
  if (!MakeNativeControl(WC_COMBOBOXA, LStr255(), style, 0, id, fTextTraitsId, rect.Width(),
                         SInt16(rect.Height() + 300), SInt16(rect.left - port.left),
                         SInt16(rect.top - port.top + dv)))
    return;
  for (const LStr255& item : items) {
    char text[256];
    item.ToCString(text);
    SendMessageA(fNativeWindow, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // The range becomes 1 to the item count, and the selection is shown at index fValue - 1.
  fMinValue = 1;
  fMaxValue = SInt32(items.size());
  SendMessageA(fNativeWindow, CB_SETCURSEL, WPARAM(fValue - 1), 0);
}

SInt16 LPopupButton::GetItemCount() const {
  // Before the box exists, the count is the length of the pending list.
  if (!fNativeWindow) return SInt16(fPendingItems.size());
  return SInt16(SendMessageA(fNativeWindow, CB_GETCOUNT, 0, 0));
}

void LPopupButton::GetItemText(SInt16 index, LString& text) const {
  text = "";
  if (!fNativeWindow) {
    if (index >= 1 && size_t(index) <= fPendingItems.size()) text = fPendingItems[index - 1];
    return;
  }
  // The index is 1-based. An out-of-range index, pending or native, leaves the text empty, and at
  // most 255 bytes are copied.
  const LRESULT length = SendMessageA(fNativeWindow, CB_GETLBTEXTLEN, WPARAM(index - 1), 0);
  if (length < 0) return;
  std::string buffer(size_t(length) + 1, '\0');
  SendMessageA(fNativeWindow, CB_GETLBTEXT, WPARAM(index - 1),
               reinterpret_cast<LPARAM>(buffer.data()));
  text.AssignBytes(buffer.data(), SInt32(std::min<LRESULT>(length, 255)));
}

// Returns the new item count, which is also the new item's number. Example: text 60 wide plus a
// scroll bar 17 wide needs 97; with fWidth 150 and title width 40 there is room for 110, so a box
// 80 wide is widened to 97.
SInt16 LPopupButton::AppendItem(const LString& text) {
  if (!fNativeWindow) {
    fPendingItems.emplace_back(text);
    return SInt16(fPendingItems.size());
  }
  char chars[256];
  text.ToCString(chars);
  SendMessageA(fNativeWindow, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(chars));
  if (!fFixedWidth) {
    const SInt32 needed = MeasureText(text) + GetSystemMetrics(SM_CXVSCROLL) + 20;
    RECT r;
    GetWindowRect(fNativeWindow, &r);
    if (fWidth - fTitleWidth >= needed && r.right - r.left < needed) {
      POINT topLeft{r.left, r.top};
      ScreenToClient(GetParent(fNativeWindow), &topLeft);
      SetWindowPos(fNativeWindow, nullptr, topLeft.x, topLeft.y, needed, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
  }
  const SInt16 count = GetItemCount();
  SetMaximum(count);
  SetMinimum(1);
  return count;
}

void LPopupButton::RemoveItem(SInt16 index) {
  if (fNativeWindow) SendMessageA(fNativeWindow, CB_DELETESTRING, WPARAM(index - 1), 0);
  SetMaximum(GetItemCount());
  SetMinimum(1);
}

void LPopupButton::RemoveAllItems() {
  // Deleting from the last item down keeps the remaining indexes valid.
  if (fNativeWindow)
    for (SInt16 i = GetItemCount(); i >= 1; --i)
      SendMessageA(fNativeWindow, CB_DELETESTRING, WPARAM(i - 1), 0);
  fPendingItems.clear();
  SetMaximum(0);
  SetMinimum(1);
}

void LPopupButton::ReplaceItemsFromMenu(HMENU menu) {
  if (fNativeWindow)
    for (SInt16 i = GetItemCount(); i >= 1; --i)
      SendMessageA(fNativeWindow, CB_DELETESTRING, WPARAM(i - 1), 0);
  // A negative menu count is treated as no items.
  const int count = std::max(0, GetMenuItemCount(menu));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    GetMenuStringA(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    if (fNativeWindow)
      SendMessageA(fNativeWindow, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    else
      fPendingItems.emplace_back(text);
  }
  fMinValue = 1;
  fMaxValue = count;
  if (fNativeWindow) SendMessageA(fNativeWindow, CB_SETCURSEL, WPARAM(fValue - 1), 0);
}

void LPopupButton::SetNumericValue(SInt32 value) {
  // The value is clamped to the item range, and LControl is told only when it changes. The combo
  // box selection is then synced if it differs: with 5 items, a value of 9 becomes 5, selected at
  // index 4.
  const SInt32 clamped = ClampControlValue(value, fMinValue, fMaxValue);
  if (clamped != fValue) LControl::SetNumericValue(clamped);
  if (fNativeWindow && SendMessageA(fNativeWindow, CB_GETCURSEL, 0, 0) + 1 != fValue)
    SendMessageA(fNativeWindow, CB_SETCURSEL, WPARAM(fValue - 1), 0);
}

void LPopupButton::OnSelectionChanged() {
  if (!fNativeWindow) return;
  SInt32 selection = SInt32(SendMessageA(fNativeWindow, CB_GETCURSEL, 0, 0));
  if (selection == -1) return;
  LStr255 text;
  GetItemText(SInt16(selection + 1), text);
  // A "-" item can't stay selected. Moving down skips to the next item and moving up to the one
  // above; at either end the selection returns to the previous item. Example with 8 items and
  // value 3 (index 2): picking "-" at index 4 gives value 6; at index 1 it gives value 1; at index
  // 0 it keeps value 3.
  if (text.GetLength() == 1 && *text.CharAt(1) == '-') {
    const SInt32 previous = fValue - 1;
    if (previous < selection && selection < fMaxValue - 1)
      selection = selection + 1;
    else if (selection < previous)
      selection = selection < 1 ? previous : selection - 1;  // the item above, if any
    else
      selection = previous;
  }
  SetNumericValue(selection + 1);
}

// With no title the rect is zero-sized. Example: a local frame of (0,0)-(200,24), title width 60,
// ascent 12 and descent 3 give right 58, then top 4 and bottom 19.
void LPopupButton::GetTitleRect(QDRect& rect) {
  if (fTitle.GetLength() == 0) {
    rect = QDRect(0, 0, 0, 0);
    return;
  }
  StPenAndColourSaver saved;
  StTextStateSaver text;
  ApplyTextTraits(fTextTraitsId);
  GetLocalFrameRect(rect);
  rect.right = SInt16(rect.left + fTitleWidth - 2);
  rect.top = SInt16(rect.top + 2);
  rect.bottom = SInt16(rect.bottom - 2);
  FontInfo info;
  gGDI.GetFontMetrics(info);
  rect.top = SInt16(rect.top + (rect.Height() - info.ascent) / 2 - 2);
  rect.bottom = SInt16(rect.top + info.ascent + info.descent);
}

// Unlike the plain pane, the box is 2 px shorter, starts after the title, and is hidden only when
// none of it is revealed.
void LPopupButton::PlaceNativeWindow(bool redraw) {
  if (!fNativeWindow) return;
  QDRect rect;
  if (!GetPortFrameRect(rect) || rect.IsEmpty())
    rect = QDRect(-32768, -32768, SInt16(-32768 + fWidth), SInt16(-32768 + fHeight));
  rect.bottom = SInt16(rect.bottom - 2);
  rect.left = SInt16(rect.left + fTitleWidth);
  bool hide = false;
  if (fSuperView) {
    QDRect shown;
    rect.Intersection(fSuperView->GetRevealedRect(), shown);
    hide = shown.IsEmpty();
  }
  if (hide) ShowWindow(fNativeWindow, SW_HIDE);
  MoveWindow(fNativeWindow, rect.left, rect.top, rect.Width(), rect.Height(), redraw);
  if (!hide && !IsWindowVisible(fNativeWindow) && IsShown()) ShowWindow(fNativeWindow, SW_SHOW);
}

void LPopupButton::OnFrameChanged(bool redraw) {
  PlaceNativeWindow(redraw);
}

void LPopupButton::OnShown() {
  if (fTitlePane) fTitlePane->ShowPane();
}

void LPopupButton::OnHidden() {
  if (fTitlePane) fTitlePane->HidePane();
}

void TComboBox::SelectAllText() {
  if (!fNativeWindow) return;
  // Focus is taken only while shown; selecting 0 to -1 selects all the text.
  if (IsShown()) SetFocus(fNativeWindow);
  SendMessageA(fNativeWindow, EM_SETSEL, 0, -1);
}
