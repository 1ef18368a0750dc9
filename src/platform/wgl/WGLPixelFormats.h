// The pixel formats the window system offers, numbered from 1 as Windows numbers them, and their
// descriptions in the Windows records. On X11 they are the GLX frame-buffer configurations that
// can draw to a window; elsewhere a small fixed set.
#pragma once

#include <vector>

#include "platform/wgl/WinGL.h"

class QSurfaceFormat;

struct WGLPixelFormat {
  int colourBits = 32;  // every colour bit of a pixel, alpha included
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
  int accumBits = 0;
  int samples = 0;  // 0: no sample buffers
  bool doubleBuffer = true;
  bool drawToWindow = true;
  bool supportOpenGL = true;
  bool rgba = true;
  bool accelerated = true;  // false: a slow (software-only) configuration
};

// The formats on offer; discovered on first use.
const std::vector<WGLPixelFormat>& WGLOfferedPixelFormats();
// Replaces the formats on offer (tests script the window system); an empty list discovers them
// again.
void WGLSetOfferedPixelFormats(const std::vector<WGLPixelFormat>& formats);
// The format of a 1-based index, or null.
const WGLPixelFormat* WGLPixelFormatAt(int index);
// The Qt surface format that realises a pixel format.
QSurfaceFormat WGLSurfaceFormatFor(const WGLPixelFormat& format);

// Discovery from the window system (WGLFormatDiscovery.cpp): empty when it offers none.
std::vector<WGLPixelFormat> WGLDiscoverPixelFormats();
