/*
 * Asks the system for the live state of keys on every call; the modifier queries refresh the
 * shared gModifierKeys table before answering, so it holds the state as of the last such query or
 * UpdateModifierKeys call.
 */
#include "utilities/UKeys.h"

#include "platform/win32/WinKeyboard.h"

SModifierKeys gModifierKeys;

bool IsKeyDown(SInt32 virtualKey) {
  // The high bit of GetAsyncKeyState is set while the key is down.
  return (GetAsyncKeyState(virtualKey) & 0x8000) != 0;
}

bool IsKeyDownOrPressed(SInt32 virtualKey) {
  SHORT state = GetAsyncKeyState(virtualKey);
  return (state & 0x8000) != 0 || (state & 1) != 0;
}

void UpdateModifierKeys() {
  gModifierKeys.alt = IsKeyDown(VK_MENU);
  gModifierKeys.shift = IsKeyDown(VK_SHIFT);
  gModifierKeys.control = IsKeyDown(VK_CONTROL);
  gModifierKeys.command = gModifierKeys.control;
}

bool IsControlKeyDown() {
  UpdateModifierKeys();
  return gModifierKeys.control != 0;
}

bool IsAltKeyDown() {
  UpdateModifierKeys();
  return gModifierKeys.alt != 0;
}

bool IsShiftKeyDown() {
  UpdateModifierKeys();
  return gModifierKeys.shift != 0;
}

bool IsCommandModifierDown() {
  UpdateModifierKeys();
  return gModifierKeys.command != 0;
}

bool IsSpaceKeyDown() {
  return IsKeyDown(VK_SPACE);
}
