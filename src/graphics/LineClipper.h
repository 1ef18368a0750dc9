// The clipping stage of lines drawn through the drawing facade without OpenGL: Cohen-Sutherland
// clipping to the view's rectangle, either dropping what lies outside or, for outlines that will
// be filled, running the outside parts along the rectangle's border.
#pragma once

#include "graphics/FColour.h"
#include "utilities/FGeometry.h"
#include "utilities/QDGeometry.h"

// The slope of the segment and whether it is flat (|dv| <= |dh|): dv / dh when flat, else dh / dv.
bool LineSlope(const FPoint& from, const FPoint& to, float& slope);

class LineClipper {
 public:
  // 8 below, else 4 above; plus 2 right of, else 1 left of; 0 inside, edges included.
  SInt16 OutCode(const FPoint& p) const;
  static SInt16 RectOutCode(SInt32 h, SInt32 v, const QDRect& rect);

  // Sets the rectangle and takes the pen from the facade's pen location.
  void SetClipRect(const FRect& rect);
  void MoveTo(const FPoint& p);
  // Clipped line from the pen in the facade's colour and pen width; the pen moves there.
  void LineTo(const FPoint& p);
  void LineToInt(SInt32 h, SInt32 v);
  void DrawClippedLine(const FPoint& from, const FPoint& to, const FColour& colour, float width,
                       UInt32 flags);
  // A line whose outside parts follow the border.
  void LineToAlongBorder(const FPoint& p);
  void DrawSegment(const FPoint& from, const FPoint& to);
  void DrawBorderSegment(const FPoint& from, const FPoint& to);
  bool IsInside(const FPoint& p) const { return OutCode(p) == 0; }
  FPoint GetPen() const { return FPoint(fPenH, fPenV); }

 private:
  // The crossing of the segment from p0 towards p1 with the border the outcode names.
  FPoint Crossing(const FPoint& p0, const FPoint& p1, SInt16 code) const;
  void CurrentPen(FColour& colour, float& width) const;

  float fPenV = 0;
  float fPenH = 0;
  float fBottom = 0;
  float fTop = 0;
  float fRight = 0;
  float fLeft = 0;
};

extern LineClipper gLineClipper;
