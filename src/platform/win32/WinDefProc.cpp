// Default message handling.
#include <algorithm>
#include <cstring>

#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinQtBacking.h"
#include "platform/win32/WinWindows.h"

namespace WinLayer {
inline constexpr UINT SWP_NOCLIENTSIZE = 0x0800, SWP_NOCLIENTMOVE = 0x1000;
void Minimize(Window& w, bool activate);
void Maximize(Window& w);
void Restore(Window& w);
// Fills the rectangle of the window's back buffer with a system colour; false when the
// brush is not a system colour.
bool FillWithSystemColour(HWND window, HBRUSH brush, const RECT& rect);  // WinPaint.cpp
}  // namespace WinLayer

using namespace WinLayer;

namespace {

LRESULT HitTest(const Window& w, POINT screen) {
  RECT outer;
  GetWindowRect(w.handle, &outer);
  if (screen.x < outer.left || screen.x >= outer.right || screen.y < outer.top ||
      screen.y >= outer.bottom)
    return HTNOWHERE;
  POINT client = screen;
  ScreenToClient(w.handle, &client);
  const SIZE s = ClientSize(w);
  if (client.x >= 0 && client.y >= 0 && client.x < s.cx && client.y < s.cy) return HTCLIENT;
  const RECT in = FrameInsets(w);
  if ((w.style & WS_CAPTION) == WS_CAPTION && screen.y < outer.top + in.top &&
      screen.y >= outer.top + in.left)
    return HTCAPTION;
  if (w.style & WS_THICKFRAME) {
    const bool left = screen.x < outer.left + in.left, right = screen.x >= outer.right - in.right;
    const bool top = screen.y < outer.top + in.left, bottom = screen.y >= outer.bottom - in.bottom;
    if (bottom && right) return HTBOTTOMRIGHT;
    if (bottom && left) return HTBOTTOMLEFT;
    if (top && right) return HTTOPRIGHT;
    if (top && left) return HTTOPLEFT;
    if (left) return HTLEFT;
    if (right) return HTRIGHT;
    if (top) return HTTOP;
    if (bottom) return HTBOTTOM;
  }
  return HTBORDER;
}

void ClampToTracking(HWND window, Window& w, WINDOWPOS* wp) {
  if ((wp->flags & SWP_NOSIZE) || !IsTopLevel(w)) return;
  if (!(w.style & WS_THICKFRAME) && (w.style & WS_CAPTION) != WS_CAPTION) return;
  MINMAXINFO mm{};
  mm.ptMaxSize = {GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
  mm.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mm.ptMaxTrackSize = {GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mm));
  if (w.maximized) return;
  wp->cx = std::clamp<int>(wp->cx, mm.ptMinTrackSize.x,
                           std::max(mm.ptMinTrackSize.x, mm.ptMaxTrackSize.x));
  wp->cy = std::clamp<int>(wp->cy, mm.ptMinTrackSize.y,
                           std::max(mm.ptMinTrackSize.y, mm.ptMaxTrackSize.y));
}

}  // namespace

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(window);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = w->windowClass->background;
      if (!brush) return 0;
      RECT r;
      GetClientRect(window, &r);
      if (FillWithSystemColour(window, brush, r)) return 1;
      const PlatformPaintHooks& hooks = PlatformGetPaintHooks();
      return hooks.fillWithBrush && hooks.fillWithBrush(reinterpret_cast<HDC>(wParam), &r, brush);
    }
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      QtSyncTitle(*w);
      return TRUE;
    case WM_GETTEXT: {
      if (wParam == 0 || !lParam) return 0;
      const size_t n = std::min<size_t>(wParam - 1, w->text.size());
      memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_SETCURSOR: {
      if (w->parent && SendMessageA(w->parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      const int hit = static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lParam)));
      if (hit == HTCLIENT) {
        if (w->windowClass->cursor) SetCursor(w->windowClass->cursor);
        return FALSE;
      }
      switch (hit) {
        case HTLEFT:
        case HTRIGHT:
          SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
          break;
        case HTTOP:
        case HTBOTTOM:
          SetCursor(LoadCursorA(nullptr, IDC_SIZENS));
          break;
        case HTTOPLEFT:
        case HTBOTTOMRIGHT:
          SetCursor(LoadCursorA(nullptr, IDC_SIZENWSE));
          break;
        case HTTOPRIGHT:
        case HTBOTTOMLEFT:
          SetCursor(LoadCursorA(nullptr, IDC_SIZENESW));
          break;
        default:
          SetCursor(LoadCursorA(nullptr, IDC_ARROW));
          break;
      }
      return FALSE;
    }
    case WM_MOUSEACTIVATE:
      if (w->parent) {
        if (LRESULT r = SendMessageA(w->parent, WM_MOUSEACTIVATE, wParam, lParam)) return r;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(window);
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_WINDOWPOSCHANGING:
      ClampToTracking(window, *w, reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const UINT flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
      if (!(flags & SWP_NOCLIENTMOVE)) {
        POINT o = ClientOrigin(*w);
        if (w->parent) ScreenToClient(w->parent, &o);
        SendMessageA(window, WM_MOVE, 0, MAKELPARAM(o.x, o.y));
      }
      if (!(flags & SWP_NOCLIENTSIZE) && (w = Find(window))) {
        const SIZE s = ClientSize(*w);
        SendMessageA(window, WM_SIZE, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED,
                     MAKELPARAM(s.cx, s.cy));
      }
      return 0;
    }
    case WM_GETMINMAXINFO:
      return 0;
    case WM_NCHITTEST:
      return HitTest(*w, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCLBUTTONDOWN:
      if (wParam == HTCAPTION || (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT))
        QtStartSystemMove(*w, static_cast<int>(wParam));
      return 0;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          SendMessageA(window, WM_CLOSE, 0, 0);
          break;
        case SC_MINIMIZE:
          ShowWindow(window, SW_MINIMIZE);
          break;
        case SC_MAXIMIZE:
          ShowWindow(window, SW_MAXIMIZE);
          break;
        case SC_RESTORE:
          ShowWindow(window, SW_RESTORE);
          break;
        default:
          break;
      }
      return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_F4 && (lParam & (1 << 29)))
        SendMessageA(RootOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      if (w->parent) return SendMessageA(w->parent, message, wParam, lParam);
      return 0;
    case WM_RBUTTONUP: {
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(window, &p);
      SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_CONTEXTMENU:
      if (w->parent) SendMessageA(w->parent, message, wParam, lParam);
      return 0;
    default:
      return 0;
  }
}
