// The application's themed disclosure triangle, as the framework's tables draw and track it.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/QDGeometry.h"

class LPane;

// Draws the triangle in the rectangle: pointing down when expanded, right otherwise; darker
// when pressed, grey when the pane is not active. Answers 0.
SInt16 DrawDisclosureTriangle(const QDRect& rect, bool expanded, bool pressed, SInt32 value,
                              LPane* pane);
// Follows the mouse until its button is released: true when released inside the rectangle;
// false at once for a click outside it.
bool TrackDisclosureTriangle(const QDRect& rect, QDPoint click, bool expanded, LPane* pane,
                             SInt32 value);
