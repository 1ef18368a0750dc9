/*
 * Keeps the list of framework windows and runs three window layers on top of Win32: modal windows
 * in front, floating windows beneath them and regular windows below. Lookups walk the live z-order
 * from the top and map each handle back to a framework window through the list. The actions
 * disable, re-enable, reorder, show, hide and activate windows, so that showing a modal window
 * disables the others and each layer's front window holds the active pane. The mouse tracker is
 * given FindWindowAt at static initialisation.
 */
#include "framework/win32/UWindowList.h"

#include <cstring>
#include <vector>

#include "framework/win32/AppWindow.h"
#include "framework/win32/LMouseTracker.h"
#include "framework/win32/LPane.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowHooks.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinSystem.h"
#include "platform/win32/WinWindows.h"

// When nonzero, ShowWindowInLayer animates windows that ask for a show animation.
UInt8 gWindowAnimationsOn = 0;

namespace {
// The mouse tracker finds windows through the window list.
[[maybe_unused]] const bool kTrackerFindsWindows =
    (LMouseTracker::SetWindowFinder(&FindWindowAt), true);
}  // namespace

namespace {

// Message 1080: the frame is redrawn active or inactive.
constexpr UINT kRefreshFrameMessage = WM_USER + 56;

// The framework windows of the z-order, top first; only visible ones when asked.
std::vector<LWindow*> ZOrder(bool visibleOnly) {
  std::vector<LWindow*> out;
  // Walks the top-level windows from the top of the z-order down; handles with no framework window
  // are left out.
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    LWindow* w = FindWindowByHWND(h);
    if (!w || (visibleOnly && !IsWindowVisible(h))) continue;
    out.push_back(w);
  }
  return out;
}

HWND HandleOf(LWindow* window) {
  return window ? window->GetWindowHandle() : nullptr;
}

void EnableEveryWindow() {
  // Covers only this thread's top-level windows, enabling each one and putting the floating ones
  // back topmost.
  EnumThreadWindows(GetCurrentThreadId(), &EnableAndRefloatProc, 0);
}

void SetPosition(HWND window, HWND insertAfter) {
  SetWindowPos(window, insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace

TArray<LWindow*>& GetWindowList() {
  // Nothing in this file adds to the list or removes from it; the lookups here only read it.
  static TArray<LWindow*> list;
  return list;
}

// Lookups --------------------------------------------------------------------------------------

LWindow* FindWindowByHWND(HWND window) {
  if (!window) return nullptr;
  TArrayIterator<LWindow*> it(GetWindowList());
  LWindow* w;
  while (it.Next(w))
    if (w->GetWindowHandle() == window) return w;
  return nullptr;
}

LWindow* FindWindowByTitle(const char* title) {
  return FindWindowByHWND(FindWindowA(kLWindowClassName, title));
}

bool IsModalWindowInFront() {
  // Only the first shown framework window in the z-order decides, whether or not it is modal.
  for (LWindow* w : ZOrder(false))
    if (w->IsShown()) return w->IsModal();
  return false;
}

LWindow* FindLowestModalWindow() {
  LWindow* lowest = nullptr;
  // The loop keeps overwriting, so the last visible modal window in top-down order, the lowest
  // one, is returned.
  for (LWindow* w : ZOrder(true))
    if (w->IsModal()) lowest = w;
  return lowest;
}

HWND FindTopBlockingWindow(LWindow* except) {
  DWORD process = 0;
  GetWindowThreadProcessId(gMainHWND, &process);
  HWND remembered = nullptr;
  // Going top down, the first framework modal window other than except is returned at once.
  // Failing that, the lowest visible, enabled, parentless window that is not a framework window is
  // returned. The main window is always passed over, and when gMainHWND is set, so are windows of
  // other processes.
  for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
    if (!IsWindowVisible(h) || h == gMainHWND) continue;
    DWORD owner = 0;
    GetWindowThreadProcessId(h, &owner);
    if (gMainHWND && owner != process) continue;
    LWindow* w = FindWindowByHWND(h);
    if (w) {
      if (w != except && w->IsModal()) return h;
    } else if (IsWindowEnabled(h) && !GetParent(h)) {
      remembered = h;
    }
  }
  return remembered;
}

LWindow* GetActiveModalWindow() {
  LWindow* w = FindWindowByHWND(GetActiveWindow());
  return w && w->IsModal() ? w : nullptr;
}

LWindow* FindLowestFloatingWindow() {
  LWindow* lowest = nullptr;
  for (LWindow* w : ZOrder(true))
    if (w->IsFloating()) lowest = w;
  return lowest;
}

LWindow* FindTopFloatingWindow() {
  for (LWindow* w : ZOrder(true))
    if (w->IsFloating()) return w;
  return nullptr;
}

LWindow* FindTopRegularWindow() {
  for (LWindow* w : ZOrder(true))
    if (w->IsRegular()) return w;
  return nullptr;
}

LView* FindWindowAt(QDPoint screenPoint) {
  // WindowFromPoint may answer a child control, so GA_ROOT climbs to its top-level window before
  // the lookup.
  const HWND under = WindowFromPoint(POINT{screenPoint.h, screenPoint.v});
  return FindWindowByHWND(under ? GetAncestor(under, GA_ROOT) : nullptr);
}

bool IsFrontInLayer(LWindow* window) {
  if (!window) return false;
  // Each layer has its own front: the active modal window, the top floating window or the top
  // regular window.
  if (window->IsModal()) return window == GetActiveModalWindow();
  if (window->IsFloating()) return window == FindTopFloatingWindow();
  return window == FindTopRegularWindow();
}

TArray<LWindow*>* CollectVisibleWindows() {
  // The array is made with new and handed to the caller; nothing here frees it.
  auto* out = new TArray<LWindow*>;
  for (LWindow* w : ZOrder(true)) out->Append(w);
  return out;
}

// Actions --------------------------------------------------------------------------------------

void RefreshFrameState(LWindow* window, bool active) {
  if (HWND h = HandleOf(window)) SendMessageA(h, kRefreshFrameMessage, active ? 1 : 0, 0);
}

void DisableWindowsForModal(LWindow* except) {
  std::vector<LWindow*> windows = ZOrder(true);
  // Going from the bottom up, floating windows that are still enabled leave the topmost band
  // before they are disabled, and each window's pane is deactivated.
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
    LWindow* w = *it;
    if (w == except) continue;
    const HWND h = HandleOf(w);
    if (w->IsFloating() && IsWindowEnabled(h))
      SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EnableWindow(h, FALSE);
    w->DeactivatePane();
  }
}

