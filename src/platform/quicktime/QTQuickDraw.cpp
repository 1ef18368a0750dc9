// Graphics ports over GDI device contexts, with QuickDraw's pen, pattern and transfer modes.
#include "platform/quicktime/QTQuickDraw.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/quicktime/QTImageLimits.h"
#include "platform/quicktime/QTPictures.h"
#include "platform/win32/WinGDI.h"
#include "platform/win32/WinGDIPrivate.h"
#include "platform/win32/WinInput.h"
#include "platform/win32/WinRegions.h"

struct GrafPort {
  Rect portRect = {0, 0, 0, 0};
  PenState pen = {};
  SInt16 pnVis = 0;
  RGBColor fg = {0, 0, 0};
  RGBColor bk = {0xFFFF, 0xFFFF, 0xFFFF};
  SInt16 txFont = 0;
  Style txFace = 0;
  SInt16 txMode = srcOr;
  SInt16 txSize = 0;
  HDC dc = nullptr;
  bool ownsDC = false;
  bool world = false;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  PixMap pixMap = {};
  PixMapPtr pixMapPtr = nullptr;
  std::vector<Point>* polygon = nullptr;  // points recorded since OpenPoly
  PolyHandle polyHandle = nullptr;        // the handle ClosePoly fills
  bool clipped = false;                   // false: the clip is wide open
  std::vector<Rect> clip;                 // local coordinates
};

namespace {

GrafPort* gPort = nullptr;
const size_t kPolyHeader = offsetof(MacPolygon, polyPoints);

std::vector<GrafPort*>& Worlds() {
  static std::vector<GrafPort*> worlds;
  return worlds;
}

GrafPort* PortOfPixMap(const PixMap* pm) {
  for (GrafPort* p : Worlds())
    if (&p->pixMap == pm) return p;
  return nullptr;
}

size_t PolyCount(PolyHandle poly) {
  if (!poly || !*poly) return 0;
  return (size_t((*poly)->polySize) - kPolyHeader) / sizeof(Point);
}
GDHandle gDevice = nullptr;
UInt32 gBeeps = 0;

GrafPort& DefaultPort() {
  // Drawing before any port is set goes to a small offscreen of its own.
  static GrafPort* port = [] {
    GWorldPtr w = nullptr;
    const Rect r{0, 0, 1, 1};
    QTNewGWorld(&w, k32BGRAPixelFormat, &r, nullptr, nullptr, 0);
    return w;
  }();
  return *port;
}

GrafPort& Current() {
  return gPort ? *gPort : DefaultPort();
}

void InitPen(GrafPort& p) {
  p.pen.pnSize = Point{1, 1};
  p.pen.pnMode = patCopy;
  std::memset(p.pen.pnPat.pat, 0xFF, 8);
  p.pnVis = 0;
}

uint32_t ToRGB(const RGBColor& c) {
  return (uint32_t(c.red >> 8) << 16) | (uint32_t(c.green >> 8) << 8) | (c.blue >> 8);
}

uint32_t Channelwise(uint32_t s, uint32_t d, int (*op)(int, int)) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= static_cast<uint32_t>(
               std::clamp(op(int((s >> shift) & 0xFF), int((d >> shift) & 0xFF)), 0, 255))
           << shift;
  return out;
}

