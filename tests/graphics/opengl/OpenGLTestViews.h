// A shown top-level window with a view in it, and a GL pane inside that view, for drawer tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "application/TXApplication.h"
#include "framework/win32/LView.h"

namespace GLTest {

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
  // The GL pane covers (left, top, right, bottom) of a 320 x 240 window.
  explicit TestWindow(QDRect paneFrame = QDRect(20, 10, 220, 160));
  ~TestWindow();
};

// Places the pane at the frame's top-left (inside its superview's frame) and sizes it.
void SetFrame(LPane& pane, const QDRect& frame);
// Lets pending window-system events through (mapping, exposure).
void Settle();
// The application object the drawers read their settings from.
TXApplication& Application();
// The lines of "OpenGLInit.log".
std::vector<std::string> TraceLines();
// True when the lines hold the expected ones in this order (others may come between).
bool HoldsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted,
                  std::string& missing);

}  // namespace GLTest
