// The disclosure triangles of outline-browser rows and hierarchy tables, drawn as the
// interface's triangle element (closed or open, normal or pressed), with their click tracking.
#pragma once

#include "platform/quicktime/MacTypes.h"
#include "utilities/QDGeometry.h"

class LPane;

// Draws the triangle in the rectangle: open or closed, pressed or not, faded when the pane is
// not active and shown. Answers 0.
SInt16 DrawDisclosureTriangle(const QDRect& rect, bool open, bool pressed, SInt32 value,
                              LPane* pane);
// The same for hierarchy tables.
SInt16 DrawDisclosureTriangleInTable(const QDRect& rect, bool open, bool pressed, SInt32 value,
                                     LPane* pane);
// Follows the mouse until its button is released, drawing the triangle pressed while inside:
// true when released inside the rectangle (the triangle then shows the new state); false at
// once for a click that starts outside it.
bool TrackDisclosureTriangle(const QDRect& rect, QDPoint click, bool open, LPane* pane,
                             SInt32 value);
