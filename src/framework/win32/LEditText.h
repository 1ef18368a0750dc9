// The edit field: single-line (or wrapping) text entry on a native "edit" control that the
// field subclasses. Every typed key passes the key filter, which lets the control take it,
// refuses it with a beep or sends it up the command chain (Return, Escape, Tab and the like).
// The field broadcasts its value message (parameter 0) whenever its text changes.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/core/LPeriodical.h"
#include "framework/core/LString.h"
#include "framework/core/UKeyFilters.h"
#include "framework/win32/LControl.h"
#include "platform/win32/WinMessages.h"

inline constexpr int kEditTextControlId = 4410;

enum : UInt8 {
  kEditTextAutoScroll = 0x20,
  kEditTextMultiLine = 0x40,
};

typedef EKeyFilterResult (*KeyFilterFunc)(const SEventRecord& event);

class LEditText : public LControl, public LCommander, public LPeriodical {
 public:
  // Control record, 16-bit (ignored), text traits id, initial text, maximum length,
  // attribute byte, a byte (stored); commander: the default.
  explicit LEditText(LStream* stream);
  // Value, minimum and maximum 0, no initial text; set the maximum length before the window is
  // made.
  LEditText(const SPaneRecord& pane, LCommander* superior, SInt32 valueMessage, SInt16 textTraitsId,
            UInt8 attributes, KeyFilterFunc filter, LView* superView = nullptr);
  // Clears the window's user data first: late messages reach only the edit control.
  ~LEditText() override;

  void OnHierarchyBuilt() override;
  // The text read as a number (0 for none); a number set as decimal text.
  SInt32 GetNumericValue() override;
  void SetNumericValue(SInt32 value) override;
  void OnClick(const SMouseDownRecord& record) override;
  void OnDraw() override;
  void OnHidden() override;
  void OnDisabled() override;

  virtual void SetMaxChars(SInt16 maximum);
  virtual void SetTextTraitsId(SInt16 id);
  virtual void SetKeyFilter(KeyFilterFunc filter);
  virtual void SelectAll();
  virtual void DeselectAll();
  // The value message (when not 0) with parameter 0; listeners read the text themselves.
  virtual void BroadcastTextChanged();
  // After the control took a character.
  virtual void OnTextChanged() {}
  // The window's top-left and height for the pane's: 2 lower, 5 shorter.
  virtual void AdjustNativeFrame(QDPoint& topLeft, SInt16& height);
  virtual bool ReservedTest(SInt32) { return false; }

  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;
  bool HandleKey(const SEventRecord& event) override;
  void OnTick(const SEventRecord&) override {}

  static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT HandleKeyDown(WPARAM virtualKey);

  KeyFilterFunc GetKeyFilter() const { return fKeyFilter; }
  SInt16 GetMaxChars() const { return fMaxChars; }

 protected:
  UInt8 fAttributes = 0;
  LStr255 fInitialText;
  SInt32 fRecordByte = 0;
  KeyFilterFunc fKeyFilter = nullptr;
  SInt16 fMaxChars = 255;
  SInt16 fTextTraitsId = 0;
  UInt8 fBorder = 0;
  UInt8 fMultiLine = 0;
};
