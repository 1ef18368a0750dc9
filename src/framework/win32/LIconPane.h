// A pane that draws a colour icon resource into its frame.
#pragma once

#include "framework/win32/LPane.h"

// The user constant of icon panes drawn over a grey foreground.
inline constexpr SInt32 kGreyIconPane = 7809;

class LIconPane : public LPane {
 public:
  // The pane record, then the icon's resource id (16-bit).
  explicit LIconPane(LStream* stream);
  LIconPane(const SPaneRecord& record, LView* superView, SInt16 iconID);

  SInt16 GetIconID() const { return fIconID; }
  void SetIconID(SInt16 id) { fIconID = id; }

  void OnDraw() override;

 private:
  SInt16 fIconID = 0;
};