// One pixel of a transfer: 'on' is the pattern or source bit for the boolean modes, source the
// colour for the arithmetic ones.
uint32_t Transfer(SInt16 mode, bool on, uint32_t source, uint32_t dst, uint32_t fg, uint32_t bk) {
  mode &= ~ditherCopy;
  if (mode >= 32 && mode != hilite) {
    switch (mode) {
      case blend:
        return Channelwise(source, dst, [](int s, int d) { return (s + d + 1) / 2; });
      case addPin:
        return Channelwise(source, dst, [](int s, int d) { return std::min(255, s + d); });
      case addOver:
        return Channelwise(source, dst, [](int s, int d) { return (s + d) & 0xFF; });
      case subPin:
        return Channelwise(source, dst, [](int s, int d) { return std::max(0, d - s); });
      case transparent:
        return source == bk ? dst : source;
      case addMax:
        return Channelwise(source, dst, [](int s, int d) { return std::max(s, d); });
      case subOver:
        return Channelwise(source, dst, [](int s, int d) { return (d - s) & 0xFF; });
      case adMin:
        return Channelwise(source, dst, [](int s, int d) { return std::min(s, d); });
      default:
        return dst;
    }
  }
  const int m = mode == hilite ? srcXor : (mode & 7);
  switch (m) {
    case srcCopy:
      return on ? fg : bk;
    case srcOr:
      return on ? fg : dst;
    case srcXor:
      return on ? (~dst & 0xFFFFFF) : dst;
    case srcBic:
      return on ? bk : dst;
    case notSrcCopy:
      return on ? bk : fg;
    case notSrcOr:
      return on ? dst : fg;
    case notSrcXor:
      return on ? dst : (~dst & 0xFFFFFF);
    case notSrcBic:
      return on ? dst : bk;
  }
  return dst;
}

// Paints device rows with the port's pen pattern and mode through the context's clip.
class PenPainter {
 public:
  explicit PenPainter(GrafPort& p)
      : fPort(p), fDC(gdi::AsDC(p.dc)), fSurface(fDC ? fDC->Pixels() : gdi::Surface()) {
    if (fDC) fClip = fDC->Clip(fSurface);
  }
  bool Ok() const { return fDC && fSurface.Valid(); }
  RECT Bounds() const { return fClip.Bounds(); }
  void Span(int y, int x0, int x1) {
    const uint32_t fg = ToRGB(fPort.fg), bk = ToRGB(fPort.bk);
    for (const RECT& c : fClip.Rects()) {
      if (y < c.top || y >= c.bottom) continue;
      const int a = std::max<int>(x0, c.left), b = std::min<int>(x1, c.right);
      for (int x = a; x < b; ++x) {
        const bool on = fPort.pen.pnPat.pat[y & 7] & (0x80 >> (x & 7));
        fSurface.Set(x, y,
                     Transfer(fPort.pen.pnMode, on, on ? fg : bk, fSurface.Get(x, y), fg, bk));
      }
      if (a < b) Touch(RECT{a, y, b, y + 1});
    }
  }
  // A rectangle in local coordinates.
  void LocalRect(int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
      Span(y - fPort.portRect.top, left - fPort.portRect.left, right - fPort.portRect.left);
  }
  ~PenPainter() {
    if (fTouched) fDC->Changed(fArea);
  }

 private:
  void Touch(const RECT& r) {
    if (!fTouched)
      fArea = r;
    else
      UnionRect(&fArea, &fArea, &r);
    fTouched = true;
  }
  GrafPort& fPort;
  gdi::DC* fDC;
  gdi::Surface fSurface;
  RectSet fClip;
  bool fTouched = false;
  RECT fArea = {0, 0, 0, 0};
};

void DrawPenLine(GrafPort& p, Point from, Point to) {
  PenPainter painter(p);
  if (!painter.Ok() || p.pnVis < 0 || p.pen.pnSize.h <= 0 || p.pen.pnSize.v <= 0) return;
  // The pen rectangle swept from one end to the other, both ends included.
  const int dx = std::abs(to.h - from.h), dy = std::abs(to.v - from.v);
  const int steps = std::max(dx, dy);
  for (int i = 0; i <= steps; ++i) {
    const int h = from.h + (steps ? (to.h - from.h) * i / steps : 0);
    const int v = from.v + (steps ? (to.v - from.v) * i / steps : 0);
    painter.LocalRect(h, v, h + p.pen.pnSize.h, v + p.pen.pnSize.v);
  }
}

gdi::Format FormatOf(const PixMap& pm) {
  switch (pm.pixelFormat) {
    case k16LE555PixelFormat:
      return gdi::Format::RGB555;
    case k16LE565PixelFormat:
      return gdi::Format::RGB565;
    case k24BGRPixelFormat:
      return gdi::Format::BGR24;
    case k8IndexedPixelFormat:
      return gdi::Format::Indexed8;
    default:
      return gdi::Format::BGRX32;
  }
}

}  // namespace

