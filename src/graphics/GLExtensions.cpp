/*
 * Loads OpenGL and WGL extensions by name, plus the core 1.2 and 1.3 entry points, and stores each
 * address it looks up in its GLEntry slot. Each extension is a row in kExtensionRows that says
 * where its name must be advertised and which entry points it needs. LoadExtension checks the
 * advertised string, resolves every entry through the current TGLExtensionSource, and marks the
 * row loaded only when all of them resolved. The Setup functions load fixed space-separated sets
 * through LoadExtensionList. By default the queries read the current context, so a GL context must
 * be current first; SetGLExtensionSource can put another source in its place.
 */
#include "graphics/GLExtensions.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Where LoadExtension must find a row's name before it resolves the row: the GL_EXTENSIONS string,
// the WGL extension string, or nowhere.
enum SearchedIn { kInGL, kInWGL, kNotSearched };

// One loadable extension: its exact name, where it must be advertised, and the entry-point names
// ResolveAll reads.
struct ExtensionRow {
  const char* name;
  SearchedIn searchedIn;
  const char* const* entries;
  // How many names ResolveAll reads from entries; it must not exceed the array's length. A count
  // of 0 resolves nothing and succeeds.
  int entryCount;
};

// The extensions the program loads and the entry points of each, in loading order. The 19 program
// entry points are shared by the vertex and fragment program rows.
const char* const kEntries0[] = {
    "glIsRenderbufferEXT",          "glBindRenderbufferEXT",
    "glDeleteRenderbuffersEXT",     "glGenRenderbuffersEXT",
    "glRenderbufferStorageEXT",     "glGetRenderbufferParameterivEXT",
    "glIsFramebufferEXT",           "glBindFramebufferEXT",
    "glDeleteFramebuffersEXT",      "glGenFramebuffersEXT",
    "glCheckFramebufferStatusEXT",  "glFramebufferTexture1DEXT",
    "glFramebufferTexture2DEXT",    "glFramebufferTexture3DEXT",
    "glFramebufferRenderbufferEXT", "glGetFramebufferAttachmentParameterivEXT",
    "glGenerateMipmapEXT"};
// Loading GL_ARB_shader_objects fills these 39 names. The vertex and fragment shader rows, which
// follow it in kGLSLSet, add three more and none.
const char* const kEntries1[] = {"glDeleteObjectARB",         "glGetHandleARB",
                                 "glDetachObjectARB",         "glCreateShaderObjectARB",
                                 "glShaderSourceARB",         "glCompileShaderARB",
                                 "glCreateProgramObjectARB",  "glAttachObjectARB",
                                 "glLinkProgramARB",          "glUseProgramObjectARB",
                                 "glValidateProgramARB",      "glUniform1fARB",
                                 "glUniform1fvARB",           "glUniform1iARB",
                                 "glUniform1ivARB",           "glUniform2fARB",
                                 "glUniform2fvARB",           "glUniform2iARB",
                                 "glUniform2ivARB",           "glUniform3fARB",
                                 "glUniform3fvARB",           "glUniform3iARB",
                                 "glUniform3ivARB",           "glUniform4fARB",
                                 "glUniform4fvARB",           "glUniform4iARB",
                                 "glUniform4ivARB",           "glUniformMatrix2fvARB",
                                 "glUniformMatrix3fvARB",     "glUniformMatrix4fvARB",
                                 "glGetObjectParameterfvARB", "glGetObjectParameterivARB",
                                 "glGetInfoLogARB",           "glGetAttachedObjectsARB",
                                 "glGetUniformLocationARB",   "glGetActiveUniformARB",
                                 "glGetUniformfvARB",         "glGetUniformivARB",
                                 "glGetShaderSourceARB"};
const char* const kEntries2[] = {"glBindAttribLocationARB", "glGetActiveAttribARB",
                                 "glGetAttribLocationARB"};
