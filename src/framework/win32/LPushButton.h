// Push buttons, check boxes and radio buttons on the native "button" control. A push button
// broadcasts its value message when clicked; a check box and a radio button keep their value
// (0 off, 1 on, 2 mixed) in step with the check mark, and a radio button turned on also
// broadcasts message 203 so that its group turns the others off.
#pragma once

#include "framework/win32/LWin32Control.h"

inline constexpr int kPushButtonControlId = 4403;
inline constexpr int kRadioButtonControlId = 4404;
inline constexpr int kCheckBoxControlId = 4405;

class LPushButton : public LWin32Control {
 public:
  // Control record, 16-bit (ignored), text traits id, title, default flag byte.
  explicit LPushButton(LStream* stream);
  LPushButton(const SPaneRecord& pane, SInt32 valueMessage, const LString& title,
              SInt16 textTraitsId, bool isDefault = false);

  // Grows the frame by 5 x 3 and makes the window.
  void OnHierarchyBuilt() override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void OnPartClicked(SInt16 part) override;
  // Adds or removes the default style; turned on, the button takes the keyboard focus.
  void SetDefault(bool on, bool redraw);
  bool IsDefault() const { return fDefault != 0; }

 protected:
  LStr255 fTitle;
  SInt16 fTextTraitsId = 0;
  UInt8 fDefault = 0;
};

class LCheckBox : public LWin32Control {
 public:
  // Control record, 16-bit (ignored), text traits id, title.
  explicit LCheckBox(LStream* stream);
  // Minimum 0, maximum 1.
  LCheckBox(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, const LString& title,
            SInt16 textTraitsId);

  // The maximum becomes 2 (mixed), then the window is made with the value's mark.
  void OnHierarchyBuilt() override;
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void SetNumericValue(SInt32 value) override;

 protected:
  void MakeButtonWindow(DWORD kind, int id);
  void ShowMark();

  LStr255 fTitle;
  SInt16 fTextTraitsId = 0;
};

class LRadioButton : public LCheckBox {
 public:
  explicit LRadioButton(LStream* stream);
  LRadioButton(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, const LString& title,
               SInt16 textTraitsId);

  void OnHierarchyBuilt() override;
  // As the check box; turned on, it also broadcasts 203 with parameter 1.
  void SetNumericValue(SInt32 value) override;
};
