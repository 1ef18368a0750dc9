/*
 * Defines RunPasses, which dispatches waiting messages, stopping after at most 1000.
 */
#include "ControlsFixture.h"

#include "platform/win32/WinWindows.h"

void RunPasses() {
  MSG msg;
  for (int n = 0; n < 1000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}
