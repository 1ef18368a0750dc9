// The toolbar read-out of the observer's location name: an LCD box, or plain text with the
// long form of the name (centred when the pane's user constant is 1).
#pragma once

#include "widgets/TLCDDisplay.h"

class TSituation;

class TLocationDisplay : public TLCDDisplay {
 public:
  enum : FourCharCode { kClassID = 'EleS' };

  // The read-out record, then the LCD-look byte.
  explicit TLocationDisplay(LStream* stream);
  TLocationDisplay(const SPaneRecord& record, bool hasMenu, bool lcdLook);

  void SetSituation(TSituation* situation) { fSituation = situation; }
  TSituation* GetSituation() const { return fSituation; }
  // The location's short name; true when the text changed.
  bool UpdateText();

  void OnClick(const SMouseDownRecord& record) override;
  void OnDraw() override;

 private:
  bool fLCDLook = true;
  TSituation* fSituation = nullptr;
};
