/*
 * Implements push buttons, check boxes and radio buttons on the native button control. Each one is
 * read from a stream or built from parameters, and it makes its native window once, in
 * OnHierarchyBuilt. Highlighting sends BM_SETSTATE only when the pointer crosses the button's
 * edge. The check box mirrors its value in the native mark through ShowMark, and the radio button
 * adds a broadcast when it is turned on.
 */
#include "framework/win32/LPushButton.h"

#include "framework/core/LStream.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinWindows.h"

LPushButton::LPushButton(LStream* stream) : LWin32Control(stream) {
  // This 16-bit field is read and discarded.
  stream->ReadInt16();
  fTextTraitsId = stream->ReadInt16();
  ReadLayoutTitle(stream, fTitle);
  fDefault = stream->ReadUInt8() != 0;
}

LPushButton::LPushButton(const SPaneRecord& pane, SInt32 valueMessage, const LString& title,
                         SInt16 textTraitsId, bool isDefault)
    : LWin32Control(pane, valueMessage, 0, 0, 0),
      fTitle(title),
      fTextTraitsId(textTraitsId),
      fDefault(isDefault) {}

void LPushButton::OnHierarchyBuilt() {
  // This guard keeps a repeated call from growing the frame again by 5 by 3.
  if (fNativeWindow) return;
  ResizeBy(5, 3, false);
  MakeNativeControl(WC_BUTTONA, fTitle, WS_TABSTOP | (fDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                    0, kPushButtonControlId, fTextTraitsId);
}

// Nothing is sent unless the pointer moved into or out of the part.
void LPushButton::HighlightPart(SInt16, bool inside, bool insideBefore) {
  if (inside != insideBefore && fNativeWindow)
    SendMessageA(fNativeWindow, BM_SETSTATE, inside ? TRUE : FALSE, 0);
}

// A click broadcasts the current value and does not change it.
void LPushButton::OnPartClicked(SInt16) {
  BroadcastValue();
}

void LPushButton::SetDefault(bool on, bool redraw) {
  // fDefault is a byte, so it is compared as nonzero.
  if (on == (fDefault != 0)) return;
  fDefault = on;
  if (fNativeWindow) {
    // FALSE asks the native control not to redraw itself; the redraw parameter decides
    // invalidation below.
    SendMessageA(fNativeWindow, BM_SETSTYLE, on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, FALSE);
    // Only turning the default on moves the focus.
    if (on) SetFocus(fNativeWindow);
  }
  if (redraw) InvalidateFrame();
}

LCheckBox::LCheckBox(LStream* stream) : LWin32Control(stream) {
  stream->ReadInt16();
  fTextTraitsId = stream->ReadInt16();
  ReadLayoutTitle(stream, fTitle);
}

LCheckBox::LCheckBox(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value,
                     const LString& title, SInt16 textTraitsId)
    : LWin32Control(pane, valueMessage, value, 0, 1), fTitle(title), fTextTraitsId(textTraitsId) {}

void LCheckBox::MakeButtonWindow(DWORD kind, int id) {
  if (fNativeWindow) return;
  // The maximum is raised before the window is made, and even if making it fails.
  fMaxValue = 2;  // off, on and mixed
  // The mark is shown only when a window was made.
  if (MakeNativeControl(WC_BUTTONA, fTitle, WS_TABSTOP | kind, 0, id, fTextTraitsId)) ShowMark();
}

void LCheckBox::OnHierarchyBuilt() {
  MakeButtonWindow(BS_CHECKBOX, kCheckBoxControlId);
}

void LCheckBox::ShowMark() {
  if (!fNativeWindow) return;
  // 1 shows checked, 2 shows mixed, and any other value shows unchecked.
  const WPARAM mark = fValue == 1 ? BST_CHECKED : fValue == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
  SendMessageA(fNativeWindow, BM_SETCHECK, mark, 0);
}

void LCheckBox::HighlightPart(SInt16, bool inside, bool insideBefore) {
  if (inside != insideBefore && fNativeWindow)
    SendMessageA(fNativeWindow, BM_SETSTATE, inside ? TRUE : FALSE, 0);
}

void LCheckBox::SetNumericValue(SInt32 value) {
  // An unchanged value returns early, so the base call and the mark update are skipped.
  if (value == fValue) return;
  LControl::SetNumericValue(value);
  ShowMark();
}

LRadioButton::LRadioButton(LStream* stream) : LCheckBox(stream) {}

LRadioButton::LRadioButton(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value,
                           const LString& title, SInt16 textTraitsId)
    : LCheckBox(pane, valueMessage, value, title, textTraitsId) {}

void LRadioButton::OnHierarchyBuilt() {
  MakeButtonWindow(BS_RADIOBUTTON, kRadioButtonControlId);
}

// The early return keeps a repeated turn-on from broadcasting 203 again.
void LRadioButton::SetNumericValue(SInt32 value) {
  if (value == fValue) return;
  LCheckBox::SetNumericValue(value);
  // Turning off broadcasts nothing; only turning on tells the group.
  if (value == 1) {
    const TMessage turnedOn(kMsgRadioTurnedOn, 1, static_cast<LControl*>(this));
    Broadcast(turnedOn);
  }
}
