// GLX configurations as pixel formats. X11 headers stay in this file: their macros clash with
// everything else.
// Qt must come before the X11 headers.
// clang-format off
#include "platform/wgl/WGLPixelFormats.h"
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#include <GL/glx.h>
#include <dlfcn.h>
// clang-format on

std::vector<WGLPixelFormat> WGLDiscoverPixelFormats() {
  std::vector<WGLPixelFormat> formats;
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return formats;
  int count = 0;
  GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count);
  if (!configs) return formats;
  auto get = [&](GLXFBConfig config, int attribute) {
    int value = 0;
    glXGetFBConfigAttrib(display, config, attribute, &value);
    return value;
  };
  for (int i = 0; i < count; ++i) {
    GLXFBConfig c = configs[i];
    if (!(get(c, GLX_DRAWABLE_TYPE) & GLX_WINDOW_BIT) || !get(c, GLX_X_RENDERABLE) ||
        !get(c, GLX_VISUAL_ID))
      continue;
    WGLPixelFormat f;
    f.rgba = (get(c, GLX_RENDER_TYPE) & GLX_RGBA_BIT) != 0;
    f.colourBits = get(c, GLX_BUFFER_SIZE);
    f.redBits = get(c, GLX_RED_SIZE);
    f.greenBits = get(c, GLX_GREEN_SIZE);
    f.blueBits = get(c, GLX_BLUE_SIZE);
    f.alphaBits = get(c, GLX_ALPHA_SIZE);
    f.depthBits = get(c, GLX_DEPTH_SIZE);
    f.stencilBits = get(c, GLX_STENCIL_SIZE);
    f.accumBits = get(c, GLX_ACCUM_RED_SIZE) + get(c, GLX_ACCUM_GREEN_SIZE) +
                  get(c, GLX_ACCUM_BLUE_SIZE) + get(c, GLX_ACCUM_ALPHA_SIZE);
    f.samples = get(c, GLX_SAMPLE_BUFFERS) > 0 ? get(c, GLX_SAMPLES) : 0;
    f.doubleBuffer = get(c, GLX_DOUBLEBUFFER) != 0;
    f.accelerated = get(c, GLX_CONFIG_CAVEAT) != GLX_SLOW_CONFIG;
    formats.push_back(f);
  }
  // Xlib is loaded with the window system's plug-in; the program does not link it itself.
  using FreeFunction = int (*)(void*);
  if (auto free = reinterpret_cast<FreeFunction>(dlsym(RTLD_DEFAULT, "XFree"))) free(configs);
  return formats;
}
