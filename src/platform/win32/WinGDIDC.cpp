// Device contexts: creation, state, saved states, clipping, the viewport origin and device
// capabilities.
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QScreen>
#include <algorithm>

#include "platform/win32/WinGDIPrivate.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinQtBridge.h"

namespace gdi {

Object* StockObject(int index);
void InstallPaintHooks();

namespace {
// Every program that draws links this file, so its windows' paints get contexts.
const bool kHooksInstalled = (InstallPaintHooks(), true);
}  // namespace
Bitmap* NewMonoBitmap1x1();

// Releases every saved state and the live state. The current bitmap is detached first so it no
// longer names this context. The context's own initial bitmap is then destroyed.
DC::~DC() {
  for (const DCState& s : saved) ReleaseState(s);
  if (st.bitmap) st.bitmap->selectedInto = nullptr;
  ReleaseState(st);
  // The initial bitmap belongs to the context.
  if (defaultBitmap) {
    defaultBitmap->selectedInto = nullptr;
    Destroy(defaultBitmap);
  }
}

// A memory context exposes its selected bitmap's surface. Image and screen contexts ask the target
// callback for a QImage on every call and accept only non-null 32-bit images. Anything else
// returns a default Surface, which callers reject through Valid.
Surface DC::Pixels() const {
  Surface s;
  switch (dcKind) {
    case DCKind::Memory:
      if (st.bitmap) s = st.bitmap->surface;
      break;
    case DCKind::Image:
    case DCKind::Screen: {
      QImage* image = target.image ? target.image(target.cookie) : nullptr;
      if (!image || image->isNull() || image->depth() != 32) break;
      s.base = image->bits();
      s.stride = image->bytesPerLine();
      s.width = image->width();
      s.height = image->height();
      s.format = Format::BGRX32;
      // Only the RGB32 format is treated as opaque; other 32-bit formats are marked not opaque.
      s.opaque = image->format() == QImage::Format_RGB32;
      break;
    }
  }
  return s;
}

// Works in device coordinates. It starts from the surface bounds, narrows them for a window's
// image context to the region being painted, and then to the selected clip if there is one.
RectSet DC::Clip(const Surface& s) const {
  RectSet all(s.Bounds());
  if (dcKind == DCKind::Image && window)
    if (const QRegion* painting = PlatformPaintingRegion(window)) {
      RectSet area;
      for (const QRect& r : *painting)
        area = area.Union(RectSet(RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}));
      all = all.Intersect(area);
    }
  return st.hasClip ? all.Intersect(st.clip) : all;
}

// Does nothing when the target has no changed callback, as with memory contexts, whose target is
// never set.
void DC::Changed(const RECT& r) const {
  if (target.changed) target.changed(target.cookie, r);
}

namespace {

// Every new context starts with the stock black pen, white brush and system font.
void InitState(DC* d) {
  SetSelected(d->st, StockObject(BLACK_PEN));
  SetSelected(d->st, StockObject(WHITE_BRUSH));
  SetSelected(d->st, StockObject(SYSTEM_FONT));
}

// The screen context draws into one static 1×1 image. Drawing on it succeeds, but almost nothing
// is kept, and every caller shares that image.
QImage* ScreenImage(void*) {
  static QImage image(1, 1, QImage::Format_RGB32);
  return &image;
}

}  // namespace

}  // namespace gdi

using namespace gdi;

HDC PlatformCreateImageDC(const PlatformDCTarget& target, HWND window) {
  auto* d = new DC;
  d->dcKind = DCKind::Image;
  d->target = target;
  d->window = window;
  InitState(d);
  Register(d);
  return reinterpret_cast<HDC>(d);
}

HWND PlatformWindowOfDC(HDC dc) {
  DC* d = AsDC(dc);
  return d ? d->window : nullptr;
}

// Created once, on the first call. Marking it stock makes DeleteDC refuse it.
HDC PlatformScreenDC() {
  static HDC screen = [] {
    PlatformDCTarget t;
    t.image = ScreenImage;
    HDC h = PlatformCreateImageDC(t, nullptr);
    AsDC(h)->dcKind = DCKind::Screen;
    AsDC(h)->stock = true;
    return h;
  }();
  return screen;
}