void GetPort(GrafPtr* port) {
  if (port) *port = &Current();
}
void SetPort(GrafPtr port) {
  gPort = port;
}
void GetGWorld(CGrafPtr* port, GDHandle* device) {
  if (port) *port = &Current();
  if (device) *device = gDevice;
}
void SetGWorld(CGrafPtr port, GDHandle device) {
  gPort = port;
  gDevice = device;
}

Rect* GetPortBounds(CGrafPtr port, Rect* rect) {
  if (port && rect) *rect = port->portRect;
  return rect;
}

void PortChanged(GrafPtr) {}

namespace {

// Puts the port's clip (local coordinates) on its context, in device coordinates: less the
// port's top-left, plus the context's viewport origin, as drawing goes.
void ApplyClip(GrafPort& p) {
  if (!p.dc) return;
  if (!p.clipped) {
    SelectClipRgn(p.dc, nullptr);
    return;
  }
  POINT viewport{0, 0};
  GetViewportOrgEx(p.dc, &viewport);
  const int dx = viewport.x - p.portRect.left, dy = viewport.y - p.portRect.top;
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  HRGN piece = CreateRectRgn(0, 0, 0, 0);
  for (const Rect& r : p.clip) {
    SetRectRgn(piece, r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
    CombineRgn(rgn, rgn, piece, RGN_OR);
  }
  SelectClipRgn(p.dc, rgn);
  DeleteObject(piece);
  DeleteObject(rgn);
}

}  // namespace

void SetOrigin(SInt16 h, SInt16 v) {
  GrafPort& p = Current();
  const SInt16 width = SInt16(p.portRect.right - p.portRect.left);
  const SInt16 height = SInt16(p.portRect.bottom - p.portRect.top);
  p.portRect = Rect{v, h, SInt16(v + height), SInt16(h + width)};
  ApplyClip(p);
}

void ClipRect(const Rect* rect) {
  if (!rect) return;
  GrafPort& p = Current();
  p.clipped = true;
  p.clip.clear();
  if (rect->left < rect->right && rect->top < rect->bottom) p.clip.push_back(*rect);
  ApplyClip(p);
}

void GetClip(RgnHandle region) {
  if (!region) return;
  const GrafPort& p = Current();
  if (p.clipped)
    region->rects = p.clip;
  else
    SetRectRgn(region, -32767, -32767, 32767, 32767);
}

void SetClip(RgnHandle region) {
  if (!region) return;
  GrafPort& p = Current();
  p.clipped = true;
  p.clip = region->rects;
  ApplyClip(p);
}

UInt32 GetDblTime() {
  return GetDoubleClickTime() * 60 / 1000;
}

HDC GetPortHDC(GrafPtr port) {
  return port ? port->dc : nullptr;
}

const BitMap* GetPortBitMapForCopyBits(CGrafPtr port) {
  return port && port->world ? reinterpret_cast<const BitMap*>(&port->pixMap) : nullptr;
}

GrafPtr PlatformCreatePortForDC(HDC dc, const Rect& portRect) {
  auto* p = new GrafPort;
  p->portRect = portRect;
  p->dc = dc;
  InitPen(*p);
  return p;
}

void PlatformDisposePort(GrafPtr port) {
  if (!port || port->world) return;
  if (gPort == port) gPort = nullptr;
  delete port->polygon;
  delete port;
}

QDErr QTNewGWorld(GWorldPtr* world, OSType pixelFormat, const Rect* bounds, CTabHandle, GDHandle,
                  GWorldFlags) {
  if (!world || !bounds) return paramErr;
  *world = nullptr;
  const int w = bounds->right - bounds->left, h = bounds->bottom - bounds->top;
  if (w <= 0 || h <= 0) return paramErr;
  struct {
    BITMAPINFOHEADER header;
    DWORD colours[256];
  } info = {};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = w;
  info.header.biHeight = -h;
  info.header.biPlanes = 1;
  SInt16 pixelSize = 32;
  switch (pixelFormat) {
    case k32BGRAPixelFormat:
      break;
    case k24BGRPixelFormat:
      pixelSize = 24;
      break;
    case k16LE555PixelFormat:
      pixelSize = 16;
      break;
    case k16LE565PixelFormat:
      pixelSize = 16;
      info.header.biCompression = BI_BITFIELDS;
      info.colours[0] = 0xF800;
      info.colours[1] = 0x07E0;
      info.colours[2] = 0x001F;
      break;
    case k8IndexedPixelFormat:
      pixelSize = 8;
      // A colour cube of 6 levels a channel, then greys.
      for (int i = 0; i < 256; ++i) {
        DWORD c;
        if (i < 216)
          c = (DWORD((i / 36) * 51) << 16) | (DWORD(((i / 6) % 6) * 51) << 8) | DWORD((i % 6) * 51);
        else
          c = DWORD((i - 216) * 255 / 39) * 0x010101;
        info.colours[i] = c;  // RGBQUAD layout: blue, green, red, reserved
      }
      break;
    default:
      return paramErr;
  }
  info.header.biBitCount = static_cast<WORD>(pixelSize);
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bm = nullptr;
  try {
    bm = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr,
                          0);
  } catch (const std::bad_alloc&) {
    bm = nullptr;
  }
  if (!bm) {
    DeleteDC(dc);
    return memFullErr;
  }
  auto* p = new GrafPort;
  p->world = true;
  p->portRect = *bounds;
  p->dc = dc;
  p->ownsDC = true;
  p->bitmap = bm;
  p->oldBitmap = SelectObject(dc, bm);
  InitPen(*p);
  DIBSECTION ds;
  GetObjectA(bm, sizeof ds, &ds);
  p->pixMap.baseAddr = static_cast<Ptr>(bits);
  p->pixMap.rowBytes = static_cast<SInt16>(0x8000 | (ds.dsBm.bmWidthBytes & 0x3FFF));
  p->pixMap.bounds = *bounds;
  p->pixMap.pixelType = pixelSize > 8 ? 16 : 0;
  p->pixMap.pixelSize = pixelSize;
  p->pixMap.cmpCount = pixelSize > 8 ? 3 : 1;
  p->pixMap.cmpSize = pixelSize == 16 ? 5 : 8;
  p->pixMap.pixelFormat = pixelFormat;
  p->pixMap.hRes = p->pixMap.vRes = 72 << 16;
  p->pixMapPtr = &p->pixMap;
  // A new world is white.
  RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  Worlds().push_back(p);
  *world = p;
  return noErr;
}

