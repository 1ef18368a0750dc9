// Rendering contexts over QOpenGLContext. Every context is created sharing with one hidden root
// context, so all of them form one share group from birth.
#include <QOpenGLContext>
#include <cstring>
#include <memory>

#include "platform/wgl/WGLDrawables.h"
#include "platform/wgl/WGLExtensions.h"
#include "platform/wgl/WGLPixelFormats.h"

// Stands behind an HGLRC and owns the Qt context, which is destroyed along with the handle in
// wglDeleteContext.
struct HGLRC__ {
  std::unique_ptr<QOpenGLContext> context;
};

namespace {

// Created by the first wglCreateContext in that call's format and never freed. It goes back to
// null if creation fails, so the next call tries again.
QOpenGLContext* sShareRoot = nullptr;
// Kept per thread, so each thread has its own current context and device context.
thread_local HGLRC sCurrentContext = nullptr;
thread_local HDC sCurrentDC = nullptr;

QOpenGLContext* ShareRoot(const QSurfaceFormat& format) {
  if (!sShareRoot) {
    sShareRoot = new QOpenGLContext;
    sShareRoot->setFormat(format);
    // Joins Qt's global share context, so resources are also shared with Qt's own contexts.
    sShareRoot->setShareContext(QOpenGLContext::globalShareContext());
    if (!sShareRoot->create()) {
      delete sShareRoot;
      sShareRoot = nullptr;
    }
  }
  return sShareRoot;
}

// Reported for any device context; wglGetProcAddress hands out only the functions listed in
// kWGLProcs.
const char kWGLExtensions[] = "WGL_ARB_extensions_string WGL_ARB_pixel_format WGL_ARB_multisample";

const char* GetExtensionsStringARB(HDC) {
  return kWGLExtensions;
}

// Answers one attribute for a format. It returns false for an attribute it does not know, and
// every caller turns that into failure. Bitmap drawing, GDI support and stereo always read 0.
bool PixelFormatAttribute(const WGLPixelFormat& f, int attribute, int& value) {
  switch (attribute) {
    case WGL_NUMBER_PIXEL_FORMATS_ARB:
      value = int(WGLOfferedPixelFormats().size());
      return true;
    case WGL_DRAW_TO_WINDOW_ARB:
      value = f.drawToWindow;
      return true;
    case WGL_DRAW_TO_BITMAP_ARB:
      value = 0;
      return true;
    case WGL_ACCELERATION_ARB:
      value = f.accelerated ? WGL_FULL_ACCELERATION_ARB : WGL_NO_ACCELERATION_ARB;
      return true;
    case WGL_SUPPORT_GDI_ARB:
      value = 0;
      return true;
    case WGL_SUPPORT_OPENGL_ARB:
      value = f.supportOpenGL;
      return true;
    case WGL_DOUBLE_BUFFER_ARB:
      value = f.doubleBuffer;
      return true;
    case WGL_STEREO_ARB:
      value = 0;
      return true;
    case WGL_PIXEL_TYPE_ARB:
      value = f.rgba ? WGL_TYPE_RGBA_ARB : WGL_TYPE_COLORINDEX_ARB;
      return true;
    case WGL_COLOR_BITS_ARB:
      value = f.colourBits;
      return true;
    case WGL_RED_BITS_ARB:
      value = f.redBits;
      return true;
    case WGL_GREEN_BITS_ARB:
      value = f.greenBits;
      return true;
    case WGL_BLUE_BITS_ARB:
      value = f.blueBits;
      return true;
    case WGL_ALPHA_BITS_ARB:
      value = f.alphaBits;
      return true;
    case WGL_DEPTH_BITS_ARB:
      value = f.depthBits;
      return true;
    case WGL_STENCIL_BITS_ARB:
      value = f.stencilBits;
      return true;
    case WGL_SAMPLE_BUFFERS_ARB:
      value = f.samples > 0;
      return true;
    case WGL_SAMPLES_ARB:
      value = f.samples;
      return true;
    default:
      return false;
  }
}

BOOL GetPixelFormatAttribivARB(HDC, int index, int layer, UINT count, const int* attributes,
                               int* values) {
  if (layer != 0 || !attributes || !values) return FALSE;
  const WGLPixelFormat* f = WGLPixelFormatAt(index);
  // The number of formats can be asked with index 0.
  static const WGLPixelFormat kNone;
  // Without a valid format, only a query for the count alone goes ahead. It is answered from
  // kNone, because the count does not depend on the format.
  if (!f && !(count == 1 && attributes[0] == WGL_NUMBER_PIXEL_FORMATS_ARB)) return FALSE;
  for (UINT i = 0; i < count; ++i)
    if (!PixelFormatAttribute(f ? *f : kNone, attributes[i], values[i])) return FALSE;
  return TRUE;
}

BOOL GetPixelFormatAttribfvARB(HDC dc, int index, int layer, UINT count, const int* attributes,
                               FLOAT* values) {
  if (!values) return FALSE;
  // Runs the integer query into scratch storage, then widens each value to FLOAT.
  std::vector<int> ints(count);
  if (!GetPixelFormatAttribivARB(dc, index, layer, count, attributes, ints.data())) return FALSE;
  for (UINT i = 0; i < count; ++i) values[i] = FLOAT(ints[i]);
  return TRUE;
}

// Formats that meet every given attribute: exactly for switches and kinds, at least for sizes.
BOOL ChoosePixelFormatARB(HDC, const int* intAttributes, const FLOAT*, UINT maxFormats,
                          int* formats, UINT* formatCount) {
  if (!formatCount) return FALSE;
  const auto& offered = WGLOfferedPixelFormats();
  UINT found = 0;
  // Indices are 1-based, as WGLPixelFormatAt expects.
  for (int index = 1; index <= int(offered.size()); ++index) {
    bool meets = true;
    // Attributes come as id/value pairs ended by a 0 id; a null list matches every format.
    for (const int* a = intAttributes; a && a[0] && meets; a += 2) {
      int value = 0;
      // An attribute that PixelFormatAttribute does not know fails the whole call, not just this
      // one format.
      if (!PixelFormatAttribute(offered[index - 1], a[0], value)) return FALSE;
      // Size attributes match when the format has at least the amount asked for. Example:
      // WGL_DEPTH_BITS_ARB 16 accepts a 24-bit depth format. Every other attribute,
      // WGL_SAMPLE_BUFFERS_ARB included, must be equal.
      bool isSize = a[0] >= WGL_COLOR_BITS_ARB && a[0] <= WGL_STENCIL_BITS_ARB;
      isSize = isSize || a[0] == WGL_SAMPLES_ARB;
      meets = isSize ? value >= a[1] : value == a[1];
    }
    if (!meets) continue;
    // Only the first maxFormats matches are stored, in offered order, but counting goes on past
    // them.
    if (formats && found < maxFormats) formats[found] = index;
    ++found;
  }
  *formatCount = found < maxFormats ? found : maxFormats;
  return TRUE;
}

struct NamedProc {
  const char* name;
  PROC proc;
};
// wglGetProcAddress checks these names before passing any name on to Qt.
const NamedProc kWGLProcs[] = {
    {"wglGetExtensionsStringARB", reinterpret_cast<PROC>(&GetExtensionsStringARB)},
    {"wglGetPixelFormatAttribivARB", reinterpret_cast<PROC>(&GetPixelFormatAttribivARB)},
    {"wglGetPixelFormatAttribfvARB", reinterpret_cast<PROC>(&GetPixelFormatAttribfvARB)},
    {"wglChoosePixelFormatARB", reinterpret_cast<PROC>(&ChoosePixelFormatARB)},
};

}  // namespace

