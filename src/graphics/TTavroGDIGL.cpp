/*
 * Thin wrappers for the facade's GL paths: some forward to the drawer and others issue
 * immediate-mode GL calls directly. None of them checks its drawer argument, so callers pass a
 * live drawer. The primitives draw with whatever colour, texture and state are current, so
 * SetColour, DisableTexturing and SwitchState come before them.
 */
#include "graphics/TTavroGDIGL.h"

#include <GL/gl.h>

#include "graphics/TOpenGLDrawer.h"
#include "graphics/TOpenGLFonts.h"
#include "graphics/TPolygon.h"

namespace FacadeGL {

// A null drawer answers false without being called; otherwise the drawer decides.
bool IsAvailable(TOpenGLDrawer* drawer) {
  return drawer && drawer->IsOpenGLAvailable();
}

void SetColour(const FColour& c) {
  glColor4f(c.red, c.green, c.blue, c.alpha);
}

void DrawLine(TOpenGLDrawer* drawer, const FPoint& from, const FPoint& to, const FColour& colour,
              float width, UInt32 flags) {
  drawer->DrawLine(from, to, colour, width, flags);
}

void FillRect(TOpenGLDrawer* drawer, const FRect& rect, const FColour& colour) {
  drawer->FillRect(rect, colour);
}

void SetLineWidth(TOpenGLDrawer* drawer, float width) {
  drawer->SetLineWidth(width);
}

void SwitchState(TOpenGLDrawer* drawer, SInt32 state) {
  drawer->SwitchState(state);
}

void DisableTexturing() {
  glDisable(GL_TEXTURE_2D);
}

void LineStrip(const FPoint* points, int count) {
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < count; ++i) glVertex2f(points[i].h, points[i].v);
  glEnd();
}

void Triangle(const FPoint& a, const FPoint& b, const FPoint& c) {
  glBegin(GL_TRIANGLES);
  for (const FPoint* p : {&a, &b, &c}) glVertex2f(p->h, p->v);
  glEnd();
}

void Quad(const FPoint& a, const FPoint& b, const FPoint& c, const FPoint& d) {
  glBegin(GL_QUADS);
  for (const FPoint* p : {&a, &b, &c, &d}) glVertex2f(p->h, p->v);
  glEnd();
}

// Under GL's quad-strip rule each further pair of points adds one quad, so an even count is
// expected.
void QuadStrip(const FPoint* points, int count) {
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i < count; ++i) glVertex2f(points[i].h, points[i].v);
  glEnd();
}

void DrawString(TOpenGLDrawer*, const FPoint& at, const LString& font, SInt16 size, SInt16 face,
                const LString& text) {
  // The raster position anchors the bitmap glyphs that DrawBitmapText draws; the drawer argument
  // is not used.
  glRasterPos2f(at.h, at.v);
  DrawBitmapText(font, size, face, text);
}

void FillPolygon(TOpenGLDrawer* drawer, TPolygon& polygon) {
  // TessellatePolygons takes a list, so the one polygon goes in by pointer and must outlive the
  // call.
  TArray<TPolygon*> list;
  list.Append(&polygon);
  drawer->TessellatePolygons(list);
}

}  // namespace FacadeGL