QDErr NewGWorld(GWorldPtr* world, SInt16 depth, const Rect* bounds, CTabHandle table,
                GDHandle device, GWorldFlags flags) {
  const OSType format = depth == 16  ? k16LE555PixelFormat
                        : depth == 8 ? k8IndexedPixelFormat
                                     : k32BGRAPixelFormat;
  return QTNewGWorld(world, format, bounds, table, device, flags);
}

void DisposeGWorld(GWorldPtr world) {
  if (!world || !world->world) return;
  if (gPort == world) gPort = nullptr;
  Worlds().erase(std::remove(Worlds().begin(), Worlds().end(), world), Worlds().end());
  SelectObject(world->dc, world->oldBitmap);
  DeleteObject(world->bitmap);
  DeleteDC(world->dc);
  delete world->polygon;
  delete world;
}

HBITMAP GetGWorldDIBSection(GWorldPtr world) {
  return world && world->world ? world->bitmap : nullptr;
}

PixMapHandle GetGWorldPixMap(GWorldPtr world) {
  return GetPortPixMap(world);
}
PixMapHandle GetPortPixMap(CGrafPtr port) {
  return port && port->world ? &port->pixMapPtr : nullptr;
}
Boolean LockPixels(PixMapHandle pixels) {
  return pixels != nullptr;
}
void UnlockPixels(PixMapHandle) {}
Ptr GetPixBaseAddr(PixMapHandle pixels) {
  return pixels && *pixels ? (*pixels)->baseAddr : nullptr;
}
SInt32 GetPixRowBytes(PixMapHandle pixels) {
  if (!pixels || !*pixels) return 0;
  // A world's rows can be longer than the 14 bits of the field hold (from 4096 pixels of 32
  // bits): its bitmap knows their length.
  if (const GrafPort* port = PortOfPixMap(*pixels))
    if (const gdi::Bitmap* b = gdi::As<gdi::Bitmap>(port->bitmap, gdi::Kind::Bitmap))
      return static_cast<SInt32>(b->surface.stride);
  return (*pixels)->rowBytes & 0x3FFF;
}

