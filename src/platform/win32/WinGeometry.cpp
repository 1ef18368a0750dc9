// Showing, enabling, moving, sizing and z-order of windows; rectangles and conversions.
#include <algorithm>

#include "platform/win32/WinInput.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinPaint.h"
#include "platform/win32/WinQtBacking.h"
#include "platform/win32/WinWindows.h"

namespace WinLayer {
void ActivateAnother(HWND leaving);  // WinInput.cpp

// Flags Windows sets in WM_WINDOWPOSCHANGED when the client area kept its size or place.
inline constexpr UINT SWP_NOCLIENTSIZE = 0x0800, SWP_NOCLIENTMOVE = 0x1000;

namespace {

LONG Width(const RECT& r) {
  return r.right - r.left;
}
LONG Height(const RECT& r) {
  return r.bottom - r.top;
}

// The part of the parent that the window covered and no longer covers gets repainted.
void ExposeParent(const Window& w, const RECT& oldRect, bool stillVisible) {
  // Top-level windows have no parent to expose. When the window stays visible, only the part of
  // the old rectangle outside the new one is repainted.
  if (!w.parent) return;
  QRegion gone(QRect(oldRect.left, oldRect.top, Width(oldRect), Height(oldRect)));
  if (stillVisible) gone -= QRegion(QRect(w.rect.left, w.rect.top, Width(w.rect), Height(w.rect)));
  Window* parent = Find(w.parent);
  if (!parent || gone.isEmpty()) return;
  const RECT in = FrameInsets(*parent);
  // The region is shifted by the parent's frame insets before each piece is invalidated on the
  // parent. QRect::right() is inclusive, so QRect(10,10,20,5) becomes RECT{10,10,30,15}.
  gone.translate(-in.left, -in.top);
  for (const QRect& r : gone) {
    RECT rr{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    InvalidateRect(w.parent, &rr, TRUE);
  }
}

void InvalidateAfterResize(Window& w, SIZE before) {
  const SIZE now = ClientSize(w);
  const UINT cs = w.windowClass->style;
  // With CS_HREDRAW or CS_VREDRAW, a change in that dimension repaints the whole client. Otherwise
  // only the strips that grew are repainted: going from 100x50 to 120x40 invalidates
  // {100,0,120,40}, and the shrunk height adds nothing.
  if (((cs & CS_HREDRAW) && now.cx != before.cx) || ((cs & CS_VREDRAW) && now.cy != before.cy)) {
    InvalidateRect(w.handle, nullptr, TRUE);
    return;
  }
  if (now.cx > before.cx) {
    RECT r{before.cx, 0, now.cx, now.cy};
    InvalidateRect(w.handle, &r, TRUE);
  }
  if (now.cy > before.cy) {
    RECT r{0, before.cy, now.cx, now.cy};
    InvalidateRect(w.handle, &r, TRUE);
  }
}

}  // namespace

// The common path of SetWindowPos, ShowWindow and the window system's own changes.
BOOL ApplyWindowPos(HWND handle, WINDOWPOS wp, bool fromSystem) {
  Window* w = Find(handle);
  if (!w) return FALSE;
  // When both position and size are given, a minimized window only records them in normalRect, for
  // a later restore, and keeps its current rectangle.
  if (w->minimized && !(wp.flags & (SWP_NOMOVE | SWP_NOSIZE))) {
    w->normalRect = {wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    wp.flags |= SWP_NOMOVE | SWP_NOSIZE;
  }
  // The missing parts are filled from the current rectangle, so the rest of the function and the
  // WINDOWPOSCHANGING handler always see a complete position.
  if (wp.flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (wp.flags & SWP_NOSIZE) {
    wp.cx = Width(w->rect);
    wp.cy = Height(w->rect);
  }
  wp.cx = std::max(0, wp.cx);
  wp.cy = std::max(0, wp.cy);
  // A show flag on a visible window, or a hide flag on a hidden one, is dropped, so the later code
  // acts only on real transitions.
  if (w->style & WS_VISIBLE)
    wp.flags &= ~SWP_SHOWWINDOW;
  else
    wp.flags &= ~SWP_HIDEWINDOW;
  if (!(wp.flags & SWP_NOSENDCHANGING)) {
    Send(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    // The handler may change wp through the pointer, and those changes are applied. It may also
    // destroy the window, so the window is found again.
    if (!(w = Find(handle))) return FALSE;
  }
  const RECT oldRect = w->rect;
  const SIZE oldClient = ClientSize(*w);
  const bool wasVisible = ReallyVisible(*w);
  w->rect = {wp.x, wp.y, wp.x + wp.cx, wp.y + wp.cy};
  // normalRect follows the rectangle only in the normal state, which is what lets Restore return a
  // maximized window to it.
  if (!w->minimized && !w->maximized) w->normalRect = w->rect;
  const bool moved = oldRect.left != w->rect.left || oldRect.top != w->rect.top;
  const SIZE newClient = ClientSize(*w);
  const bool sized = oldClient.cx != newClient.cx || oldClient.cy != newClient.cy;
  const bool restack = !(wp.flags & SWP_NOZORDER);
  if (restack) PlaceInZOrder(*w, wp.hwndInsertAfter);
  if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  const bool visible = ReallyVisible(*w);
  if (sized || (wp.flags & SWP_FRAMECHANGED)) ResizeBuffer(*w);
  // A newly shown window is repainted whole; otherwise a resize repaints as InvalidateAfterResize
  // decides. The parent is exposed only if the window was visible and then moved, resized or
  // disappeared.
  if (!(wp.flags & SWP_NOREDRAW)) {
    if (visible && !wasVisible)
      InvalidateRect(handle, nullptr, TRUE);
    else if (sized)
      InvalidateAfterResize(*w, oldClient);
    if (wasVisible && (moved || sized || !visible)) ExposeParent(*w, oldRect, visible);
  }
  (void)fromSystem;  // Qt is told only what differs from what it already shows
  if (wp.flags & SWP_FRAMECHANGED) QtSyncFrame(*w);
  QtSyncGeometry(*w);
  if (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) QtSyncVisible(*w);
  if (restack) QtSyncStack(*w);
  // Hiding the active window hands activation to another window.
  if ((wp.flags & SWP_HIDEWINDOW) && GetActiveWindow() == handle) ActivateAnother(handle);

  WINDOWPOS changed = wp;
  // WM_WINDOWPOSCHANGED reports NOMOVE and NOSIZE, with their client counterparts, by what
  // actually changed rather than by the flags asked for.
  if (!moved) changed.flags |= SWP_NOMOVE | SWP_NOCLIENTMOVE;
  if (!sized) changed.flags |= SWP_NOSIZE | SWP_NOCLIENTSIZE;
  Send(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&changed));
  // The handler may have destroyed the window. Only a visible top-level window without NOACTIVATE
  // and WS_EX_NOACTIVATE is activated.
  if ((w = Find(handle)) && IsTopLevel(*w) && !(wp.flags & SWP_NOACTIVATE) &&
      (w->style & WS_VISIBLE) && !(w->exStyle & WS_EX_NOACTIVATE))
    SetActiveWindow(handle);
  return TRUE;
}

void Minimize(Window& w, bool activate) {
  if (w.minimized) return;
  const HWND handle = w.handle;
  w.minimized = true;
  w.style |= WS_MINIMIZE;
  QtSyncVisible(w);
  Send(handle, WM_SIZE, SIZE_MINIMIZED, 0);
  // When activate is false and this window is active, activation moves away. WM_SIZE carries no
  // size for a minimized window.
  if (!activate && GetActiveWindow() == handle) ActivateAnother(handle);
}

void Maximize(Window& w) {
  const HWND handle = w.handle;
  if (w.minimized) {
    w.minimized = false;
    w.style &= ~WS_MINIMIZE;
  }
  // normalRect is saved only when entering the maximized state, so maximizing twice keeps the
  // first normal rectangle.
  if (!w.maximized) w.normalRect = w.rect;
  w.maximized = true;
  w.style |= WS_MAXIMIZE;
  MONITORINFO mi{sizeof mi, {}, {}, 0};
  GetMonitorInfoA(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), &mi);
  const RECT in = FrameInsets(w);
  RECT r = mi.rcWork;
  // A top-level window takes the monitor's work area widened by its frame insets so that its
  // client area fills that area. The top edge moves by the left inset only. A child takes its
  // parent's client area widened the same way.
  if (IsTopLevel(w)) {
    r.left -= in.left;
    r.right += in.right;
    r.bottom += in.bottom;
    r.top -= in.left;  // the caption stays inside the work area
  } else if (Window* parent = Find(w.parent)) {
    const SIZE s = ClientSize(*parent);
    r = {-in.left, -in.top, s.cx + in.right, s.cy + in.bottom};
  }
  QtSyncVisible(w);
  WINDOWPOS wp{handle,
               nullptr,
               r.left,
               r.top,
               Width(r),
               Height(r),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED};
  ApplyWindowPos(handle, wp, false);
}

void Restore(Window& w) {
  const HWND handle = w.handle;
  // Leaving the minimized state returns to whatever state lay under it: a maximized window stays
  // maximized and reports SIZE_MAXIMIZED with its client size, and the whole client is repainted.
  if (w.minimized) {
    w.minimized = false;
    w.style &= ~WS_MINIMIZE;
    QtSyncVisible(w);
    const SIZE s = ClientSize(w);
    ResizeBuffer(w);
    Send(handle, WM_SIZE, w.maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(s.cx, s.cy));
    InvalidateRect(handle, nullptr, TRUE);
    return;
  }
  if (!w.maximized) return;
  w.maximized = false;
  w.style &= ~WS_MAXIMIZE;
  QtSyncVisible(w);
  // Leaving the maximized state goes back to the rectangle saved when normal, with the frame
  // recomputed.
  const RECT r = w.normalRect;
  WINDOWPOS wp{handle,
               nullptr,
               r.left,
               r.top,
               Width(r),
               Height(r),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED};
  ApplyWindowPos(handle, wp, false);
}

}  // namespace WinLayer

using namespace WinLayer;

BOOL ShowWindow(HWND window, int command) {
  Window* w = Find(window);
  if (!w) return FALSE;
  const BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  const bool top = IsTopLevel(*w);
  // Hiding an already hidden window sends nothing and answers FALSE. Every path answers the
  // visibility the window had before the call.
  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    Send(window, WM_SHOWWINDOW, FALSE, 0);
    WINDOWPOS wp{window,
                 nullptr,
                 0,
                 0,
                 0,
                 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE};
    ApplyWindowPos(window, wp, false);
    return wasVisible;
  }
  // Only top-level windows are activated, and the no-activate and minimize commands turn that off.
  bool activate = top;
  switch (command) {
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
      activate = false;
      break;
    default:
      break;
  }
  if (!wasVisible) {
    Send(window, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = Find(window))) return wasVisible;
    UINT flags = SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE;
    // A window shown without activation also keeps its place in the z-order.
    if (!activate) flags |= SWP_NOACTIVATE | SWP_NOZORDER;
    WINDOWPOS wp{window, HWND_TOP, 0, 0, 0, 0, flags};
    ApplyWindowPos(window, wp, false);
    if (!(w = Find(window))) return wasVisible;
  } else if (activate && (command == SW_SHOW || command == SW_SHOWNORMAL || command == SW_RESTORE ||
                          command == SW_SHOWDEFAULT)) {
    // An already visible window is only activated, for the show and restore commands.
    SetActiveWindow(window);
  }
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      // Only SW_SHOWMINIMIZED keeps the window active; the other minimize commands pass activation
      // on.
      Minimize(*w, command == SW_SHOWMINIMIZED);
      break;
    case SW_SHOWMAXIMIZED:
      Maximize(*w);
      // Maximize sends messages whose handlers may destroy the window, so the window is checked
      // before it is activated.
      if (Find(window)) SetActiveWindow(window);
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWDEFAULT:
      if (w->minimized || w->maximized) Restore(*w);
      break;
    default:
      break;
  }
  return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
  Window* w = Find(window);
  return w && ReallyVisible(*w);
}