// C++ forbids zero-length arrays, so an empty list holds a single nullptr; the row's count of 0
// keeps it from being read.
const char* const kEntries3[] = {nullptr};
const char* const kEntries4[] = {
    "glArrayElementEXT",    "glDrawArraysEXT",      "glVertexPointerEXT",
    "glNormalPointerEXT",   "glColorPointerEXT",    "glIndexPointerEXT",
    "glTexCoordPointerEXT", "glEdgeFlagPointerEXT", "glGetPointervEXT"};
const char* const kEntries5[] = {"glLockArraysEXT", "glUnlockArraysEXT"};
const char* const kEntries6[] = {"glGenTexturesEXT",         "glDeleteTexturesEXT",
                                 "glBindTextureEXT",         "glPrioritizeTexturesEXT",
                                 "glAreTexturesResidentEXT", "glIsTextureEXT"};
const char* const kEntries7[] = {"glFogCoordfEXT", "glFogCoordfvEXT", "glFogCoorddEXT",
                                 "glFogCoorddvEXT", "glFogCoordPointerEXT"};
const char* const kEntries8[] = {
    "glSecondaryColor3bEXT",   "glSecondaryColor3bvEXT",    "glSecondaryColor3sEXT",
    "glSecondaryColor3svEXT",  "glSecondaryColor3iEXT",     "glSecondaryColor3ivEXT",
    "glSecondaryColor3fEXT",   "glSecondaryColor3fvEXT",    "glSecondaryColor3dEXT",
    "glSecondaryColor3dvEXT",  "glSecondaryColor3ubEXT",    "glSecondaryColor3ubvEXT",
    "glSecondaryColor3usEXT",  "glSecondaryColor3usvEXT",   "glSecondaryColor3uiEXT",
    "glSecondaryColor3uivEXT", "glSecondaryColorPointerEXT"};
const char* const kEntries9[] = {"glDrawRangeElementsEXT"};
const char* const kEntries10[] = {"glTexImage3DEXT", "glTexSubImage3DEXT",
                                  "glCopyTexSubImage3DEXT"};
const char* const kEntries11[] = {"glPointParameterfEXT", "glPointParameterfvEXT"};
const char* const kEntries12[] = {"glBeginVertexShaderEXT",
                                  "glEndVertexShaderEXT",
                                  "glBindVertexShaderEXT",
                                  "glGenVertexShadersEXT",
                                  "glDeleteVertexShaderEXT",
                                  "glShaderOp1EXT",
                                  "glShaderOp2EXT",
                                  "glShaderOp3EXT",
                                  "glSwizzleEXT",
                                  "glWriteMaskEXT",
                                  "glInsertComponentEXT",
                                  "glExtractComponentEXT",
                                  "glGenSymbolsEXT",
                                  "glSetInvariantEXT",
                                  "glSetLocalConstantEXT",
                                  "glVariantbvEXT",
                                  "glVariantsvEXT",
                                  "glVariantivEXT",
                                  "glVariantfvEXT",
                                  "glVariantdvEXT",
                                  "glVariantubvEXT",
                                  "glVariantusvEXT",
                                  "glVariantuivEXT",
                                  "glVariantPointerEXT",
                                  "glEnableVariantClientStateEXT",
                                  "glDisableVariantClientStateEXT",
                                  "glBindLightParameterEXT",
                                  "glBindMaterialParameterEXT",
                                  "glBindTexGenParameterEXT",
                                  "glBindTextureUnitParameterEXT",
                                  "glBindParameterEXT",
                                  "glIsVariantEnabledEXT",
                                  "glGetVariantBooleanvEXT",
                                  "glGetVariantIntegervEXT",
                                  "glGetVariantFloatvEXT",
                                  "glGetVariantPointervEXT",
                                  "glGetInvariantBooleanvEXT",
                                  "glGetInvariantIntegervEXT",
                                  "glGetInvariantFloatvEXT",
                                  "glGetLocalConstantBooleanvEXT",
                                  "glGetLocalConstantIntegervEXT",
                                  "glGetLocalConstantFloatvEXT"};
