/*
 * Draws a sky object's marker triangle and label through the global gGDI, using its OpenGL drawer
 * when there is one. GetMarkerTriangle computes the triangle and the label start from shape and
 * scale. DrawMarkerAndLabel draws the marker, then the text, which advances the point, and last
 * shape 6's pointer at that advanced point.
 */
#include "utilities/UMarkerAndLabel.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "graphics/FColour.h"
#include "graphics/TFontFace.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TTavroGDI.h"
#include "platform/quicktime/QTQuickDraw.h"

namespace {
// The drawer state of markers: textured 2-D quads' preset.
constexpr SInt32 kMarkerDrawerState = 3;

void DrawTriangleMarker(const FPoint& p1, const FPoint& p2, const FPoint& p3, double s,
                        const QDColour& colour) {
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    FRect bounds;
    bounds.left = std::min({p1.h, p2.h, p3.h});
    bounds.right = std::max({p1.h, p2.h, p3.h});
    bounds.top = std::min({p1.v, p2.v, p3.v});
    bounds.bottom = std::max({p1.v, p2.v, p3.v});
    drawer->MarkAlphaOpaque(bounds);
  }
  gGDI.DrawTriangle(p1, p2, p3, kMarkerDrawerState, FColour(colour), IsMarkerOutlined(s),
                    float(s / 2));
}
}  // namespace

// Example: s = 0.5 gives 0.5, s = 1.5 gives max(1, 0.9) = 1, s = 3 gives 1.8.
double MarkerScale(double s) {
  return s < 1 ? s : std::max(1.0, 0.6 * s);
}

SInt32 LabelMarkerAllowance(bool markerFlag, double s) {
  // Example with the flag at s = 3: b = 6, 7 × 1.8 = 12.6 truncates to 12, so 12 + 3 + 6 = 21;
  // without it 6.
  const SInt32 b = static_cast<SInt32>(2 * s);
  if (!markerFlag) return b;
  return static_cast<SInt32>(7 * MarkerScale(s)) + b / 2 + b;
}

bool IsMarkerOutlined(double s) {
  return s > 2;
}

bool GetMarkerTriangle(const FPoint& point, SInt32 shape, double s, FPoint& p1, FPoint& p2,
                       FPoint& p3, FPoint& labelStart) {
  const double m = MarkerScale(s);
  // At s = 1, m = 1, so g = 2, L = 7, W = 5 and w = 2.5; L is the triangle's length and W its
  // base.
  const double g = 2 * m, L = 7 * m, W = 5 * m, w = W / 2;
  const double h = point.h, v = point.v;
  auto at = [](double ph, double pv) { return FPoint(float(ph), float(pv)); };
  auto plus = [](const FPoint& p, double dh, double dv) {
    return FPoint(float(p.h + dh), float(p.v + dv));
  };
  switch (shape) {
    case kMarkerRight:
      // Example at point (100, 50), s = 1: tip p1 = (101, 50), base corners (108, 47.5) and (108,
      // 52.5), label from (110, 50).
      p1 = at(h + g / 2, v);
      p2 = plus(p1, L, -w);
      p3 = plus(p2, 0, W);
      labelStart = at(p1.h + L + g, v);
      return true;
    case kMarkerTurnedUp:
      p1 = at(h + g / 2, v - L / 4);
      // 0.866 and 0.5 are the cosine and sine of 30 degrees, turning shape 1's tip-to-corner
      // offset (L, −w).
      p2 = plus(p1, 0.5 * w + 0.866 * L, 0.5 * L - 0.866 * w);
      p3 = plus(p2, -1.732 * w, w);
      labelStart = at(h + L + g, v);
      return true;
    case kMarkerBelow:
      p1 = at(h, v - L / 2);
      p2 = plus(p1, w, 0.8 * L);
      p3 = plus(p2, -W, 0);
      labelStart = at(h + W + g, v);
      return true;
    case kMarkerTurnedDown:
      p1 = at(h + g / 2, v + L / 4);
      p2 = plus(p1, 0.5 * w + 0.866 * L, 0.866 * w - 0.5 * L);
      p3 = plus(p2, -1.732 * w, -w);
      labelStart = at(h + L + g, v);
      return true;
    case kMarkerAbove:
      p1 = at(h, v + L / 2);
      p2 = plus(p1, w, -0.8 * L);
      p3 = plus(p2, -W, 0);
      labelStart = at(h + W + g, v);
      return true;
    case kMarkerAfterLabel:
      // The point is where the label ended.
      p1 = at(h + g, v + w);
      // Here the tip is p2 = (h + g + L, v), pointing away from the label, and the base runs from
      // v + w to v − w at h + g.
      p2 = plus(p1, L, -w);
      p3 = plus(p2, -L, -w);
      labelStart = at(h, v);
      return true;
    default:
      labelStart = at(h + g, v);
      return false;
  }
}

