// The decisions of the drawer's set-up that depend only on what the driver reports.
#pragma once

#include <GL/gl.h>

#include "platform/quicktime/MacTypes.h"

// GL_GENERATE_MIPMAP_SGIS when hardware mipmap generation may be used, else 0: the extension must
// be named, and the Radeon 9000 Pro and Intel drivers on Vista or later are left out. Traced.
GLenum HardwareMipmapParameter(const char* extensions, const char* renderer, const char* vendor,
                               bool vistaOrLater);
// The texture budget when the adapter's memory is unknown: 64 megabytes for drivers with textures
// of 1024 or more, else 32.
SInt32 FallbackVideoMegabytes(SInt32 maxTextureSize);
