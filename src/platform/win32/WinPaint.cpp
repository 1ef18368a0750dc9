/*
 * Keeps each window's update region and erase flag, turns them into WM_PAINT, and runs the
 * BeginPaint/EndPaint cycle over the window's back buffer. Invalidation adds to `update` clipped
 * to the client area and validation subtracts from it. FindPaintWindow lets the queue make a
 * WM_PAINT for the calling thread's first visible window with pending updates. BeginPaint moves
 * `update` into `paintRegion` and sets `painting`, which also clips FillWithSystemColour, until
 * EndPaint clears it and presents. Device contexts and region contents come from hooks that the
 * drawing layer installs.
 */
#include "platform/win32/WinPaint.h"

#include <QPainter>

#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinQtBacking.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinQueue.h"
#include "platform/win32/WinSystem.h"

namespace WinLayer {

namespace {
PlatformPaintHooks gHooks{};

QRect ClientQRect(const Window& w) {
  const SIZE s = ClientSize(w);
  return QRect(0, 0, s.cx, s.cy);
}

QRect ToQRect(const RECT& r) {
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Qt's right() and bottom() are inclusive, hence the +1: QRect(10, 20, 30, 40) becomes {10, 20,
// 40, 60}.
RECT ToRECT(const QRect& r) {
  return r.isEmpty() ? RECT{0, 0, 0, 0} : RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

// A region handle as a Qt region; a null handle or missing hooks answer 'whole'.
bool RegionOf(HRGN region, QRegion* out) {
  // False makes callers fall back to the whole client area.
  if (!region) return false;
  if (gHooks.regionRects) {
    RECT rects[256];
    int count = 0;
    // The rectangle list is preferred; if the hook fails or reports more than 256 rectangles, the
    // bounding box is used instead.
    if (gHooks.regionRects(region, rects, 256, &count) && count <= 256) {
      *out = QRegion();
      for (int i = 0; i < count; ++i) *out += ToQRect(rects[i]);
      return true;
    }
  }
  RECT box;
  if (gHooks.regionBox) {
    *out = gHooks.regionBox(region, &box) ? QRegion(ToQRect(box)) : QRegion();
    return true;
  }
  *out = QRegion();
  return true;
}

void Invalidate(Window& w, const QRegion& area, bool erase) {
  // Clipping keeps `update` inside the buffer; an area wholly outside the client leaves the erase
  // flag untouched too.
  const QRegion clipped = area.intersected(ClientQRect(w));
  if (clipped.isEmpty()) return;
  w.update += clipped;
  if (erase) w.erase = true;
}

// Windows of other threads and windows without WS_VISIBLE are skipped with their whole subtree. A
// parent's own update comes before its children, searched depth-first.
bool PaintCandidate(HWND h, HWND filter, MSG* out) {
  Window* w = Find(h);
  if (!w || w->thread != GetCurrentThreadId() || !(w->style & WS_VISIBLE)) return false;
  if (!w->update.isEmpty() && PassesFilter(h, WM_PAINT, filter, 0, 0)) {
    *out = MSG{h, WM_PAINT, 0, 0, GetTickCount(), {0, 0}};
    return true;
  }
  for (HWND child : w->children)
    if (PaintCandidate(child, filter, out)) return true;
  return false;
}

}  // namespace

bool FindPaintWindow(HWND filter, MSG* out) {
  for (HWND h : TopLevels())
    if (PaintCandidate(h, filter, out)) return true;
  return false;
}

bool FillWithSystemColour(HWND window, HBRUSH brush, const RECT& rect) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(brush);
  Window* w = Find(window);
  // Values 1 to 31 are system-colour brushes, the colour index plus 1: brush 6 fills with
  // GetSysColor(5). Other brushes answer false so the caller can draw them another way.
  if (!w || value < 1 || value > 31) return false;
  const DWORD c = GetSysColor(static_cast<int>(value - 1));
  QRect area = ToQRect(rect);
  if (w->painting) area &= w->paintRegion.boundingRect();
  QPainter p(&w->buffer);
  p.setClipRegion(w->painting ? w->paintRegion : QRegion(area));
  p.fillRect(area, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
  return true;
}

void ResizeBuffer(Window& w) {
  const SIZE client = ClientSize(w);
  const SIZE limit = PlatformBackBufferLimit();
  const SIZE s{std::clamp<LONG>(client.cx, 0, limit.cx), std::clamp<LONG>(client.cy, 0, limit.cy)};
  // A minimized window keeps its old buffer, so its contents survive the restore.
  if (w.minimized || (w.buffer.width() == s.cx && w.buffer.height() == s.cy)) return;
  QImage fresh(s.cx, s.cy, QImage::Format_RGB32);
  fresh.fill(Qt::white);
  // Old contents stay at the top-left and new area is white; a zero-sized image is null and skips
  // the copy.
  if (!w.buffer.isNull() && !fresh.isNull()) {
    QPainter p(&fresh);
    p.drawImage(0, 0, w.buffer);
  }
  w.buffer = fresh;
}

}  // namespace WinLayer

using namespace WinLayer;

void PlatformSetPaintHooks(const PlatformPaintHooks& hooks) {
  gHooks = hooks;
}
const PlatformPaintHooks& PlatformGetPaintHooks() {
  return gHooks;
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (!window) {
    for (HWND h : AllWindows())
      if (Window* w = Find(h); w && w->thread == GetCurrentThreadId())
        Invalidate(*w, ClientQRect(*w), erase);
    return TRUE;
  }
  Window* w = Find(window);
  if (!w) return FALSE;
  Invalidate(*w, rect ? QRegion(ToQRect(*rect)) : QRegion(ClientQRect(*w)), erase);
  return TRUE;
}

BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase) {
  Window* w = Find(window);
  if (!w) return FALSE;
  QRegion area;
  // A handle that cannot be read invalidates the whole client area.
  Invalidate(*w, RegionOf(region, &area) ? area : QRegion(ClientQRect(*w)), erase);
  return TRUE;
}

BOOL ValidateRect(HWND window, const RECT* rect) {
  Window* w = Find(window);
  if (!w) return FALSE;
  if (rect)
    w->update -= ToQRect(*rect);
  else
    w->update = QRegion();
  // The pending erase is dropped only once nothing is left to update.
  if (w->update.isEmpty()) w->erase = false;
  return TRUE;
}

BOOL ValidateRgn(HWND window, HRGN region) {
  Window* w = Find(window);
  if (!w) return FALSE;
  QRegion area;
  if (RegionOf(region, &area))
    w->update -= area;
  else
    w->update = QRegion();
  if (w->update.isEmpty()) w->erase = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND window, RECT* rect, BOOL erase) {
  Window* w = Find(window);
  if (!w) return FALSE;
  if (rect) *rect = ToRECT(w->update.boundingRect());
  // The flag is cleared before sending so a nested call does not erase twice; the DC is released
  // only if the handler left the window alive.
  if (erase && w->erase && !w->update.isEmpty()) {
    w->erase = false;
    HDC dc = gHooks.acquireWindowDC ? gHooks.acquireWindowDC(window) : nullptr;
    SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    if (dc && gHooks.releaseWindowDC && IsWindow(window)) gHooks.releaseWindowDC(window, dc);
  }
  return !w->update.isEmpty();
}

BOOL UpdateWindow(HWND window) {
  Window* w = Find(window);
  if (!w) return FALSE;
  if (ReallyVisible(*w) && !w->update.isEmpty()) SendMessageA(window, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags) {
  if (!window) {
    // The lists are copied because handlers run during the loop may create or destroy windows.
    for (HWND h : std::vector<HWND>(TopLevels())) RedrawWindow(h, nullptr, nullptr, flags);
    return TRUE;
  }
  Window* w = Find(window);
  if (!w) return FALSE;
  QRegion area = ClientQRect(*w);
  if (region) {
    RegionOf(region, &area);
  } else if (rect) {
    area = ToQRect(*rect);
  }
  if (flags & RDW_INVALIDATE) Invalidate(*w, area, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) {
    w->update -= area;
    if (flags & RDW_NOERASE) w->erase = false;
  }
  if (flags & RDW_ALLCHILDREN)
    for (HWND child : std::vector<HWND>(w->children))
      RedrawWindow(child, nullptr, nullptr, flags & ~RDW_UPDATENOW);
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    UpdateWindow(window);
    // The window is looked up again because its WM_PAINT handler may have destroyed it.
    if ((flags & RDW_ALLCHILDREN) && (w = Find(window)))
      for (HWND child : std::vector<HWND>(w->children)) UpdateWindow(child);
  }
  return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
  Window* w = Find(window);
  if (!w || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  // Emptying `update` validates the window; invalidations made while painting go into a fresh
  // region and cause another WM_PAINT.
  w->paintRegion = w->update;
  w->update = QRegion();
  w->painting = true;
  paint->rcPaint = ToRECT(w->paintRegion.boundingRect());
  HDC dc = gHooks.acquireWindowDC ? gHooks.acquireWindowDC(window) : nullptr;
  paint->hdc = dc;
  if (w->erase) {
    w->erase = false;
    // fErase is TRUE when the handler answered 0, meaning it did not erase the background.
    paint->fErase = SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  }
  return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
  Window* w = Find(window);
  if (!w || !paint) return FALSE;
  if (paint->hdc && gHooks.releaseWindowDC) gHooks.releaseWindowDC(window, paint->hdc);
  w->painting = false;
  w->paintRegion = QRegion();
  PlatformPresent(window, &paint->rcPaint);
  return TRUE;
}

SIZE PlatformBackBufferLimit() {
  const LONG width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const LONG height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  // Each side is held to 1 through the maximum, so a zero metric never yields an empty limit.
  return {std::clamp<LONG>(width, 1, kPlatformBackBufferMaxSide),
          std::clamp<LONG>(height, 1, kPlatformBackBufferMaxSide)};
}

QImage* PlatformBackBuffer(HWND window) {
  Window* w = Find(window);
  return w ? &w->buffer : nullptr;
}

QRegion PlatformUpdateRegion(HWND window) {
  Window* w = Find(window);
  return w ? w->update : QRegion();
}

QRegion PlatformPaintRegion(HWND window) {
  Window* w = Find(window);
  return w && w->painting ? w->paintRegion : QRegion();
}

// The pointer stays meaningful only until EndPaint clears the region.
const QRegion* PlatformPaintingRegion(HWND window) {
  Window* w = Find(window);
  return w && w->painting ? &w->paintRegion : nullptr;
}
