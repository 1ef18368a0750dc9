// The WGL extensions the graphics code reaches through wglGetProcAddress: their constants and
// function types.
#pragma once

#include "platform/wgl/WinGL.h"

// Opaque handle used only by the pbuffer function types below.
ORVANE_DECLARE_HANDLE(HPBUFFERARB);
// Element type of the float attribute lists and values.
typedef float FLOAT;

// Attribute names that PixelFormatAttribute answers, plus the values it can return for
// acceleration and pixel type.
enum : int {
  WGL_NUMBER_PIXEL_FORMATS_ARB = 0x2000,
  WGL_DRAW_TO_WINDOW_ARB = 0x2001,
  WGL_DRAW_TO_BITMAP_ARB = 0x2002,
  WGL_ACCELERATION_ARB = 0x2003,
  WGL_SUPPORT_GDI_ARB = 0x200F,
  WGL_SUPPORT_OPENGL_ARB = 0x2010,
  WGL_DOUBLE_BUFFER_ARB = 0x2011,
  WGL_STEREO_ARB = 0x2012,
  WGL_PIXEL_TYPE_ARB = 0x2013,
  WGL_COLOR_BITS_ARB = 0x2014,
  WGL_RED_BITS_ARB = 0x2015,
  WGL_GREEN_BITS_ARB = 0x2017,
  WGL_BLUE_BITS_ARB = 0x2019,
  WGL_ALPHA_BITS_ARB = 0x201B,
  WGL_DEPTH_BITS_ARB = 0x2022,
  WGL_STENCIL_BITS_ARB = 0x2023,
  WGL_NO_ACCELERATION_ARB = 0x2025,
  // PixelFormatAttribute never returns this, as it reports only full or no acceleration.
  WGL_GENERIC_ACCELERATION_ARB = 0x2026,
  WGL_FULL_ACCELERATION_ARB = 0x2027,
  WGL_TYPE_RGBA_ARB = 0x202B,
  WGL_TYPE_COLORINDEX_ARB = 0x202C,
  WGL_SAMPLE_BUFFERS_ARB = 0x2041,
  WGL_SAMPLES_ARB = 0x2042,
};

// Types that callers cast wglGetProcAddress results to. Only the extensions-string, attribute and
// choose functions are served, so looking up the pbuffer, read-DC or swap-interval functions gives
// null.
typedef const char* (*PFNWGLGETEXTENSIONSSTRINGARBPROC)(HDC dc);
typedef HPBUFFERARB (*PFNWGLCREATEPBUFFERARBPROC)(HDC dc, int pixelFormat, int width, int height,
                                                  const int* attributes);
typedef HDC (*PFNWGLGETPBUFFERDCARBPROC)(HPBUFFERARB buffer);
typedef int (*PFNWGLRELEASEPBUFFERDCARBPROC)(HPBUFFERARB buffer, HDC dc);
typedef BOOL (*PFNWGLDESTROYPBUFFERARBPROC)(HPBUFFERARB buffer);
typedef BOOL (*PFNWGLQUERYPBUFFERARBPROC)(HPBUFFERARB buffer, int attribute, int* value);
typedef BOOL (*PFNWGLBINDTEXIMAGEARBPROC)(HPBUFFERARB buffer, int whichBuffer);
typedef BOOL (*PFNWGLRELEASETEXIMAGEARBPROC)(HPBUFFERARB buffer, int whichBuffer);
typedef BOOL (*PFNWGLSETPBUFFERATTRIBARBPROC)(HPBUFFERARB buffer, const int* attributes);
typedef BOOL (*PFNWGLMAKECONTEXTCURRENTARBPROC)(HDC drawDC, HDC readDC, HGLRC context);
typedef HDC (*PFNWGLGETCURRENTREADDCARBPROC)();
// Fails unless layerPlane is 0 and both the attributes and the values are non-null.
typedef BOOL (*PFNWGLGETPIXELFORMATATTRIBIVARBPROC)(HDC dc, int pixelFormat, int layerPlane,
                                                    UINT count, const int* attributes, int* values);
typedef BOOL (*PFNWGLGETPIXELFORMATATTRIBFVARBPROC)(HDC dc, int pixelFormat, int layerPlane,
                                                    UINT count, const int* attributes,
                                                    FLOAT* values);
// floatAttributes is ignored, and formatCount must be non-null.
typedef BOOL (*PFNWGLCHOOSEPIXELFORMATARBPROC)(HDC dc, const int* intAttributes,
                                               const FLOAT* floatAttributes, UINT maxFormats,
                                               int* formats, UINT* formatCount);
typedef BOOL (*PFNWGLSWAPINTERVALEXTPROC)(int interval);
typedef int (*PFNWGLGETSWAPINTERVALEXTPROC)();
