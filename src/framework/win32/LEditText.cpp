/*
 * Wraps a native edit control that each field creates in OnHierarchyBuilt and subclasses with the
 * shared WindowProc, which finds the field through the window's user data and passes messages to
 * SubclassProc. Typed characters arrive as WM_CHAR, become key events and go through HandleKey and
 * the key filter before the control may take them; function keys from WM_KEYDOWN go to the active
 * target instead. Edit commands are forwarded to the control as clipboard messages, and their
 * enabled state comes from the control's selection. Text traits, initial text and maximum length
 * reach the control only once it exists.
 */
#include "framework/win32/LEditText.h"

#include "framework/core/LApplication.h"
#include "framework/core/LException.h"
#include "framework/core/LStream.h"
#include "framework/win32/LView.h"
#include "framework/win32/LWin32Control.h"
#include "framework/win32/UModifierKeys.h"
#include "framework/win32/UTextTraits.h"
#include "framework/win32/UWindowHooks.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinClipboard.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinWindows.h"

namespace {

// Filled when a control is subclassed, and never with WindowProc itself, since forwarding to that
// would loop back here.
WNDPROC sEditProc = nullptr;  // the edit control's procedure, shared by every edit field

// The user data holds the LPane base pointer or 0; the cast gives null for 0 or for a pane that is
// not an edit field, and callers then fall back to the native procedure.
LEditText* FieldOf(HWND window) {
  return dynamic_cast<LEditText*>(
      reinterpret_cast<LPane*>(GetWindowLongPtrA(window, GWLP_USERDATA)));
}

// The function-key codes (second byte of the event message) of F1 to F15.
constexpr UInt8 kFunctionKeyCodes[15] = {0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64,
                                         0x65, 0x6D, 0x67, 0x6F, 0x69, 0x6B, 0x71};

}  // namespace

// The first 16-bit value is read only to skip it; the text waits in fInitialText until
// OnHierarchyBuilt puts it into the control.
LEditText::LEditText(LStream* stream) : LControl(stream), LCommander(), LPeriodical() {
  stream->ReadInt16();
  fTextTraitsId = stream->ReadInt16();
  ReadLayoutTitle(stream, fInitialText);
  fMaxChars = stream->ReadInt16();
  fAttributes = stream->ReadUInt8();
  fRecordByte = stream->ReadUInt8();
}

LEditText::LEditText(const SPaneRecord& pane, LCommander* superior, SInt32 valueMessage,
                     SInt16 textTraitsId, UInt8 attributes, KeyFilterFunc filter, LView* superView)
    : LControl(pane, superView, valueMessage, 0, 0, 0),
      LCommander(superior),
      LPeriodical(),
      fAttributes(attributes),
      fKeyFilter(filter),
      fTextTraitsId(textTraitsId) {}

LEditText::~LEditText() {
  if (fNativeWindow) SetWindowLongPtrA(fNativeWindow, GWLP_USERDATA, 0);
}

// Example: a pane at top 10 and 22 high gets a window at top 12 and 17 high.
void LEditText::AdjustNativeFrame(QDPoint& topLeft, SInt16& height) {
  topLeft.v = SInt16(topLeft.v + 2);
  height = SInt16(height - 5);
}

// The window is made only on the first call, but the traits, text and length limit below are
// applied again on every call. The auto-scroll bit counts only for single-line fields.
void LEditText::OnHierarchyBuilt() {
  if (!fNativeWindow) {
    fBorder = 1;
    fMultiLine = (fAttributes & kEditTextMultiLine) != 0;
    DWORD style = WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if ((fAttributes & kEditTextAutoScroll) && !fMultiLine) style |= ES_AUTOHSCROLL;
    if (fMultiLine) style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    if (fEnabled != kTriStateOn) style |= WS_DISABLED;
    if (IsShown()) style |= WS_VISIBLE;
    QDPoint origin = GetNativeWindowOrigin();
    SInt16 height = fHeight;
    AdjustNativeFrame(origin, height);
    HWND parent = fSuperView ? fSuperView->GetWindowHandle() : nullptr;
    HWND window = CreateWindowExA(
        WS_EX_CLIENTEDGE, WC_EDITA, "", style, origin.h, origin.v, fWidth, height, parent,
        reinterpret_cast<HMENU>(intptr_t(kEditTextControlId)), nullptr, nullptr);
    // When creation fails the method returns before the traits, text, limit and default filter are
    // applied.
    if (!window) return;
    SetNativeWindow(window);
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
    // SetWindowLongPtrA returns the procedure it replaced; that becomes sEditProc unless it is
    // already WindowProc.
    if (previous != &WindowProc) sEditProc = previous;
    // The pointer is stored as LPane so that FieldOf's dynamic_cast starts from the same base it
    // was stored as.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<LPane*>(this)));
  }
  SetTextTraitsId(fTextTraitsId);
  SetTitleText(fInitialText);
  SetMaxChars(fMaxChars);
  // A filter given to the constructor or to SetKeyFilter before this point is kept; otherwise
  // PrintableKeyFilter becomes the default.
  if (!fKeyFilter) fKeyFilter = &PrintableKeyFilter;
}

