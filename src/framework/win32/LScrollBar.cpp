/*
 * Implements a scroll bar on the native scroll bar control, whose range is 16-bit. ApplyRange
 * chooses between a direct range and a scaled one, and NativePosition and ValueAtNativePosition
 * convert between the two, allowing for a page size. BroadcastScroll turns native scroll codes
 * into scroller messages.
 */
#include "framework/win32/LScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/WinControls.h"
#include "platform/win32/WinWindows.h"

LScrollBar::LScrollBar(const SPaneRecord& pane, SInt32 valueMessage, SInt32 value, SInt32 minimum,
                       SInt32 maximum)
    : LWin32Control(pane, valueMessage, value, minimum, maximum) {}

void LScrollBar::OnHierarchyBuilt() {
  if (fNativeWindow) return;
  // A square frame gives a vertical bar.
  const DWORD style = fWidth <= fHeight ? SBS_VERT : SBS_HORZ;
  if (!MakeNativeControl(WC_SCROLLBARA, LStr255(), style, 0, kScrollBarControlId, 0)) return;
  // The range is set with a page of 0 before the thumb is placed.
  ApplyRange(0);
  SetScrollPos(fNativeWindow, SB_CTL, NativePosition(fValue), TRUE);
}

// The page size is asked of the native window each time; without a window it is 0.
SInt32 LScrollBar::NativePageSize() const {
  if (!fNativeWindow) return 0;
  SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, 0, 0, 0};
  GetScrollInfo(fNativeWindow, SB_CTL, &info);
  return SInt32(info.nPage);
}

void LScrollBar::ApplyRange(SInt32 page) {
  if (!fNativeWindow) return;
  StHiddenPaneClip guard(this);
  // The sum is computed in 64 bits, so a maximum near the SInt32 limit plus a page cannot
  // overflow.
  const SInt64 top = SInt64(fMaxValue) + page;
  int low, high;
  // Example: minimum 0, maximum 100, page 10 gives a native range of 0 to 110, unscaled.
  if (fMinValue >= -32768 && fMinValue <= 32767 && top >= -32768 && top <= 32767) {
    fScaled = 0;
    low = fMinValue;
    high = int(top);
  } else {
    // Example: minimum 0, maximum 100000 gives 0 to 32767, scaled.
    fScaled = 1;
    low = 0;
    high = int(std::min<SInt64>(top - fMinValue, 32767));
  }
  SetScrollRange(fNativeWindow, SB_CTL, low, high, TRUE);
  // A bar whose minimum equals its maximum is disabled.
  EnableWindow(fNativeWindow, fMinValue != fMaxValue);
}

void LScrollBar::SetPageSize(SInt32 page) {
  ApplyRange(page);
  if (!fNativeWindow) return;
  SCROLLINFO info{sizeof info, SIF_PAGE, 0, 0, UINT(std::max<SInt32>(page, 0)), 0, 0};
  SetScrollInfo(fNativeWindow, SB_CTL, &info, TRUE);
}

void LScrollBar::OnRangeChanged() {
  ApplyRange(NativePageSize());
}

void LScrollBar::EnableNativeWindow() {
  if (fNativeWindow) EnableWindow(fNativeWindow, fMinValue != fMaxValue);
}

SInt16 LScrollBar::NativePosition(SInt32 value) const {
  double position = value;
  // With a page, the value is stretched by (max+1)/max; for a maximum of 99, value 99 becomes 100.
  if (NativePageSize() > 0) position = fMaxValue == 0 ? 0.0 : (fMaxValue + 1.0) * value / fMaxValue;
  // In scaled mode the position is recomputed from the value, so any page stretch above is
  // discarded.
  if (fScaled) {
    const SInt64 span = SInt64(fMaxValue) - fMinValue;
    position = span < 32768 ? double(SInt64(value) - fMinValue)
                            : double(SInt64(value) - fMinValue) * 32767.0 / double(span);
  }
  // Example: minimum 0, maximum 100000, value 50000 gives 50000*32767/100000 = 16383.5, truncated
  // to 16383.
  return SInt16(SInt32(position));
}

// This is the inverse of NativePosition, rounding up and then clamping into the minimum to maximum
// range; with a span of 100000, position 16383 gives ceil(49998.47) = 49999.
SInt32 LScrollBar::ValueAtNativePosition(SInt16 position) const {
  double value = position;
  if (fScaled) {
    const SInt64 span = SInt64(fMaxValue) - fMinValue;
    value = span < 32768 ? double(fMinValue) + position
                         : double(fMinValue) + std::ceil(position * double(span) / 32767.0);
  } else if (NativePageSize() > 0 && fMaxValue != 0) {
    value = std::ceil(position * double(fMaxValue) / (fMaxValue + 1.0));
  }
  return SInt32(std::clamp<double>(value, fMinValue, fMaxValue));
}

// The value is clamped before the comparison, so out-of-range requests that clamp to the current
// value do nothing.
void LScrollBar::SetNumericValue(SInt32 value) {
  const SInt32 clamped = ClampControlValue(value, fMinValue, fMaxValue);
  if (clamped == fValue) return;
  // The native thumb moves before the stored value changes.
  if (fNativeWindow) SetScrollPos(fNativeWindow, SB_CTL, NativePosition(clamped), TRUE);
  LControl::SetNumericValue(clamped);
}

void LScrollBar::BroadcastScroll(WORD code, SInt16 position) {
  // Every code, even one that is not handled, first broadcasts that scrolling starts.
  const TMessage starts(kMsgScrollingStarts);
  Broadcast(starts);
  void* self = static_cast<LControl*>(this);
  switch (code) {
    case SB_LINEUP:
      Broadcast(TScrollerMessage(kMsgScrollStep, 0, self, kScrollPartLineUp));
      break;
    case SB_LINEDOWN:
      Broadcast(TScrollerMessage(kMsgScrollStep, 0, self, kScrollPartLineDown));
      break;
    case SB_PAGEUP:
      Broadcast(TScrollerMessage(kMsgScrollStep, 0, self, kScrollPartPageUp));
      break;
    case SB_PAGEDOWN:
      Broadcast(TScrollerMessage(kMsgScrollStep, 0, self, kScrollPartPageDown));
      break;
    // A released thumb carries the value converted from the native position.
    case SB_THUMBPOSITION:
      Broadcast(TScrollerMessage(kMsgThumbReleased, ValueAtNativePosition(position), self, 0));
      break;
    // Dragging reports the converted value as a thumb step.
    case SB_THUMBTRACK:
      Broadcast(TScrollerMessage(kMsgScrollStep, ValueAtNativePosition(position), self,
                                 kScrollPartThumb));
      break;
    case SB_ENDSCROLL:
      Broadcast(TMessage(kMsgScrollingEnds, 0, self));
      break;
    default:
      break;
  }
}
