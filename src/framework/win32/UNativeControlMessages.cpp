/*
 * Turns native control notifications into calls on the framework pane stored with each control.
 * WM_COMMAND codes become selection, click, value and text-change calls, and scroll codes become
 * scroll broadcasts. Owner-drawn drop-down list items are measured and painted here.
 */
#include "framework/win32/UNativeControlMessages.h"

#include <string>

#include "framework/win32/LEditText.h"
#include "framework/win32/LPopupButton.h"
#include "framework/win32/LPushButton.h"
#include "framework/win32/LScrollBar.h"
#include "framework/win32/LTextEditView.h"
#include "framework/win32/LWin32Control.h"
#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinWindows.h"

// Two passes over the id: the first claims only the framework's control ids, the second acts on
// the notification code.
bool DispatchNativeControlCommand(HWND, WPARAM wParam, HWND control) {
  const SInt16 id = SInt16(LOWORD(wParam));
  const WORD code = HIWORD(wParam);
  switch (id) {
    case kPopupControlId:
    case kSmallPopupControlId:
    case kPushButtonControlId:
    case kRadioButtonControlId:
    case kCheckBoxControlId:
    case kEditTextControlId:
    case kTextEditViewControlId:
      break;
    default:
      return false;
  }
  LPane* pane = GetNativeControlPane(control);
  // A claimed control without a pane still counts as handled.
  if (!pane) return true;
  switch (id) {
    case kPopupControlId:
    case kSmallPopupControlId:
      // Other drop-down notifications are swallowed.
      if (code != CBN_SELCHANGE && code != CBN_EDITCHANGE) return true;
      if (auto* popup = dynamic_cast<LPopupButton*>(pane)) {
        // For a TComboBox the selected item's text is copied into the title before the change is
        // announced; items of 256 bytes or more keep the old title.
        if (code == CBN_SELCHANGE && dynamic_cast<TComboBox*>(popup)) {
          const LRESULT selection = SendMessageA(control, CB_GETCURSEL, 0, 0);
          if (selection != CB_ERR) {
            char text[256] = {};
            const LRESULT length = SendMessageA(control, CB_GETLBTEXTLEN, WPARAM(selection), 0);
            if (length >= 0 && length < LRESULT(sizeof text)) {
              SendMessageA(control, CB_GETLBTEXT, WPARAM(selection),
                           reinterpret_cast<LPARAM>(text));
              popup->SetTitleText(LStr255(text));
            }
          }
        }
        popup->OnSelectionChanged();
      }
      return true;
    case kPushButtonControlId:
      if (code == BN_CLICKED)
        if (auto* button = dynamic_cast<LControl*>(pane)) button->OnPartClicked(10);
      return true;
    case kRadioButtonControlId:
      // A radio button is only set to 1 here; nothing here clears the other buttons of its group.
      if (code == BN_CLICKED) pane->SetNumericValue(1);
      return true;
    case kCheckBoxControlId:
      // The check box toggles: 1 becomes 0, and any other value becomes 1.
      if (code == BN_CLICKED) pane->SetNumericValue(pane->GetNumericValue() == 1 ? 0 : 1);
      return true;
    case kEditTextControlId:
      if (code == EN_UPDATE)
        if (auto* field = dynamic_cast<LEditText*>(pane)) field->BroadcastTextChanged();
      return true;
    case kTextEditViewControlId:
      if (code == EN_UPDATE)
        if (auto* view = dynamic_cast<LTextEditView*>(pane)) view->OnTextUpdated();
      return true;
    default:
      return true;
  }
}

void DispatchScrollBarNotification(HWND, UINT, WPARAM wParam, HWND control) {
  // Only scroll bars with the scroll bar control id are handled; a null control, a window's own
  // scroll bar, is ignored.
  if (!control || GetWindowLongPtrA(control, GWLP_ID) != kScrollBarControlId) return;
  auto* bar = dynamic_cast<LScrollBar*>(GetNativeControlPane(control));
  if (!bar) return;
  // The low word is the scroll code, and the high word, read as signed, is the thumb position.
  bar->BroadcastScroll(LOWORD(wParam), SInt16(HIWORD(wParam)));
}

LRESULT DrawOwnerDrawnComboItem(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_COMBOBOX) return FALSE;
  // An itemID of -1 means no item, so nothing is drawn, but the message counts as handled.
  if (item->itemID == UINT(-1)) return TRUE;
  const LRESULT length = SendMessageA(item->hwndItem, CB_GETLBTEXTLEN, item->itemID, 0);
  // The buffer holds the text plus its terminator; a CB_ERR length leaves the text empty.
  std::string text(size_t(length > 0 ? length : 0) + 1, '\0');
  if (length >= 0)
    SendMessageA(item->hwndItem, CB_GETLBTEXT, item->itemID, reinterpret_cast<LPARAM>(text.data()));
  text.resize(size_t(length > 0 ? length : 0));
  HDC dc = item->hDC;
  const RECT& r = item->rcItem;
  if (!text.empty() && text[0] == '-') {
    // A separator is a one-pixel grey line across the vertical middle, e.g. an item spanning rows
    // 10 to 26 draws at row 18.
    const int middle = (r.top + r.bottom) / 2;
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, r.left, middle, nullptr);
    LineTo(dc, r.right, middle);
    SelectObject(dc, old);
    DeleteObject(pen);
    return TRUE;
  }
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  if (selected) {
    HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
    FillRect(dc, &r, highlight);
    DeleteObject(highlight);
  } else {
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  // White text on the highlight, near-black otherwise; the colour and background mode are put back
  // afterwards because the DC belongs to the control.
  const COLORREF oldColour = SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(8, 0, 0));
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  // A 5-pixel left inset; DT_VCENTER centres vertically only because DT_SINGLELINE is also set.
  RECT textRect{r.left + 5, r.top, r.right, r.bottom};
  DrawTextA(dc, text.c_str(), int(text.size()), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  SetBkMode(dc, oldMode);
  SetTextColor(dc, oldColour);
  return TRUE;
}

LRESULT MeasureOwnerDrawnComboItem(MEASUREITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_COMBOBOX) return FALSE;
  // Small popups get 12-pixel rows, every other combo box 16.
  item->itemHeight = item->CtlID == UINT(kSmallPopupControlId) ? 12 : 16;
  return TRUE;
}
