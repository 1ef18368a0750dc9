/*
 * Keeps the layer's own activation, keyboard focus, mouse capture and cursor state in file-level
 * globals, and turns each change into the messages a window procedure expects. Activation always
 * moves through ActivateWindow, which SetFocus, SetActiveWindow, SetForegroundWindow and
 * ActivateAnother all call; it deactivates the old window before announcing the new one and sends
 * WM_ACTIVATEAPP on the first activation. ApplicationDeactivated reverses this when the window
 * system takes focus away. The pointer position comes from Qt on its own thread, from the last
 * noted position on other threads, or from a test script that, while on, overrides both the
 * position and the mouse buttons. Cursor handles point into a deque that only grows, so a handle
 * stays valid for the whole run.
 */
#include "platform/win32/WinInput.h"

#include <QCursor>
#include <QGuiApplication>
#include <atomic>
#include <deque>
#include <mutex>

#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinQtBacking.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinWindows.h"

// The object an HCURSOR points to; PlatformMakeCursor creates it, and PlatformCursorOf reads the
// QCursor back for QtApplyCursor.
struct HCURSOR__ {
  QCursor cursor;
};

namespace WinLayer {

namespace {
// The active top-level window or null; ActivateWindow only ever stores a RootOf result here.
HWND gActive = nullptr;
HWND gFocus = nullptr;
HWND gCapture = nullptr;
// Whether the application counts as active. WM_ACTIVATEAPP(TRUE) goes out only when this changes
// from false to true, and ApplicationDeactivated sends FALSE when it changes back.
bool gAppActive = false;
HCURSOR gCursor = nullptr;
// ShowCursor's counter, starting at 0; the cursor is visible while it is 0 or more.
int gCursorShowCount = 0;

// Atomics, because KnownCursorPos and LiveButton can be called from threads other than the one
// that writes the script.
std::atomic<bool> gScripted{false};
std::atomic<LONG> gScriptX{0}, gScriptY{0};
std::atomic<UINT> gScriptButtons{0};
// The last position read from Qt or set through SetCursorPos; off the Qt thread this is the only
// position available.
std::atomic<LONG> gKnownX{0}, gKnownY{0};
// Steps of a scripted path still to come (the reading thread only).
std::deque<std::pair<POINT, UINT>> gScriptPath;

// Iterates over a copy of TopLevels because WM_ACTIVATEAPP handlers may create or destroy windows.
// Only windows owned by the calling thread receive the message.
void SendActivateApp(BOOL active, HWND except) {
  for (HWND h : std::vector<HWND>(TopLevels()))
    if (Window* w = Find(h); w && w->thread == GetCurrentThreadId() && h != except)
      SendMessageA(h, WM_ACTIVATEAPP, active, 0);
}

}  // namespace

// While a script is on, its position takes the place of the noted one.
POINT KnownCursorPos() {
  if (gScripted.load()) return {gScriptX.load(), gScriptY.load()};
  return {gKnownX.load(), gKnownY.load()};
}

void NoteCursorPos(POINT p) {
  gKnownX.store(p.x);
  gKnownY.store(p.y);
}

bool PointerScripted() {
  return gScripted.load();
}

// Clears every slot that names the window, without sending any messages, so later focus or capture
// changes do not send to a destroyed handle.
void ForgetInputWindow(HWND window) {
  if (gFocus == window) gFocus = nullptr;
  if (gCapture == window) gCapture = nullptr;
  if (gActive == window) gActive = nullptr;
}

HWND ActivateWindow(HWND window, WORD cause) {
  window = window ? RootOf(window) : nullptr;
  const HWND old = gActive;
  // Activating the root that is already active sends nothing and answers that root.
  if (window == old) return old;
  // The old window is deactivated first, with lParam naming the window that will be activated.
  if (old && IsWindow(old)) {
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)),
                 reinterpret_cast<LPARAM>(window));
  }
  gActive = window;
  if (!window) {
    // With no active window, the focus is cleared as well, which sends WM_KILLFOCUS to the old
    // focus window.
    if (gFocus) SetFocus(nullptr);
    return old;
  }
  if (!gAppActive) {
    gAppActive = true;
    SendActivateApp(TRUE, nullptr);
  }
  // WM_ACTIVATEAPP handlers, or the old window's WM_ACTIVATE, can activate a different window or
  // destroy this one. In either case the new activation is dropped instead of being sent to a
  // window that is stale or was overtaken.
  if (gActive != window || !IsWindow(window)) return old;
  SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
  SendMessageA(window, WM_ACTIVATE, MAKEWPARAM(cause, IsIconic(window)),
               reinterpret_cast<LPARAM>(old));
  // The Qt window is raised only if no WM_ACTIVATE handler moved activation elsewhere.
  if (Window* w = Find(window); w && gActive == window) QtActivate(*w);
  return old;
}

