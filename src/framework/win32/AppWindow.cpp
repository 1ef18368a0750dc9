/*
 * The main window's class and procedure. The procedure handles the wakeup message, tracks
 * activation to suspend or resume windows, passes menu and accelerator commands to the active
 * target, and forwards the rest to the default procedure. A plugin hook sees each message first,
 * except a wakeup that was handled.
 */
#include "framework/win32/AppWindow.h"

#include <string>

#include "framework/core/LApplication.h"
#include "framework/core/LCommander.h"
#include "framework/core/LException.h"
#include "framework/core/LFile.h"
#include "framework/core/LTimerTask.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowHooks.h"
#include "framework/win32/UWindowList.h"
#include "framework/win32/UWindowProcs.h"
#include "platform/win32/WinAtoms.h"
#include "platform/win32/WinInput.h"

HWND gMainHWND = nullptr;
// Zero means no wakeup message is registered; AppProc then never treats a message as one.
UINT gWakeupMessage = 0;

namespace {

// The running copy comes forward: a handed-over path is opened, else a new document is made.
void Wakeup(LCommander* app, WPARAM wParam) {
  SetFocus(gMainHWND);
  const ATOM atom = ATOM(wParam);
  if (atom == 0) {
    ReenableWindowsAfterModal();
    app->HandleCommand(kCmdNew, nullptr);
    return;
  }
  char buffer[260] = {};
  // The atom carries the path; it is deleted once read, so each wakeup frees the atom it was
  // given.
  GlobalGetAtomNameA(atom, buffer, sizeof buffer);
  GlobalDeleteAtom(atom);
  const std::string path = StripEnclosingQuotes(buffer);
  SFileSpec spec;
  PathToFileSpec(path.c_str(), spec, true);
  ExpandLongPathName(spec.name);
  WindowHooks().OpenDocument(LFile(spec));
}

void OnActivateApp(bool active) {
  LApplication* app = LApplication::GetApplication();
  const bool running = app && app->GetRunState() == LApplication::kRunning;
  if (active) {
    if (running) {
      SetMenusNeedUpdate(true);
      TArrayIterator<LWindow*> it(GetWindowList());
      LWindow* w;
      while (it.Next(w))
        if (!w->HasAttribute(kWindowHidesWhenInactive) && !w->IsMinimized()) {
          ResumeAllWindows();
          break;
        }
      if (!LCommander::GetActiveTarget()) app->RefocusWaitingChain();
    }
    RestoreWindowsOnActivate();
    WindowHooks().ApplicationActivated(true);
  } else {
    if (running) {
      SuspendAllWindows();
      // Deactivation clears the target, so no commander stays target while the program is
      // inactive.
      LCommander::RequestTarget(nullptr);
    }
    WindowHooks().ApplicationActivated(false);
  }
}

LRESULT AppProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Handled only when a running application exists; otherwise the message falls through to the
  // plugin check and the switch.
  if (message == gWakeupMessage && gWakeupMessage != 0) {
    if (LCommander* app = WindowHooks().RunningApplication()) {
      Wakeup(app, wParam);
      return 0;
    }
  }
  if (WindowHooks().PluginHandlesMessage(window, message, wParam, lParam)) return 0;
  switch (message) {
    case kDownloadFinishedMessage:
      return 0;  // the internet connector completes downloads when it comes
    case WM_TIMER:
      TimerTaskProc(window, message, wParam, 0);
      return 0;
    case WM_ACTIVATEAPP:
      OnActivateApp(wParam != 0);
      return 0;
    case WM_COMMAND: {
      const WORD code = HIWORD(wParam);
      // A HIWORD of 0 is a menu and 1 an accelerator; the command still goes on to the default
      // procedure.
      if ((code == 0 || code == 1) && LCommander::GetActiveTarget()) {
        SetMenusNeedUpdate(true);
        LCommander::GetActiveTarget()->DispatchCommand(SInt16(LOWORD(wParam)), nullptr);
      }
      return DefaultWindowProc(window, message, wParam, lParam);
    }
    case WM_NCDESTROY:
      // Forgets the handle once the main window is gone, so later code sees null.
      if (window == gMainHWND) gMainHWND = nullptr;
      return 0;
    default:
      return DefaultWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

std::string StripEnclosingQuotes(const std::string& text) {
  if (text.empty() || text[0] != '"') return text;
  // Only the first character is checked and the last is dropped: "\"a b\"" gives a b, and a lone
  // quote gives an empty string.
  if (text.size() < 2) return std::string();
  return text.substr(1, text.size() - 2);
}

ATOM RegisterAppWindowClass(HINSTANCE instance) {
  WNDCLASSEXA c{};
  c.cbSize = sizeof c;
  // CS_OWNDC gives each window of the class its own device context.
  c.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  c.lpfnWndProc = AppWindowProc;
  c.hInstance = instance;
  c.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  c.lpszClassName = kAppWindowClassName;
  return RegisterClassExA(&c);
}

HWND CreateAppWindow(HINSTANCE instance, const char* singleInstanceName) {
  gMainHWND = CreateWindowExA(WS_EX_APPWINDOW, kAppWindowClassName, singleInstanceName,
                              WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                              nullptr, instance, nullptr);
  return gMainHWND;
}

LRESULT AppWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return AppProc(window, message, wParam, lParam);
  } catch (const LException&) {
    return 0;
  }
}
