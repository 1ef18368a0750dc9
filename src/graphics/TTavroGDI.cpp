// The drawing facade: binding, colours, the pen and its moves, device-context objects and the
// text state.
#include "graphics/TTavroGDI.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/win32/UFontCache.h"
#include "graphics/TPolygon.h"
#include "graphics/TTavroGDIGL.h"
#include "graphics/TTavroGDIWindows.h"
#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"

// The single facade that the drawing code goes through, including FColour's fore-colour methods
// below.
TTavroGDI gGDI;

// Modes 0–7 and the same modes plus 8 share a mapping, 35 maps to masking, and any other mode maps
// to R2_NOP, which leaves the pixels unchanged.
int PenModeToROP2(SInt16 mode) {
  switch (mode) {
    case 0:
    case 8:
      return R2_COPYPEN;
    case 1:
    case 9:
      return R2_MASKPEN;
    case 2:
    case 10:
      return R2_NOTXORPEN;
    case 3:
    case 11:
      return R2_MERGENOTPEN;
    case 4:
    case 12:
      return R2_NOTCOPYPEN;
    case 5:
    case 13:
      return R2_MASKNOTPEN;
    case 6:
    case 14:
      return R2_XORPEN;
    case 7:
    case 15:
      return R2_MERGEPEN;
    case 35:
      return R2_MASKPEN;
    default:
      return R2_NOP;
  }
}

// For example, 40000 becomes 28767 and −40000 becomes −28768.
SInt32 ClampDCCoordinate(SInt32 value) {
  return std::clamp<SInt32>(value, -28768, 28767);
}

namespace {

COLORREF ForeColorRef() {
  RGBColor c;
  ::GetForeColor(&c);
  QDColour q;
  q.Set(c.red, c.green, c.blue);
  return q.ToCOLORREF();
}

// Stock objects must never be deleted, so every deletion below checks this first.
bool IsStock(HGDIOBJ object) {
  for (int i : {NULL_PEN, NULL_BRUSH, BLACK_PEN, WHITE_PEN, WHITE_BRUSH, BLACK_BRUSH, GRAY_BRUSH,
                LTGRAY_BRUSH, DKGRAY_BRUSH, DC_PEN, DC_BRUSH})
    if (GetStockObject(i) == object) return true;
  return false;
}

GrafPtr CurrentPort() {
  GrafPtr p = nullptr;
  ::GetPort(&p);
  return p;
}

}  // namespace

// The bitmap can be deleted once the brush is made. The brush itself stays for the facade's life
// and is deleted in the destructor.
TTavroGDI::TTavroGDI() {
  // An 8x8 pattern with every bit clear: it paints in the context's text colour.
  const UInt8 rows[16] = {};
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
  fSolidBrush = CreatePatternBrush(bits);
  DeleteObject(bits);
}

TTavroGDI::~TTavroGDI() {
  if (fDC) ReleaseSelectedObjects();
  DeleteObject(fSolidBrush);
}

// Selecting stock objects detaches the facade's own pen and brush from the context, so they can be
// deleted; the shared solid brush and stock objects are kept.
void TTavroGDI::ReleaseSelectedObjects() {
  HGDIOBJ pen = SelectObject(fDC, GetStockObject(NULL_PEN));
  HGDIOBJ brush = SelectObject(fDC, GetStockObject(NULL_BRUSH));
  if (pen && !IsStock(pen)) DeleteObject(pen);
  if (brush && brush != fSolidBrush && !IsStock(brush)) DeleteObject(brush);
}

// The same pair is a no-op. A new context gets winding fill and halftone stretching, and every
// dirty flag is set, so the pen, brush, font and text colour are rebuilt there on next use.
void TTavroGDI::SetDC(HWND window, HDC dc) {
  if (window == fWindow && dc == fDC) return;
  if (fDC) ReleaseSelectedObjects();
  fWindow = window;
  fDC = dc;
  if (fDC) {
    if (GetPolyFillMode(fDC) != WINDING) SetPolyFillMode(fDC, WINDING);
    SetStretchBltMode(fDC, HALFTONE);
  }
  fFontDirty = fTextColourDirty = fBrushDirty = fPenDirty = true;
}

// Unbinds only when the context is the one bound; any other context is ignored.
void TTavroGDI::ForgetDC(HDC dc) {
  if (dc && dc == fDC) SetDC(nullptr, nullptr);
}

// 0 without a context.
SInt32 TTavroGDI::SaveDC() {
  return fDC ? ::SaveDC(fDC) : 0;
}

// Created objects are deleted first, because the restore reselects the ones that were saved.
void TTavroGDI::RestoreDC(SInt32 saved) {
  if (!fDC) return;
  ReleaseSelectedObjects();
  ::RestoreDC(fDC, saved);
}

