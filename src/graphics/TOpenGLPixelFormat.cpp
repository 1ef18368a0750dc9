// The two searches for the best pixel format of a device context.
#include <cstring>

#include "graphics/GLEntryPoints.h"
#include "graphics/GLExtensions.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/UDrawingHooks.h"

namespace {

// The attributes read for each format, in this order.
const int kAttributes[] = {WGL_PIXEL_TYPE_ARB,   WGL_DRAW_TO_WINDOW_ARB, WGL_SUPPORT_OPENGL_ARB,
                           WGL_ACCELERATION_ARB, WGL_DOUBLE_BUFFER_ARB,  WGL_COLOR_BITS_ARB,
                           WGL_ALPHA_BITS_ARB,   WGL_STENCIL_BITS_ARB,   WGL_SAMPLE_BUFFERS_ARB,
                           WGL_SAMPLES_ARB};
// Must equal the length of kAttributes, since it is both the count passed to the query and the
// size of each values array.
constexpr int kAttributeCount = 10;
// The sample-buffer bit of a score; the WGL search tests it in the winning score to learn whether
// the chosen format multisamples.
constexpr UInt32 kSampleBuffersScore = 0x01000000;

// The score of a format from its attributes; 0 for a format the views cannot use.
UInt32 ScorePixelFormat(const int* v, bool multisampleWanted) {
  // v follows the kAttributes order: only an RGBA, window-drawable, OpenGL, fully accelerated,
  // double-buffered format passes; any other scores 0, so it can never beat the starting best
  // score of 0.
  if (v[0] != WGL_TYPE_RGBA_ARB || !v[1] || !v[2] || v[3] != WGL_FULL_ACCELERATION_ARB || !v[4])
    return 0;
  UInt32 score = 0;
  // Each property has its own bit, and each bit outranks all lower ones together, so colour depth
  // decides first, then alpha, stencil and multisampling. Example: 32-bit colour with 8 alpha and
  // 8 stencil bits scores 0x80000000 + 0x10000000 + 0x02000000 = 0x92000000, above any 24-bit
  // format.
  if (v[5] == 32) score += 0x80000000u;
  if (v[5] == 24) score += 0x40000000u;
  if (v[5] == 16) score += 0x20000000u;
  if (v[6] >= 8) score += 0x10000000u;
  if (v[6] == 1) score += 0x08000000u;
  if (v[7] > 8) score += 0x04000000u;
  if (v[7] == 8) score += 0x02000000u;
  // Sample bits count only when multisampling is wanted; otherwise formats that differ only in
  // samples tie, and the lower index wins.
  if (multisampleWanted) {
    if (v[8] > 0) score += kSampleBuffersScore;
    if (v[9] == 6) score += 0x00800000u;
    if (v[9] == 4) score += 0x00400000u;
    if (v[9] == 2) score += 0x00200000u;
  }
  return score;
}

}  // namespace

SInt32 TOpenGLDrawer::SelectBestPixelFormatUsingWGL(HDC dc) {
  Trace("Calling wglGetExtensionsStringARB().");
  const char* wglExtensions =
      GLEntry::wglGetExtensionsStringARB ? GLEntry::wglGetExtensionsStringARB(dc) : nullptr;
  const SDrawingHooks& hooks = DrawingHooks();
  bool multisampleAvailable = IsExtensionInString(wglExtensions, "WGL_ARB_multisample");
  const SInt32 level = hooks.multisampleLevel();
  // Only levels 1 to 3 turn multisampling on.
  bool multisampleWanted = multisampleAvailable && hooks.multisample() && level >= 1 && level <= 3;

  Trace("Calling DescribePixelFormat().");
  // With a null descriptor DescribePixelFormat answers the number of formats; 0 or less leaves
  // nothing to choose, and 0 is answered.
  int count = DescribePixelFormat(dc, 1, 0, nullptr);
  Trace("maxPixelFormats=%d", count);
  if (count <= 0) return 0;

  Trace("Enumerating all available pixel formats.");
  SInt32 best = 0;
  UInt32 bestScore = 0;
  for (int index = 1; index <= count; ++index) {
    int values[kAttributeCount] = {};
    // A format is skipped when the attribute query is missing or fails for it; if every format is
    // skipped the answer is 0.
    if (!GLEntry::wglGetPixelFormatAttribivARB ||
        !GLEntry::wglGetPixelFormatAttribivARB(dc, index, 0, kAttributeCount, kAttributes, values))
      continue;
    UInt32 score = ScorePixelFormat(values, multisampleWanted);
    if (score > bestScore) {  // equal scores keep the lower index
      best = index;
      bestScore = score;
    }
  }
  Trace("Finished enumerating all available pixel formats.");
  // Multisampling is in use only when the winning format earned the sample-buffer bit.
  sUsingMultisample =
      multisampleAvailable && multisampleWanted && (bestScore & kSampleBuffersScore);
  return best;
}

SInt32 TOpenGLDrawer::SelectBestPixelFormat(HDC dc) {
  Trace("Calling DescribePixelFormat() with NULL");
  // The search without the WGL extension: a qualifying format with stencil and at least 8 alpha
  // bits is answered at once; otherwise the last qualifying one with stencil wins, else the first
  // qualifying one.
  int count = DescribePixelFormat(dc, 1, 0, nullptr);
  Trace("iHowMany=%d", count);
  SInt32 answer = 0;
  for (int index = 1; index <= count; ++index) {
    Trace("iCandidate=%d", index);
    Trace("Calling DescribePixelFormat()");
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    if (!DescribePixelFormat(dc, index, sizeof pfd, &pfd)) continue;
    const DWORD needed = PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW;
    // PFD_GENERIC_FORMAT marks a software format, so those never qualify.
    bool qualifies = (pfd.dwFlags & needed) == needed && !(pfd.dwFlags & PFD_GENERIC_FORMAT) &&
                     pfd.iPixelType == PFD_TYPE_RGBA;
    if (!qualifies) continue;
    if (pfd.cStencilBits > 0 && pfd.cAlphaBits >= 8) return index;
    if (!answer || pfd.cStencilBits > 0) answer = index;
  }
  return answer;
}
