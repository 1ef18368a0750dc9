// The OpenGL side of the drawing facade: the few drawer and GL calls the facade's GL paths make.
#pragma once

#include "graphics/FColour.h"
#include "platform/quicktime/MacTypes.h"
#include "utilities/FGeometry.h"

class TOpenGLDrawer;
class TPolygon;
class LString;

namespace FacadeGL {

bool IsAvailable(TOpenGLDrawer* drawer);
void SetColour(const FColour& colour);
void DrawLine(TOpenGLDrawer* drawer, const FPoint& from, const FPoint& to, const FColour& colour,
              float width, UInt32 flags);
void FillRect(TOpenGLDrawer* drawer, const FRect& rect, const FColour& colour);
void SetLineWidth(TOpenGLDrawer* drawer, float width);
void SwitchState(TOpenGLDrawer* drawer, SInt32 state);
void DisableTexturing();
// Line strip, filled triangle, filled quadrilateral and quad strip through the points.
void LineStrip(const FPoint* points, int count);
void Triangle(const FPoint& a, const FPoint& b, const FPoint& c);
void Quad(const FPoint& a, const FPoint& b, const FPoint& c, const FPoint& d);
void QuadStrip(const FPoint* points, int count);
// The drawer's bitmap font for the face, at the pen (h, v).
void DrawString(TOpenGLDrawer* drawer, const FPoint& at, const LString& font, SInt16 size,
                SInt16 face, const LString& text);
// Tessellates the polygon's outline in its fill colour.
void FillPolygon(TOpenGLDrawer* drawer, TPolygon& polygon);

}  // namespace FacadeGL