const char* const kEntries13[] = {"glBlendEquationEXT"};
const char* const kEntries14[] = {"glBlendColorEXT"};
const char* const kEntries15[] = {
    "glActiveTextureARB",    "glClientActiveTextureARB", "glMultiTexCoord1dARB",
    "glMultiTexCoord1dvARB", "glMultiTexCoord1fARB",     "glMultiTexCoord1fvARB",
    "glMultiTexCoord1iARB",  "glMultiTexCoord1ivARB",    "glMultiTexCoord1sARB",
    "glMultiTexCoord1svARB", "glMultiTexCoord2dARB",     "glMultiTexCoord2dvARB",
    "glMultiTexCoord2fARB",  "glMultiTexCoord2fvARB",    "glMultiTexCoord2iARB",
    "glMultiTexCoord2ivARB", "glMultiTexCoord2sARB",     "glMultiTexCoord2svARB",
    "glMultiTexCoord3dARB",  "glMultiTexCoord3dvARB",    "glMultiTexCoord3fARB",
    "glMultiTexCoord3fvARB", "glMultiTexCoord3iARB",     "glMultiTexCoord3ivARB",
    "glMultiTexCoord3sARB",  "glMultiTexCoord3svARB",    "glMultiTexCoord4dARB",
    "glMultiTexCoord4dvARB", "glMultiTexCoord4fARB",     "glMultiTexCoord4fvARB",
    "glMultiTexCoord4iARB",  "glMultiTexCoord4ivARB",    "glMultiTexCoord4sARB",
    "glMultiTexCoord4svARB"};
const char* const kEntries16[] = {"glLoadTransposeMatrixfARB", "glLoadTransposeMatrixdARB",
                                  "glMultTransposeMatrixfARB", "glMultTransposeMatrixdARB"};
const char* const kEntries17[] = {"glSampleCoverageARB"};
const char* const kEntries18[] = {nullptr};
const char* const kEntries19[] = {nullptr};
const char* const kEntries20[] = {"glCompressedTexImage1DARB",    "glCompressedTexImage2DARB",
                                  "glCompressedTexImage3DARB",    "glCompressedTexSubImage1DARB",
                                  "glCompressedTexSubImage2DARB", "glCompressedTexSubImage3DARB",
                                  "glGetCompressedTexImageARB"};
const char* const kEntries21[] = {nullptr};
const char* const kEntries22[] = {"glPointParameterfARB", "glPointParameterfvARB"};
const char* const kEntries23[] = {
    "glWeightbvARB",  "glWeightsvARB",  "glWeightivARB",  "glWeightfvARB",      "glWeightdvARB",
    "glWeightubvARB", "glWeightusvARB", "glWeightuivARB", "glWeightPointerARB", "glVertexBlendARB"};
const char* const kEntries24[] = {nullptr};
const char* const kEntries25[] = {nullptr};
const char* const kEntries26[] = {nullptr};
const char* const kEntries27[] = {nullptr};
const char* const kEntries28[] = {nullptr};
const char* const kEntries29[] = {nullptr};
const char* const kEntries30[] = {
    "glWindowPos2dARB", "glWindowPos2dvARB", "glWindowPos2fARB", "glWindowPos2fvARB",
    "glWindowPos2iARB", "glWindowPos2ivARB", "glWindowPos2sARB", "glWindowPos2svARB",
    "glWindowPos3dARB", "glWindowPos3dvARB", "glWindowPos3fARB", "glWindowPos3fvARB",
    "glWindowPos3iARB", "glWindowPos3ivARB", "glWindowPos3sARB", "glWindowPos3svARB"};
