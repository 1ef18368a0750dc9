// Shared helpers of the window-layer tests: a recording window class and loop passes.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/WinMessages.h"
#include "platform/win32/WinWindows.h"

namespace WinTest {

struct Seen {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message the recording class's procedure received, in order.
std::vector<Seen>& Log();
// The messages of one number in the log.
std::vector<Seen> Only(UINT message);
// Registers (once) and answers the recording class; it passes everything to DefWindowProcA.
const char* RecordingClass();
HWND MakeTopLevel(DWORD style = WS_OVERLAPPEDWINDOW, RECT bounds = {100, 100, 420, 340});
HWND MakeChild(HWND parent, RECT bounds, DWORD style = WS_CHILD | WS_VISIBLE);
// Takes, translates and dispatches every message waiting; answers how many.
int RunPasses();

}  // namespace WinTest
