// The GL drawable behind a device context: a native Qt surface that takes the window's pixel
// format. Platform-internal.
#pragma once

#include <QPointer>
#include <QWindow>

#include "platform/wgl/WinGL.h"

struct WGLDrawable {
  QPointer<QWindow> surface;
  int pixelFormat = 0;  // 0 until SetPixelFormat
};

// The drawable of the device context's window, made on first request; null for a context that
// belongs to no window.
WGLDrawable* WGLDrawableForDC(HDC dc);
// Gives the drawable its native surface in the pixel format.
bool WGLRealiseDrawable(HDC dc, WGLDrawable& drawable, int pixelFormat);

// Lets a device context stand for a Qt window of the caller's (a surface that is not a Win32
// window, as offscreen tools and tests use). The window must be created with an OpenGL surface
// type by the caller; its pixel format is set as for any window.
void WGLAttachWindowToDC(HDC dc, QWindow* window);
void WGLDetachDC(HDC dc);