SInt32 LEditText::GetNumericValue() {
  LStr255 text;
  GetTitleText(text);
  // Empty text gives 0 without being parsed.
  return text.GetLength() == 0 ? 0 : text.ToInteger();
}

void LEditText::SetNumericValue(SInt32 value) {
  SetTitleText(LStr255(value));
}

void LEditText::SetMaxChars(SInt16 maximum) {
  fMaxChars = maximum;
  // Before the window exists only the field is stored, and OnHierarchyBuilt applies it later. The
  // value goes through UInt16, so -1 becomes 65535.
  if (fNativeWindow) SendMessageA(fNativeWindow, EM_LIMITTEXT, WPARAM(UInt16(maximum)), 0);
}

void LEditText::SetTextTraitsId(SInt16 id) {
  fTextTraitsId = id;
  if (fNativeWindow)
    SendMessageA(fNativeWindow, WM_SETFONT, reinterpret_cast<WPARAM>(GetTextTraitsFont(id)), TRUE);
}

void LEditText::SetKeyFilter(KeyFilterFunc filter) {
  fKeyFilter = filter;
}

void LEditText::SelectAll() {
  if (!fNativeWindow) return;
  if (IsShown()) SetFocus(fNativeWindow);
  // Selection 0 to -1 covers the whole text; focus moves only when the field is shown.
  SendMessageA(fNativeWindow, EM_SETSEL, 0, -1);
}

void LEditText::DeselectAll() {
  if (!fNativeWindow) return;
  if (IsShown()) SetFocus(fNativeWindow);
  // A start of -1 removes the selection.
  SendMessageA(fNativeWindow, EM_SETSEL, WPARAM(-1), 0);
}

void LEditText::BroadcastTextChanged() {
  if (fValueMessage == 0) return;
  const TMessage changed(fValueMessage, 0, static_cast<LControl*>(this));
  Broadcast(changed);
}

void LEditText::OnClick(const SMouseDownRecord&) {
  // A click on the field that is already the target leaves the selection to the native control;
  // otherwise the selection is cleared before the field asks to become the target.
  if (GetActiveTarget() == this) return;
  PrepareDrawing(this);
  DeselectAll();
  RequestTarget(this);
}

void LEditText::OnDraw() {
  if (fNativeWindow) SendMessageA(fNativeWindow, WM_PAINT, 0, 0);
}

void LEditText::OnHidden() {
  // Hands the target to the superior so that a hidden field does not keep typing; without a
  // superior the field stays the target.
  if (IsTargetChainMember() && GetSuperior()) RequestTarget(GetSuperior());
}

void LEditText::OnDisabled() {
  if (IsTargetChainMember() && GetSuperior()) RequestTarget(GetSuperior());
}

bool LEditText::HandleKey(const SEventRecord& event) {
  const UInt8 ch = EventCharCode(event);
  // These character codes return false at once, so they go to the native control without passing
  // the filter.
  if (ch == 1 || ch == 3 || ch == 22 || ch == 24 || ch == 26) return false;
  SInt16 code = 0;
  // This mark is kept only when Alt is down or there is no filter, since a filter's answer
  // replaces it.
  if (ch < 32 || ch == 127) code = kKeyFilterPassUp;
  if (event.modifiers & kAltKeyModifier)
    code = kKeyFilterPassUp;
  else if (fKeyFilter)
    code = fKeyFilter(event);
  // Pass up goes to the command chain, and refuse beeps and counts as handled. Any other result
  // returns false, and SubclassProc then gives the character to the control.
  if (code == kKeyFilterPassUp) return LCommander::HandleKey(event);
  if (code == kKeyFilterRefuse) {
    SysBeep(1);
    return true;
  }
  return false;
}

bool LEditText::HandleCommand(SInt32 command, void* param) {
  switch (command) {
    case kCmdCut:
      if (fNativeWindow) SendMessageA(fNativeWindow, WM_CUT, 0, 0);
      return true;
    case kCmdCopy:
      if (fNativeWindow) SendMessageA(fNativeWindow, WM_COPY, 0, 0);
      return true;
    case kCmdPaste:
      if (fNativeWindow) SendMessageA(fNativeWindow, WM_PASTE, 0, 0);
      return true;
    case kCmdClear:
      if (fNativeWindow) SendMessageA(fNativeWindow, WM_CLEAR, 0, 0);
      return true;
    case kCmdSelectAll:
      SelectAll();
      return true;
    case kCmdKeyboardFocusQuery:
      if (!CanTakeKeyboardFocus(*this)) return false;
      SelectAll();
      return true;
    default:
      return LCommander::HandleCommand(command, param);
  }
}

