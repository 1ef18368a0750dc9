/*
 * Builds the event-record modifier bits from the live keyboard and mouse-button state.
 */
#include "framework/win32/UModifierKeys.h"

#include "framework/core/SEventRecord.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMetrics.h"
#include "utilities/UKeys.h"

UInt16 ReadModifierKeys() {
  UInt16 bits = 0;
  // With swapped buttons the right button is the primary one; bit 0x8000 of GetAsyncKeyState means
  // the key is down now.
  const int primary = GetSystemMetrics(SM_SWAPBUTTON) != 0 ? VK_RBUTTON : VK_LBUTTON;
  if (GetAsyncKeyState(primary) & 0x8000) bits |= kPrimaryButtonModifier;
  if (IsAltKeyDown()) bits |= kAltKeyModifier;
  if (IsShiftKeyDown()) bits |= kShiftKeyModifier;
  if (GetAsyncKeyState(VK_CAPITAL) & 0x8000) bits |= kCapsLockModifier;
  if (IsCommandModifierDown()) bits |= kControlKeyModifier;
  if (IsControlKeyDown()) bits |= kControlKeyModifier2;
  return bits;
}
