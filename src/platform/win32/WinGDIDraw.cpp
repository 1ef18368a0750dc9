// Lines, pixels, rectangles, ellipses and polygons, rasterised by the Windows rules.
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/win32/WinGDIPrivate.h"

namespace gdi {

// Draws from a up to but not including b, rounding the minor-axis offset, with halves rounding up.
// For a = (0,0) and b = (4,1) it sets (0,0), (1,0), (2,1) and (3,1). Equal points draw nothing.
void LinePixels(POINT a, POINT b, SpanPainter& painter) {
  const int dx = std::abs(b.x - a.x);
  const int dy = std::abs(b.y - a.y);
  const int sx = b.x >= a.x ? 1 : -1;
  const int sy = b.y >= a.y ? 1 : -1;
  if (dx >= dy) {
    for (int i = 0; i < dx; ++i) {
      const int off = dx ? static_cast<int>((2LL * i * dy + dx) / (2LL * dx)) : 0;
      painter.Pixel(a.x + sx * i, a.y + sy * off);
    }
  } else {
    for (int i = 0; i < dy; ++i) {
      const int off = static_cast<int>((2LL * i * dx + dy) / (2LL * dy));
      painter.Pixel(a.x + sx * off, a.y + sy * i);
    }
  }
}

void FillPolygonSpans(const std::vector<std::vector<FPointD>>& contours, bool winding,
                      SpanPainter& painter) {
  // Rows are limited to the bounds of the painter's clip.
  FillPolygonRows(contours, winding, painter.ClipBounds(),
                  [&](int y, int x0, int x1) { painter.Span(y, x0, x1); });
}

// Fills each row by sampling at y + 0.5, collecting edge crossings, sorting them by x, and filling
// between them. It uses even-odd pairing, or nonzero winding when winding is true. Each contour
// closes from its last point back to its first.
void FillPolygonRows(const std::vector<std::vector<FPointD>>& contours, bool winding,
                     const RECT& limit, const std::function<void(int, int, int)>& out) {
  double minY = 1e300, maxY = -1e300;
  for (const auto& c : contours)
    for (const FPointD& p : c) {
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  // No points at all means nothing is filled.
  if (minY > maxY) return;
  const int y0 = std::max<int>(static_cast<int>(std::floor(minY)), limit.top);
  const int y1 = std::min<int>(static_cast<int>(std::ceil(maxY)), limit.bottom);
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<Crossing> xs;
  for (int y = y0; y < y1; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (const auto& c : contours) {
      const size_t n = c.size();
      for (size_t i = 0; i < n; ++i) {
        const FPointD& p = c[i];
        const FPointD& q = c[(i + 1) % n];
        if (p.y == q.y) continue;
        const double lo = std::min(p.y, q.y), hi = std::max(p.y, q.y);
        // Horizontal edges are skipped. The half-open test [lo, hi) counts a vertex shared by two
        // edges only once.
        if (yc < lo || yc >= hi) continue;
        // The direction is +1 for an edge running down and -1 for one running up.
        xs.push_back({p.x + (yc - p.y) * (q.x - p.x) / (q.y - p.y), q.y > p.y ? 1 : -1});
      }
    }
    std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    auto span = [&](double xa, double xb) {
      // Pixels whose centres lie in [xa, xb).
      const double a = std::max(xa - 0.5, static_cast<double>(limit.left) - 1);
      const double b = std::min(xb - 0.5, static_cast<double>(limit.right) + 1);
      // ceil picks the first pixel whose centre is at or past each end. For xa = 2 and xb = 5, the
      // values 1.5 and 4.5 give columns 2 to 4.
      out(y, static_cast<int>(std::ceil(a)), static_cast<int>(std::ceil(b)));
    };
    if (!winding) {
      // Crossings are paired in order, and an odd one left over is ignored.
      for (size_t i = 0; i + 1 < xs.size(); i += 2) span(xs[i].x, xs[i + 1].x);
    } else {
      int w = 0;
      double start = 0;
      for (const Crossing& c : xs) {
        const int before = w;
        w += c.dir;
        if (before == 0 && w != 0) start = c.x;
        // A span opens when the winding count leaves zero and closes when it returns to zero.
        if (before != 0 && w == 0) span(start, c.x);
      }
    }
  }
}

// Geometry is placed at pixel centres. A zero-length line becomes a 32-sided circle with the pen's
// width as its diameter. Otherwise Qt strokes the segment with round caps, and the result is
// filled with nonzero winding.
void WideLine(POINT a, POINT b, int width, SpanPainter& painter) {
  std::vector<std::vector<FPointD>> contours;
  const double ax = a.x + 0.5, ay = a.y + 0.5, bx = b.x + 0.5, by = b.y + 0.5;
  if (a.x == b.x && a.y == b.y) {
    std::vector<FPointD> dot;
    const double r = width / 2.0;
    for (int i = 0; i < 32; ++i)
      dot.push_back({ax + r * std::cos(i * M_PI / 16), ay + r * std::sin(i * M_PI / 16)});
    contours.push_back(std::move(dot));
  } else {
    QPainterPath path;
    path.moveTo(ax, ay);
    path.lineTo(bx, by);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // simplified() merges the stroke's overlapping parts before it is turned into fill polygons.
    const QList<QPolygonF> polys = stroker.createStroke(path).simplified().toFillPolygons();
    for (const QPolygonF& poly : polys) {
      std::vector<FPointD> c;
      for (const QPointF& p : poly) c.push_back({p.x(), p.y()});
      contours.push_back(std::move(c));
    }
  }
  FillPolygonSpans(contours, true, painter);
}

// FillPolygonSpans uses this box to limit the rows it scans.
RECT SpanPainter::ClipBounds() const {
  return fClip.Bounds();
}

}  // namespace gdi

using namespace gdi;

namespace {

// One drawing operation on a context: its pixels, clip and the area it changed.
struct Op {
  DC* dc;
  Surface surface;
  RectSet clip;
  // Reads the surface and clip once. Every part of one figure, both fill and outline, shares them.
  explicit Op(DC* d) : dc(d), surface(d->Pixels()), clip(d->Clip(surface)) {}
  // When this is false, the drawing calls skip painting yet still return TRUE.
  bool Ok() const { return surface.Valid() && !clip.IsEmpty(); }
  // Reports the painter's area only if it touched any pixel.
  void Done(const SpanPainter& p) const {
    if (p.Touched()) dc->Changed(p.Area());
  }
};

bool PenDraws(const Pen* pen) {
  return pen && pen->style != PS_NULL;
}
bool BrushDraws(const Brush* brush) {
  return brush && brush->style != BS_NULL;
}

// Pens of width 1 or less use LinePixels, which leaves out the end point. Wider pens use WideLine.
void DrawLineWithPen(Op& op, POINT a, POINT b) {
  const Pen* pen = op.dc->st.pen;
  if (!PenDraws(pen)) return;
  const Paint paint = PenPaint(*op.dc, *pen);
  SpanPainter painter(op.surface, op.clip, paint);
  if (pen->width <= 1)
    LinePixels(a, b, painter);
  else
    WideLine(a, b, pen->width, painter);
  op.Done(painter);
}

RECT Normalised(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
}

// Fills the ring between outer and inner (inner may be empty).
void Ring(SpanPainter& p, const RECT& outer, const RECT& inner) {
  // An empty inner rectangle means the whole outer rectangle is filled.
  if (IsRectEmpty(&inner)) {
    p.Rect(outer);
    return;
  }
  for (int y = outer.top; y < outer.bottom; ++y) {
    if (y < inner.top || y >= inner.bottom) {
      p.Span(y, outer.left, outer.right);
    } else {
      p.Span(y, outer.left, inner.left);
      p.Span(y, inner.right, outer.right);
    }
  }
}

struct RowRange {
  // A range with x1 <= x0 is empty, so the zero default paints nothing.
  int x0 = 0, x1 = 0;  // columns x0..x1-1
};

// The rows of an ellipse inscribed in the box: the pixels whose centres lie inside it.
std::vector<RowRange> EllipseRows(const RECT& box, double inset) {
  // There is one entry per row of the box. Rows outside the ellipse stay empty.
  std::vector<RowRange> rows(static_cast<size_t>(std::max<LONG>(0, box.bottom - box.top)));
  const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  const double a = (box.right - box.left) / 2.0 - inset, b = (box.bottom - box.top) / 2.0 - inset;
  // An inset of half the box's width or height or more leaves every row empty.
  if (a <= 0 || b <= 0) return rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    const double dy = (box.top + static_cast<double>(i) + 0.5 - cy) / b;
    if (std::fabs(dy) > 1) continue;
    const double hw = a * std::sqrt(1 - dy * dy);
    // Keeps the columns whose centres lie within the half width hw of the centre.
    rows[i].x0 = static_cast<int>(std::ceil(cx - hw - 0.5));
    rows[i].x1 = static_cast<int>(std::floor(cx + hw - 0.5)) + 1;
  }
  return rows;
}

}  // namespace