// The argument is ignored. Each memory context starts with its own 1×1 monochrome bitmap, which is
// why BITSPIXEL reports 1 until another bitmap is selected.
HDC CreateCompatibleDC(HDC) {
  auto* d = new DC;
  d->dcKind = DCKind::Memory;
  InitState(d);
  d->defaultBitmap = NewMonoBitmap1x1();
  d->defaultBitmap->selectedInto = d;
  SetSelected(d->st, d->defaultBitmap);
  Register(d);
  return reinterpret_cast<HDC>(d);
}

// Stock contexts such as the screen context are never destroyed, and FALSE is returned.
BOOL DeleteDC(HDC dc) {
  DC* d = AsDC(dc);
  if (!d || d->stock) return FALSE;
  Destroy(d);
  return TRUE;
}

// Both the saved copy and the live state now hold the selected objects, so each gets a reference.
// The return value is the new depth, 1 after the first save.
int SaveDC(HDC dc) {
  DC* d = AsDC(dc);
  if (!d) return 0;
  d->saved.push_back(d->st);
  RetainState(d->st);
  return static_cast<int>(d->saved.size());
}

BOOL RestoreDC(HDC dc, int which) {
  DC* d = AsDC(dc);
  if (!d) return FALSE;
  const int count = static_cast<int>(d->saved.size());
  // A positive value counts from the bottom, so 1 is the first save. A negative value counts back
  // from the most recent save. With three saves, -1 gives index 2 and 2 gives index 1. The chosen
  // state and all later ones leave the stack.
  const int index = which < 0 ? count + which : which - 1;
  if (index < 0 || index >= count) return FALSE;
  Bitmap* before = d->st.bitmap;
  ReleaseState(d->st);
  // The restored state's references pass to st without a new retain. Only the states above it are
  // released.
  d->st = d->saved[static_cast<size_t>(index)];
  for (int i = count - 1; i > index; --i) ReleaseState(d->saved[static_cast<size_t>(i)]);
  d->saved.resize(static_cast<size_t>(index));
  // Keeps each bitmap's selectedInto in step when the restore swaps the selected bitmap.
  if (before != d->st.bitmap) {
    if (before) before->selectedInto = nullptr;
    if (d->st.bitmap) d->st.bitmap->selectedInto = d;
  }
  return TRUE;
}

// Either name may identify a display, and no match returns nullptr. The result is an ordinary
// memory context tagged with the display index, so GetDeviceCaps reports that monitor.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const void*) {
  int display = PlatformDisplayDeviceIndex(driver);
  if (display < 0) display = PlatformDisplayDeviceIndex(device);
  if (display < 0) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  AsDC(dc)->display = display;
  return dc;
}

namespace {

// The measures of a display device's context: its monitor's size in pixels and millimetres.
int DisplayCaps(int display, int index) {
  // The monitor list is fetched on every call. -1 means no answer, so GetDeviceCaps falls back to
  // its general values.
  const std::vector<PlatformMonitor> monitors = PlatformMonitors();
  if (display < 0 || display >= int(monitors.size())) return -1;
  const PlatformMonitor& m = monitors[size_t(display)];
  switch (index) {
    case HORZRES:
      return m.bounds.right - m.bounds.left;
    case VERTRES:
      return m.bounds.bottom - m.bounds.top;
    case HORZSIZE:
      return m.widthMM;
    case VERTSIZE:
      return m.heightMM;
    default:
      return -1;
  }
}

}  // namespace

