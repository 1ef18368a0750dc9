// Selectable text: a drawn control showing its text, in its selected style while on; turned on
// it tells its radio group (203). And the dismisser, a control that broadcasts its value as
// soon as it is pressed.
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LControl.h"

class LTextButton : public LControl {
 public:
  // Control record, text (as stored), text traits id (32-bit), selected style bits.
  explicit LTextButton(LStream* stream);

  void SetNumericValue(SInt32 value) override;
  void GetTitleText(LString& text) override;
  void SetTitleText(const LString& text) override;
  void OnDraw() override;
  // The frame is inverted while the mouse is in it.
  void HighlightPart(SInt16 part, bool inside, bool insideBefore) override;
  void OnPartClicked(SInt16 part) override;

 protected:
  LStr255 fText;
  SInt16 fTextTraitsId = 0;
  SInt16 fSelectedStyle = 0;
};

class TDismisser : public LControl {
 public:
  explicit TDismisser(LStream* stream) : LControl(stream) {}
  // A press broadcasts the value message at once; nothing is tracked.
  void OnClick(const SMouseDownRecord& record) override;
};
