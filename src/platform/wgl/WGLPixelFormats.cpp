/*
 * Holds the pixel formats offered to callers and turns them into Win32 descriptors and Qt surface
 * formats. The list is discovered on first request, and a fixed set is used when discovery finds
 * nothing. WGLSetOfferedPixelFormats can replace the list. Every function here addresses formats
 * by 1-based index into that same list.
 */
#include "platform/wgl/WGLPixelFormats.h"

#include <QSurfaceFormat>
#include <cstdlib>

namespace {

std::vector<WGLPixelFormat> sFormats;
// Set only once a list is in place; a non-empty list from WGLSetOfferedPixelFormats also counts as
// discovered.
bool sDiscovered = false;

// Where the window system lists nothing: the usual double-buffered formats.
std::vector<WGLPixelFormat> FixedFormats() {
  std::vector<WGLPixelFormat> formats;
  // Eight formats: alpha 8 or 0, times stencil 8 or 0, times samples 0 or 4. Colour bits are 32
  // with alpha and 24 without; all other fields keep their WGLPixelFormat defaults.
  for (int alpha : {8, 0})
    for (int stencil : {8, 0})
      for (int samples : {0, 4}) {
        WGLPixelFormat f;
        f.alphaBits = alpha;
        f.colourBits = 24 + alpha;
        f.stencilBits = stencil;
        f.samples = samples;
        formats.push_back(f);
      }
  return formats;
}

DWORD FlagsOf(const WGLPixelFormat& f) {
  DWORD flags = 0;
  if (f.drawToWindow) flags |= PFD_DRAW_TO_WINDOW;
  if (f.supportOpenGL) flags |= PFD_SUPPORT_OPENGL;
  if (f.doubleBuffer) flags |= PFD_DOUBLEBUFFER;
  // A format without acceleration is reported as generic.
  if (!f.accelerated) flags |= PFD_GENERIC_FORMAT;
  return flags;
}

}  // namespace

const std::vector<WGLPixelFormat>& WGLOfferedPixelFormats() {
  if (!sDiscovered) {
    sFormats = WGLDiscoverPixelFormats();
    if (sFormats.empty()) sFormats = FixedFormats();
    sDiscovered = true;
  }
  return sFormats;
}

void WGLSetOfferedPixelFormats(const std::vector<WGLPixelFormat>& formats) {
  sFormats = formats;
  // An empty list leaves discovery pending, so the next request discovers again rather than
  // offering nothing.
  sDiscovered = !formats.empty();
}

const WGLPixelFormat* WGLPixelFormatAt(int index) {
  const auto& formats = WGLOfferedPixelFormats();
  // Index 0 and any index past the end of the list give null.
  if (index < 1 || index > int(formats.size())) return nullptr;
  return &formats[index - 1];
}

QSurfaceFormat WGLSurfaceFormatFor(const WGLPixelFormat& f) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setRedBufferSize(f.redBits);
  format.setGreenBufferSize(f.greenBits);
  format.setBlueBufferSize(f.blueBits);
  format.setAlphaBufferSize(f.alphaBits);
  format.setDepthBufferSize(f.depthBits);
  format.setStencilBufferSize(f.stencilBits);
  // -1 is QSurfaceFormat's default, used here when the format has no samples.
  format.setSamples(f.samples > 0 ? f.samples : -1);
  format.setSwapBehavior(f.doubleBuffer ? QSurfaceFormat::DoubleBuffer
                                        : QSurfaceFormat::SingleBuffer);
  return format;
}

int DescribePixelFormat(HDC, int index, UINT bytes, PIXELFORMATDESCRIPTOR* out) {
  int count = int(WGLOfferedPixelFormats().size());
  // A null `out` asks only for the count. A bad index or a short buffer returns 0 and leaves `out`
  // untouched.
  if (!out) return count;
  const WGLPixelFormat* f = WGLPixelFormatAt(index);
  if (!f || bytes < sizeof(PIXELFORMATDESCRIPTOR)) return 0;
  PIXELFORMATDESCRIPTOR d = {};
  d.nSize = sizeof d;
  d.nVersion = 1;
  d.dwFlags = FlagsOf(*f);
  d.iPixelType = f->rgba ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
  d.cColorBits = BYTE(f->colourBits);
  d.cRedBits = BYTE(f->redBits);
  d.cGreenBits = BYTE(f->greenBits);
  d.cBlueBits = BYTE(f->blueBits);
  d.cAlphaBits = BYTE(f->alphaBits);
  // Memory order blue, green, red, alpha.
  d.cBlueShift = 0;
  // Example: with 8 bits for each colour, green shifts by 8, red by 16 and alpha by 24.
  d.cGreenShift = BYTE(f->blueBits);
  d.cRedShift = BYTE(f->blueBits + f->greenBits);
  d.cAlphaShift = BYTE(f->blueBits + f->greenBits + f->redBits);
  d.cAccumBits = BYTE(f->accumBits);
  d.cDepthBits = BYTE(f->depthBits);
  d.cStencilBits = BYTE(f->stencilBits);
  d.iLayerType = PFD_MAIN_PLANE;
  *out = d;
  return count;
}

int ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR* wanted) {
  if (!wanted) return 0;
  const auto& formats = WGLOfferedPixelFormats();
  // Only these three flags of the request are required; the request's other flags are ignored.
  DWORD required = wanted->dwFlags & (PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER);
  int best = 0;
  long bestCost = 0;
  for (int i = 0; i < int(formats.size()); ++i) {
    const WGLPixelFormat& f = formats[i];
    if ((FlagsOf(f) & required) != required) continue;
    // The pixel type must match: an RGBA request takes only RGBA formats.
    if (f.rgba != (wanted->iPixelType == PFD_TYPE_RGBA)) continue;
    // Prefer acceleration, then no multisampling, then buffers that meet the request closely.
    long cost = (f.accelerated ? 0 : 1000000) + (f.samples ? 100000 : 0);
    // Each missing bit costs 1000, so falling short outweighs any difference in colour bits or
    // accumulation bits.
    auto shortfall = [](int have, int want) { return have < want ? (want - have) * 1000 : 0; };
    cost +=
        shortfall(f.colourBits, wanted->cColorBits) + shortfall(f.alphaBits, wanted->cAlphaBits) +
        shortfall(f.depthBits, wanted->cDepthBits) + shortfall(f.stencilBits, wanted->cStencilBits);
    // Example: the request asks for 32 colour bits, 24 depth bits and 8 stencil bits. The fixed
    // format with 8 alpha, 8 stencil and no samples costs 24000. The one without alpha costs 8000
    // + 24000 + 8 = 32008, so the first is chosen.
    cost += std::abs(f.colourBits - wanted->cColorBits) + f.accumBits;
    // Only a strictly lower cost replaces the best, so among equal costs the earliest format wins;
    // 0 means no format qualified.
    if (!best || cost < bestCost) {
      best = i + 1;
      bestCost = cost;
    }
  }
  return best;
}