// Answers come from the printer first, then the display monitor, and then the generic values
// below.
int GetDeviceCaps(HDC dc, int index) {
  DC* d = AsDC(dc);
  if (d && d->printer)
    if (const int answer = d->printer->Caps(index); answer != -1) return answer;
  if (d && d->display >= 0)
    if (const int answer = DisplayCaps(d->display, index); answer != -1) return answer;
  const bool mono = d && d->dcKind == DCKind::Memory && d->st.bitmap &&
                    d->st.bitmap->surface.format == Format::Mono1;
  // A primary screen is asked for only when the application object is a QGuiApplication; otherwise
  // the size falls back to 1024×768.
  QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                        ? QGuiApplication::primaryScreen()
                        : nullptr;
  const QSize size = screen ? screen->size() : QSize(1024, 768);
  switch (index) {
    case DRIVERVERSION:
      return 0x4000;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZRES:
      return size.width();
    case VERTRES:
      return size.height();
    case HORZSIZE:
      // For example, 1920 × 254 / 960 = 508 millimetres.
      return size.width() * 254 / 960;  // millimetres at 96 dots an inch
    case VERTSIZE:
      return size.height() * 254 / 960;
    case BITSPIXEL:
      // Reports 1 bit only for a memory context whose selected bitmap is 1-bit.
      return mono ? 1 : 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return mono ? 2 : -1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return 96;
    case SIZEPALETTE:
      return 0;
    case SHADEBLENDCAPS:
      return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
    default:
      return 0;
  }
}

// The viewport origin is the only mapping: a device point equals the logical point plus this
// origin.
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  DC* d = AsDC(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->st.viewport;
  d->st.viewport = POINT{x, y};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin) {
  DC* d = AsDC(dc);
  if (!d || !origin) return FALSE;
  *origin = d->st.viewport;
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  DC* d = AsDC(dc);
  if (!d) return FALSE;
  return SetViewportOrgEx(dc, d->st.viewport.x + dx, d->st.viewport.y + dy, previous);
}

BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous) {
  DC* d = AsDC(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->st.brushOrg;
  d->st.brushOrg = POINT{x, y};
  return TRUE;
}

// Only MM_TEXT is accepted. On success it returns MM_TEXT rather than the previous mode, and 0 on
// failure.
int SetMapMode(HDC dc, int mode) {
  return AsDC(dc) && mode == MM_TEXT ? MM_TEXT : 0;
}
int GetMapMode(HDC dc) {
  return AsDC(dc) ? MM_TEXT : 0;
}

// Subtracts the viewport, undoing LPtoDP. A count of zero or less changes nothing and still
// returns TRUE.
BOOL DPtoLP(HDC dc, POINT* points, int count) {
  DC* d = AsDC(dc);
  if (!d || !points) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x -= d->st.viewport.x;
    points[i].y -= d->st.viewport.y;
  }
  return TRUE;
}

BOOL LPtoDP(HDC dc, POINT* points, int count) {
  DC* d = AsDC(dc);
  if (!d || !points) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x += d->st.viewport.x;
    points[i].y += d->st.viewport.y;
  }
  return TRUE;
}

BOOL GdiFlush() {
  return TRUE;
}

// Each expansion defines a Set/Get pair. A null context or a value that fails the check returns 0
// and leaves the state unchanged.
#define ORVANE_DC_SETTER(Name, field, Type, check) \
  Type Set##Name(HDC dc, Type value) {             \
    DC* d = AsDC(dc);                              \
    if (!d || !(check)) return 0;                  \
    Type old = d->st.field;                        \
    d->st.field = value;                           \
    return old;                                    \
  }                                                \
  Type Get##Name(HDC dc) {                         \
    DC* d = AsDC(dc);                              \
    return d ? d->st.field : 0;                    \
  }

ORVANE_DC_SETTER(ROP2, rop2, int, value >= R2_BLACK && value <= R2_WHITE)
ORVANE_DC_SETTER(BkMode, bkMode, int, value == TRANSPARENT || value == OPAQUE)
ORVANE_DC_SETTER(PolyFillMode, polyFill, int, value == ALTERNATE || value == WINDING)
ORVANE_DC_SETTER(StretchBltMode, stretch, int, value >= BLACKONWHITE && value <= HALFTONE)
#undef ORVANE_DC_SETTER

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  DC* d = AsDC(dc);
  if (!d) return CLR_INVALID;
  // Colours are stored in the internal form and converted back when returned.
  COLORREF old = ToColorRef(d->st.bk);
  d->st.bk = FromColorRef(colour);
  return old;
}

