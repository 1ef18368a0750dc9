#include "platform/wgl/WGLDrawables.h"

#include <map>

#include "platform/wgl/WGLPixelFormats.h"

namespace {

struct Attached {
  QPointer<QWindow> window;
  WGLDrawable drawable;
};
std::map<HDC, Attached> sAttached;

}  // namespace

void WGLAttachWindowToDC(HDC dc, QWindow* window) {
  Attached& a = sAttached[dc];
  a.window = window;
  a.drawable = WGLDrawable();
}

void WGLDetachDC(HDC dc) {
  sAttached.erase(dc);
}

WGLDrawable* WGLDrawableForDC(HDC dc) {
  auto it = sAttached.find(dc);
  if (it != sAttached.end()) return it->second.window ? &it->second.drawable : nullptr;
  return nullptr;
}

bool WGLRealiseDrawable(HDC dc, WGLDrawable& drawable, int pixelFormat) {
  const WGLPixelFormat* format = WGLPixelFormatAt(pixelFormat);
  if (!format) return false;
  auto it = sAttached.find(dc);
  if (it == sAttached.end() || !it->second.window) return false;
  QWindow* window = it->second.window;
  if (!window->handle()) {
    window->setSurfaceType(QSurface::OpenGLSurface);
    window->setFormat(WGLSurfaceFormatFor(*format));
    window->create();
  }
  drawable.surface = window;
  drawable.pixelFormat = pixelFormat;
  return true;
}
