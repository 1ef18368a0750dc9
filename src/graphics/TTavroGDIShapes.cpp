// The facade's shapes: lines, rectangles, ovals, circles, arcs, triangles, quadrilaterals and
// rings, on the GL drawer or the device context.
#include <algorithm>
#include <cmath>

#include "graphics/LineClipper.h"
#include "graphics/TPolygon.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroGDIGL.h"
#include "graphics/UDrawingHooks.h"
#include "platform/win32/WinGDI.h"
#include "utilities/UAngles.h"
#include "utilities/UNumerics.h"

namespace {

FColour ForeColour() {
  FColour c;
  // The current port's foreground colour, as the GL paths use it.
  c.SetFromForeColour();
  return c;
}

float PenWidth() {
  PenState state;
  gGDI.GetPenState(state);
  // The mean of the pen's width and height; a 2 × 4 pen gives 3.
  return (state.pnSize.h + state.pnSize.v) / 2.0f;
}

// The area ClearRect and FillRectWithPattern fill: the context rectangle less one column.
void FillClearArea(HDC dc, const RECT& d, HBRUSH brush) {
  // The right edge is pulled in by one, and the bottom is kept.
  const RECT r{d.left, d.top, d.right - 1, d.bottom};
  ::FillRect(dc, &r, brush);
}

}  // namespace

void TTavroGDI::DrawLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                         UInt32 flags) {
  // A recording polygon overrides both drawing paths. Only the endpoints are appended, and the
  // colour, width and flags are ignored.
  if (fRecordingPolygon) {
    fRecordingPolygon->AddPoint(from);
    fRecordingPolygon->AddPoint(to);
    return;
  }
  if (fDrawer) {
    FacadeGL::DrawLine(fDrawer, from, to, colour, width, flags);
    return;
  }
  // The device-context path leaves this width and colour in the port as the pen size and
  // foreground, and they persist after the call.
  SetPenSize(width, width);
  colour.SetAsForeColour();
  MoveToPoint(from);
  LineToPoint(to);
}

void TTavroGDI::OutlineRect(const FRect& rect) {
  // On GL, four lines go around the rectangle from top-left clockwise, in the port's foreground
  // and averaged pen width.
  if (fDrawer) {
    const FColour c = ForeColour();
    const float w = PenWidth();
    const FPoint tl(rect.left, rect.top), tr(rect.right, rect.top), br(rect.right, rect.bottom),
        bl(rect.left, rect.bottom);
    FacadeGL::DrawLine(fDrawer, tl, tr, c, w, 0);
    FacadeGL::DrawLine(fDrawer, tr, br, c, w, 0);
    FacadeGL::DrawLine(fDrawer, br, bl, c, w, 0);
    FacadeGL::DrawLine(fDrawer, bl, tl, c, w, 0);
    return;
  }
  if (!fDC) return;
  // The pen object is rebuilt only when the dirty flag is set.
  if (fPenDirty) RealizePen();
  RECT d;
  ToDCRect(rect.ToQDRect(), d);
  // The null brush keeps Rectangle to its outline, and the previous brush is restored afterwards.
  HGDIOBJ old = SelectObject(fDC, GetStockObject(NULL_BRUSH));
  Rectangle(fDC, d.left, d.top, d.right - 1, d.bottom - 1);
  SelectObject(fDC, old);
}

void TTavroGDI::FillRect(const FRect& rect) {
  if (fDrawer) {
    FacadeGL::FillRect(fDrawer, rect, ForeColour());
    return;
  }
  if (!fDC) return;
  if (fBrushDirty) RealizeBrush();
  RECT d;
  ToDCRect(rect.ToQDRect(), d);
  // The null pen leaves only the brush's fill.
  HGDIOBJ old = SelectObject(fDC, GetStockObject(NULL_PEN));
  Rectangle(fDC, d.left, d.top, d.right, d.bottom);
  SelectObject(fDC, old);
}

void TTavroGDI::ClearRect(const FRect& rect) {
  if (fDrawer) {
    // On GL, clearing paints opaque white whatever the background colour.
    FacadeGL::FillRect(fDrawer, rect, FColour(1, 1, 1, 1));
    return;
  }
  if (!fDC) return;
  // The context's background colour is used unless the backdrop hook supplies a colour, which then
  // wins.
  COLORREF colour = GetBkColor(fDC);
  if (QDColour backdrop; DrawingHooks().backdropColour(backdrop)) colour = backdrop.ToCOLORREF();
  RECT d;
  ToDCRect(rect.ToQDRect(), d);
  // A brush is created and deleted on each call.
  HBRUSH brush = CreateSolidBrush(colour);
  FillClearArea(fDC, d, brush);
  DeleteObject(brush);
}

