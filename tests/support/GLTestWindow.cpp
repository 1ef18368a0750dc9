#include "GLTestWindow.h"

#include <QCoreApplication>
#include <QThread>

#include "platform/win32/WinMessages.h"
#include "platform/win32/WinWindows.h"
#include "support/TestRootView.h"

namespace GLTest {

void RootView::GlobalToPort(QDPoint& point) {
  POINT p{point.h, point.v};
  ScreenToClient(GetNativeWindow(), &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
}

void RootView::PortToGlobal(QDPoint& point) {
  POINT p{point.h, point.v};
  ClientToScreen(GetNativeWindow(), &p);
  point = QDPoint(SInt16(p.x), SInt16(p.y));
}

TestWindow::TestWindow(QDRect paneFrame, const char* title, int width, int height) {
  PlatformInitialize(0, nullptr);
  RegisterLViewClass();
  window = CreateWindowExA(0, kLViewClassName, title, WS_POPUP | WS_VISIBLE, 40, 40, width, height,
                           nullptr, nullptr, nullptr, nullptr);
  top.SetOwnHWND(window);
  SetFrame(top, QDRect(0, 0, SInt16(width), SInt16(height)));
  pane.PutInside(&top, false);
  SetFrame(pane, paneFrame);
  Settle();
}

TestWindow::~TestWindow() {
  pane.DestroyOwnHWND();
  pane.PutInside(nullptr, false);
  top.DestroyOwnHWND();
  Settle();
}

void SetFrame(LPane& pane, const QDRect& frame) {
  pane.PlaceInSuperFrameAt(frame.left, frame.top, false);
  pane.ResizeTo(frame.Width(), frame.Height(), false);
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
  // As in the program, the resource file is open before the application reads its string
  // lists.
  OpenTestResources();
  // Kept to the end of the process and never destroyed: its destructor writes the preferences
  // and releases services, which at exit would run after the window layer is gone.
  static TXApplication* application = new TXApplication;
  return *application;
}

}  // namespace GLTest
