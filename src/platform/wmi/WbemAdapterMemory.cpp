// GLX headers stay in this file: their macros clash with Qt.
#include "platform/wmi/WbemAdapterMemory.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>

namespace {

const int kRendererVideoMemoryMESA = 0x8187;     // GLX_RENDERER_VIDEO_MEMORY_MESA
const GLenum kDedicatedVideoMemoryNVX = 0x9047;  // GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX
typedef Bool (*QueryRendererInteger)(int attribute, unsigned int* value);

// Matches only a whole space-separated word. Asking for "GL_A" in "GL_AB GL_A" skips the first
// hit, because 'B' follows it, and accepts the second.
bool NamesExtension(const char* list, const char* name) {
  if (!list) return false;
  size_t length = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
    if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == 0)) return true;
  return false;
}

}  // namespace

std::optional<uint64_t> RendererVideoMemoryBytes() {
  Display* display = glXGetCurrentDisplay();
  // Both queries go to the current context, so without one there is nothing to ask.
  if (!glXGetCurrentContext() || !display) return std::nullopt;
  const char* glxExtensions = glXQueryExtensionsString(display, DefaultScreen(display));
  if (NamesExtension(glxExtensions, "GLX_MESA_query_renderer")) {
    auto query = reinterpret_cast<QueryRendererInteger>(glXGetProcAddressARB(
        reinterpret_cast<const GLubyte*>("glXQueryCurrentRendererIntegerMESA")));
    unsigned int megabytes = 0;
    // Mesa reports megabytes; a zero answer falls through to the NVX query.
    if (query && query(kRendererVideoMemoryMESA, &megabytes) && megabytes > 0)
      return uint64_t(megabytes) * 1048576;
  }
  const char* glExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (NamesExtension(glExtensions, "GL_NVX_gpu_memory_info")) {
    GLint kilobytes = 0;
    glGetIntegerv(kDedicatedVideoMemoryNVX, &kilobytes);
    // NVX reports kilobytes; a GL error or zero leaves no answer.
    if (glGetError() == GL_NO_ERROR && kilobytes > 0) return uint64_t(kilobytes) * 1024;
  }
  return std::nullopt;
}