// Picks the first entry in TopLevels order that belongs to this thread, is not the leaving window
// or being destroyed, is visible, enabled and not minimized, and lacks WS_EX_NOACTIVATE. For
// example, a window with WS_VISIBLE|WS_DISABLED masks to both bits, not WS_VISIBLE alone, so it is
// skipped. If no entry qualifies, nothing stays active.
void ActivateAnother(HWND leaving) {
  for (HWND h : TopLevels()) {
    Window* w = Find(h);
    if (h == leaving || !w || w->destroying || w->thread != GetCurrentThreadId()) continue;
    if ((w->style & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE && !w->minimized &&
        !(w->exStyle & WS_EX_NOACTIVATE)) {
      ActivateWindow(h, WA_ACTIVE);
      return;
    }
  }
  ActivateWindow(nullptr, WA_ACTIVE);
}

// The application lost the window system's focus.
void ApplicationDeactivated() {
  // A second deactivation is a no-op, so WM_ACTIVATEAPP(FALSE) goes out only once.
  if (!gAppActive) return;
  const HWND old = gActive;
  if (old && IsWindow(old)) {
    SendMessageA(old, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old)), 0);
  }
  gAppActive = false;
  gActive = nullptr;
  SendActivateApp(FALSE, nullptr);
  if (gFocus) SetFocus(nullptr);
  // Drops the down bits while keeping the toggles, so keys held when focus left do not read as
  // still pressed.
  PlatformClearKeyStates();
}

HWND ActiveWindowUnchecked() {
  return gActive;
}

}  // namespace WinLayer

using namespace WinLayer;

// An unknown window changes nothing and answers null. Focusing a child of an inactive top-level
// window first activates its root; if that activation destroys the window, the previous focus is
// answered.
HWND SetFocus(HWND window) {
  const HWND previous = gFocus;
  if (window) {
    Window* w = Find(window);
    if (!w) return nullptr;
    if (window == gFocus) return previous;
    const HWND root = RootOf(window);
    if (gActive != root) {
      ActivateWindow(root, WA_ACTIVE);
      if (!IsWindow(window)) return previous;
    }
  }
  // gFocus is read again here because activation handlers may already have moved focus, even onto
  // this same window; in that case no duplicate messages are sent.
  const HWND old = gFocus;
  if (old == window) return previous;
  // The new focus is stored before WM_KILLFOCUS, so that handler already sees it. The handler may
  // still move focus, which is why the checks below test gFocus again.
  gFocus = window;
  if (old && IsWindow(old)) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window && gFocus == window && IsWindow(window)) {
    SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    if (Window* w = Find(window); w && gFocus == window) QtFocus(*w);
  }
  return previous;
}

HWND GetFocus() {
  return gFocus;
}

// An invalid window leaves capture unchanged and answers the current holder. WM_CAPTURECHANGED
// goes only to a different, still-live previous holder.
HWND SetCapture(HWND window) {
  const HWND previous = gCapture;
  if (!IsWindow(window)) return previous;
  gCapture = window;
  if (previous && previous != window && IsWindow(previous))
    SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture() {
  const HWND previous = gCapture;
  gCapture = nullptr;
  if (previous && IsWindow(previous)) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  return gCapture;
}

HWND SetActiveWindow(HWND window) {
  if (window && !IsWindow(window)) return nullptr;
  return ActivateWindow(window, WA_ACTIVE);
}

HWND GetActiveWindow() {
  return gActive;
}

BOOL SetForegroundWindow(HWND window) {
  if (!IsWindow(window)) return FALSE;
  ActivateWindow(window, WA_ACTIVE);
  return TRUE;
}

// A window is foreground only while the application itself is active.
HWND GetForegroundWindow() {
  return gAppActive ? gActive : nullptr;
}

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  // Each reading advances a scripted path. The front step is applied and popped only while more
  // steps remain, so the last step stays. With path A,B,C: PlatformScriptPointerPath applies A;
  // the first reading applies A and leaves B,C; the second applies B; the third and every later
  // reading apply C.
  if (gScripted.load() && !gScriptPath.empty()) {
    const auto [at, buttons] = gScriptPath.front();
    if (gScriptPath.size() > 1) gScriptPath.pop_front();
    PlatformScriptPointer(at, buttons);
  }
  if (gScripted.load()) {
    *point = {gScriptX.load(), gScriptY.load()};
  } else if (OnQtThread()) {
    const QPoint p = QCursor::pos();
    *point = {p.x(), p.y()};
    NoteCursorPos(*point);
  } else {
    *point = KnownCursorPos();
  }
  return TRUE;
}

// While scripted, only the script's position moves. Off the Qt thread the real pointer stays put,
// but the noted position still changes, so later off-thread readings answer x,y.
BOOL SetCursorPos(int x, int y) {
  if (gScripted.load()) {
    gScriptX.store(x);
    gScriptY.store(y);
  } else if (OnQtThread()) {
    QCursor::setPos(x, y);
  }
  NoteCursorPos({x, y});
  return TRUE;
}

UINT GetDoubleClickTime() {
  return 500;
}

