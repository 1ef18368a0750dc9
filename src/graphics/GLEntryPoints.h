// Process-wide slots for the OpenGL entry points beyond version 1.1 and the WGL extension
// functions, filled at run time with wglGetProcAddress (see GLExtensions.h). All are null at start;
// callers test a slot, or the result of the set that loads it, before calling through it. The
// slots live in their own namespace because the system headers declare some of the same names.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/wgl/WGLExtensions.h"

namespace GLEntry {
#define ORVANE_GL_ENTRY(name, type) extern type name;
#include "graphics/GLEntryPointList.h"
#undef ORVANE_GL_ENTRY
}  // namespace GLEntry

// The slot of an entry point by its exact name; null for a name that has no slot.
void** FindGLEntrySlot(const char* name);
