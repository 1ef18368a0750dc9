// The facade's text: strings at the pen, measured, aligned and rotated; pictures and icons.
#include <cmath>
#include <cstring>

#include "graphics/TTavroGDI.h"
#include "graphics/TTavroGDIGL.h"
#include "graphics/TTavroGDIWindows.h"
#include "platform/quicktime/QTColorIcons.h"
#include "platform/quicktime/QTPictures.h"
#include "platform/win32/WinFonts.h"
#include "platform/win32/WinGDI.h"

// Draws at the pen through OpenGL when fDrawer is set, else through the GDI context; with neither,
// nothing is drawn. Only the GDI path moves the pen past the text.
void TTavroGDI::DrawString(const LString& text) {
  if (fDrawer) {
    Point pen;
    ::GetPen(&pen);
    GrafPtr port = GetPort();
    FacadeGL::SwitchState(fDrawer, 4);
    FacadeGL::DisableTexturing();
    FColour colour;
    colour.SetFromForeColour();
    FacadeGL::SetColour(colour);
    FacadeGL::DrawString(fDrawer, FPoint(pen.h, pen.v), fFontName, GetPortTextSize(port),
                         GetPortTextFace(port), text);
    return;
  }
  if (!fDC) return;
  // Font and colour are realized only when marked dirty, so the extent and the output below both
  // use the current settings.
  if (fFontDirty) RealizeFont();
  if (fTextColourDirty) RealizeTextColour();
  SetBkMode(fDC, TRANSPARENT);
  const char* chars = reinterpret_cast<const char*>(text.GetCharsPtr());
  const int length = text.GetLength();
  SIZE extent = {0, 0};
  GetTextExtentPoint32A(fDC, chars, length, &extent);
  TEXTMETRICA tm = {};
  GetTextMetricsA(fDC, &tm);
  Point pen;
  ::GetPen(&pen);
  // Subtracting the port origin turns port coordinates into context coordinates. The ascent is
  // subtracted too because TextOutA is given the top of the cell: pen.v 100, ascent 12 and origin
  // 0 give y 88.
  const QDPoint o = GetPortOrigin();
  // The pen is the left end of the baseline.
  TextOutA(fDC, pen.h - o.h, pen.v - tm.tmAscent - o.v, chars, length);
  // Advances the pen by the measured width, so successive calls continue on the same baseline.
  MoveTo(pen.h + extent.cx, pen.v);
}

void TTavroGDI::DrawChar(char c) {
  DrawString(LStr255(c));
}

// Alignment 1 puts the right end of the text at the point and 2 centres it on the point; any other
// value starts the text there. With a width of 40 at h 100, the text starts at 60 or 80.
void TTavroGDI::DrawStringAligned(const FPoint& point, const LString& text, SInt16 alignment) {
  FPoint p = point;
  if (alignment == 1)
    p.h -= static_cast<float>(GetTextWidth(text));
  else if (alignment == 2)
    p.h -= static_cast<float>(GetTextWidth(text)) / 2;
  MoveToPoint(p);
  DrawString(text);
}

SInt32 TTavroGDI::GetTextWidth(const LString& text) {
  // The measuring context is released only when this call bound it; with no context the width is
  // 0.
  const bool bound = BindMeasuringDC();
  SInt32 width = 0;
  if (fDC) {
    if (fFontDirty) RealizeFont();
    SIZE extent = {0, 0};
    GetTextExtentPoint32A(fDC, reinterpret_cast<const char*>(text.GetCharsPtr()), text.GetLength(),
                          &extent);
    width = extent.cx;
  }
  if (bound) UnbindMeasuringDC();
  return width;
}

void TTavroGDI::DrawRotatedString(const FPoint& point, const LString& text, double degrees) {
  if (!fDC) return;
  if (fFontDirty) RealizeFont();
  if (fTextColourDirty) RealizeTextColour();
  SetBkMode(fDC, TRANSPARENT);
  LOGFONTA lf = {};
  GetObjectA(GetCurrentObject(fDC, OBJ_FONT), sizeof lf, &lf);
  // lfEscapement is in tenths of a degree counterclockwise, so the sign flip makes positive
  // degrees turn clockwise: 90 becomes -900.
  lf.lfEscapement = static_cast<LONG>(std::trunc(-10 * degrees));
  lf.lfOutPrecision = OUT_TT_PRECIS;
  HFONT rotated = CreateFontIndirectA(&lf);
  HGDIOBJ previous = SelectObject(fDC, rotated);
  const QDPoint o = GetPortOrigin();
  TextOutA(fDC, static_cast<int>(point.h - o.h + 12), static_cast<int>(point.v - o.v),
           reinterpret_cast<const char*>(text.GetCharsPtr()), text.GetLength());
  // The previous font is selected back before the rotated one is deleted, because GDI objects must
  // not be deleted while selected.
  SelectObject(fDC, previous);
  DeleteObject(rotated);
}

// The picture is rendered into a 32-bit offscreen world the size of the rectangle, then copied to
// the context at the rectangle's position less the port origin.
void TTavroGDI::DrawPicture(Handle picture, const FRect& rect) {
  if (!picture || !fDC) return;
  const QDRect qr = rect.ToQDRect();
  const Rect r{qr.top, qr.left, qr.bottom, qr.right};
  CGrafPtr savedWorld = nullptr;
  GDHandle savedDevice = nullptr;
  ::GetGWorld(&savedWorld, &savedDevice);
  HDC savedDC = fDC;
  HWND savedWindow = fWindow;
  GWorldPtr offscreen = nullptr;
  if (QTNewGWorld(&offscreen, k32BGRAPixelFormat, &r, nullptr, nullptr, 0) != noErr) return;
  ::SetGWorld(offscreen, nullptr);
  ::DrawPicture(reinterpret_cast<PicHandle>(picture), &r);
  ::SetGWorld(savedWorld, savedDevice);
  // Puts back the window and context saved before the offscreen drawing, so the blit targets the
  // facade's own context.
  SetDC(savedWindow, savedDC);
  const QDPoint o = GetPortOrigin();
  BitBlt(fDC, r.left - o.h, r.top - o.v, r.right - r.left, r.bottom - r.top, GetPortHDC(offscreen),
         0, 0, SRCCOPY);
  DisposeGWorld(offscreen);
}

void TTavroGDI::DrawPictureResource(SInt16 id, const FRect& rect) {
  // Bitmaps of the executable's own resources are not part of this platform; pictures come from
  // the resource file.
  if (PicHandle picture = GetPicture(id)) DrawPicture(reinterpret_cast<Handle>(picture), rect);
}

// The two trailing arguments are unused; each call reads, plots and disposes the icon.
void TTavroGDI::DrawIcon(SInt16 id, const FRect& rect, SInt32, SInt32) {
  const QDRect qr = rect.ToQDRect();
  const Rect r{qr.top, qr.left, qr.bottom, qr.right};
  if (CIconHandle icon = GetCIcon(id)) {
    PlotCIcon(&r, icon);
    DisposeCIcon(icon);
  }
}

void TTavroGDI::DrawIconFamily(SInt16 id, const FRect& rect, SInt16 alignment, bool dimmed) {
  const QDRect qr = rect.ToQDRect();
  const Rect r{qr.top, qr.left, qr.bottom, qr.right};
  if (CIconHandle icon = GetIconFamily(id)) {
    PlotCIconHandle(&r, alignment, dimmed ? kTransformDisabled : kTransformNone, icon);
    DisposeCIcon(icon);
  }
}
