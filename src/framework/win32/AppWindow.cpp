#include "framework/win32/AppWindow.h"

#include "framework/core/LTimerTask.h"
#include "platform/win32/WinInput.h"

HWND gMainHWND = nullptr;

ATOM RegisterAppWindowClass(HINSTANCE instance) {
  WNDCLASSEXA c{};
  c.cbSize = sizeof c;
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
  switch (message) {
    case WM_TIMER:
      TimerTaskProc(window, message, wParam, 0);
      return 0;
    case WM_NCDESTROY:
      if (window == gMainHWND) gMainHWND = nullptr;
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}