BOOL EnableWindow(HWND window, BOOL enable) {
  Window* w = Find(window);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  // When the state does not change, no message is sent and the previous state is answered.
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    // Before WM_ENABLE, disabling cancels modes, takes focus away from the window and its
    // descendants, and releases the window's mouse capture.
    Send(window, WM_CANCELMODE, 0, 0);
    const HWND focus = GetFocus();
    if (focus && (focus == window || IsChild(window, focus))) SetFocus(nullptr);
    if (GetCapture() == window) ReleaseCapture();
  }
  Send(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  Window* w = Find(window);
  return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND window) {
  Window* w = Find(window);
  return w && w->minimized;
}

BOOL IsZoomed(HWND window) {
  Window* w = Find(window);
  // A minimized window answers FALSE here even while its maximized flag is still set.
  return w && w->maximized && !w->minimized;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS wp{window, insertAfter, x, y, cx, cy, flags};
  return ApplyWindowPos(window, wp, false);
}

BOOL BringWindowToTop(HWND window) {
  return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL GetClientRect(HWND window, RECT* rect) {
  Window* w = Find(window);
  if (!w || !rect) return FALSE;
  const SIZE s = ClientSize(*w);
  *rect = {0, 0, s.cx, s.cy};
  return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
  Window* w = Find(window);
  if (!w || !rect) return FALSE;
  *rect = w->rect;
  // A child's rectangle is shifted by its parent's client origin; a top-level window's stored
  // rectangle is answered as it is.
  if (Window* parent = Find(w->parent)) {
    const POINT o = ClientOrigin(*parent);
    *rect = {rect->left + o.x, rect->top + o.y, rect->right + o.x, rect->bottom + o.y};
  }
  return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
  Window* w = Find(window);
  if (!w || !point) return FALSE;
  const POINT o = ClientOrigin(*w);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
  Window* w = Find(window);
  if (!w || !point) return FALSE;
  const POINT o = ClientOrigin(*w);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  POINT a{0, 0}, b{0, 0};
  // Null or the desktop window count as the screen origin. With from's client at (100,50) and to's
  // client at (30,20), each point moves by (70,30), and MAKELONG(70,30) is returned.
  if (from && from != GetDesktopWindow() && !ClientToScreen(from, &a)) return 0;
  if (to && to != GetDesktopWindow() && !ClientToScreen(to, &b)) return 0;
  const LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  return MAKELONG(dx, dy);
}

BOOL AnimateWindow(HWND window, DWORD, DWORD flags) {
  if (!IsWindow(window)) return FALSE;
  // The duration is ignored and nothing is animated. Hiding answers TRUE even for a window that
  // was already hidden.
  if (flags & AW_HIDE) return ShowWindow(window, SW_HIDE), TRUE;
  ShowWindow(window, (flags & AW_ACTIVATE) ? SW_SHOW : SW_SHOWNA);
  return TRUE;
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF, BYTE alpha, DWORD flags) {
  Window* w = Find(window);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  // Only the alpha is used, and the colour key is ignored: alpha 128 gives an opacity of about
  // 0.502.
  if (flags & LWA_ALPHA) QtSetOpacity(*w, alpha / 255.0);
  return TRUE;
}