// The position is stored in logical coordinates and converted only when drawn.
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DC* d = AsDC(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->st.pos;
  d->st.pos = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC dc, POINT* position) {
  DC* d = AsDC(dc);
  if (!d || !position) return FALSE;
  *position = d->st.pos;
  return TRUE;
}

// The current position moves even when nothing could be drawn.
BOOL LineTo(HDC dc, int x, int y) {
  DC* d = AsDC(dc);
  if (!d) return FALSE;
  Op op(d);
  if (op.Ok()) DrawLineWithPen(op, d->ToDevice(d->st.pos.x, d->st.pos.y), d->ToDevice(x, y));
  d->st.pos = POINT{x, y};
  return TRUE;
}

// Each segment is drawn separately. Unlike LineTo, the current position does not change.
BOOL Polyline(HDC dc, const POINT* points, int count) {
  DC* d = AsDC(dc);
  if (!d || !points || count < 2) return FALSE;
  Op op(d);
  if (op.Ok())
    for (int i = 1; i < count; ++i)
      DrawLineWithPen(op, d->ToDevice(points[i - 1].x, points[i - 1].y),
                      d->ToDevice(points[i].x, points[i].y));
  return TRUE;
}

// Alpha is stripped before writing. The colour read back is returned, so a 1-bit surface reports
// what was actually stored. A point outside the clip gives CLR_INVALID.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour) {
  DC* d = AsDC(dc);
  if (!d) return CLR_INVALID;
  Op op(d);
  const POINT p = d->ToDevice(x, y);
  if (!op.Ok() || !op.clip.Contains(p.x, p.y)) return CLR_INVALID;
  op.surface.Set(p.x, p.y, FromColorRef(colour) & 0xFFFFFF);
  d->Changed(RECT{p.x, p.y, p.x + 1, p.y + 1});
  return ToColorRef(op.surface.Get(p.x, p.y));
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour) {
  return SetPixel(dc, x, y, colour) != CLR_INVALID;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DC* d = AsDC(dc);
  if (!d) return CLR_INVALID;
  Op op(d);
  const POINT p = d->ToDevice(x, y);
  if (!op.Ok() || !op.clip.Contains(p.x, p.y)) return CLR_INVALID;
  return ToColorRef(op.surface.Get(p.x, p.y));
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DC* d = AsDC(dc);
  if (!d) return FALSE;
  Op op(d);
  if (!op.Ok()) return TRUE;
  RECT box = Normalised(left, top, right, bottom);
  OffsetRect(&box, d->st.viewport.x, d->st.viewport.y);
  const Pen* pen = d->st.pen;
  const Brush* brush = d->st.brush;
  if (!PenDraws(pen)) {
    // Without a pen the figure is one pixel smaller on the right and at the bottom.
    if (BrushDraws(brush)) {
      const Paint paint = BrushPaint(*d, *brush, d->st.rop2);
      SpanPainter p(op.surface, op.clip, paint);
      p.Rect(RECT{box.left, box.top, box.right - 1, box.bottom - 1});
      op.Done(p);
    }
    return TRUE;
  }
  // A pen wider than 1 grows the box outward, by (w - 1) / 2 on the left and top and w / 2 on the
  // right and bottom. For w = 4 that is 1 and 2. PS_INSIDEFRAME keeps the outline inside the box.
  const int w = std::max(1, pen->width);
  RECT outer = box;
  if (pen->style != PS_INSIDEFRAME && w > 1) {
    outer.left -= (w - 1) / 2;
    outer.top -= (w - 1) / 2;
    outer.right += w / 2;
    outer.bottom += w / 2;
  }
  RECT inner = outer;
  // The brush fills outer shrunk by the pen width, and the pen paints the ring around it. For box
  // (0,0,10,10) with w = 1, inner is (1,1,9,9).
  InflateRect(&inner, -w, -w);
  // Shrinking can turn the rectangle inside out. Emptying it makes Ring fill the whole outer
  // rectangle with the pen.
  if (IsRectEmpty(&inner)) SetRectEmpty(&inner);
  if (BrushDraws(brush) && !IsRectEmpty(&inner)) {
    const Paint paint = BrushPaint(*d, *brush, d->st.rop2);
    SpanPainter p(op.surface, op.clip, paint);
    p.Rect(inner);
    op.Done(p);
  }
  const Paint paint = PenPaint(*d, *pen);
  SpanPainter p(op.surface, op.clip, paint);
  Ring(p, outer, inner);
  op.Done(p);
  return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  DC* d = AsDC(dc);
  if (!d) return FALSE;
  Op op(d);
  if (!op.Ok()) return TRUE;
  RECT box = Normalised(left, top, right, bottom);
  OffsetRect(&box, d->st.viewport.x, d->st.viewport.y);
  const Pen* pen = d->st.pen;
  const Brush* brush = d->st.brush;
  const bool withPen = PenDraws(pen);
  if (!withPen) {
    // Without a pen the ellipse is one pixel smaller on the right and bottom, as Rectangle is.
    box.right -= 1;
    box.bottom -= 1;
  }
  const std::vector<RowRange> rows = EllipseRows(box, 0);
  const int n = static_cast<int>(rows.size());
  // The inside: for a one-pixel pen, the pixels whose four neighbours are all in the shape;
  // for a wider pen, the ellipse shrunk by the pen width.
  std::vector<RowRange> inside(rows.size());
  if (!withPen) {
    inside = rows;
  } else if (pen->width <= 1) {
    // The first and last rows keep an empty inside, so the pen paints them whole.
    for (int i = 1; i + 1 < n; ++i) {
      const RowRange &r = rows[i], &u = rows[i - 1], &dn = rows[i + 1];
      inside[i].x0 = std::max({r.x0 + 1, u.x0, dn.x0});
      inside[i].x1 = std::min({r.x1 - 1, u.x1, dn.x1});
    }
  } else {
    inside = EllipseRows(box, pen->width);
  }
  if (BrushDraws(brush)) {
    const Paint paint = BrushPaint(*d, *brush, d->st.rop2);
    SpanPainter p(op.surface, op.clip, paint);
    for (int i = 0; i < n; ++i) p.Span(box.top + i, inside[i].x0, inside[i].x1);
    op.Done(p);
  }
  if (withPen) {
    const Paint paint = PenPaint(*d, *pen);
    SpanPainter p(op.surface, op.clip, paint);
    for (int i = 0; i < n; ++i) {
      const RowRange& r = rows[i];
      const RowRange& in = inside[i];
      // When the inside of a row is empty, the pen paints the whole row.
      if (in.x1 <= in.x0) {
        p.Span(box.top + i, r.x0, r.x1);
      } else {
        // min and max keep both outline pieces inside the row's own range.
        p.Span(box.top + i, r.x0, std::min(in.x0, r.x1));
        p.Span(box.top + i, std::max(in.x1, r.x0), r.x1);
      }
    }
    op.Done(p);
  }
  return TRUE;
}