COLORREF GetBkColor(HDC dc) {
  DC* d = AsDC(dc);
  return d ? ToColorRef(d->st.bk) : CLR_INVALID;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  DC* d = AsDC(dc);
  if (!d) return CLR_INVALID;
  COLORREF old = ToColorRef(d->st.text);
  d->st.text = FromColorRef(colour);
  return old;
}

COLORREF GetTextColor(HDC dc) {
  DC* d = AsDC(dc);
  return d ? ToColorRef(d->st.text) : CLR_INVALID;
}

// Clipping ------------------------------------------------------------------------------------

namespace {

// A context without a clip reports SIMPLEREGION.
int ClipKind(const DC* d) {
  if (!d->st.hasClip) return SIMPLEREGION;
  return d->st.clip.Kind();
}

// Swapped corners are normalised first, then the rectangle is shifted into device coordinates.
RECT LogicalToDevice(const DC* d, int left, int top, int right, int bottom) {
  RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right),
         std::max(top, bottom)};
  OffsetRect(&r, d->st.viewport.x, d->st.viewport.y);
  return r;
}

RectSet WholeSurface(const DC* d) {
  return RectSet(d->Pixels().Bounds());
}

}  // namespace

int SelectClipRgn(HDC dc, HRGN region) {
  return ExtSelectClipRgn(dc, region, RGN_COPY);
}

// A null region is allowed only with RGN_COPY, and it removes the clip. For the other modes a
// missing clip counts as the whole surface, which the region is then combined with.
int ExtSelectClipRgn(HDC dc, HRGN region, int mode) {
  DC* d = AsDC(dc);
  if (!d) return RGN_ERROR;
  if (!region) {
    if (mode != RGN_COPY) return RGN_ERROR;
    d->st.hasClip = false;
    d->st.clip = RectSet();
    return SIMPLEREGION;
  }
  const RectSet* set = PlatformRegionSet(region);
  if (!set) return RGN_ERROR;
  if (mode == RGN_COPY) {
    // RGN_COPY stores the region as given, without limiting it to the surface.
    d->st.clip = *set;
  } else {
    const RectSet current = d->st.hasClip ? d->st.clip : WholeSurface(d);
    d->st.clip = RectSet::Combine(current, *set, mode);
  }
  d->st.hasClip = true;
  return ClipKind(d);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DC* d = AsDC(dc);
  if (!d) return RGN_ERROR;
  const RectSet r(LogicalToDevice(d, left, top, right, bottom));
  // The first clip rectangle is limited to the surface, so the clip never reaches past it.
  d->st.clip = d->st.hasClip ? d->st.clip.Intersect(r) : WholeSurface(d).Intersect(r);
  d->st.hasClip = true;
  return ClipKind(d);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DC* d = AsDC(dc);
  if (!d) return RGN_ERROR;
  const RectSet r(LogicalToDevice(d, left, top, right, bottom));
  // With no clip yet, the excluded rectangle is cut from the whole surface.
  d->st.clip = (d->st.hasClip ? d->st.clip : WholeSurface(d)).Subtract(r);
  d->st.hasClip = true;
  return ClipKind(d);
}

// The box comes from the effective clip, which includes the surface bounds and any paint region,
// and is converted back to logical coordinates.
int GetClipBox(HDC dc, RECT* box) {
  DC* d = AsDC(dc);
  if (!d || !box) return RGN_ERROR;
  const RectSet clip = d->Clip(d->Pixels());
  *box = clip.Bounds();
  OffsetRect(box, -d->st.viewport.x, -d->st.viewport.y);
  return clip.Kind();
}

// Returns -1 for a bad context or region, 0 when no clip is selected, and 1 after copying. The
// stored clip is in device coordinates and is copied without undoing the viewport.
int GetClipRgn(HDC dc, HRGN region) {
  DC* d = AsDC(dc);
  if (!d || !PlatformRegionSet(region)) return -1;
  if (!d->st.hasClip) return 0;
  PlatformSetRegionSet(region, d->st.clip);
  return 1;
}
