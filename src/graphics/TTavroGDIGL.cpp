#include "graphics/TTavroGDIGL.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "graphics/TOpenGLDrawer.h"
#include "graphics/TPolygon.h"

namespace FacadeGL {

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

void QuadStrip(const FPoint* points, int count) {
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i < count; ++i) glVertex2f(points[i].h, points[i].v);
  glEnd();
}

void DrawString(TOpenGLDrawer*, const FPoint& at, const LString&, SInt16, SInt16, const LString&) {
  // The drawer's bitmap fonts come with the GL text issue; the raster position is set so that
  // the text would start at the pen.
  glRasterPos2f(at.h, at.v);
}

namespace {

void VertexStep(void* data) {
  const TessVertex* v = static_cast<const TessVertex*>(data);
  if (v->owner) SetColour(v->owner->GetFillColour());
  glVertex2d(v->x, v->y);
}

void CombineStep(GLdouble coords[3], void* data[4], GLfloat weight[4], void** out) {
  // New points keep the owner of the heaviest source record; they live until the next fill.
  static std::vector<TessVertex*> made;
  if (made.size() > 4096) {
    for (TessVertex* t : made) delete t;
    made.clear();
  }
  int heaviest = 0;
  for (int i = 1; i < 4; ++i)
    if (data[i] && weight[i] > weight[heaviest]) heaviest = i;
  auto* v = new TessVertex{
      coords[0], coords[1], 0,
      data[heaviest] ? static_cast<TessVertex*>(data[heaviest])->owner : nullptr, -1};
  made.push_back(v);
  *out = v;
}

}  // namespace

void FillPolygon(TOpenGLDrawer*, TPolygon& polygon) {
  if (!polygon.BuildTessVertices(true)) return;
  GLUtesselator* tess = gluNewTess();
  if (!tess) return;
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<void (*)()>(glBegin));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<void (*)()>(glEnd));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<void (*)()>(VertexStep));
  gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<void (*)()>(CombineStep));
  gluTessNormal(tess, 0, 0, 1);
  gluTessBeginPolygon(tess, nullptr);
  gluTessBeginContour(tess);
  TessVertex* v = const_cast<TessVertex*>(polygon.GetTessVertices());
  for (SInt32 i = 0; i < polygon.GetTessVertexCount(); ++i) gluTessVertex(tess, &v[i].x, &v[i]);
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
}

}  // namespace FacadeGL
