#include "platform/win32/WinDialogs.h"

#include <algorithm>
#include <vector>

#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMessageBox.h"
#include "platform/win32/WinWindows.h"

namespace {

bool Usable(HWND h) {
  return IsWindowVisible(h) && IsWindowEnabled(h);
}

std::vector<HWND> Children(HWND dialog) {
  std::vector<HWND> out;
  for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
  return out;
}

LONG Style(HWND h) {
  return GetWindowLongA(h, GWL_STYLE);
}

// The controls of the group the control belongs to (a group starts at a WS_GROUP control).
std::vector<HWND> GroupOf(HWND dialog, HWND control) {
  std::vector<HWND> all = Children(dialog), group;
  for (HWND h : all) {
    if ((Style(h) & WS_GROUP) && !group.empty()) {
      if (std::find(group.begin(), group.end(), control) != group.end()) break;
      group.clear();
    }
    group.push_back(h);
  }
  return group;
}

void Command(HWND dialog, int id) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

}  // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> stops;
  for (HWND h : Children(dialog))
    if ((Style(h) & WS_TABSTOP) && Usable(h)) stops.push_back(h);
  if (stops.empty()) return nullptr;
  auto it = std::find(stops.begin(), stops.end(), control);
  if (it == stops.end()) return previous ? stops.back() : stops.front();
  const size_t i = size_t(it - stops.begin());
  return previous ? stops[(i + stops.size() - 1) % stops.size()] : stops[(i + 1) % stops.size()];
}

BOOL IsDialogMessageA(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    const int key = int(msg->wParam);
    const LRESULT code =
        SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (msg->hwnd == dialog) return TRUE;
    if (!(code & DLGC_WANTALLKEYS)) {
      switch (key) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          if (HWND next = GetNextDlgTabItem(dialog, msg->hwnd, GetKeyState(VK_SHIFT) < 0))
            SetFocus(next);
          return TRUE;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
          if (code & DLGC_WANTARROWS) break;
          std::vector<HWND> group = GroupOf(dialog, msg->hwnd);
          std::vector<HWND> usable;
          for (HWND h : group)
            if (Usable(h)) usable.push_back(h);
          auto it = std::find(usable.begin(), usable.end(), msg->hwnd);
          if (it != usable.end() && usable.size() > 1) {
            const bool back = key == VK_LEFT || key == VK_UP;
            const size_t i = size_t(it - usable.begin()), n = usable.size();
            SetFocus(usable[back ? (i + n - 1) % n : (i + 1) % n]);
          }
          return TRUE;
        }
        case VK_RETURN:
          Command(dialog, IDOK);
          return TRUE;
        case VK_ESCAPE:
          Command(dialog, IDCANCEL);
          return TRUE;
        default:
          break;
      }
    }
  }
  TranslateMessage(msg);
  DispatchMessageA(msg);
  return TRUE;
}
