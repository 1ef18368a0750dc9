// A shown top-level window with a root view and a pane inside it, for the tests that draw with GL;
// and the event pump and application object those tests share.
#pragma once

#include "application/TXApplication.h"
#include "framework/win32/LView.h"

namespace GLTest {

inline constexpr int kWindowWidth = 320;
inline constexpr int kWindowHeight = 240;

// The root view of the test window: its port is the window's client area.
class RootView : public LView {
 public:
  void GlobalToPort(QDPoint& point) override;
  void PortToGlobal(QDPoint& point) override;
};

struct TestWindow {
  HWND window = nullptr;
  RootView top;
  LView pane;
  // The pane covers (left, top, right, bottom) of a window of the size (by default
  // kWindowWidth x kWindowHeight).
  explicit TestWindow(QDRect paneFrame = QDRect(20, 10, 220, 160), const char* title = "GL test",
                      int width = kWindowWidth, int height = kWindowHeight);
  ~TestWindow();
};

// Places the pane at the frame's top-left (inside its superview's frame) and sizes it.
void SetFrame(LPane& pane, const QDRect& frame);
// Lets pending window-system events through (mapping, exposure).
void Settle();
// The application object the drawers read their settings from.
TXApplication& Application();

}  // namespace GLTest