// The 19 names from glProgramStringARB to glIsProgramARB are also the whole of kEntries32, so
// loading either program extension writes the same slots, and a later load that fails stores null
// in them for both.
const char* const kEntries31[] = {"glVertexAttrib1sARB",
                                  "glVertexAttrib1svARB",
                                  "glVertexAttrib1fARB",
                                  "glVertexAttrib1fvARB",
                                  "glVertexAttrib1dARB",
                                  "glVertexAttrib1dvARB",
                                  "glVertexAttrib2sARB",
                                  "glVertexAttrib2svARB",
                                  "glVertexAttrib2fARB",
                                  "glVertexAttrib2fvARB",
                                  "glVertexAttrib2dARB",
                                  "glVertexAttrib2dvARB",
                                  "glVertexAttrib3sARB",
                                  "glVertexAttrib3svARB",
                                  "glVertexAttrib3fARB",
                                  "glVertexAttrib3fvARB",
                                  "glVertexAttrib3dARB",
                                  "glVertexAttrib3dvARB",
                                  "glVertexAttrib4sARB",
                                  "glVertexAttrib4svARB",
                                  "glVertexAttrib4fARB",
                                  "glVertexAttrib4fvARB",
                                  "glVertexAttrib4dARB",
                                  "glVertexAttrib4dvARB",
                                  "glVertexAttrib4NubARB",
                                  "glVertexAttrib4ivARB",
                                  "glVertexAttrib4bvARB",
                                  "glVertexAttrib4ubvARB",
                                  "glVertexAttrib4usvARB",
                                  "glVertexAttrib4uivARB",
                                  "glVertexAttrib4NbvARB",
                                  "glVertexAttrib4NsvARB",
                                  "glVertexAttrib4NivARB",
                                  "glVertexAttrib4NubvARB",
                                  "glVertexAttrib4NusvARB",
                                  "glVertexAttrib4NuivARB",
                                  "glVertexAttribPointerARB",
                                  "glEnableVertexAttribArrayARB",
                                  "glDisableVertexAttribArrayARB",
                                  "glProgramStringARB",
                                  "glBindProgramARB",
                                  "glDeleteProgramsARB",
                                  "glGenProgramsARB",
                                  "glProgramEnvParameter4dARB",
                                  "glProgramEnvParameter4dvARB",
                                  "glProgramEnvParameter4fARB",
                                  "glProgramEnvParameter4fvARB",
                                  "glProgramLocalParameter4dARB",
                                  "glProgramLocalParameter4dvARB",
                                  "glProgramLocalParameter4fARB",
                                  "glProgramLocalParameter4fvARB",
                                  "glGetProgramEnvParameterdvARB",
                                  "glGetProgramEnvParameterfvARB",
                                  "glGetProgramLocalParameterdvARB",
                                  "glGetProgramLocalParameterfvARB",
                                  "glGetProgramivARB",
                                  "glGetProgramStringARB",
                                  "glIsProgramARB",
                                  "glGetVertexAttribdvARB",
                                  "glGetVertexAttribfvARB",
                                  "glGetVertexAttribivARB",
                                  "glGetVertexAttribPointervARB"};
const char* const kEntries32[] = {"glProgramStringARB",
                                  "glBindProgramARB",
                                  "glDeleteProgramsARB",
                                  "glGenProgramsARB",
                                  "glProgramEnvParameter4dARB",
                                  "glProgramEnvParameter4dvARB",
                                  "glProgramEnvParameter4fARB",
                                  "glProgramEnvParameter4fvARB",
                                  "glProgramLocalParameter4dARB",
                                  "glProgramLocalParameter4dvARB",
                                  "glProgramLocalParameter4fARB",
                                  "glProgramLocalParameter4fvARB",
                                  "glGetProgramEnvParameterdvARB",
                                  "glGetProgramEnvParameterfvARB",
                                  "glGetProgramLocalParameterdvARB",
                                  "glGetProgramLocalParameterfvARB",
                                  "glGetProgramivARB",
                                  "glGetProgramStringARB",
                                  "glIsProgramARB"};