void PenNormal() {
  InitPen(Current());
}
void PenSize(SInt16 width, SInt16 height) {
  Current().pen.pnSize = Point{height, width};
}
void PenMode(SInt16 mode) {
  Current().pen.pnMode = mode;
}
void PenPat(const Pattern* pattern) {
  if (pattern) Current().pen.pnPat = *pattern;
}
void HidePen() {
  --Current().pnVis;
}
void ShowPen() {
  ++Current().pnVis;
}
void GetPen(Point* location) {
  if (location) *location = Current().pen.pnLoc;
}
void GetPenState(PenState* state) {
  if (state) *state = Current().pen;
}
void SetPenState(const PenState* state) {
  if (state) Current().pen = *state;
}
SInt16 GetPortPenVisibility(CGrafPtr port) {
  return port ? port->pnVis : 0;
}

void MoveTo(SInt16 h, SInt16 v) {
  GrafPort& p = Current();
  p.pen.pnLoc = Point{v, h};
  if (p.polygon) p.polygon->push_back(p.pen.pnLoc);
}
void Move(SInt16 dh, SInt16 dv) {
  GrafPort& p = Current();
  MoveTo(static_cast<SInt16>(p.pen.pnLoc.h + dh), static_cast<SInt16>(p.pen.pnLoc.v + dv));
}

void LineTo(SInt16 h, SInt16 v) {
  GrafPort& p = Current();
  const Point to{v, h};
  if (p.polygon) {
    if (p.polygon->empty()) p.polygon->push_back(p.pen.pnLoc);
    p.polygon->push_back(to);
  } else {
    DrawPenLine(p, p.pen.pnLoc, to);
  }
  p.pen.pnLoc = to;
}
void Line(SInt16 dh, SInt16 dv) {
  GrafPort& p = Current();
  LineTo(static_cast<SInt16>(p.pen.pnLoc.h + dh), static_cast<SInt16>(p.pen.pnLoc.v + dv));
}

void RGBForeColor(const RGBColor* c) {
  if (c) Current().fg = *c;
}
void RGBBackColor(const RGBColor* c) {
  if (c) Current().bk = *c;
}
void GetForeColor(RGBColor* c) {
  if (c) *c = Current().fg;
}
void GetBackColor(RGBColor* c) {
  if (c) *c = Current().bk;
}

void TextFont(SInt16 font) {
  Current().txFont = font;
}
void TextFace(Style face) {
  Current().txFace = face;
}
void TextMode(SInt16 mode) {
  Current().txMode = mode;
}
void TextSize(SInt16 size) {
  Current().txSize = size;
}
Style GetPortTextFace(CGrafPtr port) {
  return port ? port->txFace : 0;
}
SInt16 GetPortTextMode(CGrafPtr port) {
  return port ? port->txMode : 0;
}
SInt16 GetPortTextSize(CGrafPtr port) {
  return port ? port->txSize : 0;
}
SInt16 GetPortTextFont(CGrafPtr port) {
  return port ? port->txFont : 0;
}

void PaintRect(const Rect* r) {
  GrafPort& p = Current();
  if (!r || p.pnVis < 0) return;
  PenPainter painter(p);
  if (painter.Ok()) painter.LocalRect(r->left, r->top, r->right, r->bottom);
}

void EraseRect(const Rect* r) {
  GrafPort& p = Current();
  if (!r) return;
  const PenState saved = p.pen;
  p.pen.pnMode = patCopy;
  std::memset(p.pen.pnPat.pat, 0, 8);  // all background
  {
    PenPainter painter(p);
    if (painter.Ok()) painter.LocalRect(r->left, r->top, r->right, r->bottom);
  }
  p.pen = saved;
}

