// The base of the controls that run on a native control window: the window is made by the
// pane once its hierarchy is built, carries the pane in its user data (so that notifications
// find the pane) and the font of the pane's text traits.
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LControl.h"

class LWin32Control : public LControl {
 public:
  explicit LWin32Control(LStream* stream);
  LWin32Control(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, SInt32 minimum,
                SInt32 maximum);

  // Only a bound that really changes is stored, then OnRangeChanged runs.
  void SetMinimum(SInt32 minimum) override;
  void SetMaximum(SInt32 maximum) override;
  virtual void OnRangeChanged() {}

  bool IsScaled() const { return fScaled != 0; }

 protected:
  // Makes the control window at the pane's place in its hosting window (the pane's size unless
  // given) with WS_CHILD, WS_CLIPSIBLINGS and WS_CLIPCHILDREN besides the style, WS_DISABLED
  // unless the pane is enabled and WS_VISIBLE when it is shown; sets its user data and font.
  HWND MakeNativeControl(const char* windowClass, const LString& text, DWORD style, DWORD exStyle,
                         int id, SInt16 textTraitsId, SInt16 width = -1, SInt16 height = -1,
                         SInt16 dh = 0, SInt16 dv = 0);

  UInt8 fScaled = 0;  // the scroll bar's range did not fit in 16 bits
};

// Reads a counted title from a layout stream, through the resource file's character table.
void ReadLayoutTitle(LStream* stream, LString& title);
// The pane behind a native control window (its user data), or null.
LPane* GetNativeControlPane(HWND window);
// The tab group's focus query (command 201): a field takes the focus when it is shown, lies in
// the visible part of its superview and is enabled.
bool CanTakeKeyboardFocus(LPane& pane);