const char* const kEntries33[] = {nullptr};
const char* const kEntries34[] = {
    "glBindBuffer",  "glDeleteBuffers",        "glGenBuffers",       "glIsBuffer",
    "glBufferData",  "glBufferSubData",        "glGetBufferSubData", "glMapBuffer",
    "glUnmapBuffer", "glGetBufferParameteriv", "glGetBufferPointerv"};
// The function that reads the WGL extension string. Its row is kNotSearched: LoadExtension fetches
// this entry point on every call before any string check, so the row loads whenever that lookup
// succeeds.
const char* const kEntries35[] = {"wglGetExtensionsStringARB"};
const char* const kEntries36[] = {"wglCreatePbufferARB", "wglGetPbufferDCARB",
                                  "wglReleasePbufferDCARB", "wglDestroyPbufferARB",
                                  "wglQueryPbufferARB"};
const char* const kEntries37[] = {"wglBindTexImageARB", "wglReleaseTexImageARB",
                                  "wglSetPbufferAttribARB"};
const char* const kEntries38[] = {"wglMakeContextCurrentARB", "wglGetCurrentReadDCARB"};
const char* const kEntries39[] = {"wglGetPixelFormatAttribivARB", "wglGetPixelFormatAttribfvARB",
                                  "wglChoosePixelFormatARB"};
const char* const kEntries40[] = {"wglSwapIntervalEXT", "wglGetSwapIntervalEXT"};

// A row's position is its index into sLoaded. Each count must match its array's length, because
// ResolveAll relies on it, and the Set strings below must spell row names exactly.
const ExtensionRow kExtensionRows[] = {
    {"GL_EXT_framebuffer_object", kInGL, kEntries0, 17},
    {"GL_ARB_shader_objects", kInGL, kEntries1, 39},
    {"GL_ARB_vertex_shader", kInGL, kEntries2, 3},
    {"GL_ARB_fragment_shader", kInGL, kEntries3, 0},
    {"GL_EXT_vertex_array", kInGL, kEntries4, 9},
    {"GL_EXT_compiled_vertex_array", kInGL, kEntries5, 2},
    {"GL_EXT_texture_object", kInGL, kEntries6, 6},
    {"GL_EXT_fog_coord", kInGL, kEntries7, 5},
    {"GL_EXT_secondary_color", kInGL, kEntries8, 17},
    {"GL_EXT_draw_range_elements", kInGL, kEntries9, 1},
    {"GL_EXT_texture3D", kInGL, kEntries10, 3},
    {"GL_EXT_point_parameters", kInGL, kEntries11, 2},
    {"GL_EXT_vertex_shader", kInGL, kEntries12, 42},
    {"GL_EXT_blend_minmax", kInGL, kEntries13, 1},
    {"GL_EXT_blend_color", kInGL, kEntries14, 1},
    {"GL_ARB_multitexture", kInGL, kEntries15, 34},
    {"GL_ARB_transpose_matrix", kInGL, kEntries16, 4},
    {"GL_ARB_multisample", kInGL, kEntries17, 1},
    {"GL_ARB_texture_env_add", kInGL, kEntries18, 0},
    {"GL_ARB_texture_cube_map", kInGL, kEntries19, 0},
    {"GL_ARB_texture_compression", kInGL, kEntries20, 7},
    {"GL_ARB_texture_border_clamp", kInGL, kEntries21, 0},
    {"GL_ARB_point_parameters", kInGL, kEntries22, 2},
    {"GL_ARB_vertex_blend", kInGL, kEntries23, 10},
    {"GL_ARB_texture_env_combine", kInGL, kEntries24, 0},
    {"GL_ARB_texture_env_crossbar", kInGL, kEntries25, 0},
    {"GL_ARB_texture_env_dot3", kInGL, kEntries26, 0},
    {"GL_ARB_depth_texture", kInGL, kEntries27, 0},
    {"GL_ARB_shadow", kInGL, kEntries28, 0},
    {"GL_ARB_shadow_ambient", kInGL, kEntries29, 0},
    {"GL_ARB_window_pos", kInGL, kEntries30, 16},
    {"GL_ARB_vertex_program", kInGL, kEntries31, 62},
    {"GL_ARB_fragment_program", kInGL, kEntries32, 19},
    {"GL_ARB_point_sprite", kInGL, kEntries33, 0},
    {"GL_ARB_vertex_buffer_object", kInGL, kEntries34, 11},
    {"WGL_ARB_extensions_string", kNotSearched, kEntries35, 1},
    {"WGL_ARB_pbuffer", kInWGL, kEntries36, 5},
    {"WGL_ARB_render_texture", kInWGL, kEntries37, 3},
    {"WGL_ARB_make_current_read", kInWGL, kEntries38, 2},
    {"WGL_ARB_pixel_format", kInWGL, kEntries39, 3},
    {"WGL_EXT_swap_control", kInWGL, kEntries40, 2},
};
// Core OpenGL 1.2 names, resolved by SetupGL1_2 with a literal count of 4.
const char* const kGL1_2Entries[] = {"glTexImage3D", "glTexSubImage3D", "glCopyTexSubImage3D",
                                     "glDrawRangeElements"};
