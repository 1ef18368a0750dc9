/*
 * Free helpers and LWin32Control members that tie a control pane to a native child window.
 * MakeNativeControl creates the window, stores the pane pointer in its user data and hands the
 * handle to the pane. GetNativeControlPane reads that pointer back, so messages from the window
 * can be routed to the pane. The range setters forward to LControl and then call OnRangeChanged.
 */
#include "framework/win32/LWin32Control.h"

#include "framework/core/LStream.h"
#include "framework/win32/LView.h"
#include "framework/win32/UTextTraits.h"
#include "platform/win32/WinWindows.h"

void ReadLayoutTitle(LStream* stream, LString& title) {
  stream->ReadPString(title);
  // The title is passed through the string's table translation right after reading, so callers
  // never see the raw stream bytes.
  title.TranslateWithTable129();
}

LPane* GetNativeControlPane(HWND window) {
  // A null handle gives null without a system call. Otherwise the result is the pointer
  // MakeNativeControl stored, or null for a window whose user data was never set.
  return window ? reinterpret_cast<LPane*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

bool CanTakeKeyboardFocus(LPane& pane) {
  LView* super = pane.GetSuperView();
  // A pane with no superview is refused because there is no revealed rectangle to test it against.
  if (!pane.IsShown() || !super || !pane.IsEnabledAndShown()) return false;
  QDRect frame, shown;
  pane.GetPortFrameRect(frame);
  // The port frame is clipped by the superview's revealed rectangle. A frame (10,10,50,30) against
  // revealed (0,0,40,100) leaves (10,10,40,30), which is not empty, so the pane may take the
  // focus.
  frame.Intersection(super->GetRevealedRect(), shown);
  return !shown.IsEmpty();
}

LWin32Control::LWin32Control(LStream* stream) : LControl(stream) {}

LWin32Control::LWin32Control(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value,
                             SInt32 minimum, SInt32 maximum)
    : LControl(pane, valueMessage, value, minimum, maximum) {}

void LWin32Control::SetMinimum(SInt32 minimum) {
  // An unchanged bound returns early, so OnRangeChanged does not fire for a no-op.
  if (minimum == fMinValue) return;
  LControl::SetMinimum(minimum);
  OnRangeChanged();
}

void LWin32Control::SetMaximum(SInt32 maximum) {
  if (maximum == fMaxValue) return;
  LControl::SetMaximum(maximum);
  OnRangeChanged();
}

HWND LWin32Control::MakeNativeControl(const char* windowClass, const LString& text, DWORD style,
                                      DWORD exStyle, int id, SInt16 textTraitsId, SInt16 width,
                                      SInt16 height, SInt16 dh, SInt16 dv) {
  const QDPoint origin = GetNativeWindowOrigin();
  style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // Only kTriStateOn counts as enabled; every other tri-state value creates the window disabled.
  if (fEnabled != kTriStateOn) style |= WS_DISABLED;
  if (IsShown()) style |= WS_VISIBLE;
  char title[256];
  text.ToCString(title);
  // Without a superview the control is created with no parent window.
  HWND parent = fSuperView ? fSuperView->GetWindowHandle() : nullptr;
  // A negative width or height (the default -1) falls back to the pane's own size. The id travels
  // in the HMENU slot and becomes the child window identifier.
  HWND window =
      CreateWindowExA(exStyle, windowClass, title, style, origin.h + dh, origin.v + dv,
                      width < 0 ? fWidth : width, height < 0 ? fHeight : height, parent,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  // On failure nothing is stored, and the pane keeps whatever native window it had before.
  if (!window) return nullptr;
  // The pointer is stored as LPane*, which is the type GetNativeControlPane casts back to, so both
  // ends agree on the address.
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<LPane*>(this)));
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetTextTraitsFont(textTraitsId)), 0);
  SetNativeWindow(window);
  return window;
}