// Points go to device coordinates. The brush fills using the context's fill mode, and then the pen
// draws each edge, including the closing edge from the last point to the first.
BOOL Polygon(HDC dc, const POINT* points, int count) {
  DC* d = AsDC(dc);
  if (!d || !points || count < 2) return FALSE;
  Op op(d);
  if (!op.Ok()) return TRUE;
  std::vector<FPointD> contour;
  for (int i = 0; i < count; ++i) {
    const POINT p = d->ToDevice(points[i].x, points[i].y);
    contour.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  }
  if (BrushDraws(d->st.brush)) {
    const Paint paint = BrushPaint(*d, *d->st.brush, d->st.rop2);
    SpanPainter p(op.surface, op.clip, paint);
    FillPolygonSpans({contour}, d->st.polyFill == WINDING, p);
    op.Done(p);
  }
  for (int i = 0; i < count; ++i) {
    const POINT& a = points[i];
    const POINT& b = points[(i + 1) % count];
    // LinePixels leaves out each edge's end point, so for thin pens every vertex is painted once,
    // as the start of the next edge.
    DrawLineWithPen(op, d->ToDevice(a.x, a.y), d->ToDevice(b.x, b.y));
  }
  return TRUE;
}

// Uses the given brush with R2_COPYPEN and ignores the context's rop2. The rectangle is used as
// given, without normalising.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DC* d = AsDC(dc);
  Brush* b = As<Brush>(brush, Kind::Brush);
  if (!d || !rect || !b) return FALSE;
  Op op(d);
  if (!op.Ok() || !BrushDraws(b)) return TRUE;
  RECT r = *rect;
  OffsetRect(&r, d->st.viewport.x, d->st.viewport.y);
  const Paint paint = BrushPaint(*d, *b, R2_COPYPEN);
  SpanPainter p(op.surface, op.clip, paint);
  p.Rect(r);
  op.Done(p);
  return TRUE;
}