void FrameRect(const Rect* r) {
  GrafPort& p = Current();
  if (!r || p.pnVis < 0 || r->right <= r->left || r->bottom <= r->top) return;
  PenPainter painter(p);
  if (!painter.Ok()) return;
  const int pw = p.pen.pnSize.h, ph = p.pen.pnSize.v;
  if (r->right - r->left <= 2 * pw || r->bottom - r->top <= 2 * ph) {
    painter.LocalRect(r->left, r->top, r->right, r->bottom);
    return;
  }
  painter.LocalRect(r->left, r->top, r->right, r->top + ph);
  painter.LocalRect(r->left, r->bottom - ph, r->right, r->bottom);
  painter.LocalRect(r->left, r->top + ph, r->left + pw, r->bottom - ph);
  painter.LocalRect(r->right - pw, r->top + ph, r->right, r->bottom - ph);
}

void InvertRect(const Rect* r) {
  GrafPort& p = Current();
  if (!r) return;
  const PenState saved = p.pen;
  p.pen.pnMode = patXor;
  std::memset(p.pen.pnPat.pat, 0xFF, 8);
  {
    PenPainter painter(p);
    if (painter.Ok()) painter.LocalRect(r->left, r->top, r->right, r->bottom);
  }
  p.pen = saved;
}

PolyHandle OpenPoly() {
  GrafPort& p = Current();
  delete p.polygon;
  p.polygon = new std::vector<Point>();
  p.polyHandle = new PolyPtr(nullptr);
  return p.polyHandle;
}

void ClosePoly() {
  GrafPort& p = Current();
  if (!p.polygon) return;
  std::vector<Point>* pts = p.polygon;
  p.polygon = nullptr;
  const size_t n = std::min<size_t>(pts->size(), (0x7FFF - kPolyHeader) / sizeof(Point));
  auto* poly = static_cast<MacPolygon*>(std::calloc(1, sizeof(MacPolygon) + n * sizeof(Point)));
  poly->polySize = static_cast<SInt16>(kPolyHeader + n * sizeof(Point));
  Rect box{0, 0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    const Point& q = (*pts)[i];
    poly->polyPoints[i] = q;
    if (i == 0) box = Rect{q.v, q.h, q.v, q.h};
    box.top = std::min(box.top, q.v);
    box.left = std::min(box.left, q.h);
    box.bottom = std::max(box.bottom, q.v);
    box.right = std::max(box.right, q.h);
  }
  poly->polyBBox = box;
  delete pts;
  if (p.polyHandle)
    *p.polyHandle = poly;
  else
    std::free(poly);
  p.polyHandle = nullptr;
}

void KillPoly(PolyHandle poly) {
  if (!poly) return;
  GrafPort& p = Current();
  if (p.polyHandle == poly) {
    delete p.polygon;
    p.polygon = nullptr;
    p.polyHandle = nullptr;
  }
  std::free(*poly);
  delete poly;
}

void PaintPoly(PolyHandle poly) {
  GrafPort& p = Current();
  const size_t n = PolyCount(poly);
  if (n < 3 || p.pnVis < 0) return;
  PenPainter painter(p);
  if (!painter.Ok()) return;
  std::vector<gdi::FPointD> contour;
  for (size_t i = 0; i < n; ++i) {
    const Point& q = (*poly)->polyPoints[i];
    contour.push_back({double(q.h - p.portRect.left), double(q.v - p.portRect.top)});
  }
  gdi::FillPolygonRows({contour}, false, painter.Bounds(),
                       [&](int y, int x0, int x1) { painter.Span(y, x0, x1); });
}

void FramePoly(PolyHandle poly) {
  GrafPort& p = Current();
  const size_t n = PolyCount(poly);
  for (size_t i = 1; i < n; ++i) DrawPenLine(p, (*poly)->polyPoints[i - 1], (*poly)->polyPoints[i]);
  if (n) p.pen.pnLoc = (*poly)->polyPoints[n - 1];
}