// Core OpenGL 1.3 names; SetupGL1_3 passes the literal count 46, which must keep pace with this
// list.
const char* const kGL1_3Entries[] = {
    "glActiveTexture",           "glClientActiveTexture",     "glMultiTexCoord1d",
    "glMultiTexCoord1dv",        "glMultiTexCoord1f",         "glMultiTexCoord1fv",
    "glMultiTexCoord1i",         "glMultiTexCoord1iv",        "glMultiTexCoord1s",
    "glMultiTexCoord1sv",        "glMultiTexCoord2d",         "glMultiTexCoord2dv",
    "glMultiTexCoord2f",         "glMultiTexCoord2fv",        "glMultiTexCoord2i",
    "glMultiTexCoord2iv",        "glMultiTexCoord2s",         "glMultiTexCoord2sv",
    "glMultiTexCoord3d",         "glMultiTexCoord3dv",        "glMultiTexCoord3f",
    "glMultiTexCoord3fv",        "glMultiTexCoord3i",         "glMultiTexCoord3iv",
    "glMultiTexCoord3s",         "glMultiTexCoord3sv",        "glMultiTexCoord4d",
    "glMultiTexCoord4dv",        "glMultiTexCoord4f",         "glMultiTexCoord4fv",
    "glMultiTexCoord4i",         "glMultiTexCoord4iv",        "glMultiTexCoord4s",
    "glMultiTexCoord4sv",        "glLoadTransposeMatrixf",    "glLoadTransposeMatrixd",
    "glMultTransposeMatrixf",    "glMultTransposeMatrixd",    "glCompressedTexImage1D",
    "glCompressedTexImage2D",    "glCompressedTexImage3D",    "glCompressedTexSubImage1D",
    "glCompressedTexSubImage2D", "glCompressedTexSubImage3D", "glGetCompressedTexImage",
    "glSampleCoverage"};

// Each set is a space-separated list of row names. LoadExtensionList loads them left to right, and
// a name that is not a row makes the set's result false.
const char kFrameBufferObjectSet[] = "GL_EXT_framebuffer_object";
const char kGLSLSet[] = "GL_ARB_shader_objects GL_ARB_vertex_shader GL_ARB_fragment_shader";
const char kEXTSet[] =
    "GL_EXT_vertex_array GL_EXT_compiled_vertex_array GL_EXT_texture_object GL_EXT_fog_coord "
    "GL_EXT_secondary_color GL_EXT_draw_range_elements GL_EXT_texture3D GL_EXT_point_parameters "
    "GL_EXT_vertex_shader GL_EXT_blend_minmax GL_EXT_blend_color";
