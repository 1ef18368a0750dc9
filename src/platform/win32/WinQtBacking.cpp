// The Qt side of windows: one widget per window, showing its back buffer, and the start of
// the window system.
#include "platform/win32/WinQtBacking.h"

#include <QtGui/qguiapplication_platform.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/win32/WinInput.h"
#include "platform/win32/WinKeyboard.h"
#include "platform/win32/WinMenuTable.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinQtEvents.h"

namespace WinLayer {
// Takes a virtual key and a function that reads the buttons the X server holds down; LiveKeySource
// below passes ServerButtons.
int LiveButton(int vk, int (*serverButtons)());  // WinInput.cpp

namespace {

// Emptied only by PumpQt when gHandlerDepth is zero, so a widget is never freed while one of its
// own event handlers is still on the stack.
std::vector<QWidget*> gGraveyard;  // widgets of destroyed windows, deleted between events
// Count of Qt event deliveries in progress: WindowWidget::event, PumpQt and WaitForQt each raise
// it for the length of their call.
int gHandlerDepth = 0;
// Qt's own X connection, set by PlatformInitialize when Qt runs on X11; while it is null,
// ServerButtons answers -1.
xcb_connection_t* gXcb = nullptr;
xcb_window_t gXcbRoot = 0;

// Asks the server for the pointer state on the root window and maps X buttons 1, 2 and 3 to
// MK_LBUTTON, MK_MBUTTON and MK_RBUTTON; -1 when there is no connection or no reply.
int ServerButtons() {
  if (!gXcb) return -1;
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(gXcb, xcb_query_pointer(gXcb, gXcbRoot), nullptr);
  if (!reply) return -1;
  int buttons = 0;
  if (reply->mask & XCB_BUTTON_MASK_1) buttons |= MK_LBUTTON;
  if (reply->mask & XCB_BUTTON_MASK_2) buttons |= MK_MBUTTON;
  if (reply->mask & XCB_BUTTON_MASK_3) buttons |= MK_RBUTTON;
  free(reply);
  return buttons;
}

int LiveKeySource(int vk) {
  return LiveButton(vk, &ServerButtons);
}

// A probe that answered before the window system started (PlatformDisplayReachable).
xcb_connection_t* sEarlyProbe = nullptr;

// Qt ends the process when it cannot reach the X server; a busy server gets a few tries, and
// then the windows live off screen. The probe stays connected until Qt is, so that the server
// does not reset in between (a server resets when its last client leaves).
xcb_connection_t* ProbeDisplay(bool* unreachable) {
  *unreachable = false;
  // Only probes when Qt would pick xcb (QT_QPA_PLATFORM unset or "xcb") and DISPLAY is set;
  // otherwise it answers null with unreachable left false, so the caller keeps the platform
  // already chosen.
  const char* platform = getenv("QT_QPA_PLATFORM");
  if ((platform && strcmp(platform, "xcb") != 0) || !getenv("DISPLAY")) return nullptr;
  // Twenty tries 100 ms apart, about two seconds in all. A good connection goes back to the
  // caller, who must disconnect it.
  for (int attempt = 0; attempt < 20; ++attempt) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (c && !xcb_connection_has_error(c)) return c;
    if (c) xcb_disconnect(c);
    usleep(100000);
  }
  *unreachable = true;
  return nullptr;
}

// Without both bits of WS_CAPTION the window gets no frame at all. CustomizeWindowHint makes Qt
// show only the title and the buttons added here, each from its own style bit.
Qt::WindowFlags TopLevelFlags(const Window& w) {
  Qt::WindowFlags f = (w.exStyle & WS_EX_TOOLWINDOW) ? Qt::Tool : Qt::Window;
  if ((w.style & WS_CAPTION) != WS_CAPTION) {
    f |= Qt::FramelessWindowHint;
  } else {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (w.style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (w.style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
    if (w.style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
  }
  if (w.exStyle & WS_EX_TOPMOST) f |= Qt::WindowStaysOnTopHint;
  return f;
}

// The widget covers the client area plus the menu band. Example: rect at (100,50), insets left 8
// and top 31, client 400x300, band 20 gives (108,81) 400x300; setTop keeps the bottom, so the
// result is (108,61) 400x320. Sizes are at least 1.
QRect WantedGeometry(const Window& w) {
  const RECT in = FrameInsets(w);
  const SIZE s = ClientSize(w);
  QRect r(w.rect.left + in.left, w.rect.top + in.top, std::max<LONG>(1, s.cx),
          std::max<LONG>(1, s.cy));
  r.setTop(r.top() - MenuBand(w));  // the menu bar sits above the client area
  // A child's rectangle is in its parent's client coordinates; the parent's widget is its
  // client area, below the menu band of a top-level window.
  if (!IsTopLevel(w))
    if (Window* parent = Find(w.parent)) r.translate(0, MenuBand(*parent));
  return r;
}

}  // namespace

// The Qt widget of one window: it hands Qt's events to HandleQtEvent and paints the window's back
// buffer below the menu band.
class WindowWidget : public QWidget {
 public:
  WindowWidget(HWND window, QWidget* parent, Qt::WindowFlags flags)
      : QWidget(parent, flags), fWindow(window) {
    // paintEvent covers every pixel asked of it, so Qt need not clear first; activation and focus
    // are left to QtActivate and QtFocus, and mouse tracking brings moves with no button held.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
  }
  const HWND fWindow;

 protected:
  // Returning false when nothing handled the event lets QWidget do its default work; a top-level
  // resize also lays the menu bar out again.
  bool event(QEvent* e) override {
    ++gHandlerDepth;
    bool handled = false;
    try {
      handled = HandleQtEvent(fWindow, this, e);
      if (e->type() == QEvent::Resize && isWindow()) QtLayoutMenuBar(fWindow, this);
    } catch (...) {
      handled = true;  // nothing may unwind through Qt
    }
    --gHandlerDepth;
    return handled || QWidget::event(e);
  }

  // Widget coordinates include the menu band while the buffer is in client coordinates, so the
  // source rectangle moves up by the band: with a band of 20, a dirty rectangle at y=25 reads
  // buffer rows from 5.
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    Window* w = Find(fWindow);
    if (w && (w->exStyle & WS_EX_TRANSPARENT)) return;  // what lies below shows through
    if (!w || w->buffer.isNull()) {
      p.fillRect(e->rect(), Qt::white);
      return;
    }
    const int band = MenuBand(*w);
    const QRect client = e->rect().translated(0, -band);
    p.drawImage(e->rect().topLeft(), w->buffer, client);
  }
};

// False before QApplication exists as well as on any other thread, which makes every caller below
// do nothing there.
bool OnQtThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

// A PumpQt nested inside an event handler leaves dead widgets queued; the outermost call, back at
// depth zero, deletes them.
void PumpQt() {
  if (!OnQtThread()) return;
  ++gHandlerDepth;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  --gHandlerDepth;
  if (gHandlerDepth == 0 && !gGraveyard.empty()) {
    std::vector<QWidget*> dead;
    dead.swap(gGraveyard);
    for (QWidget* widget : dead) delete widget;
  }
}

// The single-shot timer bounds WaitForMoreEvents: its timeout is an event, so the wait ends at the
// latest after the given time. Negative times count as zero.
void WaitForQt(int milliseconds) {
  if (!OnQtThread()) return;
  QTimer timer;
  timer.setSingleShot(true);
  timer.start(std::max(0, milliseconds));
  ++gHandlerDepth;
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  --gHandlerDepth;
}

// A child whose parent has no widget gets none either. The widget starts hidden; QtSyncVisible
// decides whether it shows.
void QtCreate(Window& w) {
  if (!OnQtThread()) return;
  QWidget* parent = nullptr;
  if (!IsTopLevel(w)) {
    Window* p = Find(w.parent);
    if (!p || !p->widget) return;
    parent = p->widget;
  }
  auto* widget = new WindowWidget(w.handle, parent, parent ? Qt::Widget : TopLevelFlags(w));
  // A transparent child's paints are not opaque, so Qt draws the parent beneath it first.
  if (parent && (w.exStyle & WS_EX_TRANSPARENT))
    widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
  widget->hide();
  w.widget = widget;
  if (IsTopLevel(w)) widget->setWindowTitle(PlatformFromWindows1252(w.text.c_str()));
  QtSyncGeometry(w);
  QtSyncMenuBar(w);
}

// Detached from its parent because a Qt parent deletes its children, which would delete the widget
// a second time from the graveyard.
void QtDestroy(Window& w) {
  QWidget* widget = w.widget;
  w.widget = nullptr;
  if (!widget) return;
  widget->hide();
  if (widget->parentWidget()) widget->setParent(nullptr);
  gGraveyard.push_back(widget);
}

// Minimized or maximized top-levels keep the geometry the system gave them. The cached qtGeometry
// skips unchanged geometry and is the same value HandleSystemGeometry compares with; an empty
// QRect forces the next set.
void QtSyncGeometry(Window& w) {
  if (!w.widget) return;
  if (IsTopLevel(w) && (w.minimized || w.maximized)) return;
  const QRect wanted = WantedGeometry(w);
  if (wanted == w.qtGeometry) return;
  w.qtGeometry = wanted;
  w.widget->setGeometry(wanted);
}

void QtSyncVisible(Window& w) {
  QWidget* widget = w.widget;
  if (!widget) return;
  const bool visible = (w.style & WS_VISIBLE) != 0;
  if (!IsTopLevel(w)) {
    // isHidden() equal to visible means the widget disagrees with the style.
    if (widget->isHidden() == visible) widget->setVisible(visible);
    return;
  }
  if (!visible) {
    widget->hide();
  } else if (w.minimized) {
    widget->showMinimized();
  } else if (w.maximized) {
    widget->showMaximized();
  } else if (widget->isMinimized() || widget->isMaximized()) {
    widget->showNormal();
  } else if (widget->isHidden()) {
    widget->show();
    // A window made active while it was hidden gets the system's focus now that it shows (the
    // widget shows without taking it, so a window manager would leave it with the old one).
    if (GetActiveWindow() == w.handle) QtActivate(w);
  }
}

void QtSyncTitle(Window& w) {
  if (w.widget && IsTopLevel(w)) w.widget->setWindowTitle(PlatformFromWindows1252(w.text.c_str()));
}

void QtSyncParent(Window& w) {
  if (!w.widget) return;
  QWidget* parent = nullptr;
  if (Window* p = Find(w.parent)) parent = p->widget;
  // Qt hides a widget that gets a new parent, and its coordinates change meaning, so geometry and
  // visibility are set again.
  w.widget->setParent(parent, parent ? Qt::Widget : TopLevelFlags(w));
  w.qtGeometry = QRect();
  QtSyncGeometry(w);
  QtSyncVisible(w);
}

// Raises each sibling from the last in the list to the first, so the first one ends on top; a
// top-level whose topmost bit changed gets new flags first.
void QtSyncStack(const Window& changed) {
  if (!OnQtThread()) return;
  const std::vector<HWND>* list = &TopLevels();
  if (Window* parent = Find(changed.parent)) list = &parent->children;
  for (auto it = list->rbegin(); it != list->rend(); ++it) {
    Window* w = Find(*it);
    if (!w || !w->widget) continue;
    if (IsTopLevel(*w)) {
      const bool wantTop = (w->exStyle & WS_EX_TOPMOST) != 0;
      if (wantTop != w->widget->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        w->widget->setWindowFlags(TopLevelFlags(*w));  // hides the widget
        w->qtGeometry = QRect();
        QtSyncGeometry(*w);
        QtSyncVisible(*w);
      }
      if (w->widget->isVisible()) w->widget->raise();
    } else {
      w->widget->raise();
    }
  }
}

// Flags are only replaced when they differ, because replacing them hides the widget and needs
// geometry and visibility set again.
void QtSyncFrame(Window& w) {
  if (!OnQtThread() || !w.widget || !IsTopLevel(w)) return;
  if (w.widget->windowFlags() == TopLevelFlags(w)) return;
  w.widget->setWindowFlags(TopLevelFlags(w));  // hides the widget
  w.qtGeometry = QRect();
  QtSyncGeometry(w);
  QtSyncVisible(w);
}

// The request is recorded first so that Qt's activation notices for it, within the next second,
// are not taken for a second activation.
void QtActivate(Window& w) {
  if (!w.widget || !IsTopLevel(w) || !w.widget->isVisible()) return;
  NoteActivationRequest(w.handle);
  w.widget->activateWindow();
}

void QtFocus(Window& w) {
  if (w.widget) w.widget->setFocus(Qt::OtherFocusReason);
}

void QtSetOpacity(Window& w, double opacity) {
  if (w.widget && IsTopLevel(w)) w.widget->setWindowOpacity(opacity);
}

// One override cursor for the whole application, changed in place: each setOverrideCursor pushes
// onto Qt's stack, which would then need as many restores. A null cursor means the arrow.
void QtApplyCursor(const QCursor* cursor) {
  if (!OnQtThread()) return;
  const QCursor c = cursor ? *cursor : QCursor(Qt::ArrowCursor);
  if (QGuiApplication::overrideCursor())
    QGuiApplication::changeOverrideCursor(c);
  else
    QGuiApplication::setOverrideCursor(c);
}

// A caption hit starts a system move, a border or corner hit a resize on those edges; any other
// code does nothing.
void QtStartSystemMove(Window& w, int hit) {
  if (!w.widget || !IsTopLevel(w) || !w.widget->windowHandle()) return;
  QWindow* window = w.widget->windowHandle();
  Qt::Edges edges;
  switch (hit) {
    case HTCAPTION:
      window->startSystemMove();
      return;
    case HTLEFT:
      edges = Qt::LeftEdge;
      break;
    case HTRIGHT:
      edges = Qt::RightEdge;
      break;
    case HTTOP:
      edges = Qt::TopEdge;
      break;
    case HTBOTTOM:
      edges = Qt::BottomEdge;
      break;
    case HTTOPLEFT:
      edges = Qt::TopEdge | Qt::LeftEdge;
      break;
    case HTTOPRIGHT:
      edges = Qt::TopEdge | Qt::RightEdge;
      break;
    case HTBOTTOMLEFT:
      edges = Qt::BottomEdge | Qt::LeftEdge;
      break;
    case HTBOTTOMRIGHT:
      edges = Qt::BottomEdge | Qt::RightEdge;
      break;
    default:
      return;
  }
  window->startSystemResize(edges);
}

}  // namespace WinLayer

using namespace WinLayer;

// Only the first call does anything. argc and argv are static because QApplication keeps
// references to them for its life; without usable arguments the program name alone is passed.
void PlatformInitialize(int argc, char** argv) {
  if (QCoreApplication::instance()) return;
  static int sArgc = 1;
  static char sName[] = "orvane";
  static char* sDummy[] = {sName, nullptr};
  static char** sArgv = sDummy;
  if (argc > 0 && argv) {
    sArgc = argc;
    sArgv = argv;
  }
  // With no display of any kind named, Qt runs off screen instead of ending the process.
  if (!getenv("QT_QPA_PLATFORM") && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  bool unreachable = false;
  // An early probe from PlatformDisplayReachable is used instead of a new one; it is disconnected
  // only after QApplication has connected.
  xcb_connection_t* probe = sEarlyProbe ? sEarlyProbe : ProbeDisplay(&unreachable);
  sEarlyProbe = nullptr;
  if (unreachable) {
    fprintf(stderr, "The X display cannot be reached; windows are kept off screen.\n");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  auto* app = new QApplication(sArgc, sArgv);
  if (probe) xcb_disconnect(probe);
  // Closing the last window does not quit; the program's own loop decides when to end.
  app->setQuitOnLastWindowClosed(false);
  ConnectApplicationState(app);
  if (auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>()) {
    gXcb = x11->connection();
    if (gXcb) gXcbRoot = xcb_setup_roots_iterator(xcb_get_setup(gXcb)).data->root;
  }
  PlatformSetLiveKeySource(&LiveKeySource);
}

// True once Qt exists or a probe is held; the probe held here is the one PlatformInitialize then
// takes over.
bool PlatformDisplayReachable() {
  if (QCoreApplication::instance() || sEarlyProbe) return true;
  bool unreachable = false;
  sEarlyProbe = ProbeDisplay(&unreachable);  // kept until Qt is connected, as at start-up
  return !unreachable;
}

// Client rectangle to widget coordinates: the top moves down by the menu band. update only
// schedules the paint, and Qt merges pending ones.
void PlatformPresent(HWND window, const RECT* rect) {
  Window* w = Find(window);
  if (!w || !w->widget || !OnQtThread()) return;
  if (rect)
    w->widget->update(QRect(rect->left, rect->top + MenuBand(*w), rect->right - rect->left,
                            rect->bottom - rect->top));
  else
    w->widget->update();
}

// repaint paints before returning, and only for a visible widget.
void PlatformPresentNow(HWND window) {
  Window* w = Find(window);
  if (!w || !w->widget || !OnQtThread() || !w->widget->isVisible()) return;
  w->widget->repaint();
}

QWidget* PlatformWidget(HWND window) {
  Window* w = Find(window);
  return w ? w->widget.data() : nullptr;
}

// The first WindowWidget up the chain decides: if its window no longer exists the answer is null,
// without going further up.
HWND PlatformWindowFromWidget(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget())
    if (auto* ours = dynamic_cast<const WindowWidget*>(widget))
      return Find(ours->fWindow) ? ours->fWindow : nullptr;
  return nullptr;
}