void OffsetPoly(PolyHandle poly, SInt16 dh, SInt16 dv) {
  const size_t n = PolyCount(poly);
  if (!n) return;
  for (size_t i = 0; i < n; ++i) {
    (*poly)->polyPoints[i].h = static_cast<SInt16>((*poly)->polyPoints[i].h + dh);
    (*poly)->polyPoints[i].v = static_cast<SInt16>((*poly)->polyPoints[i].v + dv);
  }
  Rect& b = (*poly)->polyBBox;
  b = Rect{SInt16(b.top + dv), SInt16(b.left + dh), SInt16(b.bottom + dv), SInt16(b.right + dh)};
}

namespace {

bool SurfaceOf(const BitMap* bm, gdi::Surface& s) {
  if (!bm || !bm->baseAddr || !(bm->rowBytes & 0x8000)) return false;
  const PixMap* pm = reinterpret_cast<const PixMap*>(bm);
  s.base = reinterpret_cast<uint8_t*>(pm->baseAddr);
  s.stride = pm->rowBytes & 0x3FFF;
  s.width = pm->bounds.right - pm->bounds.left;
  s.height = pm->bounds.bottom - pm->bounds.top;
  s.format = FormatOf(*pm);
  GrafPort* port = PortOfPixMap(pm);
  gdi::Bitmap* b = port ? gdi::As<gdi::Bitmap>(port->bitmap, gdi::Kind::Bitmap) : nullptr;
  // A world's rows can be longer than the pixel map's field holds.
  if (b) s.stride = b->surface.stride;
  if (s.format == gdi::Format::Indexed8) {
    // The world's palette is the one its DIB section was made with.
    if (!b) return false;
    s.palette = b->surface.palette;
    s.paletteSize = b->surface.paletteSize;
  }
  return s.Valid();
}

uint32_t CopyTransfer(SInt16 mode, uint32_t s, uint32_t d, uint32_t bk) {
  mode &= ~ditherCopy;
  switch (mode) {
    case srcCopy:
      return s;
    case srcOr:
      return Channelwise(s, d, [](int a, int b) { return std::min(a, b); });
    case srcXor:
      return d ^ (~s & 0xFFFFFF);
    case srcBic:
      return s == 0xFFFFFF ? d : bk;
    case notSrcCopy:
      return ~s & 0xFFFFFF;
    default:
      return mode >= 32 ? Transfer(mode, true, s, d, s, bk) : s;
  }
}

}  // namespace