void DrawMarkerShape(const FPoint& point, SInt32 shape, double s, const QDColour& colour,
                     FPoint& labelPoint) {
  FPoint p1, p2, p3;
  const bool triangle = GetMarkerTriangle(point, shape, s, p1, p2, p3, labelPoint);
  // Shape 6 is left to DrawTrailingPointer, since its point must be where the label ends.
  if (triangle && shape != kMarkerAfterLabel) DrawTriangleMarker(p1, p2, p3, s, colour);
}

void DrawTrailingPointer(const FPoint& point, SInt32 shape, double s, const QDColour& colour) {
  if (shape != kMarkerAfterLabel) return;
  FPoint p1, p2, p3, unused;
  GetMarkerTriangle(point, shape, s, p1, p2, p3, unused);
  DrawTriangleMarker(p1, p2, p3, s, colour);
}

void DrawLabelText(FPoint& point, const LString& text, const TFontFace& font, double s,
                   const QDColour& colour, bool symbolFont, double angle) {
  // The font is applied first because GetTextWidth and GetFontMetrics below take no font and
  // measure the current one.
  if (symbolFont)
    font.ApplySymbol(s);
  else
    font.Apply(s);
  const FPoint start = point;
  const SInt32 width = gGDI.GetTextWidth(text);
  // The point moves along the angle by the text's width: at angle 0 only h grows, by the width.
  point.h = float(point.h + width * std::cos(angle));
  point.v = float(point.v + width * std::sin(angle));
  FontInfo info;
  gGDI.GetFontMetrics(info);
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    LStr255 name;
    gGDI.GetFontName(name);
    drawer->DrawTextAtAngle(text, name, static_cast<SInt32>(font.GetSize() * s),
                            symbolFont ? 0 : font.GetStyle(), info.ascent, info.descent, width,
                            start, FColour(colour), angle);
    return;
  }
  // Without OpenGL the text is drawn unrotated, with the pen at the start and v increased by a
  // third of the ascent.
  gGDI.SetForeColour(colour);
  gGDI.MoveTo(static_cast<SInt32>(start.h), static_cast<SInt32>(start.v + info.ascent / 3.0));
  gGDI.DrawString(text);
}

void DrawMarkerAndLabel(const FPoint& point, const LString& text, SInt32 shape,
                        const TFontFace& font, const QDColour& colour, double s, double angle) {
  if (text.GetLength() == 0) return;
  FPoint labelPoint;
  DrawMarkerShape(point, shape, s, colour, labelPoint);
  DrawLabelText(labelPoint, text, font, s, colour, false, angle);
  DrawTrailingPointer(labelPoint, shape, s, colour);
}

void DrawMarkerAndSymbolLabel(const FPoint& point, const LString& text, SInt32 shape,
                              const TFontFace& font, const QDColour& colour, double s,
                              double angle) {
  if (text.GetLength() == 0) return;
  FPoint labelPoint;
  DrawMarkerShape(point, shape, s, colour, labelPoint);
  // The first character in the symbol font, then the rest in the label font, continuing from where
  // the first ended.
  DrawLabelText(labelPoint, text.Mid(1, 1), font, s, colour, true, angle);
  if (text.GetLength() > 1)
    DrawLabelText(labelPoint, text.Mid(2, text.GetLength() - 1), font, s, colour, false, angle);
  DrawTrailingPointer(labelPoint, shape, s, colour);
}

void SetupTextTextureProjection(SInt16 height, SInt16 width) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, width - 1, 0, height - 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glShadeModel(GL_SMOOTH);
  glClearColor(0, 0, 0, 0);
}