BOOL SetPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR*) {
  WGLDrawable* drawable = WGLDrawableForDC(dc);
  if (!drawable || !WGLPixelFormatAt(index)) return FALSE;
  // A pixel format is set only once. Repeating the same index succeeds, a different index fails,
  // and the surface is never rebuilt.
  if (drawable->pixelFormat) return drawable->pixelFormat == index;
  return WGLRealiseDrawable(dc, *drawable, index);
}

int GetPixelFormat(HDC dc) {
  WGLDrawable* drawable = WGLDrawableForDC(dc);
  return drawable ? drawable->pixelFormat : 0;
}

HGLRC wglCreateContext(HDC dc) {
  WGLDrawable* drawable = WGLDrawableForDC(dc);
  // Needs a surface that SetPixelFormat has already realised.
  if (!drawable || !drawable->pixelFormat || !drawable->surface) return nullptr;
  QSurfaceFormat format = WGLSurfaceFormatFor(*WGLPixelFormatAt(drawable->pixelFormat));
  QOpenGLContext* root = ShareRoot(format);
  if (!root) return nullptr;
  auto context = std::make_unique<QOpenGLContext>();
  context->setFormat(format);
  context->setShareContext(root);
  // Fails when Qt could not create the context or did not put it into the root's share group, so
  // every handle returned shares with all the others.
  if (!context->create() || context->shareGroup() != root->shareGroup()) return nullptr;
  HGLRC handle = new HGLRC__;
  handle->context = std::move(context);
  return handle;
}

