/*
 * Collects the points of an outline while it is the facade's recording polygon, and draws it
 * through whichever back end is active. Constructing a polygon closes any polygon still recording
 * and takes its place; Close and the destructor give the place up only if this polygon still holds
 * it. Points are kept 1-based in a TArray: BuildTessVertices copies them into records for the
 * tessellator, Frame draws the edges with the facade, and Fill goes to OpenGL when a drawer
 * exists, to GDI when printing, else to a QuickDraw polygon.
 */
#include "graphics/TPolygon.h"

#include <cmath>
#include <new>
#include <vector>

#include "graphics/TTavroGDI.h"
#include "graphics/TTavroGDIGL.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/win32/WinGDI.h"

namespace {
// No real point equals it.
const FPoint kNoPoint(1.2525E-15f, 1.34245E+34f);
}  // namespace

// Starting from the sentinel lets the first AddPoint append.
TPolygon::TPolygon() : fLastPoint(kNoPoint), fFillColour(kWhiteFColour) {
  fPoints.Reserve(40);
  if (TPolygon* previous = gGDI.GetRecordingPolygon()) previous->Close();
  gGDI.SetRecordingPolygon(this);
}

TPolygon::~TPolygon() {
  Close();
  delete[] fTessVertices;
}

void TPolygon::Close() {
  if (gGDI.GetRecordingPolygon() == this) gGDI.SetRecordingPolygon(nullptr);
}

void TPolygon::AddPoint(const FPoint& point) {
  // Only consecutive duplicates are dropped; a point equal to an earlier, non-adjacent one is
  // kept.
  if (point == fLastPoint) return;
  AppendPoint(point);
}

void TPolygon::AppendPoint(const FPoint& point) {
  fPoints.Append(point);
  fLastPoint = point;
}

void TPolygon::SetReferencePoint(const FPoint& point) {
  fReferencePoint = point;
  fHasReferencePoint = true;
}

bool TPolygon::BuildTessVertices(bool forward) {
  delete[] fTessVertices;
  fTessVertices = nullptr;
  fTessVertexCount = 0;
  const SInt32 n = fPoints.GetCount();
  // At least one record is allocated even for an empty polygon; nothrow turns an allocation
  // failure into false, with no records and a count of 0.
  fTessVertices = new (std::nothrow) TessVertex[static_cast<size_t>(n > 0 ? n : 1)];
  if (!fTessVertices) return false;
  for (SInt32 i = 0; i < n; ++i) {
    // TArray is 1-based: forward maps record 0 to point 1, reversed maps it to point n. With 3
    // points reversed, the records hold points 3, 2, 1.
    const SInt32 index = forward ? i + 1 : n - i;
    const FPoint& p = fPoints.ItemAt(index);
    fTessVertices[i] = TessVertex{p.h, p.v, 0, this, index};
  }
  fTessVertexCount = n;
  return true;
}

void TPolygon::Frame(const FColour& colour, float width) {
  const SInt32 n = fPoints.GetCount();
  if (n < 2) return;
  for (SInt32 i = 2; i <= n; ++i)
    gGDI.DrawLine(fPoints.ItemAt(i - 1), fPoints.ItemAt(i), colour, width, 0);
  // The closing edge, from the first point to the last.
  gGDI.DrawLine(fPoints.ItemAt(1), fPoints.ItemAt(n), colour, width, 0);
}

void TPolygon::Fill(const FColour& colour) {
  const SInt32 n = fPoints.GetCount();
  if (n < 3) return;
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    // The GL facade reads the fill colour from the polygon; the points stay locked while it reads
    // them.
    fFillColour = colour;
    LArrayLockGuard lock(fPoints);
    FacadeGL::DisableTexturing();
    FacadeGL::FillPolygon(drawer, *this);
    return;
  }
  if (gGDI.IsPrinting()) {
    HDC dc = gGDI.GetHDC();
    if (!dc) return;
    colour.SetAsForeColour();
    gGDI.RealizeBrush();
    // The null pen keeps GDI from outlining the filled shape.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    std::vector<POINT> points;
    for (SInt32 i = 1; i <= n; ++i) {
      FPoint p = fPoints.ItemAt(i);
      // Points go to device coordinates and are truncated toward zero for GDI.
      gGDI.LocalToDC(p);
      points.push_back(
          POINT{static_cast<LONG>(std::trunc(p.h)), static_cast<LONG>(std::trunc(p.v))});
    }
    ::Polygon(dc, points.data(), static_cast<int>(points.size()));
    SelectObject(dc, oldPen);
    return;
  }
  // With neither a drawer nor printing, the outline is recorded as a QuickDraw polygon in 16-bit
  // coordinates, painted in the foreground colour and disposed.
  PolyHandle poly = OpenPoly();
  const FPoint& first = fPoints.ItemAt(1);
  ::MoveTo(static_cast<SInt16>(first.h), static_cast<SInt16>(first.v));
  for (SInt32 i = 2; i <= n; ++i) {
    const FPoint& p = fPoints.ItemAt(i);
    ::LineTo(static_cast<SInt16>(p.h), static_cast<SInt16>(p.v));
  }
  ClosePoly();
  colour.SetAsForeColour();
  PaintPoly(poly);
  KillPoly(poly);
}