// Paints a one-pixel border with the brush. A rectangle two pixels or less across or down is
// filled solid.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DC* d = AsDC(dc);
  Brush* b = As<Brush>(brush, Kind::Brush);
  if (!d || !rect || !b) return FALSE;
  Op op(d);
  if (!op.Ok() || !BrushDraws(b) || IsRectEmpty(rect)) return TRUE;
  RECT r = *rect;
  OffsetRect(&r, d->st.viewport.x, d->st.viewport.y);
  RECT inner = r;
  InflateRect(&inner, -1, -1);
  if (IsRectEmpty(&inner)) SetRectEmpty(&inner);
  const Paint paint = BrushPaint(*d, *b, R2_COPYPEN);
  SpanPainter p(op.surface, op.clip, paint);
  Ring(p, r, inner);
  op.Done(p);
  return TRUE;
}

// Invert-mode paint needs no brush and applies no rop2.
BOOL InvertRect(HDC dc, const RECT* rect) {
  DC* d = AsDC(dc);
  if (!d || !rect) return FALSE;
  Op op(d);
  if (!op.Ok()) return TRUE;
  RECT r = *rect;
  OffsetRect(&r, d->st.viewport.x, d->st.viewport.y);
  Paint paint;
  paint.mode = Paint::Mode::Invert;
  SpanPainter p(op.surface, op.clip, paint);
  p.Rect(r);
  op.Done(p);
  return TRUE;
}