BOOL wglDeleteContext(HGLRC context) {
  if (!context) return FALSE;
  // Released only when it is current on the calling thread, since the current context is tracked
  // per thread.
  if (context == sCurrentContext) {
    context->context->doneCurrent();
    sCurrentContext = nullptr;
    sCurrentDC = nullptr;
  }
  delete context;
  return TRUE;
}

BOOL wglMakeCurrent(HDC dc, HGLRC context) {
  if (!context) {
    // A null context releases whatever is current, and `dc` is not looked at.
    if (sCurrentContext) sCurrentContext->context->doneCurrent();
    sCurrentContext = nullptr;
    sCurrentDC = nullptr;
    return TRUE;
  }
  WGLDrawable* drawable = WGLDrawableForDC(dc);
  if (!drawable || !drawable->surface || !drawable->pixelFormat) return FALSE;
  // On failure, the context that was current before stays recorded.
  if (!context->context->makeCurrent(drawable->surface)) return FALSE;
  sCurrentContext = context;
  sCurrentDC = dc;
  return TRUE;
}

HGLRC wglGetCurrentContext() {
  return sCurrentContext;
}
HDC wglGetCurrentDC() {
  return sCurrentDC;
}

BOOL wglShareLists(HGLRC first, HGLRC second) {
  if (!first || !second) return FALSE;
  // Does not join the two groups; it only reports whether they already share, which
  // wglCreateContext ensures.
  return first->context->shareGroup() == second->context->shareGroup();
}

PROC wglGetProcAddress(LPCSTR name) {
  // Needs a current context on this thread, even for the WGL entries of the table.
  if (!name || !sCurrentContext) return nullptr;
  for (const NamedProc& p : kWGLProcs)
    if (std::strcmp(p.name, name) == 0) return p.proc;
  // Other wgl names are not known here, so they are not passed on to Qt.
  if (std::strncmp(name, "wgl", 3) == 0) return nullptr;
  return reinterpret_cast<PROC>(sCurrentContext->context->getProcAddress(name));
}

BOOL SwapBuffers(HDC dc) {
  WGLDrawable* drawable = WGLDrawableForDC(dc);
  // Swaps the thread's current context on this DC's surface, whichever DC the context was made
  // current with.
  if (!drawable || !drawable->surface || !sCurrentContext) return FALSE;
  sCurrentContext->context->swapBuffers(drawable->surface);
  return TRUE;
}
