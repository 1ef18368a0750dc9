// The scroll bar on the native "scrollbar" control, made by scroller views. Its range lives in
// 16 bits natively: a range that does not fit is mapped onto 0..32767 (the scaled flag). What
// the user does with the bar is broadcast as scroller messages to its listeners.
#pragma once

#include "framework/win32/LWin32Control.h"

inline constexpr int kScrollBarControlId = 4402;

// Parts of the scroller messages.
enum : SInt32 {
  kScrollPartLineUp = 20,
  kScrollPartLineDown = 21,
  kScrollPartPageUp = 22,
  kScrollPartPageDown = 23,
  kScrollPartThumb = 129,
};

class LScrollBar : public LWin32Control {
 public:
  LScrollBar(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, SInt32 minimum,
             SInt32 maximum);

  // Vertical unless wider than high.
  void OnHierarchyBuilt() override;
  void SetNumericValue(SInt32 value) override;
  void OnRangeChanged() override;
  // The window is enabled only while the range is not empty.
  void EnableNativeWindow() override;

  virtual void SetPageSize(SInt32 page);
  // Native range minimum..maximum + page, or 0..min(span, 32767) when that leaves 16 bits.
  virtual void ApplyRange(SInt32 page);

  // The native position the value maps to.
  SInt16 NativePosition(SInt32 value) const;
  // The smallest value the native position stands for, within the range.
  SInt32 ValueAtNativePosition(SInt16 position) const;
  SInt32 NativePageSize() const;
  // The broadcasts of a scroll notification (code, native thumb position); the thumb's
  // messages carry the value the position stands for.
  void BroadcastScroll(WORD code, SInt16 position);
};
