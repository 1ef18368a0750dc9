#include "OpenGLTestViews.h"

#include <QCoreApplication>
#include <QThread>
#include <fstream>

#include "graphics/TOpenGLDrawer.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinWindows.h"

namespace GLTest {

TestWindow::TestWindow(QDRect paneFrame) {
  PlatformInitialize(0, nullptr);
  window = CreateWindowExA(0, kLViewClassName, "GL test", WS_POPUP | WS_VISIBLE, 40, 40, 320, 240,
                           nullptr, nullptr, nullptr, nullptr);
  top.SetOwnHWND(window);
  top.SetPortFrame(QDRect(0, 0, 320, 240));
  pane.SetSuperView(&top);
  pane.SetPortFrame(paneFrame);
  Settle();
}

TestWindow::~TestWindow() {
  pane.DestroyOwnHWND();
  top.DestroyOwnHWND();
  Settle();
}

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    QThread::msleep(10);
  }
}

TXApplication& Application() {
  static TXApplication application;
  return application;
}

std::vector<std::string> TraceLines() {
  std::vector<std::string> lines;
  std::ifstream in(TOpenGLDrawer::OpenGLInitLogPath());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool HoldsInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& wanted,
                  std::string& missing) {
  size_t at = 0;
  for (const std::string& w : wanted) {
    while (at < lines.size() && lines[at] != w) ++at;
    if (at == lines.size()) {
      missing = w;
      return false;
    }
    ++at;
  }
  return true;
}

}  // namespace GLTest