// A drawer that FacadeGL reports unavailable is stored as null, so every OpenGL branch is skipped.
void TTavroGDI::SetOpenGLDrawer(TOpenGLDrawer* drawer) {
  fDrawer = drawer && FacadeGL::IsAvailable(drawer) ? drawer : nullptr;
}

void TTavroGDI::SetPort(GrafPtr port) {
  if (!port) {
    // Made once on the first null port and shared by every later null request: a 32×32 BGRA world.
    static GWorldPtr defaultPort = [] {
      GWorldPtr w = nullptr;
      const Rect bounds{0, 0, 32, 32};
      QTNewGWorld(&w, k32BGRAPixelFormat, &bounds, nullptr, nullptr, 0);
      return w;
    }();
    port = defaultPort;
  }
  ::SetPort(port);
  fPort = port;
}

GrafPtr TTavroGDI::GetPort() {
  // Re-read from the port layer, since the port can change without going through SetPort.
  fPort = CurrentPort();
  return fPort;
}

void TTavroGDI::SetGWorld(CGrafPtr world, GDHandle device) {
  ::SetGWorld(world, device);
  // Going through SetPort keeps fPort in step with the world.
  SetPort(world);
}

void TTavroGDI::GetGWorld(CGrafPtr* world, GDHandle* device) {
  ::GetGWorld(world, device);
}

// Colours ---------------------------------------------------------------------------------------

void TTavroGDI::SetForeColour(const QDColour* colour) {
  // A null colour is ignored. The text colour is applied at once when bound; the pen and brush
  // wait for their next realisation.
  if (!colour) return;
  const RGBColor c{colour->red, colour->green, colour->blue};
  ::RGBForeColor(&c);
  if (fDrawer) FacadeGL::SetColour(FColour(*colour));
  fTextColourDirty = fPenDirty = fBrushDirty = true;
  if (fDC) {
    SetTextColor(fDC, colour->ToCOLORREF());
    fTextColourDirty = false;
  }
}

void TTavroGDI::GetForeColour(QDColour& colour) {
  RGBColor c;
  ::GetForeColor(&c);
  colour.Set(c.red, c.green, c.blue);
}

void TTavroGDI::SetBackColour(const QDColour& colour) {
  const RGBColor c{colour.red, colour.green, colour.blue};
  ::RGBBackColor(&c);
  if (fDC) SetBkColor(fDC, colour.ToCOLORREF());
}

void TTavroGDI::GetBackColour(QDColour& colour) {
  // Read from the context, not the port: black when no context is bound.
  colour.Set(0, 0, 0);
  if (fDC) colour.FromCOLORREF(GetBkColor(fDC));
}

void FColour::SetAsForeColour() const {
  gGDI.SetForeColour(ToQDColour());
}

void FColour::SetFromForeColour() {
  QDColour c;
  gGDI.GetForeColour(c);
  SetFromQDColour(c);
}

// Pen ------------------------------------------------------------------------------------------

void TTavroGDI::ResetPen() {
  ::PenNormal();
  // With a context, copy mode and an opaque background are restored; the pen and brush are rebuilt
  // on next use.
  if (fDC) {
    SetROP2(fDC, R2_COPYPEN);
    SetBkMode(fDC, OPAQUE);
  }
  fBrushDirty = fPenDirty = true;
}

// OpenGL gets the mean width. The port gets each side raised to 1 when fractional and then
// truncated: (0.5, 2.7) becomes (1, 2), with a line width of 1.6.
void TTavroGDI::SetPenSize(const FPoint& size) {
  if (fDrawer) FacadeGL::SetLineWidth(fDrawer, (size.h + size.v) / 2);
  float w = size.h, h = size.v;
  if (w > 0 && w < 1) w = 1;
  if (h > 0 && h < 1) h = 1;
  ::PenSize(static_cast<SInt16>(w), static_cast<SInt16>(h));
  fPenDirty = true;
}

void TTavroGDI::SetPenMode(SInt16 mode) {
  ::PenMode(mode);
  if (fDC) SetROP2(fDC, PenModeToROP2(mode));
}

// Only the brush depends on the pattern, so only it is marked stale.
void TTavroGDI::SetPenPattern(const Pattern& pattern) {
  ::PenPat(&pattern);
  fBrushDirty = true;
}

void TTavroGDI::HidePen() {
  ::HidePen();
  fPenDirty = true;
}

void TTavroGDI::ShowPen() {
  ::ShowPen();
  fPenDirty = true;
}

void TTavroGDI::GetPenState(PenState& state) {
  ::GetPenState(&state);
}