const char kARBSet[] =
    "GL_ARB_multitexture GL_ARB_transpose_matrix GL_ARB_multisample GL_ARB_texture_env_add "
    "GL_ARB_texture_cube_map GL_ARB_texture_compression GL_ARB_texture_border_clamp "
    "GL_ARB_point_parameters GL_ARB_vertex_blend GL_ARB_texture_env_combine "
    "GL_ARB_texture_env_crossbar GL_ARB_texture_env_dot3 GL_ARB_depth_texture GL_ARB_shadow "
    "GL_ARB_shadow_ambient GL_ARB_window_pos GL_ARB_vertex_program GL_ARB_fragment_program "
    "GL_ARB_point_sprite GL_ARB_vertex_buffer_object";
const char kWGLSet[] =
    "WGL_ARB_extensions_string WGL_ARB_pbuffer WGL_ARB_render_texture WGL_ARB_make_current_read "
    "WGL_ARB_pixel_format WGL_EXT_swap_control";

// One flag per row. It is set only by a successful LoadExtension and never cleared in this file,
// so a later failed reload leaves it true.
constexpr int kRowCount = sizeof kExtensionRows / sizeof kExtensionRows[0];
bool sLoaded[kRowCount] = {};

// The default source: it queries the OpenGL context and device context current on the calling
// thread.
class TCurrentContextSource : public TGLExtensionSource {
 public:
  const char* GetGLString(GLenum name) override {
    return reinterpret_cast<const char*>(glGetString(name));
  }
  PROC GetProcAddress(const char* name) override { return wglGetProcAddress(name); }
  HDC GetCurrentDC() override { return wglGetCurrentDC(); }
};

TCurrentContextSource sCurrentContext;
// Every GL string, address and current-DC query here goes through sSource. It holds a borrowed
// pointer, so a substituted source must outlive its use.
TGLExtensionSource* sSource = &sCurrentContext;

// A linear, case-sensitive search; -1 for a name that is not a row.
int FindRow(const char* name) {
  for (int i = 0; i < kRowCount; ++i)
    if (std::strcmp(kExtensionRows[i].name, name) == 0) return i;
  return -1;
}

// Resolves every name into its slot, each even after a failure; true when all resolved.
bool ResolveAll(const char* const* names, int count) {
  bool all = true;
  for (int i = 0; i < count; ++i) {
    // The lookup runs for every name, even after an earlier failure, so every slot is written. A
    // failed lookup stores null and clears any address a previous load put there.
    void* address = reinterpret_cast<void*>(sSource->GetProcAddress(names[i]));
    // A name with no slot is still looked up and still counts toward the result.
    if (void** slot = FindGLEntrySlot(names[i])) *slot = address;
    all = all && address;
  }
  return all;
}

}  // namespace

void SetGLExtensionSource(TGLExtensionSource* source) {
  // Null restores the current-context source.
  sSource = source ? source : &sCurrentContext;
}

bool IsExtensionInString(const char* extensions, const char* name) {
  // A null or empty text or name never matches.
  if (!extensions || !name || !*extensions || !*name) return false;
  // A name counts only where it stands whole: "GL_ARB_shadow" is not named by
  // "GL_ARB_shadow_ambient".
  size_t length = std::strlen(name);
  // Each new search starts one character past the last match, so every occurrence is tested. In
  // "GL_ARB_shadow_ambient GL_ARB_shadow", the first match fails endsWord at '_'; the second is
  // preceded by a space and ends the text, so it passes.
  for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + 1, name)) {
    bool startsWord = p == extensions || p[-1] == ' ';
    bool endsWord = p[length] == ' ' || p[length] == 0;
    if (startsWord && endsWord) return true;
  }
  return false;
}

double ParseGLVersionText(const char* version) {
  // Null or empty text gives 0, which is below every version tested here.
  if (!version || !*version) return 0;
  std::string text(version);
  // Only the part before the first space counts, and the second dot is removed so the patch digits
  // become further decimals: "1.5.0 vendor" becomes "1.50", which is 1.5, and "2.1.2" becomes
  // "2.12".
  text = text.substr(0, text.find(' '));
  size_t first = text.find('.');
  if (first != std::string::npos) {
    size_t second = text.find('.', first + 1);
    if (second != std::string::npos) text.erase(second, 1);
  }
  // atof reads the longest numeric prefix and gives 0 when there is none.
  return std::atof(text.c_str());
}

