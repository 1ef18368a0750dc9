/*
 * Clips lines to a rectangle with Cohen-Sutherland outcodes and draws what remains through the
 * facade gGDI. SetClipRect stores the rectangle and the facade's pen, and the drawing calls then
 * move the clipper's own pen. Crossing uses LineSlope to find where a segment meets the edge an
 * outcode names. DrawClippedLine drops the outside parts, while LineToAlongBorder draws their
 * clamped image on the border instead.
 */
#include "graphics/LineClipper.h"

#include <cmath>

#include "graphics/TTavroGDI.h"

LineClipper gLineClipper;

// Example: from (h 0, v 0) to (h 10, v 4) is flat with slope 0.4; equal spans give -1 when the
// signs differ, else 1, so a zero-length segment gets 1.
bool LineSlope(const FPoint& from, const FPoint& to, float& slope) {
  const float dv = to.v - from.v, dh = to.h - from.h;
  if (std::fabs(dv) < std::fabs(dh)) {
    slope = dv / dh;
    return true;
  }
  if (std::fabs(dv) > std::fabs(dh)) {
    slope = dh / dv;
    return false;
  }
  slope = ((dv < 0) != (dh < 0)) ? -1.0f : 1.0f;
  return true;
}

SInt16 LineClipper::OutCode(const FPoint& p) const {
  SInt16 code = 0;
  if (p.v > fBottom)
    code |= 8;
  else if (p.v < fTop)
    code |= 4;
  if (p.h > fRight)
    code |= 2;
  else if (p.h < fLeft)
    code |= 1;
  return code;
}

// Same codes for an integer point against a given QDRect, without using the clipper's rectangle.
SInt16 LineClipper::RectOutCode(SInt32 h, SInt32 v, const QDRect& r) {
  SInt16 code = 0;
  if (v > r.bottom)
    code |= 8;
  else if (v < r.top)
    code |= 4;
  if (h > r.right)
    code |= 2;
  else if (h < r.left)
    code |= 1;
  return code;
}

// Taking the facade's pen makes the next LineTo start where the facade last drew.
void LineClipper::SetClipRect(const FRect& rect) {
  fTop = rect.top;
  fLeft = rect.left;
  fBottom = rect.bottom;
  fRight = rect.right;
  PenState pen;
  gGDI.GetPenState(pen);
  fPenH = pen.pnLoc.h;
  fPenV = pen.pnLoc.v;
}

void LineClipper::MoveTo(const FPoint& p) {
  fPenH = p.h;
  fPenV = p.v;
}

// Vertical bits win when both kinds are set, and the caller's next outcode handles the other.
// Example: top 0, p0 (h 0, v -10), p1 (h 40, v 10) is flat with slope 0.5, so d is 10 and the
// crossing is at h 20.
FPoint LineClipper::Crossing(const FPoint& p0, const FPoint& p1, SInt16 code) const {
  float s;
  const bool flat = LineSlope(p0, p1, s);
  if (code & (8 | 4)) {
    const float edge = (code & 8) ? fBottom : fTop;
    const float d = edge - p0.v;
    return FPoint(p0.h + (flat ? d / s : s * d), edge);
  }
  const float edge = (code & 2) ? fRight : fLeft;
  const float d = edge - p0.h;
  return FPoint(edge, p0.v + (flat ? s * d : d / s));
}

void LineClipper::CurrentPen(FColour& colour, float& width) const {
  colour.SetFromForeColour();
  PenState pen;
  gGDI.GetPenState(pen);
  // The mean of the pen's two sizes, so sizes 1 and 3 give width 2.
  width = (pen.pnSize.h + pen.pnSize.v) / 2.0f;
}

void LineClipper::DrawClippedLine(const FPoint& from, const FPoint& to, const FColour& colour,
                                  float width, UInt32 flags) {
  // The pen moves to the end even when nothing is drawn.
  fPenH = to.h;
  fPenV = to.v;
  FPoint p0 = from, p1 = to;
  SInt16 c0 = OutCode(p0), c1 = OutCode(p1);
  for (;;) {
    if ((c0 | c1) == 0) {
      gGDI.DrawLine(p0, p1, colour, width, flags);
      return;
    }
    if (c0 & c1) return;
    const bool first = c0 != 0;
    FPoint x = Crossing(p0, p1, first ? c0 : c1);
    // Crossings are truncated toward zero to whole pixels before the outcode is taken again.
    x = FPoint(std::trunc(x.h), std::trunc(x.v));
    if (first) {
      p0 = x;
      c0 = OutCode(p0);
    } else {
      p1 = x;
      c1 = OutCode(p1);
    }
  }
}

void LineClipper::LineTo(const FPoint& p) {
  FColour colour;
  float width;
  CurrentPen(colour, width);
  DrawClippedLine(GetPen(), p, colour, width, 0);
}

void LineClipper::LineToInt(SInt32 h, SInt32 v) {
  LineToAlongBorder(FPoint(static_cast<float>(h), static_cast<float>(v)));
}

void LineClipper::DrawSegment(const FPoint& from, const FPoint& to) {
  FColour colour;
  float width;
  CurrentPen(colour, width);
  gGDI.DrawLine(from, to, colour, width, 0);
}

void LineClipper::DrawBorderSegment(const FPoint& from, const FPoint& to) {
  auto clamp = [](float x, float lo, float hi) {
    if (std::isnan(x)) return (lo + hi) / 2;
    return x < lo ? lo : x > hi ? hi : x;
  };
  // Clamping both ends lays the segment on the border; with left 0, ends at h -5 are drawn along h
  // 0.
  const FPoint a(clamp(from.h, fLeft, fRight), clamp(from.v, fTop, fBottom));
  const FPoint b(clamp(to.h, fLeft, fRight), clamp(to.v, fTop, fBottom));
  DrawSegment(a, b);
}

void LineClipper::LineToAlongBorder(const FPoint& target) {
  FPoint p0 = GetPen(), p1 = target;
  fPenH = target.h;
  fPenV = target.v;
  SInt16 c0 = OutCode(p0), c1 = OutCode(p1);
  for (;;) {
    if ((c0 | c1) == 0) {
      DrawSegment(p0, p1);
      return;
    }
    // Both ends lie beyond one edge, so only the segment's clamped image on the border is drawn.
    if (c0 & c1) {
      DrawBorderSegment(p0, p1);
      return;
    }
    if (c0) {
      const FPoint before = p0;
      p0 = Crossing(p0, p1, c0);
      c0 = OutCode(p0);
      // The dropped start is drawn as its clamped image, which keeps the outline connected.
      DrawBorderSegment(before, p0);
    } else {
      p1 = Crossing(p0, p1, c1);
      c1 = OutCode(p1);
      // A crossing that is still outside, past a corner, is cut again by the loop.
      if (c1 == 0) {
        DrawSegment(p0, p1);
        DrawBorderSegment(p1, target);
        return;
      }
    }
  }
}