void CopyBits(const BitMap* source, const BitMap* destination, const Rect* sourceRect,
              const Rect* destinationRect, SInt16 mode, RgnHandle mask) {
  gdi::Surface ss, ds;
  if (!sourceRect || !destinationRect || !SurfaceOf(source, ss) || !SurfaceOf(destination, ds))
    return;
  const Rect& sb = source->bounds;
  const Rect& db = destination->bounds;
  const Rect& sr = *sourceRect;
  const Rect& dr = *destinationRect;
  const int dw = dr.right - dr.left, dh = dr.bottom - dr.top;
  const int sw = sr.right - sr.left, sh = sr.bottom - sr.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  // Pixels recorded are the whole source rectangle, which a picture can hold only within the
  // image limits.
  if (destination == GetPortBitMapForCopyBits(&Current()) && QTIsRecordingPicture(&Current()) &&
      ImageSizeAllowed(sw, sh)) {
    std::vector<uint32_t> copied;
    copied.reserve(size_t(sw) * sh);
    for (int y = sr.top; y < sr.bottom; ++y)
      for (int x = sr.left; x < sr.right; ++x) {
        const int sx = x - sb.left, sy = y - sb.top;
        copied.push_back(sx >= 0 && sy >= 0 && sx < ss.width && sy < ss.height
                             ? ss.GetARGB(sx, sy) | 0xFF000000u
                             : 0xFFFFFFFFu);
      }
    QTRecordPicturePixels(&Current(), copied.data(), sw, sh, dr, mode);
  }
  GrafPort* dstPort = PortOfPixMap(reinterpret_cast<const PixMap*>(destination));
  const uint32_t bk = dstPort ? ToRGB(dstPort->bk) : 0xFFFFFF;
  // Only the part of the destination rectangle on the destination's pixels is read and
  // written.
  const int x0 = std::max<int>(dr.left, db.left), x1 = std::min<int>(dr.right, db.left + ds.width);
  const int y0 = std::max<int>(dr.top, db.top), y1 = std::min<int>(dr.bottom, db.top + ds.height);
  if (x0 >= x1 || y0 >= y1) return;
  const int cw = x1 - x0, ch = y1 - y0;
  // The source pixel of each column and row (-1: outside the source), at the centres of the
  // destination's pixels.
  std::vector<int> columns(size_t(cw), -1), rows(size_t(ch), -1);
  for (int i = 0; i < cw; ++i) {
    const int64_t di = x0 - dr.left + i;
    const int sx = sr.left + int(((2 * di + 1) * sw) / (2 * dw)) - sb.left;
    if (sx >= 0 && sx < ss.width) columns[size_t(i)] = sx;
  }
  for (int j = 0; j < ch; ++j) {
    const int64_t dj = y0 - dr.top + j;
    const int sy = sr.top + int(((2 * dj + 1) * sh) / (2 * dh)) - sb.top;
    if (sy >= 0 && sy < ss.height) rows[size_t(j)] = sy;
  }
  // Source and destination may be the same pixels: then the source is read first.
  const bool samePixels = ss.base == ds.base;
  std::vector<uint32_t> buffer;
  if (samePixels) {
    buffer.resize(size_t(cw) * size_t(ch));
    for (int j = 0; j < ch; ++j)
      for (int i = 0; i < cw; ++i)
        if (rows[size_t(j)] >= 0 && columns[size_t(i)] >= 0)
          buffer[size_t(j) * cw + i] = ss.GetARGB(columns[size_t(i)], rows[size_t(j)]);
  }
  RECT changed = {0, 0, 0, 0};
  for (int j = 0; j < ch; ++j) {
    if (rows[size_t(j)] < 0) continue;
    for (int i = 0; i < cw; ++i) {
      if (columns[size_t(i)] < 0) continue;
      const int h = x0 + i, v = y0 + j;
      const int x = h - db.left, y = v - db.top;
      if (mask) {
        bool inside = false;
        for (const Rect& m : mask->rects)
          if (h >= m.left && h < m.right && v >= m.top && v < m.bottom) inside = true;
        if (!inside) continue;
      }
      const uint32_t s =
          samePixels ? buffer[size_t(j) * cw + i] : ss.GetARGB(columns[size_t(i)], rows[size_t(j)]);
      if ((mode & ~ditherCopy) == srcCopy)
        ds.SetARGB(x, y, s);
      else
        ds.Set(x, y, CopyTransfer(mode, s & 0xFFFFFF, ds.Get(x, y), bk));
      if (IsRectEmpty(&changed)) {
        changed = RECT{x, y, x + 1, y + 1};
      } else {
        changed.left = std::min<LONG>(changed.left, x);
        changed.top = std::min<LONG>(changed.top, y);
        changed.right = std::max<LONG>(changed.right, x + 1);
        changed.bottom = std::max<LONG>(changed.bottom, y + 1);
      }
    }
  }
  if (dstPort && !IsRectEmpty(&changed))
    if (gdi::DC* d = gdi::AsDC(dstPort->dc)) d->Changed(changed);
}

namespace {
bool gTicksHeld = false;
UInt32 gHeldTicks = 0;
}  // namespace

void PlatformSetTickCount(UInt32 ticks) {
  gTicksHeld = true;
  gHeldTicks = ticks;
}

void PlatformReleaseTickCount() {
  gTicksHeld = false;
}

UInt32 TickCount() {
  if (gTicksHeld) return gHeldTicks;
  static const auto start = std::chrono::steady_clock::now();
  const auto elapsed = std::chrono::steady_clock::now() - start;
  return static_cast<UInt32>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * 60 / 1000);
}

void SysBeep(SInt16) {
  ++gBeeps;
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

UInt32 PlatformAlertSoundCount() {
  return gBeeps;
}
