// A text view on a native multi-line "edit" control: bordered, scrolling or wrapping,
// selectable and editable as its attribute bits say. Tab goes to the command chain (so a tab
// group moves the focus) instead of into the text.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/win32/LView.h"
#include "platform/win32/WinMessages.h"

inline constexpr int kTextEditViewControlId = 4412;
inline constexpr SInt32 kTextEditViewMaxChars = 31744;

enum : UInt16 {
  kTextViewBorder = 0x400,
  kTextViewScrollBars = 0x800,
  kTextViewWordWrap = 0x1000,
  kTextViewSelectable = 0x2000,
  kTextViewEditable = 0x4000,
};

class LTextEditView : public LView, public LCommander {
 public:
  // View record, attribute word, text traits id, 16-bit (ignored); commander: the default.
  explicit LTextEditView(LStream* stream);
  LTextEditView(const SPaneRecord& pane, const SViewRecord& view, UInt16 attributes,
                SInt16 textTraitsId, LView* superView, LCommander* superior);
  // Clears the window's user data first: late messages reach only the edit control.
  ~LTextEditView() override;

  void OnHierarchyBuilt() override;
  // The text read as a number (0 for none), and a number written as decimal text.
  SInt32 GetNumericValue() override;
  void SetNumericValue(SInt32 value) override;
  void GetTitleText(LString& text) override;
  void SetTitleText(const LString& text) override;
  void OnClick(const SMouseDownRecord& record) override;
  void OnDraw() override;
  void OnHidden() override;

  bool HandleCommand(SInt32 command, void* param) override;
  void GetCommandState(SInt32 command, bool& enabled, bool& usesMark, UInt16& mark,
                       unsigned char* text) override;

  virtual LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  virtual void SetTextFromHandle(Handle text);
  // More than 31744 characters beep and throw LException '32k '; the old text stays.
  virtual void SetText(const char* chars, SInt32 length);
  virtual void SetTextTraitsId(SInt16 id);
  virtual void SelectAll();
  // Acts as a click: a selectable view asks to become the target.
  virtual void OnTextUpdated();
  virtual void SetSelection(SInt16 start, SInt16 end);
  virtual bool ReservedTest() { return false; }

  // A new block of 31744 bytes (TTavroOS::Allocate; the caller frees it) holding the text.
  char* CopyText(SInt32& length);
  UInt16 GetAttributes() const { return fAttributes; }

 protected:
  bool IsSelectable() const { return (fAttributes & kTextViewSelectable) != 0; }

  SInt16 fTextTraitsId = 0;
  UInt16 fAttributes = 0;
};
