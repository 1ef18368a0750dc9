// Static text: a drawn control showing a text, wrapped into its frame, in its text traits or
// in a text-traits record of its own.
#pragma once

#include "framework/core/LString.h"
#include "framework/win32/LControl.h"
#include "framework/win32/UTextTraits.h"

class LStaticText : public LControl {
 public:
  // Control record, 16-bit (ignored), text traits id, text.
  explicit LStaticText(LStream* stream);
  // Value message, value, minimum and maximum 0.
  LStaticText(const SPaneRecord& pane, const LString& text, SInt16 textTraitsId,
              LView* superView = nullptr);

  // A copy of the text.
  void GetTitleText(LString& text) override;
  // Stores the text (a native window of the pane gets it too) and redraws.
  void SetTitleText(const LString& text) override;
  void OnDraw() override;
  // The record is drawn with from now on instead of the traits of the id.
  void SetTextTraitsRecord(const STextTraits& traits);
  SInt16 GetTextTraitsId() const { return fTextTraitsId; }

 protected:
  LStr255 fText;
  SInt16 fTextTraitsId = 0;
  UInt8 fOwnTraits = 0;
  STextTraits fTraits;
};