double GetGLVersionNumber() {
  return ParseGLVersionText(sSource->GetGLString(GL_VERSION));
}

bool LoadExtension(const char* name) {
  // Both extension strings are read on every call, before the name is checked.
  const char* glExtensions = sSource->GetGLString(GL_EXTENSIONS);
  const char* wglExtensions = nullptr;
  // The slot is overwritten on every call, with null when the lookup fails.
  GLEntry::wglGetExtensionsStringARB = reinterpret_cast<PFNWGLGETEXTENSIONSSTRINGARBPROC>(
      sSource->GetProcAddress("wglGetExtensionsStringARB"));
  if (GLEntry::wglGetExtensionsStringARB)
    wglExtensions = GLEntry::wglGetExtensionsStringARB(sSource->GetCurrentDC());
  if (!name) return false;
  int index = FindRow(name);
  if (index < 0) return false;
  const ExtensionRow& row = kExtensionRows[index];
  // A kNotSearched row skips both string tests; any other row is searched for only in its own
  // string.
  if (row.searchedIn == kInGL && !IsExtensionInString(glExtensions, name)) return false;
  if (row.searchedIn == kInWGL && !IsExtensionInString(wglExtensions, name)) return false;
  // A row with no entries succeeds here and is simply marked loaded.
  bool result = ResolveAll(row.entries, row.entryCount);
  // A failure leaves any earlier true flag as it was.
  if (result) sLoaded[index] = true;
  return result;
}

bool LoadExtensionList(const char* names) {
  if (!names) return false;
  std::string list(names);
  bool all = true;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(' ', start);
    if (end == std::string::npos) end = list.size();
    // The load comes first in the &&, so every name is still tried after a failure. Empty tokens
    // from repeated spaces are skipped: "A  B" splits into "A", "" and "B", and only two loads
    // run.
    if (end > start) all = LoadExtension(list.substr(start, end - start).c_str()) && all;
    // Once start passes the last token the loop ends, so a trailing space adds nothing.
    start = end + 1;
  }
  return all;
}

bool IsExtensionLoaded(const char* name) {
  int index = name ? FindRow(name) : -1;
  // False for null, for a name that is not a row, and for a row that was never loaded
  // successfully.
  return index >= 0 && sLoaded[index];
}

// Each Setup answers true only when every extension in its set was both advertised and fully
// resolved.
bool SetupFrameBufferObjectExtensions() {
  return LoadExtensionList(kFrameBufferObjectSet);
}
bool SetupGLSLExtensions() {
  return LoadExtensionList(kGLSLSet);
}
bool SetupEXTExtensions() {
  return LoadExtensionList(kEXTSet);
}
bool SetupARBExtensions() {
  return LoadExtensionList(kARBSet);
}
// The WGL set loads like the others; its first name, WGL_ARB_extensions_string, skips the string
// test.
bool SetupWGLExtensions() {
  return LoadExtensionList(kWGLSet);
}

bool SetupGL1_2() {
  // The version is compared as ParseGLVersionText parses it, so "1.2.1" reads 1.21 and passes.
  if (GetGLVersionNumber() < 1.2) return false;
  return ResolveAll(kGL1_2Entries, 4);
}

bool SetupGL1_3() {
  if (GetGLVersionNumber() < 1.3) return false;
  // The 1.3 names are resolved before the 1.2 call, so both groups are always attempted. A 1.2
  // failure returns false; otherwise the 1.3 result decides.
  bool own = ResolveAll(kGL1_3Entries, 46);
  // Its version check passes whenever this one did, so only its resolution can fail here.
  if (!SetupGL1_2()) return false;
  return own;
}
