/*
 * Maps device contexts to GL drawables in two ways: DCs attached to a caller's QWindow, and DCs of
 * Win32 windows, whose drawable is kept per window handle. Attached DCs are looked up first.
 * WGLDrawableForDC finds or creates the record. WGLRealiseDrawable then gives it a surface: either
 * a new QWindow embedded in the window's widget, or the attached window itself.
 */
#include "platform/wgl/WGLDrawables.h"

#include <QEvent>
#include <QWidget>
#include <map>

#include "platform/wgl/WGLPixelFormats.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinWindowDC.h"

namespace {

struct Attached {
  QPointer<QWindow> window;
  WGLDrawable drawable;
};
// When the caller's window is destroyed, the QPointer goes null and the DC then yields no
// drawable.
std::map<HDC, Attached> sAttached;

// A window's drawable lives while the widget that shows the window lives.
struct WindowDrawable {
  QPointer<QWidget> widget;
  WGLDrawable drawable;
};
std::map<HWND, WindowDrawable> sWindows;

// Keeps the GL surface over the widget's whole client area.
class TSurfaceSizer : public QObject {
 public:
  // Parented to the container, so the filter is deleted together with it.
  TSurfaceSizer(QWidget* host, QWidget* container) : QObject(container), fContainer(container) {
    host->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize)
      fContainer->setGeometry(0, 0, static_cast<QWidget*>(watched)->width(),
                              static_cast<QWidget*>(watched)->height());
    // Returns false so the host still handles its own resize event.
    return false;
  }

 private:
  QWidget* fContainer;
};

bool RealiseOnWindow(HWND window, WGLDrawable& drawable, const WGLPixelFormat& format) {
  QWidget* host = PlatformWidget(window);
  if (!host) return false;
  auto* surface = new QWindow;
  surface->setSurfaceType(QSurface::OpenGLSurface);
  surface->setFormat(WGLSurfaceFormatFor(format));
  // Input reaches the window's own widget, which turns it into messages.
  surface->setFlag(Qt::WindowTransparentForInput);
  QWidget* container = QWidget::createWindowContainer(surface, host);
  container->setAttribute(Qt::WA_TransparentForMouseEvents);
  container->setGeometry(0, 0, host->width(), host->height());
  // Owned by the container, so no pointer to it is kept.
  new TSurfaceSizer(host, container);
  container->show();
  surface->create();
  drawable.surface = surface;
  return true;
}

}  // namespace

void WGLAttachWindowToDC(HDC dc, QWindow* window) {
  Attached& a = sAttached[dc];
  a.window = window;
  // Attaching again resets the drawable, so the pixel format has to be set again.
  a.drawable = WGLDrawable();
}

void WGLDetachDC(HDC dc) {
  sAttached.erase(dc);
}

WGLDrawable* WGLDrawableForDC(HDC dc) {
  auto it = sAttached.find(dc);
  if (it != sAttached.end()) return it->second.window ? &it->second.drawable : nullptr;
  HWND window = WindowFromDC(dc);
  QWidget* widget = window ? PlatformWidget(window) : nullptr;
  if (!widget) return nullptr;
  WindowDrawable& w = sWindows[window];
  if (w.widget != widget) {  // a new window under a reused handle
    w.widget = widget;
    w.drawable = WGLDrawable();
  }
  return &w.drawable;
}

bool WGLRealiseDrawable(HDC dc, WGLDrawable& drawable, int pixelFormat) {
  const WGLPixelFormat* format = WGLPixelFormatAt(pixelFormat);
  if (!format) return false;
  auto it = sAttached.find(dc);
  if (it == sAttached.end()) {
    HWND window = WindowFromDC(dc);
    if (!window || !RealiseOnWindow(window, drawable, *format)) return false;
    drawable.pixelFormat = pixelFormat;
    return true;
  }
  // A DC whose attached window has been destroyed cannot be realised.
  if (!it->second.window) return false;
  QWindow* window = it->second.window;
  // Only a window without a native handle is given the format; one that already has a handle keeps
  // its own surface type and format.
  if (!window->handle()) {
    window->setSurfaceType(QSurface::OpenGLSurface);
    window->setFormat(WGLSurfaceFormatFor(*format));
    window->create();
  }
  drawable.surface = window;
  drawable.pixelFormat = pixelFormat;
  return true;
}
