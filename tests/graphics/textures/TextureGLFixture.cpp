#include "TextureGLFixture.h"

#include <QCoreApplication>
#include <QThread>

#include "application/TXApplication.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTextureMemoryBudget.h"
#include "platform/win32/WinMessages.h"
#include "platform/win32/WinWindows.h"

namespace TexTest {

namespace {

TXApplication& Application() {
  static TXApplication application;
  return application;
}

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    QThread::msleep(10);
  }
}

void Place(LPane& pane, const QDRect& frame) {
  pane.PlaceInSuperFrameAt(frame.left, frame.top, false);
  pane.ResizeTo(frame.Width(), frame.Height(), false);
}

// The root view's port is the window's client area.
class RootView : public LView {
 public:
  void GlobalToPort(QDPoint& point) override {
    POINT p{point.h, point.v};
    ScreenToClient(GetNativeWindow(), &p);
    point = QDPoint(SInt16(p.x), SInt16(p.y));
  }
  void PortToGlobal(QDPoint& point) override {
    POINT p{point.h, point.v};
    ClientToScreen(GetNativeWindow(), &p);
    point = QDPoint(SInt16(p.x), SInt16(p.y));
  }
};

}  // namespace

struct GLFixture::Window {
  HWND window = nullptr;
  RootView top;
  LView pane;
  Window() {
    PlatformInitialize(0, nullptr);
    RegisterLViewClass();
    window = CreateWindowExA(0, kLViewClassName, "Textures", WS_POPUP | WS_VISIBLE, 40, 40, 320,
                             240, nullptr, nullptr, nullptr, nullptr);
    top.SetOwnHWND(window);
    Place(top, QDRect(0, 0, 320, 240));
    pane.PutInside(&top, false);
    Place(pane, QDRect(0, 0, 320, 240));
    Settle();
  }
  ~Window() {
    pane.DestroyOwnHWND();
    pane.PutInside(nullptr, false);
    top.DestroyOwnHWND();
    Settle();
  }
};

GLFixture::GLFixture() = default;
GLFixture::~GLFixture() = default;

void GLFixture::SetUp() {
  Application();
  fWindow = std::make_unique<Window>();
  fDrawer.Initialize(&fWindow->pane);
  ASSERT_TRUE(fDrawer.IsOpenGLAvailable());
  Settle();
  ASSERT_TRUE(fDrawer.StartDrawing(nullptr));
  gGDI.SetOpenGLDrawer(&fDrawer);
  gTextureMemoryBudget.Clear();
  gTextureMemoryBudget.SetBudget(1000);
}

void GLFixture::TearDown() {
  gTextureMemoryBudget.Clear();
  gGDI.SetOpenGLDrawer(nullptr);
  fDrawer.StopDrawing();
  // The drawer goes before the window it draws into (members end in reverse order).
}

GLint GLFixture::LevelParameter(GLenum target, GLint level, GLenum parameter) {
  GLint value = -1;
  glGetTexLevelParameteriv(target, level, parameter, &value);
  return value;
}

}  // namespace TexTest
