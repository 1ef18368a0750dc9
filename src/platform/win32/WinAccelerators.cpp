// Accelerator tables and their translation of key messages into commands.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMenuTable.h"
#include "platform/win32/WinWindows.h"

namespace {

// Tables by handle, each holding its own copy of the entries given at creation, so the caller's
// array need not outlive the call.
std::map<HACCEL, std::vector<ACCEL>> gTables;
// Handle of the next table; each creation takes it and moves it on by 4, so a destroyed table's
// handle is not handed out again.
uintptr_t gNextTable = 0x30010;

// The high bit of GetKeyState's answer is set while the key is held.
bool Down(int vk) {
  return (GetKeyState(vk) & 0x8000) != 0;
}

// The first entry matching the message, or null. Key-down messages match only FVIRTKEY entries, by
// virtual-key code; character messages match only the others, by character code. For the system
// messages, alt also counts as held when bit 29 of lParam is set. Example: WM_SYSKEYDOWN for 'S'
// with bit 29 set and control held matches an entry FVIRTKEY | FALT | FCONTROL with key 'S'.
const ACCEL* Match(const std::vector<ACCEL>& table, const MSG& msg) {
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (!keyDown && !character) return nullptr;
  const bool shift = Down(VK_SHIFT), control = Down(VK_CONTROL);
  const bool alt = msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSCHAR
                       ? (msg.lParam & (1 << 29)) != 0 || Down(VK_MENU)
                       : Down(VK_MENU);
  for (const ACCEL& a : table) {
    if (bool(a.fVirt & FVIRTKEY) != keyDown) continue;
    if (a.key != (msg.wParam & 0xFFFF)) continue;
    if (bool(a.fVirt & FALT) != alt) continue;
    // Character entries carry the control and shift state in the character itself.
    if (keyDown && (bool(a.fVirt & FCONTROL) != control || bool(a.fVirt & FSHIFT) != shift))
      continue;
    return &a;
  }
  return nullptr;
}

}  // namespace

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
  // Null for no entries or a count of zero or less.
  if (!entries || count <= 0) return nullptr;
  const HACCEL h = reinterpret_cast<HACCEL>(gNextTable);
  gNextTable += 4;
  gTables[h].assign(entries, entries + count);
  return h;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  return gTables.erase(table) ? TRUE : FALSE;
}

// Without a buffer this answers the entry count; with one it copies min(count, size) entries, a
// negative count as 0. Example: a table of 5 with count 3 copies 3 and answers 3.
int CopyAcceleratorTableA(HACCEL table, ACCEL* entries, int count) {
  auto it = gTables.find(table);
  if (it == gTables.end()) return 0;
  const int size = static_cast<int>(it->second.size());
  if (!entries) return size;
  const int n = std::clamp(count, 0, size);
  std::copy_n(it->second.begin(), n, entries);
  return n;
}

// Answers 1 when the message matched an entry, even if no WM_COMMAND is sent; 0 for an unknown
// table, no message, a dead window or no match.
int TranslateAcceleratorA(HWND window, HACCEL table, LPMSG msg) {
  auto it = gTables.find(table);
  if (it == gTables.end() || !msg || !IsWindow(window)) return 0;
  const ACCEL* a = Match(it->second, *msg);
  if (!a) return 0;
  const WORD command = a->cmd;
  // An item of the window's menu bar that is greyed or disabled after the menu's refresh
  // takes the key without a command.
  const HMENU bar = GetMenu(window);
  if (bar && WinLayer::FindMenuCommand(bar, command)) {
    // WM_INITMENU lets the window refresh its items' states first; the item is looked up again
    // because the handler may have changed or replaced the menu.
    SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    const WinLayer::MenuItem* item = WinLayer::FindMenuCommand(GetMenu(window), command);
    if (item && (item->state & (MF_GRAYED | MF_DISABLED))) return 1;
  }
  // The WM_INITMENU handler may have destroyed the window; the key still counts as translated. A
  // high word of 1 marks the command as coming from an accelerator.
  if (IsWindow(window)) SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 1), 0);
  return 1;
}
