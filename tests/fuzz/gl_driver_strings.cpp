// The driver's strings from outside bytes, as the extension loaders read them from the current
// context: the version text, the GL extension list and the WGL extension list, separated by
// newlines. The version reads as a number, and an extension of the program's lists counts as
// loaded only when the driver names it whole in its list.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "graphics/GLExtensions.h"

namespace {

// The program's lists of the extensions it loads (one name each, in the order they are set up).
const char* const kKnownNames[] = {
    "GL_EXT_framebuffer_object",  "GL_ARB_shader_objects", "GL_ARB_vertex_shader",
    "GL_ARB_fragment_shader",     "GL_EXT_texture3D",      "GL_ARB_multitexture",
    "GL_ARB_texture_compression", "WGL_ARB_pbuffer",       "WGL_EXT_swap_control"};

// A driver's lists naming every extension the program loads.
const char kEveryGLExtension[] =
    "GL_EXT_framebuffer_object GL_ARB_shader_objects GL_ARB_vertex_shader "
    "GL_ARB_fragment_shader GL_EXT_vertex_array GL_EXT_compiled_vertex_array "
    "GL_EXT_texture_object GL_EXT_fog_coord GL_EXT_secondary_color GL_EXT_draw_range_elements "
    "GL_EXT_texture3D GL_EXT_point_parameters GL_EXT_vertex_shader GL_EXT_blend_minmax "
    "GL_EXT_blend_color GL_ARB_multitexture GL_ARB_transpose_matrix GL_ARB_multisample "
    "GL_ARB_texture_env_add GL_ARB_texture_cube_map GL_ARB_texture_compression "
    "GL_ARB_texture_border_clamp GL_ARB_point_parameters GL_ARB_vertex_blend "
    "GL_ARB_texture_env_combine GL_ARB_texture_env_crossbar GL_ARB_texture_env_dot3 "
    "GL_ARB_depth_texture GL_ARB_shadow GL_ARB_shadow_ambient GL_ARB_window_pos "
    "GL_ARB_vertex_program GL_ARB_fragment_program GL_ARB_point_sprite "
    "GL_ARB_vertex_buffer_object";
const char kEveryWGLExtension[] =
    "WGL_ARB_extensions_string WGL_ARB_pbuffer WGL_ARB_render_texture WGL_ARB_make_current_read "
    "WGL_ARB_pixel_format WGL_EXT_swap_control";

std::string gVersion, gExtensions, gWGLExtensions;

void AnyEntryPoint() {}

const char* WGLExtensions(HDC) {
  return gWGLExtensions.c_str();
}

// The driver as the input describes it: every entry point present.
class FuzzDriver : public TGLExtensionSource {
 public:
  const char* GetGLString(GLenum name) override {
    if (name == GL_VERSION) return gVersion.c_str();
    if (name == GL_EXTENSIONS) return gExtensions.c_str();
    return nullptr;
  }
  PROC GetProcAddress(const char* name) override {
    if (std::string(name) == "wglGetExtensionsStringARB")
      return reinterpret_cast<PROC>(&WGLExtensions);
    return reinterpret_cast<PROC>(&AnyEntryPoint);
  }
  HDC GetCurrentDC() override { return nullptr; }
};

FuzzDriver gDriver;

void Fail(const char* what, const char* name) {
  std::fprintf(stderr, "gl driver strings: %s (%s)\n", what, name);
  std::abort();
}

// Reads the three strings as the start-up does; answers whether every set loaded.
bool ReadDriver(const std::string& version, const std::string& extensions, const std::string& wgl) {
  gVersion = version;
  gExtensions = extensions;
  gWGLExtensions = wgl;
  const double parsed = ParseGLVersionText(gVersion.c_str());
  if (GetGLVersionNumber() != parsed && !std::isnan(parsed)) Fail("two version readings", "");
  bool all = SetupGL1_3();
  all = SetupFrameBufferObjectExtensions() && all;
  all = SetupGLSLExtensions() && all;
  all = SetupEXTExtensions() && all;
  all = SetupARBExtensions() && all;
  all = SetupWGLExtensions() && all;
  // A name loads only when its own list names it whole.
  for (const char* name : kKnownNames) {
    const bool wglName = name[0] == 'W';
    const bool named = IsExtensionInString((wglName ? gWGLExtensions : gExtensions).c_str(), name);
    if (LoadExtension(name) != named) Fail("a name loaded that its list does not hold", name);
  }
  return all;
}

void Init() {
  static bool done = false;
  if (done) return;
  done = true;
  OrvaneFuzz::InitProcess();
  SetGLExtensionSource(&gDriver);
  // A driver naming every extension of the program's lists loads them all.
  OrvaneFuzz::RequireReaderReached("gl_driver_strings", [] {
    if (ParseGLVersionText("1.2.1 Mesa") != 1.21) return false;
    return ReadDriver("2.1 Mesa 22.3.6", kEveryGLExtension, kEveryWGLExtension);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Init();
  if (size > (1u << 16)) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t first = input.find('\n');
  const size_t second = first == std::string::npos ? first : input.find('\n', first + 1);
  const std::string version = input.substr(0, first);
  const std::string extensions =
      first == std::string::npos ? "" : input.substr(first + 1, second - first - 1);
  const std::string wgl = second == std::string::npos ? "" : input.substr(second + 1);
  // The strings end at their first NUL, as a driver's do.
  ReadDriver(version.c_str(), extensions.c_str(), wgl.c_str());
  return 0;
}

void FuzzWriteSeeds(const std::string& dir) {
  Init();
  OrvaneFuzz::WriteSeed(
      dir, "every-extension.txt",
      std::string("2.1 Mesa 22.3.6\n") + kEveryGLExtension + "\n" + kEveryWGLExtension);
  OrvaneFuzz::WriteSeed(dir, "software-renderer.txt",
                        std::string("4.5 (Compatibility Profile) Mesa 22.3.6\n"
                                    "GL_ARB_multitexture GL_EXT_texture3D GL_ARB_vertex_shader "
                                    "GL_EXT_framebuffer_object_x GL_EXT_framebuffer_object\n"
                                    "WGL_ARB_pbuffer  WGL_EXT_swap_control "));
  OrvaneFuzz::WriteSeed(dir, "old-version.txt", std::string("1.1.0\nGL_EXT_vertex_array\n"));
  OrvaneFuzz::WriteSeed(dir, "version-only.txt", std::string("1.3"));
}