// Every call creates a new handle that is never freed. The deque keeps element addresses stable
// across push_back, and the mutex lets any thread create cursors.
HCURSOR PlatformMakeCursor(const QCursor& cursor) {
  static std::mutex m;
  static std::deque<HCURSOR__> cursors;  // handles stay valid for the whole run
  std::lock_guard lock(m);
  cursors.push_back(HCURSOR__{cursor});
  return &cursors.back();
}

const QCursor* PlatformCursorOf(HCURSOR cursor) {
  return cursor ? &cursor->cursor : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  // Only the standard ids with a null instance are handled here; everything else answers null.
  if (instance || !IS_INTRESOURCE(name)) return nullptr;
  struct Standard {
    uintptr_t id;
    Qt::CursorShape shape;
    HCURSOR handle;
  };
  static Standard kStandard[] = {
      {32512, Qt::ArrowCursor, nullptr},     {32513, Qt::IBeamCursor, nullptr},
      {32514, Qt::WaitCursor, nullptr},      {32515, Qt::CrossCursor, nullptr},
      {32516, Qt::UpArrowCursor, nullptr},   {32642, Qt::SizeFDiagCursor, nullptr},
      {32643, Qt::SizeBDiagCursor, nullptr}, {32644, Qt::SizeHorCursor, nullptr},
      {32645, Qt::SizeVerCursor, nullptr},   {32646, Qt::SizeAllCursor, nullptr},
      {32648, Qt::ForbiddenCursor, nullptr}, {32649, Qt::PointingHandCursor, nullptr},
      {32650, Qt::BusyCursor, nullptr},      {32651, Qt::WhatsThisCursor, nullptr},
  };
  static std::mutex m;
  std::lock_guard lock(m);
  for (Standard& s : kStandard) {
    if (s.id != reinterpret_cast<uintptr_t>(name)) continue;
    // Each standard cursor is created once, on first request, and later calls answer that same
    // handle.
    if (!s.handle) {
      // A QCursor cannot be created before the window system is set up.
      PlatformInitialize(0, nullptr);  // cursors need the window system
      s.handle = PlatformMakeCursor(QCursor(s.shape));
    }
    return s.handle;
  }
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = gCursor;
  gCursor = cursor;
  // While the cursor is hidden, the new cursor is only stored; ShowCursor applies it once the
  // count is back at 0 or more.
  if (gCursorShowCount >= 0) QtApplyCursor(PlatformCursorOf(cursor));
  return previous;
}

HCURSOR GetCursor() {
  return gCursor;
}

// Example: at count 0, ShowCursor(FALSE) gives -1 and applies the blank cursor; ShowCursor(TRUE)
// gives 0 and applies gCursor again.
int ShowCursor(BOOL show) {
  gCursorShowCount += show ? 1 : -1;
  static const QCursor kBlank(Qt::BlankCursor);
  QtApplyCursor(gCursorShowCount >= 0 ? PlatformCursorOf(gCursor) : &kBlank);
  return gCursorShowCount;
}

void PlatformScriptPointer(POINT screenPoint, UINT buttons) {
  gScriptX.store(screenPoint.x);
  gScriptY.store(screenPoint.y);
  gScriptButtons.store(buttons);
  // gScripted is set after the position and buttons are stored, so another thread that sees the
  // flag also reads the new values.
  gScripted.store(true);
  // The mouse-button bits are mirrored into the key table, so GetKeyState and GetKeyboardState
  // report the scripted buttons too.
  PlatformSetKeyState(VK_LBUTTON, buttons & MK_LBUTTON);
  PlatformSetKeyState(VK_RBUTTON, buttons & MK_RBUTTON);
  PlatformSetKeyState(VK_MBUTTON, buttons & MK_MBUTTON);
}

void PlatformScriptPointerPath(const std::vector<std::pair<POINT, UINT>>& steps) {
  // An empty path clears any pending steps but does not turn scripting on.
  gScriptPath.assign(steps.begin(), steps.end());
  if (!steps.empty()) PlatformScriptPointer(steps.front().first, steps.front().second);
}

void PlatformEndPointerScript() {
  gScriptPath.clear();
  gScripted.store(false);
}

namespace WinLayer {
// GetAsyncKeyState of the mouse buttons: the script, else the X server's pointer state.
int LiveButton(int vk, int (*serverButtons)()) {
  // A value of -1 means no live answer, so the caller falls back to the key table.
  if (vk != VK_LBUTTON && vk != VK_RBUTTON && vk != VK_MBUTTON) return -1;
  const UINT mask = vk == VK_LBUTTON ? MK_LBUTTON : vk == VK_RBUTTON ? MK_RBUTTON : MK_MBUTTON;
  if (gScripted.load()) return (gScriptButtons.load() & mask) ? 1 : 0;
  // A missing or negative server answer also gives -1; otherwise the answer is tested against the
  // MK_ mask.
  const int server = serverButtons ? serverButtons() : -1;
  return server < 0 ? -1 : (server & static_cast<int>(mask)) ? 1 : 0;
}
}  // namespace WinLayer
