/*
 * Tests for the window layer share this support code. RecordingProc appends each message it
 * receives to one process-wide log and then hands it to DefWindowProcA. RecordingClass registers a
 * class that uses this procedure, and MakeTopLevel and MakeChild create windows of that class.
 * RunPasses drains the thread's message queue. Tests clear Log() before the step they check, then
 * filter the log with Only or with their own helpers.
 */
#include "WinTestWindows.h"

namespace WinTest {

std::vector<Seen>& Log() {
  // The log is a function-local static, so it exists before the first window sends a message. It
  // keeps growing across tests until a test clears it.
  static std::vector<Seen> log;
  return log;
}

std::vector<Seen> Only(UINT message) {
  std::vector<Seen> out;
  for (const Seen& s : Log())
    if (s.message == message) out.push_back(s);
  return out;
}

namespace {
LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back({window, message, wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}
}  // namespace

const char* RecordingClass() {
  // This flag stays false when registration fails, so the next call tries to register again. The
  // class name is returned either way.
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXA c{};
    c.cbSize = sizeof c;
    c.style = CS_OWNDC | CS_DBLCLKS;
    c.lpfnWndProc = RecordingProc;
    // The 16 extra bytes hold window longs at offsets 0 to 12. A read at 14 runs past them, and
    // the longs test expects 0 there.
    c.cbWndExtra = 16;
    c.lpszClassName = "RecordingClass";
    registered = RegisterClassExA(&c) != 0;
  }
  return "RecordingClass";
}

HWND MakeTopLevel(DWORD style, RECT b) {
  return CreateWindowExA(0, RecordingClass(), "Test", style, b.left, b.top, b.right - b.left,
                         b.bottom - b.top, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeChild(HWND parent, RECT b, DWORD style) {
  // Child ID 7 is passed in the menu slot, and tests read it back through GWLP_ID.
  return CreateWindowExA(0, RecordingClass(), "", style, b.left, b.top, b.right - b.left,
                         b.bottom - b.top, parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
}

int RunPasses() {
  int n = 0;
  MSG msg;
  // The 1000 cap bounds the loop when handling keeps posting new messages.
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && n < 1000) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    ++n;
  }
  return n;
}

}  // namespace WinTest