// Null is ignored. Mode and pattern are reapplied because the state can change both.
void TTavroGDI::SetPenState(const PenState* state) {
  if (!state) return;
  ::SetPenState(state);
  MoveTo(state->pnLoc.h, state->pnLoc.v);
  fPenDirty = true;
  if (fDC) SetROP2(fDC, PenModeToROP2(state->pnMode));
  fBrushDirty = true;
}

// Pen moves ------------------------------------------------------------------------------------

QDPoint TTavroGDI::GetPortOrigin() {
  // The port bounds' top-left, which is subtracted to turn port coordinates into context
  // coordinates.
  Rect r{0, 0, 0, 0};
  GetPortBounds(CurrentPort(), &r);
  return QDPoint(r.left, r.top);
}

void TTavroGDI::MoveToPoint(const FPoint& point) {
  // Recording still moves the pen, unlike LineToPoint.
  if (fRecordingPolygon) fRecordingPolygon->AddPoint(point);
  const QDPoint q = point.ToQDPoint();
  ::MoveTo(q.h, q.v);
  if (fDC) {
    const QDPoint o = GetPortOrigin();
    MoveToEx(fDC, ClampDCCoordinate(q.h - o.h), ClampDCCoordinate(q.v - o.v), nullptr);
  }
}

void TTavroGDI::LineToPoint(const FPoint& point) {
  // While recording, a line only adds its end point and draws nothing.
  if (fRecordingPolygon) {
    fRecordingPolygon->AddPoint(point);
    return;
  }
  // The OpenGL path draws from the port pen with the mean pen size and returns without moving the
  // port pen.
  if (fDrawer) {
    Point pen;
    ::GetPen(&pen);
    PenState state;
    ::GetPenState(&state);
    FColour colour;
    colour.SetFromForeColour();
    FacadeGL::DrawLine(fDrawer, FPoint(pen.h, pen.v), point, colour,
                       (state.pnSize.h + state.pnSize.v) * 0.5f, 0);
    return;
  }
  if (!fDC) return;
  const QDPoint q = point.ToQDPoint();
  const QDPoint o = GetPortOrigin();
  const SInt32 x = ClampDCCoordinate(q.h - o.h), y = ClampDCCoordinate(q.v - o.v);
  // A hidden pen (negative visibility) draws nothing, but the port pen still moves to the end
  // point.
  if (GetPortPenVisibility(CurrentPort()) >= 0) {
    if (fPenDirty) RealizePen();
    ::LineTo(fDC, x, y);
    // GDI leaves out the last pixel of a line; QuickDraw's pen covers it.
    if (GetROP2(fDC) == R2_COPYPEN) SetPixel(fDC, x, y, ForeColorRef());
  }
  ::MoveTo(q.h, q.v);
}

void TTavroGDI::LocalToDC(FPoint& point) {
  const QDPoint o = GetPortOrigin();
  point.h -= o.h;
  point.v -= o.v;
}

void TTavroGDI::ToDCRect(const QDRect& rect, RECT& out) {
  QDPoint o = GetPortOrigin();
  POINT offset{0, 0};
  // A child window's client offset is added to the origin. With neither offset, (10, 20, 30, 40)
  // becomes left 10, top 20, right 31, bottom 41.
  if (FacadeWindows::ChildClientOffset(fWindow, offset)) {
    o.h = static_cast<SInt16>(o.h + offset.x);
    o.v = static_cast<SInt16>(o.v + offset.y);
  }
  out.left = rect.left - o.h;
  out.top = rect.top - o.v;
  out.right = rect.right - o.h + 1;
  out.bottom = rect.bottom - o.v + 1;
}

// Other port operations -----------------------------------------------------------------------

void TTavroGDI::CopyBits(const BitMap* source, const BitMap* destination, const Rect* sourceRect,
                         const Rect* destinationRect, SInt16 mode, RgnHandle mask) {
  ::CopyBits(source, destination, sourceRect, destinationRect, mode, mask);
}

// The first argument is not used. Deltas are negated, so dh = 5 shifts the content 5 pixels left;
// the uncovered strip is invalidated for redrawing.
void TTavroGDI::ScrollRect(void*, const QDRect& rect, SInt16 dh, SInt16 dv) {
  if (!fDC) return;
  const RECT r{rect.left, rect.top, rect.right, rect.bottom};
  HRGN uncovered = CreateRectRgn(0, 0, 0, 0);
  ScrollDC(fDC, -dh, -dv, &r, &r, uncovered, nullptr);
  FacadeWindows::InvalidateRegion(fWindow, uncovered);
  DeleteObject(uncovered);
}

// Device-context objects -----------------------------------------------------------------------

void TTavroGDI::RealizePen() {
  if (!fDC) return;
  PenState state;
  ::GetPenState(&state);
  // Integer mean of the pen size: (1, 2) gives width 1.
  HPEN pen = CreatePen(PS_SOLID, (state.pnSize.h + state.pnSize.v) / 2, ForeColorRef());
  HGDIOBJ old = SelectObject(fDC, pen);
  if (old && !IsStock(old)) DeleteObject(old);
  fPenDirty = false;
}

