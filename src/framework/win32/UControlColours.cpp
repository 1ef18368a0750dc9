/*
 * Supplies a fixed 20-entry colour ramp read by index, halving lighten and darken helpers on
 * QDColour, and point and edge drawing through the global gGDI facade. The edge helpers draw in
 * whatever foreground colour the facade holds, so callers set it first; PlotColouredPoint sets its
 * own colour.
 */
#include "framework/win32/UControlColours.h"

#include "framework/win32/UDrawingUtils.h"
#include "graphics/TTavroGDI.h"

namespace {
constexpr UInt16 kRamp[kRampColourCount][3] = {
    {0xFFFF, 0xFFFF, 0xFFFF}, {0xEEEE, 0xEEEE, 0xEEEE}, {0xDDDD, 0xDDDD, 0xDDDD},
    {0xCCCC, 0xCCCC, 0xCCCC}, {0xBBBB, 0xBBBB, 0xBBBB}, {0xAAAA, 0xAAAA, 0xAAAA},
    {0x9999, 0x9999, 0x9999}, {0x8888, 0x8888, 0x8888}, {0x7777, 0x7777, 0x7777},
    {0x6666, 0x6666, 0x6666}, {0x5555, 0x5555, 0x5555}, {0x4444, 0x4444, 0x4444},
    {0x2222, 0x2222, 0x2222}, {0x0000, 0x0000, 0x0000}, {0x3333, 0x3333, 0x3333},
    {0x1111, 0x1111, 0x1111}, {0xCCCC, 0xCCCC, 0xFFFF}, {0x9999, 0x9999, 0xFFFF},
    {0x6666, 0x6666, 0xCCCC}, {0x3333, 0x3333, 0x9999},
};
}  // namespace

QDColour GetRampColour(int index) {
  // A negative index, or 20 and above, gives black instead of reading past the table.
  if (index < 0 || index >= kRampColourCount) return QDColour{0, 0, 0};
  return QDColour{kRamp[index][0], kRamp[index][1], kRamp[index][2]};
}

QDColour QDColour::Lighten(const QDColour& c) {
  // Moves each channel halfway to white in double precision and truncates: 0 becomes 32767, and
  // 0x8000 becomes 49151.
  auto half = [](UInt16 v) { return UInt16((double(v) + 65535.0) / 2.0); };
  return QDColour{half(c.red), half(c.green), half(c.blue)};
}

QDColour QDColour::Darken(const QDColour& c) {
  // Halves each channel toward black with a right shift, so 65535 becomes 32767.
  return QDColour{UInt16(c.red >> 1), UInt16(c.green >> 1), UInt16(c.blue >> 1)};
}

bool QDColour::Equals(const QDColour& a, const QDColour& b) {
  return a == b;
}

bool QDColour::Differs(const QDColour& a, const QDColour& b) {
  return a != b;
}

void PlotColouredPoint(SInt16 h, SInt16 v, const QDColour& colour) {
  gGDI.SetForeColour(colour);
  gGDI.MoveTo(h, v);
  // A line from the point to itself marks that one point.
  gGDI.LineTo(h, v);
}

void DrawTopLeftEdge(const QDRect& r, SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) {
  // Right and bottom are exclusive, hence the minus one. For example, rect 0,0,10,10 with no inset
  // runs from (0,9) up to (0,0) and then across to (9,0).
  gGDI.MoveTo(r.left + left, r.bottom - bottom - 1);
  gGDI.LineTo(r.left + left, r.top + top);
  gGDI.LineTo(r.right - right - 1, r.top + top);
}

void DrawBottomRightEdge(const QDRect& r, SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) {
  gGDI.MoveTo(r.left + left, r.bottom - bottom - 1);
  gGDI.LineTo(r.right - right - 1, r.bottom - bottom - 1);
  gGDI.LineTo(r.right - right - 1, r.top + top);
}

Pattern GetGrayPattern() {
  return GetGreyPattern();
}
