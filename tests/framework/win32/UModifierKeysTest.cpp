/*
 * Tests ReadModifierKeys. Each case clears the platform key states, presses the listed keys,
 * scripts the pointer's buttons and sets the button swap, then compares the bits read. With
 * swapped buttons only the right button sets a bit. 0x380 equals the bits of the shift, menu and
 * primary-button rows ORed together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/win32/UModifierKeys.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinMetrics.h"

namespace {

TEST(ReadModifierKeysTest, BitsFromKeysAndButtons) {
  struct Case {
    std::vector<int> keys;
    UINT buttons;
    bool swapped;
    UInt16 bits;
  } cases[] = {
      {{}, 0, false, 0},
      {{VK_LMENU}, 0, false, 0x100},
      {{VK_RSHIFT}, 0, false, 0x200},
      {{VK_CAPITAL}, 0, false, 0x400},
      {{VK_LCONTROL}, 0, false, 0x1800},
      {{VK_SHIFT, VK_MENU}, MK_LBUTTON, false, 0x380},
      {{}, MK_RBUTTON, false, 0},
      // With swapped buttons the right one is primary.
      {{}, MK_RBUTTON, true, 0x80},
      {{}, MK_LBUTTON, true, 0},
  };
  for (const Case& c : cases) {
    PlatformClearKeyStates();
    for (int key : c.keys) PlatformSetKeyState(key, true);
    PlatformScriptPointer({0, 0}, c.buttons);
    SwapMouseButton(c.swapped);
    // This check confirms the swap took effect before the bits are read.
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON) != 0, c.swapped);
    EXPECT_EQ(ReadModifierKeys(), c.bits) << "case with bits " << c.bits;
  }
  EXPECT_TRUE(SwapMouseButton(FALSE));  // answers the previous setting
  // Ending the script and clearing the keys leave no pressed state for later tests.
  PlatformEndPointerScript();
  PlatformClearKeyStates();
}

}  // namespace