void TTavroGDI::RealizeBrush() {
  if (!fDC) return;
  PenState state;
  ::GetPenState(&state);
  bool solid = true;
  // Only a pattern of all 0xFF bytes counts as solid.
  for (UInt8 b : state.pnPat.pat) solid = solid && b == 0xFF;
  HBRUSH brush;
  // Printing uses solid brushes only: the fore colour for solid patterns, light grey for any
  // other.
  if (fPrinting) {
    brush = solid ? CreateSolidBrush(ForeColorRef()) : CreateSolidBrush(RGB(192, 192, 192));
  } else if (solid) {
    // The shared brush paints in the text colour, so the text colour must be current for it to
    // match the fore colour.
    brush = fSolidBrush;
  } else {
    // Rows padded to 16 bits; a set pattern bit becomes a 0 bit, which paints in the text colour.
    UInt8 rows[16] = {};
    // Each 8-bit row sits in the first byte of a 16-bit word, inverted.
    for (int i = 0; i < 8; ++i) rows[2 * i] = static_cast<UInt8>(~state.pnPat.pat[i]);
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
    brush = CreatePatternBrush(bits);
    DeleteObject(bits);
  }
  HGDIOBJ old = SelectObject(fDC, brush);
  if (old && old != fSolidBrush && !IsStock(old)) DeleteObject(old);
  fBrushDirty = false;
}

void TTavroGDI::RealizeTextColour() {
  if (!fDC) return;
  SetTextColor(fDC, ForeColorRef());
  fTextColourDirty = false;
}

// A text size of 0 becomes 12, and the negative height asks for character height. The face name is
// cut to 31 characters, and the zeroed struct keeps it terminated. When the cache returns nothing,
// the old font stays selected, but the flag is still cleared.
void TTavroGDI::RealizeFont() {
  if (!fDC) return;
  GrafPtr port = CurrentPort();
  SInt16 size = GetPortTextSize(port);
  if (size == 0) size = 12;
  const Style face = GetPortTextFace(port);
  LOGFONTA lf = {};
  lf.lfHeight = -size;
  lf.lfWeight = (face & bold) ? FW_BOLD : 0;
  lf.lfItalic = (face & italic) ? 1 : 0;
  lf.lfUnderline = (face & underline) ? 1 : 0;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  lf.lfQuality = ANTIALIASED_QUALITY;
  const int n = std::min<int>(fFontName.GetLength(), LF_FACESIZE - 1);
  std::memcpy(lf.lfFaceName, fFontName.GetCharsPtr(), static_cast<size_t>(n));
  if (HFONT font = GetCachedFont(lf)) SelectObject(fDC, font);
  fFontDirty = false;
}

// Text state -----------------------------------------------------------------------------------

void TTavroGDI::SetTextSize(SInt16 size) {
  ::TextSize(size);
  fFontDirty = true;
}

void TTavroGDI::SetTextFace(SInt16 face) {
  ::TextFace(face);
  fFontDirty = true;
}

// The text mode also marks the font stale, like size and face.
void TTavroGDI::SetTextMode(SInt16 mode) {
  ::TextMode(mode);
  fFontDirty = true;
}

void TTavroGDI::SetFontName(const LString& name) {
  fFontName = name;
  fFontDirty = true;
}

// Binds the window's context only when none is bound, and reports whether it did, so the caller
// releases only what it bound itself.
bool TTavroGDI::BindMeasuringDC() {
  if (fDC) return false;
  SetDC(fWindow, FacadeWindows::GetDC(fWindow));
  return true;
}

void TTavroGDI::UnbindMeasuringDC() {
  HDC dc = fDC;
  SetDC(fWindow, nullptr);
  FacadeWindows::ReleaseDC(fWindow, dc);
}

void TTavroGDI::GetFontMetrics(FontInfo& info) {
  // Zeroed first, so a failed metrics call or a missing context leaves all four fields at 0.
  info = FontInfo{0, 0, 0, 0};
  const bool bound = BindMeasuringDC();
  if (fDC) {
    if (fFontDirty) RealizeFont();
    TEXTMETRICA tm;
    if (GetTextMetricsA(fDC, &tm)) {
      info.ascent = static_cast<SInt16>(tm.tmAscent);
      info.descent = static_cast<SInt16>(tm.tmDescent);
      info.widMax = static_cast<SInt16>(tm.tmMaxCharWidth);
      info.leading = static_cast<SInt16>(tm.tmExternalLeading);
    }
  }
  if (bound) UnbindMeasuringDC();
}
