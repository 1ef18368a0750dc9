// The tooltip window class: a list of tools per tooltip window; owners of subclassing tools are
// subclassed so that their mouse moves show or hide the tip through the toolkit's tooltips.
#include <QCursor>
#include <QString>
#include <QToolTip>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/win32/WinCommCtrl.h"
#include "platform/win32/WinControlsPrivate.h"
#include "platform/win32/WinRects.h"
#include "platform/win32/WinText.h"
#include "platform/win32/WinWindows.h"

namespace {

// One registered tool. With TTF_IDISHWND the id holds a window handle and the whole of that window
// is the tool; otherwise rect, in the owner's client coordinates, marks the hot area.
struct Tool {
  UINT flags;
  HWND owner;
  UINT_PTR id;
  RECT rect;
  std::string text;
};

struct TooltipData {
  std::vector<Tool> tools;
};

// Keyed by tooltip window. TooltipProc creates an entry on the first message, and WM_NCDESTROY
// removes it.
std::map<HWND, TooltipData>& Tooltips() {
  static std::map<HWND, TooltipData> tooltips;
  return tooltips;
}

// The original procedures of subclassed windows.
std::map<HWND, WNDPROC>& Subclassed() {
  static std::map<HWND, WNDPROC> procs;
  return procs;
}

// The text on screen, empty when none. ShowText uses it to skip repeats and to hide only what it
// showed.
std::string& ShownText() {
  static std::string shown;
  return shown;
}

// A tool of a child window is found by its handle or by the handle's low 16 bits (the id field
// some callers keep).
bool Matches(const Tool& tool, HWND owner, UINT_PTR id) {
  // Example: a tool added with TTF_IDISHWND and id 0x12345678 is also found by id 0x5678.
  if (tool.owner != owner) return false;
  if (tool.id == id) return true;
  return (tool.flags & TTF_IDISHWND) && (tool.id & 0xFFFF) == id;
}

const Tool* ToolAt(HWND window, POINT p) {
  for (auto& [tooltip, data] : Tooltips()) {
    (void)tooltip;
    // Searches every tooltip window's tools, newest first within each, so the later of two
    // overlapping tools wins. A handle tool matches at any point in its window.
    for (auto it = data.tools.rbegin(); it != data.tools.rend(); ++it) {
      const Tool& tool = *it;
      if (tool.flags & TTF_IDISHWND) {
        if (reinterpret_cast<HWND>(tool.id) == window) return &tool;
      } else if (tool.owner == window && PtInRect(&tool.rect, p)) {
        return &tool;
      }
    }
  }
  return nullptr;
}

void ShowText(const std::string& text) {
  if (text.empty()) {
    if (!ShownText().empty()) QToolTip::hideText();
    ShownText().clear();
    return;
  }
  // Asking again for the text already shown returns early, so the tip does not follow the cursor.
  if (ShownText() == text) return;
  ShownText() = text;
  // Shown at the cursor, after AnsiToUtf8 converts the text for QString.
  QToolTip::showText(QCursor::pos(), QString::fromStdString(AnsiToUtf8(text)));
}

void Show(const Tool* tool) {
  ShowText(tool ? tool->text : std::string());
}

LRESULT SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto it = Subclassed().find(window);
  // A window with no recorded original procedure is passed to DefWindowProcA.
  const WNDPROC original = it != Subclassed().end() ? it->second : nullptr;
  if (message == WM_MOUSEMOVE) {
    Show(ToolAt(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
  } else if (message == WM_MOUSELEAVE || message == WM_LBUTTONDOWN) {
    Show(nullptr);
  } else if (message == WM_NCDESTROY) {
    // On WM_NCDESTROY the window is forgotten, and each tool it owns or names is dropped from
    // every tooltip window. Its original procedure is restored before the message is passed on.
    Subclassed().erase(window);
    for (auto& [tooltip, data] : Tooltips()) {
      (void)tooltip;
      std::erase_if(data.tools, [window](const Tool& t) {
        return t.owner == window ||
               ((t.flags & TTF_IDISHWND) && reinterpret_cast<HWND>(t.id) == window);
      });
    }
    if (original) SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
  }
  return original ? CallWindowProcA(original, window, message, wParam, lParam)
                  : DefWindowProcA(window, message, wParam, lParam);
}

void Subclass(HWND window) {
  // Each window is subclassed once, so SubclassProc never records itself as the original.
  if (!window || Subclassed().count(window)) return;
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  // When the swap returns no previous procedure, nothing is recorded and SubclassProc forwards to
  // DefWindowProcA.
  if (previous) Subclassed()[window] = previous;
}

void FillInfo(const Tool& tool, TOOLINFOA* info) {
  info->uFlags = tool.flags;
  info->hwnd = tool.owner;
  info->uId = tool.id;
  info->rect = tool.rect;
  // The text stays owned by the tooltip window.
  info->lpszText = const_cast<LPSTR>(tool.text.c_str());
}

LRESULT TooltipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<TOOLINFOA*>(lParam);
  // Any message, even one left unhandled, creates an entry for this window here.
  TooltipData& data = Tooltips()[window];
  switch (message) {
    case TTM_ADDTOOLA: {
      if (!info) return FALSE;
      Tool tool{info->uFlags, info->hwnd, info->uId, info->rect,
                info->lpszText ? std::string(info->lpszText) : std::string()};
      data.tools.push_back(tool);
      if (tool.flags & TTF_SUBCLASS)
        Subclass((tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.owner);
      return TRUE;
    }
    case TTM_DELTOOLA:
      if (info)
        std::erase_if(data.tools,
                      [info](const Tool& t) { return Matches(t, info->hwnd, info->uId); });
      return 0;
    case TTM_NEWTOOLRECTA:
      if (info)
        for (Tool& t : data.tools)
          if (Matches(t, info->hwnd, info->uId)) t.rect = info->rect;
      return 0;
    case TTM_GETTOOLCOUNT:
      return LRESULT(data.tools.size());
    case TTM_ENUMTOOLSA:
      // wParam is a position in adding order.
      if (!info || wParam >= data.tools.size()) return FALSE;
      FillInfo(data.tools[wParam], info);
      return TRUE;
    case TTM_GETTOOLINFOA:
      if (!info) return FALSE;
      for (const Tool& t : data.tools)
        if (Matches(t, info->hwnd, info->uId)) {
          FillInfo(t, info);
          return TRUE;
        }
      return FALSE;
    case TTM_HITTESTA: {
      auto* hit = reinterpret_cast<TTHITTESTINFOA*>(lParam);
      if (!hit) return FALSE;
      // The point is tested through ToolAt, across every tooltip window's tools.
      const Tool* tool = ToolAt(hit->hwnd, hit->pt);
      if (!tool) return FALSE;
      FillInfo(*tool, &hit->ti);
      return TRUE;
    }
    case TTM_POP:
      Show(nullptr);
      return 0;
    case TTM_ACTIVATE:
      // Deactivating hides the tip. Activating shows nothing until the next mouse move.
      if (!wParam) Show(nullptr);
      return 0;
    case WM_NCDESTROY:
      Tooltips().erase(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

void InitCommonControls() {
  WNDCLASSEXA existing;
  // A second call finds the class already registered and returns.
  if (GetClassInfoExA(nullptr, TOOLTIPS_CLASSA, &existing)) return;
  WNDCLASSA c = {};
  c.lpfnWndProc = &TooltipProc;
  c.lpszClassName = TOOLTIPS_CLASSA;
  RegisterClassA(&c);
}

namespace WinLayer {

void ShowTooltipText(const std::string& text) {
  ShowText(text);
}

}  // namespace WinLayer

// The pointer stays good only until the shown text next changes.
const char* PlatformShownTooltipText() {
  return ShownText().c_str();
}