void TTavroGDI::FillRectWithPattern(const FRect& rect, const UInt8 pattern[8]) {
  // This works only on a device context, and a null pattern draws nothing.
  if (!fDC || !pattern) return;
  // Monochrome bitmap rows are word-aligned, so each 8-pixel row takes two bytes with the pattern
  // in the first. Inverting makes the set pattern bits 0, which a monochrome pattern brush paints
  // in the text colour.
  UInt8 rows[16] = {};
  for (int i = 0; i < 8; ++i) rows[2 * i] = static_cast<UInt8>(~pattern[i]);
  HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(bits);
  RECT d;
  ToDCRect(rect.ToQDRect(), d);
  FillClearArea(fDC, d, brush);
  DeleteObject(brush);
  // The brush is deleted before the bitmap it was built from.
  DeleteObject(bits);
}

void TTavroGDI::InvertRect(const FRect& rect) {
  // This works only on a device context; with a GL drawer and no context nothing happens.
  if (!fDC) return;
  RECT d;
  ToDCRect(rect.ToQDRect(), d);
  ::InvertRect(fDC, &d);
}

void TTavroGDI::FrameOval(const FRect& rect) {
  if (!fDC) return;
  if (fPenDirty) RealizePen();
  RECT d;
  ToDCRect(rect.ToQDRect(), d);
  HGDIOBJ old = SelectObject(fDC, GetStockObject(NULL_BRUSH));
  Ellipse(fDC, d.left, d.top, d.right, d.bottom);
  SelectObject(fDC, old);
}

void TTavroGDI::FillOval(const FRect& rect) {
  if (fDrawer) {
    // A circle between the rectangle's width and height.
    const float w = rect.Width(), h = rect.Height();
    const FPoint centre(rect.left + w / 2, rect.top + h / 2);
    // The radius is the mean of the half-width and half-height; a 40 × 20 rectangle gives radius
    // 15.
    const float radius = (w / 2 + h / 2) / 2;
    const FColour colour = ForeColour();
    TPolygon outline;
    DrawCircle(centre, radius, colour, 1, true, false);
    outline.Close();
    FacadeGL::SwitchState(fDrawer, 5);
    outline.Fill(colour);
    return;
  }
  if (!fDC) return;
  if (fBrushDirty) RealizeBrush();
  RECT d;
  ToDCRect(rect.ToQDRect(), d);
  HGDIOBJ old = SelectObject(fDC, GetStockObject(NULL_PEN));
  Ellipse(fDC, d.left, d.top, d.right, d.bottom);
  SelectObject(fDC, old);
}

void TTavroGDI::DrawCircle(const FPoint& centre, float radius, const FColour& colour, float width,
                           bool outlineForFill, bool dashed) {
  // The segment count is 4√radius, doubled when dashed, then clamped to 16–120. Radius 100 gives
  // 40, or 80 dashed; radius 4 gives 8, which is raised to 16.
  SInt32 n = static_cast<SInt32>(4 * std::sqrt(radius));
  if (dashed) n *= 2;
  n = std::clamp<SInt32>(n, 16, 120);
  const double step = 2 * M_PI / n;
  // The offset starts at (0, radius) and turns by one step each pass through this rotation, so the
  // loop needs no trigonometry per point.
  const double c = std::cos(step), s = std::sin(step);
  double dv = radius, dh = 0;
  const FPoint first(centre.h, centre.v + radius);
  // Sets the foreground and pen size, then traces one connected path through the clipper.
  // Returning to the first point closes it.
  if (outlineForFill) {
    colour.SetAsForeColour();
    SetPenSize(width, width);
    gLineClipper.MoveTo(first);
    for (SInt32 i = 0; i < n; ++i) {
      const double h = dh * c + dv * s;
      dv = dv * c - dh * s;
      dh = h;
      gLineClipper.LineToAlongBorder(
          FPoint(static_cast<float>(centre.h + dh), static_cast<float>(centre.v + dv)));
    }
    gLineClipper.LineToAlongBorder(first);
    return;
  }
  FPoint previous = first;
  for (SInt32 i = 0; i < n; ++i) {
    const double h = dh * c + dv * s;
    dv = dv * c - dh * s;
    dh = h;
    const FPoint p(static_cast<float>(centre.h + dh), static_cast<float>(centre.v + dv));
    // When dashed, only odd segments are drawn, so dashes and gaps each take one segment.
    if (!dashed || (i & 1)) gLineClipper.DrawClippedLine(previous, p, colour, width, 0);
    previous = p;
  }
}