void LEditText::GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                                unsigned char* text) {
  switch (command) {
    case kCmdCut:
    case kCmdCopy:
    case kCmdClear: {
      DWORD start = 0, end = 0;
      // Without a window both ends stay 0, which disables the commands. Example: a selection from
      // 3 to 7 enables Cut, Copy and Clear; a caret at 5 (start equals end) disables them.
      const LRESULT packed =
          fNativeWindow ? SendMessageA(fNativeWindow, EM_GETSEL, WPARAM(&start), LPARAM(&end)) : 0;
      enabled = packed > 0 && start < end;
      return;
    }
    case kCmdPaste:
      // Paste depends only on text being on the clipboard, even when there is no window.
      enabled = IsClipboardFormatAvailable(CF_TEXT) != 0;
      return;
    case kCmdSelectAll:
      enabled = true;
      return;
    default:
      LCommander::GetCommandState(command, enabled, usesMark, mark, text);
  }
}

LRESULT LEditText::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LEditText* field = FieldOf(window);
  // Messages for a window whose user data is cleared, or does not belong to an edit field, go
  // straight to the native procedure.
  if (!field) return CallWindowProcA(sEditProc, window, message, wParam, lParam);
  try {
    return field->SubclassProc(window, message, wParam, lParam);
  } catch (const LException&) {
    return 0;
  }
}

LRESULT LEditText::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      return HandleKeyDown(wParam);
    case WM_CHAR: {
      SEventRecord event;
      event.what = kKeyDownEvent;
      // Only the low byte of the character is kept.
      event.message = UInt32(wParam & 0xFF);
      event.modifiers = ReadModifierKeys();
      const bool handled = HandleKey(event);
      // Because the field may have been deleted, the handlers below go through the fresh lookup
      // and not through this object.
      LEditText* still = FieldOf(window);  // the key may have closed the dialog
      if (!still) return 0;
      if (handled) {
        still->InvalidateFrame();
        return 0;
      }
      // A character the field did not handle goes to the native control, and OnTextChanged runs
      // only if the field still exists after that.
      const LRESULT result = CallWindowProcA(sEditProc, window, message, wParam, lParam);
      if ((still = FieldOf(window))) still->OnTextChanged();
      return result;
    }
    case WM_COMMAND:
      // Menus are marked for update before the control id in the low word is dispatched to the
      // active target.
      SetMenusNeedUpdate(true);
      if (LCommander* target = GetActiveTarget())
        target->DispatchCommand(SInt16(LOWORD(wParam)), nullptr);
      return 0;
    case WM_MOUSEWHEEL:
      if (LView* owner = GetOwnerWindow()) {
        // The wheel position arrives in screen coordinates and is converted to the owner window's
        // client area. Dividing by WHEEL_DELTA gives whole notches: 240 gives 2, and anything
        // under 120 gives 0.
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (HWND ownerWindow = owner->GetWindowHandle()) ScreenToClient(ownerWindow, &p);
        const SInt16 delta = GET_WHEEL_DELTA_WPARAM(wParam);
        owner->HandleMouseWheel(QDPoint(SInt16(p.x), SInt16(p.y)), ReadModifierKeys(), 1,
                                delta / WHEEL_DELTA);
      }
      return 0;
    default:
      return CallWindowProcA(sEditProc, window, message, wParam, lParam);
  }
}

LRESULT LEditText::HandleKeyDown(WPARAM virtualKey) {
  // The message set below goes into the shared current event record, so it stays there after this
  // call.
  SEventRecord& event = CurrentEventRecord();
  event.what = kKeyDownEvent;
  switch (virtualKey) {
    // Shift, Control and Space go to the window hooks and never reach the native control.
    case VK_SHIFT:
    case VK_CONTROL:
      WindowHooks().ModifierKeysChanged();
      return 0;
    case VK_SPACE:
      WindowHooks().SpaceKey();
      WindowHooks().ModifierKeysChanged();
      return 0;
    default:
      break;
  }
  if (virtualKey >= VK_F1 && virtualKey <= VK_F15) {
    if (LCommander* target = GetActiveTarget()) {
      // The table's code goes in the second byte with 0x10 in the low byte; for example F3 takes
      // table index 2.
      event.message = UInt32(kFunctionKeyCodes[virtualKey - VK_F1]) << 8 | 0x10;
      target->DispatchKey(event);
      return 0;
    }
  }
  // Other keys, and function keys when there is no target, go to the native control with an lParam
  // of 0, since only the virtual key is passed in.
  return CallWindowProcA(sEditProc, fNativeWindow, WM_KEYDOWN, virtualKey, 0);
}
