/*
 * Builds the test window: registers its class once, creates a popup window, clears the back
 * buffer, takes the window's DC and a port at the given origin, and points the GDI facade at them
 * with black on white. The destructor detaches the facade before releasing the port, DC and
 * window.
 */
#include "FacadeFixture.h"

LRESULT FacadeTestProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

FacadeWindow::FacadeWindow(int width, int height, SInt16 originH, SInt16 originV) {
  PlatformInitialize(0, nullptr);
  // The flag is set only when registration succeeds, so a failed registration is tried again by
  // the next window.
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXA c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = FacadeTestProc;
    c.lpszClassName = "FacadeTest";
    registered = RegisterClassExA(&c) != 0;
  }
  RECT r{0, 0, width, height};
  fWindow = CreateWindowExA(0, "FacadeTest", "Facade", WS_POPUP, 50, 50, r.right, r.bottom, nullptr,
                            nullptr, nullptr, nullptr);
  Clear();
  fDC = GetDC(fWindow);
  fPort = PlatformCreatePortForDC(
      fDC, Rect{originV, originH, SInt16(originV + height), SInt16(originH + width)});
  gGDI.SetPort(fPort);
  gGDI.SetDC(fWindow, fDC);
  gGDI.ResetPen();
  gGDI.SetForeColour(kBlack);
  gGDI.SetBackColour(kWhite);
}

FacadeWindow::~FacadeWindow() {
  gGDI.SetDC(nullptr, nullptr);
  gGDI.SetPort(nullptr);
  PlatformDisposePort(fPort);
  ReleaseDC(fWindow, fDC);
  DestroyWindow(fWindow);
}

std::string FacadeWindow::Row(int y, int x0, int x1) const {
  std::string s;
  for (int x = x0; x < x1; ++x) {
    const uint32_t c = At(x, y);
    s += c == 0 ? '#' : c == 0xFFFFFF ? '.' : '?';
  }
  return s;
}