void ActivateFrontWindows() {
  // Activates windows from the top down through the floating ones and stops after the first window
  // that is not floating.
  for (LWindow* w : ZOrder(true)) {
    w->ActivatePane();
    if (!w->IsFloating()) break;
  }
  // Keeps the tooltip window above the topmost floating windows.
  if (HWND tooltips = GetTooltipWindow())
    SetWindowPos(tooltips, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ReenableWindowsAfterModal() {
  LWindow* modal = nullptr;
  for (LWindow* w : ZOrder(true))
    if (w->IsModal()) {
      modal = w;
      break;
    }
  // A modal window that is still shown is enabled, made active and given the active pane. Only
  // when there is none is every window enabled and the front ones activated.
  if (modal) {
    const HWND h = HandleOf(modal);
    EnableWindow(h, TRUE);
    SetActiveWindow(h);
    modal->ActivatePane();
    EnableWindow(h, TRUE);
    return;
  }
  EnableEveryWindow();
  ActivateFrontWindows();
}

void ShowWindowInLayer(LWindow* window) {
  const HWND h = HandleOf(window);
  if (!h) return;
  const bool modalInFront = IsModalWindowInFront();
  bool activate = false;
  // A modal window disables every other visible window and is activated. A regular or floating
  // window is activated only when no modal window is in front, and a regular one first deactivates
  // the current top regular window.
  if (window->IsModal()) {
    DisableWindowsForModal(window);
    activate = true;
  } else if (window->IsRegular()) {
    if (!modalInFront)
      if (LWindow* top = FindTopRegularWindow(); top && top != window) top->DeactivatePane();
    activate = !modalInFront;
  } else {
    activate = !modalInFront;
  }
  SInt32 kind = 0;
  SInt16 time = 0;
  window->GetShowAnimation(kind, time);
  if (gWindowAnimationsOn && kind != 0) {
    // Kind 2 slides down, kind 3 slides right and any other nonzero kind fades in; the time is in
    // milliseconds, as AnimateWindow takes it.
    DWORD flags = kind == 2   ? (AW_SLIDE | AW_VER_POSITIVE)
                  : kind == 3 ? (AW_SLIDE | AW_HOR_POSITIVE)
                              : AW_BLEND;
    if (activate) flags |= AW_ACTIVATE;
    AnimateWindow(h, DWORD(time), flags);
  } else {
    // When a modal window is in front, SW_SHOWNA shows the window without activating it.
    ShowWindow(h, activate ? SW_SHOW : SW_SHOWNA);
  }
  if (activate) window->ActivatePane();
}

void HideWindowInLayer(LWindow* window) {
  const HWND h = HandleOf(window);
  if (!h || !IsWindowVisible(h)) return;
  const bool wasActive = GetActiveWindow() == h;
  if (window->IsModal()) {
    // Hiding a modal window hands the pane to the next blocking framework window when one is
    // shown. Otherwise, if the hidden window was active, every window is enabled and the front
    // ones activated; in either case the top regular window then gets the active pane.
    const HWND blocking = FindTopBlockingWindow(window);
    LWindow* next = FindWindowByHWND(blocking);
    if (next && IsWindowVisible(blocking)) {
      EnableWindow(blocking, TRUE);
      ShowWindow(h, SW_HIDE);
      next->ActivatePane();
    } else {
      if (wasActive) {
        EnableEveryWindow();
        ShowWindow(h, SW_HIDE);
        ActivateFrontWindows();
      }
      ShowWindow(h, SW_HIDE);
      if (LWindow* top = FindTopRegularWindow()) top->ActivatePane();
    }
  } else if (window->IsFloating()) {
    ShowWindow(h, SW_HIDE);
  } else {
    // Taken before hiding, so that only hiding the front regular window moves the activation to
    // the next one.
    LWindow* topBefore = FindTopRegularWindow();
    ShowWindow(h, SW_HIDE);
    if (topBefore == window && !IsModalWindowInFront())
      if (LWindow* top = FindTopRegularWindow()) top->ActivatePane();
  }
}

void SelectWindowInLayer(LWindow* window) {
  const HWND h = HandleOf(window);
  // A window that is already the front of its layer is left as it is.
  if (!h || IsFrontInLayer(window)) return;
  const bool modalInFront = IsModalWindowInFront();
  bool activate = false;
  // SetWindowPos puts the window just below insertAfter. A floating window goes under the lowest
  // modal window; a regular one goes under the lowest floating window or, when there is none, the
  // lowest modal window. With neither, the window goes to the top.
  HWND insertAfter = HWND_TOP;
  if (window->IsModal()) {
    DisableWindowsForModal(window);
    activate = true;
  } else if (window->IsFloating()) {
    if (LWindow* lowest = FindLowestModalWindow()) insertAfter = HandleOf(lowest);
    activate = !modalInFront;
  } else {
    if (LWindow* top = FindTopRegularWindow(); top && top != window) top->DeactivatePane();
    if (LWindow* floating = FindLowestFloatingWindow())
      insertAfter = HandleOf(floating);
    else if (LWindow* modal = FindLowestModalWindow())
      insertAfter = HandleOf(modal);
    activate = !modalInFront;
  }
  SetPosition(h, insertAfter);
  if (activate) {
    SetActiveWindow(h);
    window->ActivatePane();
  }
}

void ActivateWindowOnClick(LWindow* window) {
  const HWND h = HandleOf(window);
  if (!h) return;
  // A window that was disabled under a modal window is enabled again before the layer rules run.
  EnableWindow(h, TRUE);
  const bool modalInFront = IsModalWindowInFront();
  bool activate = false;
  if (window->IsModal()) {
    DisableWindowsForModal(window);
    activate = true;
  } else {
    if (!window->IsFloating()) {
      // With a modal window in front no regular window is spared.
      EnumThreadWindows(GetCurrentThreadId(), &DeactivateOtherRegularProc,
                        modalInFront ? 0 : reinterpret_cast<LPARAM>(h));
    }
    activate = !modalInFront;
  }
  if (activate) {
    SetActiveWindow(h);
    SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    window->ActivatePane();
  }
}

void SuspendAllWindows() {
  EnumThreadWindows(GetCurrentThreadId(), &SuspendWindowProc, 0);
}

void ResumeAllWindows() {
  // The hook hears of the resume before any window does.
  WindowHooks().WindowsResumed();
  EnumThreadWindows(GetCurrentThreadId(), &ResumeWindowProc, 0);
  LWindow* active = FindWindowByHWND(GetActiveWindow());
  // A floating window never takes the active pane here; the top regular window takes it instead.
  if (active && active->IsFloating()) active = FindTopRegularWindow();
  if (active) active->ActivatePane();
}

void RestoreWindowsOnActivate() {
  // A blocking window, framework or not, is shown, enabled and brought forward. Only when there is
  // none is every window enabled and the front ones activated.
  if (const HWND blocking = FindTopBlockingWindow(nullptr)) {
    LWindow* w = FindWindowByHWND(blocking);
    if (w)
      ShowWindowInLayer(w);
    else
      ShowWindow(blocking, SW_SHOW);
    EnableWindow(blocking, TRUE);
    if (w)
      SelectWindowInLayer(w);
    else
      SetActiveWindow(blocking);
    return;
  }
  EnableEveryWindow();
  ActivateFrontWindows();
  if (LWindow* top = FindTopRegularWindow()) top->ActivatePane();
}

// Enumeration callbacks ----------------------------------------------------------------------

BOOL DeactivateOtherRegularProc(HWND window, LPARAM except) {
  LWindow* w = FindWindowByHWND(window);
  // except holds the clicked window's handle, or 0 to deactivate every regular window.
  if (w && w->IsRegular() && window != reinterpret_cast<HWND>(except)) w->DeactivatePane();
  return TRUE;
}

BOOL EnableAndRefloatProc(HWND window, LPARAM) {
  EnableWindow(window, TRUE);
  LWindow* w = FindWindowByHWND(window);
  if (w && w->IsFloating())
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return TRUE;
}

BOOL ResumeWindowProc(HWND window, LPARAM) {
  if (LWindow* w = FindWindowByHWND(window)) w->OnAppResumed();
  return TRUE;
}

BOOL SuspendWindowProc(HWND window, LPARAM) {
  if (LWindow* w = FindWindowByHWND(window)) w->OnAppSuspended();
  return TRUE;
}
