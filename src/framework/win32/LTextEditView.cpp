#include "framework/win32/LTextEditView.h"

#include <cstdlib>
#include <cstring>

#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/core/StScopeObjects.h"
#include "framework/win32/LControl.h"
#include "framework/win32/LWin32Control.h"
#include "framework/win32/UModifierKeys.h"
#include "framework/win32/UTextTraits.h"
#include "graphics/TTavroOS.h"
#include "platform/quicktime/QTMemory.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinWindows.h"

namespace {

WNDPROC sEditProc = nullptr;  // the edit control's procedure, shared by every text view

LRESULT TextViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = dynamic_cast<LTextEditView*>(
      reinterpret_cast<LPane*>(GetWindowLongPtrA(window, GWLP_USERDATA)));
  if (!view) return CallWindowProcA(sEditProc, window, message, wParam, lParam);
  try {
    return view->SubclassProc(window, message, wParam, lParam);
  } catch (const LException&) {
    return 0;
  }
}

}  // namespace

LTextEditView::LTextEditView(LStream* stream) : LView(stream), LCommander() {
  fAttributes = stream->ReadUInt16();
  fTextTraitsId = stream->ReadInt16();
  stream->ReadInt16();
}

LTextEditView::LTextEditView(const SPaneRecord& pane, const SViewRecord& view, UInt16 attributes,
                             SInt16 textTraitsId, LView* superView, LCommander* superior)
    : LView(pane, view, PaneSuperView(pane, superView)),
      LCommander(superior),
      fTextTraitsId(textTraitsId),
      fAttributes(attributes) {}

LTextEditView::~LTextEditView() {
  if (fNativeWindow) SetWindowLongPtrA(fNativeWindow, GWLP_USERDATA, 0);
}

void LTextEditView::OnHierarchyBuilt() {
  if (!fNativeWindow) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP;
    DWORD exStyle = 0;
    if (fAttributes & kTextViewBorder) exStyle |= WS_EX_CLIENTEDGE;
    if (fAttributes & kTextViewWordWrap) {
      style |= WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
      if (fImageWidth < 1) fImageWidth = fWidth;
    } else if (fAttributes & kTextViewScrollBars) {
      style |=
          WS_HSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    }
    if (!(fAttributes & kTextViewEditable)) style |= ES_READONLY;
    if (fEnabled != kTriStateOn) style |= WS_DISABLED;
    if (IsShown()) style |= WS_VISIBLE;
    const QDPoint origin = GetNativeWindowOrigin();
    HWND parent = fSuperView ? fSuperView->GetWindowHandle() : nullptr;
    HWND window = CreateWindowExA(exStyle, WC_EDITA, "", style, origin.h, origin.v, fWidth, fHeight,
                                  parent, reinterpret_cast<HMENU>(intptr_t(kTextEditViewControlId)),
                                  nullptr, nullptr);
    if (window) {
      SetNativeWindow(window);
      const auto previous = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TextViewProc)));
      if (previous != &TextViewProc) sEditProc = previous;
      SetWindowLongPtrA(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(static_cast<LPane*>(this)));
      SetTextTraitsId(fTextTraitsId);
      SendMessageA(window, EM_LIMITTEXT, kTextEditViewMaxChars, 0);
    }
  }
  LView::OnHierarchyBuilt();
}

LRESULT LTextEditView::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CHAR && wParam == 9) {
    SEventRecord event;
    event.what = kKeyDownEvent;
    event.message = 9;
    event.modifiers = ReadModifierKeys();
    LCommander::HandleKey(event);
    InvalidateFrame();
    return 0;
  }
  if (message == WM_LBUTTONDOWN) {
    SMouseDownRecord record;
    record.localPoint = QDPoint(SInt16(GET_X_LPARAM(lParam)), SInt16(GET_Y_LPARAM(lParam)));
    record.portPoint = record.localPoint;
    OnClick(record);
  }
  return CallWindowProcA(sEditProc, window, message, wParam, lParam);
}

void LTextEditView::SetTextTraitsId(SInt16 id) {
  fTextTraitsId = id;
  if (fNativeWindow)
    SendMessageA(fNativeWindow, WM_SETFONT, reinterpret_cast<WPARAM>(GetTextTraitsFont(id)), TRUE);
}

void LTextEditView::SetText(const char* chars, SInt32 length) {
  if (length > kTextEditViewMaxChars) {
    SysBeep(1);
    throw LException('32k ');
  }
  std::string text(chars ? chars : "", chars ? size_t(std::max<SInt32>(length, 0)) : 0);
  if (fNativeWindow)
    SendMessageA(fNativeWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  InvalidateFrame();
}

void LTextEditView::SetTextFromHandle(Handle text) {
  if (!text) return;
  StHandlePin pin(text);
  SetText(*text, GetHandleSize(text));
}

void LTextEditView::GetTitleText(LString& text) {
  text = "";
  if (!fNativeWindow) return;
  char buffer[256] = {};
  const LRESULT n =
      SendMessageA(fNativeWindow, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
  text.AssignBytes(buffer, SInt32(n < 0 ? 0 : n > 255 ? 255 : n));
}

void LTextEditView::SetTitleText(const LString& text) {
  SetText(reinterpret_cast<const char*>(text.GetCharsPtr()), text.GetLength());
}

SInt32 LTextEditView::GetNumericValue() {
  LStr255 text;
  GetTitleText(text);
  return text.GetLength() == 0 ? 0 : text.ToInteger();
}

void LTextEditView::SetNumericValue(SInt32 value) {
  SetTitleText(LStr255(value));
}

void LTextEditView::OnClick(const SMouseDownRecord&) {
  if (!IsSelectable()) return;
  if (GetActiveTarget() != this) RequestTarget(this);
}

void LTextEditView::OnTextUpdated() {
  OnClick(SMouseDownRecord());
}

void LTextEditView::OnDraw() {
  if (fNativeWindow) SendMessageA(fNativeWindow, WM_PAINT, 0, 0);
}

void LTextEditView::OnHidden() {
  if (IsTargetChainMember() && GetSuperior()) RequestTarget(GetSuperior());
}

void LTextEditView::SelectAll() {
  if (!IsSelectable() || !fNativeWindow) return;
  if (IsShown()) SetFocus(fNativeWindow);
  SendMessageA(fNativeWindow, EM_SETSEL, 0, -1);
}

void LTextEditView::SetSelection(SInt16 start, SInt16 end) {
  if (fNativeWindow) SendMessageA(fNativeWindow, EM_SETSEL, WPARAM(start), LPARAM(end));
}

char* LTextEditView::CopyText(SInt32& length) {
  length = 0;
  auto* block = static_cast<char*>(TTavroOS::Allocate(kTextEditViewMaxChars));
  if (!block) return nullptr;
  block[0] = 0;
  if (fNativeWindow)
    length = SInt32(SendMessageA(fNativeWindow, WM_GETTEXT, kTextEditViewMaxChars,
                                 reinterpret_cast<LPARAM>(block)));
  return block;
}

bool LTextEditView::HandleCommand(SInt32 command, void* param) {
  if (command == kCmdSelectAll) {
    SelectAll();
    return true;
  }
  if (command == kCmdKeyboardFocusQuery) {
    if (!CanTakeKeyboardFocus(*this)) return false;
    SelectAll();
    return true;
  }
  return LCommander::HandleCommand(command, param);
}

void LTextEditView::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                    unsigned char* text) {
  if (command == kCmdSelectAll)
    enabled = true;
  else
    LCommander::GetCommandState(command, enabled, usesMark, mark, text);
  usesMark = false;
}