void TTavroGDI::DrawArc(const FPoint& centre, double startDegrees, double endDegrees, float radius,
                        bool outlineForFill) {
  endDegrees -= 1E-7;
  const double start = WrapAngle(startDegrees * M_PI / 180);
  const double end = WrapAngle(endDegrees * M_PI / 180);
  const double sweep = end - start;
  // Example: a sweep of π/2 at radius 100 gives 1.57·10 + 2 ≈ 17.7, so 17 segments, capped at 200.
  SInt32 n = static_cast<SInt32>(sweep * std::sqrt(radius) + 2);
  n = std::min<SInt32>(n, 200);
  // A count of zero or below gives no segments, and only the move to the start is made.
  const double step = n > 0 ? sweep / n : 0;
  double cs = std::cos(start), sn = std::sin(start);
  const double c = std::cos(step), s = std::sin(step);
  gLineClipper.MoveTo(FPoint(static_cast<float>(centre.h + radius * cs),
                             static_cast<float>(centre.v + radius * sn)));
  for (SInt32 i = 0; i < n; ++i) {
    // The angle-addition formulas advance cos and sin by one step without a fresh call each time.
    const double nc = cs * c - sn * s;
    sn = sn * c + cs * s;
    cs = nc;
    const FPoint p(static_cast<float>(centre.h + radius * cs),
                   static_cast<float>(centre.v + radius * sn));
    if (outlineForFill)
      gLineClipper.LineToAlongBorder(p);
    else
      gLineClipper.LineTo(p);
  }
}

void TTavroGDI::DrawTriangle(const FPoint& p1, const FPoint& p2, const FPoint& p3,
                             SInt32 drawerState, const FColour& colour, bool asOutline,
                             float width) {
  if (fDrawer) {
    // Texturing is turned off so the flat colour shows, and the drawer state is switched before
    // the colour is set.
    FacadeGL::DisableTexturing();
    FacadeGL::SwitchState(fDrawer, drawerState);
    FacadeGL::SetColour(colour);
    if (asOutline) {
      FacadeGL::SetLineWidth(fDrawer, width);
      const FPoint strip[4] = {p1, p2, p3, p1};
      FacadeGL::LineStrip(strip, 4);
      // The line width goes back to 1 after the outline, so later GL lines do not inherit this
      // width.
      FacadeGL::SetLineWidth(fDrawer, 1);
    } else {
      FacadeGL::Triangle(p1, p2, p3);
    }
    return;
  }
  TPolygon poly;
  // Repeating p1 closes the outline explicitly.
  for (const FPoint& p : {p1, p2, p3, p1}) poly.AddPoint(p);
  poly.Close();
  if (asOutline)
    poly.Frame(colour, width);
  else
    poly.Fill(colour);
}

void TTavroGDI::FillQuad(const FPoint& p1, const FPoint& p2, const FPoint& p3, const FPoint& p4,
                         SInt32 drawerState, const FColour& colour) {
  if (fDrawer) {
    FacadeGL::DisableTexturing();
    FacadeGL::SwitchState(fDrawer, drawerState);
    FacadeGL::SetColour(colour);
    // The four points go in order around the outline, as GL quads expect.
    FacadeGL::Quad(p1, p2, p3, p4);
    return;
  }
  TPolygon poly;
  for (const FPoint& p : {p1, p2, p3, p4, p1}) poly.AddPoint(p);
  poly.Close();
  poly.Fill(colour);
}

void TTavroGDI::FillAnnulus(const FPoint& centre, float innerRadius, float outerRadius,
                            const FColour& colour) {
  // The outer radius is kept within [inner + 1, 100000]; inner 10 with outer 5 becomes 11.
  ClampFloat(outerRadius, innerRadius + 1, 100000);
  // Sixty-five points per ring let index 64 land back at the start, so segment k always runs to k
  // + 1 with no wrap.
  FPoint inner[65], outer[65];
  const double step = 2 * M_PI / 64;
  const double c = std::cos(step), s = std::sin(step);
  double h = 0, v = 1;  // the unit offset, straight below the centre
  for (int k = 0; k <= 64; ++k) {
    inner[k] = FPoint(static_cast<float>(centre.h + h * innerRadius),
                      static_cast<float>(centre.v + v * innerRadius));
    outer[k] = FPoint(static_cast<float>(centre.h + h * outerRadius),
                      static_cast<float>(centre.v + v * outerRadius));
    // Each pass turns the unit offset by 2π/64, and it is then scaled by each radius.
    const double nh = h * c + v * s;
    v = v * c - h * s;
    h = nh;
  }
  if (fDrawer) {
    FacadeGL::SwitchState(fDrawer, 5);
    FacadeGL::DisableTexturing();
    FacadeGL::SetColour(colour);
    // 65 inner/outer pairs interleave into 130 points, which the quad strip turns into 64 quads.
    FPoint strip[130];
    for (int k = 0; k <= 64; ++k) {
      strip[2 * k] = inner[k];
      strip[2 * k + 1] = outer[k];
    }
    FacadeGL::QuadStrip(strip, 130);
    return;
  }
  // Without GL, each of the 64 segments is filled as its own four-point polygon.
  for (int k = 0; k < 64; ++k) {
    TPolygon piece;
    piece.Close();
    piece.AppendPoint(inner[k]);
    piece.AppendPoint(outer[k]);
    piece.AppendPoint(outer[k + 1]);
    piece.AppendPoint(inner[k + 1]);
    piece.Fill(colour);
  }
}
