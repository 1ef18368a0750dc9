// OpenGL on Windows' terms: pixel formats of a device context, rendering contexts made current on
// a window's drawable, shared object lists, buffer swaps and entry-point lookup. Contexts are
// QOpenGLContexts of one share group; a window that takes a pixel format gets a native GL
// surface over its client area.
#pragma once

#include "platform/win32/WinTypes.h"

struct PIXELFORMATDESCRIPTOR {
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

enum : DWORD {
  PFD_DOUBLEBUFFER = 0x00000001,
  PFD_STEREO = 0x00000002,
  PFD_DRAW_TO_WINDOW = 0x00000004,
  PFD_DRAW_TO_BITMAP = 0x00000008,
  PFD_SUPPORT_GDI = 0x00000010,
  PFD_SUPPORT_OPENGL = 0x00000020,
  PFD_GENERIC_FORMAT = 0x00000040,
  PFD_NEED_PALETTE = 0x00000080,
  PFD_GENERIC_ACCELERATED = 0x00001000,
};
enum : BYTE { PFD_TYPE_RGBA = 0, PFD_TYPE_COLORINDEX = 1 };
enum : BYTE { PFD_MAIN_PLANE = 0 };

typedef void (*PROC)();

// Pixel formats are numbered from 1. DescribePixelFormat answers the number of formats, and fills
// the descriptor when one is given and the index is valid (0 for an invalid index).
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* wanted);
int DescribePixelFormat(HDC dc, int index, UINT bytes, PIXELFORMATDESCRIPTOR* out);
// A window's pixel format can be set once; setting another one fails.
BOOL SetPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR* descriptor);
int GetPixelFormat(HDC dc);

// A context for the pixel format of the device context's window; null when it has none.
HGLRC wglCreateContext(HDC dc);
BOOL wglDeleteContext(HGLRC context);
// Makes the context current on the window of the device context for the calling thread; a null
// context releases the current one.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// Every context shares its objects with every other from birth, so this only confirms it.
BOOL wglShareLists(HGLRC first, HGLRC second);
// Entry points of the current context and the WGL extensions; null without a current context.
PROC wglGetProcAddress(LPCSTR name);
BOOL SwapBuffers(HDC dc);

// Builds count display lists from listBase, one per glyph first .. first + count - 1 of the font
// selected into the context: each a glBitmap of the glyph on its baseline that advances the raster
// position by the glyph's width. Glyph numbers are Windows-1252 bytes. False when the context has
// no font or no GL context is current.
BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase);
