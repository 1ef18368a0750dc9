// A tabs control: a row of tabs above a framed panel, its value the selected tab (from 1). Its
// 'itab' implementation makes one tab button per tab and draws the panel.
#pragma once

#include "framework/win32/LControlView.h"

inline constexpr FourCharCode kTabsControlClassId = 'tabs';
inline constexpr FourCharCode kTabsControlImpId = 'itab';

class LTabsControl : public LControlView {
 public:
  // View record, control record (its value names the 'tab#' list), the implementation's kind,
  // text traits id and title, then the 16-bit tab selected first, which is broadcast once.
  explicit LTabsControl(LStream* stream);

  // The tabs keep the text colour they are given.
  void AdjustTextColour(SInt16, bool, bool, QDColour&) override {}

  void SetTabEnabled(SInt16 tab, bool enabled);
};
