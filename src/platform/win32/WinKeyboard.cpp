/*
 * Keeps a process-wide table of 256 virtual-key states. The rest of the layer feeds it through
 * PlatformSetKeyState, and GetKeyState, GetAsyncKeyState and GetKeyboardState read it. Each entry
 * holds a down bit and a toggle bit; the toggle flips on every up-to-down transition, and a
 * side-specific modifier also updates its generic key. GetAsyncKeyState prefers a registered live
 * source for the down bit and adds a pressed-since-last-query bit.
 */
#include "platform/win32/WinKeyboard.h"

#include <atomic>

namespace {
// Bit 0x80: down; bit 0x01: toggled.
std::atomic<BYTE> gKeys[256];
// Set when a key goes down; GetAsyncKeyState reports and clears it.
std::atomic<bool> gPressedSinceQuery[256];
// A source that answers a negative value for a key leaves that key to the table.
std::atomic<PlatformLiveKeySource> gLiveSource{nullptr};

int GenericKeyOf(int vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
      return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
      return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
      return VK_MENU;
    default:
      return -1;
  }
}

// Only an up-to-down transition flips the toggle and marks a press; a repeated down does not.
// Example: 0x00 with down gives 0x81, another down keeps 0x81, up gives 0x01, and down then gives
// 0x80.
void Set(int vk, bool down) {
  BYTE old = gKeys[vk].load();
  BYTE state = down ? static_cast<BYTE>(0x80 | (old & 1)) : static_cast<BYTE>(old & 1);
  if (down && !(old & 0x80)) {
    state ^= 1;
    gPressedSinceQuery[vk].store(true);
  }
  gKeys[vk].store(state);
}
}  // namespace

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  const BYTE s = gKeys[vk].load();
  return static_cast<SHORT>(((s & 0x80) ? 0x8000 : 0) | (s & 1));
}

SHORT GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  // The pressed flag is consumed on every call, even when the live source supplies the down bit.
  const bool pressed = gPressedSinceQuery[vk].exchange(false);
  if (PlatformLiveKeySource source = gLiveSource.load()) {
    if (const int live = source(vk); live >= 0)
      return static_cast<SHORT>((live ? 0x8000 : 0) | (pressed ? 1 : 0));
  }
  return static_cast<SHORT>(((gKeys[vk].load() & 0x80) ? 0x8000 : 0) | (pressed ? 1 : 0));
}

BOOL GetKeyboardState(BYTE* keys) {
  if (!keys) return FALSE;
  for (int i = 0; i < 256; ++i) keys[i] = gKeys[i].load();
  return TRUE;
}

void PlatformSetKeyState(int vk, bool down) {
  if (vk < 0 || vk > 255) return;
  Set(vk, down);
  if (int generic = GenericKeyOf(vk); generic >= 0) Set(generic, down);
}

void PlatformClearKeyStates() {
  // Clears the down bits and keeps the toggle bits; the pressed-since-query flags are left alone.
  for (auto& k : gKeys) k.store(static_cast<BYTE>(k.load() & 1));
}

void PlatformSetLiveKeySource(PlatformLiveKeySource source) {
  gLiveSource.store(source);
}

SHORT VkKeyScanA(CHAR character) {
  const unsigned char c = static_cast<unsigned char>(character);
  // A lowercase letter answers its uppercase key code, and an uppercase letter adds 0x100, the
  // shift bit. Example: 'a' gives 0x41 and 'A' gives 0x141. Other characters answer -1.
  if (c >= 'a' && c <= 'z') return SHORT(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return SHORT(0x100 | c);
  if (c >= '0' && c <= '9') return SHORT(c);
  if (c == ' ') return VK_SPACE;
  return -1;
}
