// The colours and edges of the drawn controls: the fixed colour ramp of 20 greys and blues,
// one-pixel points and the two halves of a bevelled edge.
#pragma once

#include "graphics/QDColour.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "utilities/QDGeometry.h"

inline constexpr int kRampColourCount = 20;
// Entry 0..19 of the ramp; an index outside it gives black.
QDColour GetRampColour(int index);
void PlotColouredPoint(SInt16 h, SInt16 v, const QDColour& colour);
// A line up the left edge and along the top (inset by the given amounts).
void DrawTopLeftEdge(const QDRect& rect, SInt16 top, SInt16 left, SInt16 bottom, SInt16 right);
// A line along the bottom and up the right edge.
void DrawBottomRightEdge(const QDRect& rect, SInt16 top, SInt16 left, SInt16 bottom, SInt16 right);
Pattern GetGrayPattern();
