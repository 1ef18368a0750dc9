// The drawer's operations on whole polygons (GLU tessellation, graded fans and strips), the
// stencil mask cut out by a polygon, and the writes of the destination-alpha plane.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "graphics/TOpenGLDrawer.h"
#include "graphics/TPolygon.h"
#include "graphics/TTavroOS.h"

namespace {

// The one tessellator of the program, made on first use.
GLUtesselator* sTessellator = nullptr;
// The records the combine step made for the polygon being tessellated; freed when it ends.
std::vector<TessVertex*> sCombineRecords;
// Count of combine records allocated and not yet freed. TessCombine raises it and
// TessellatePolygons lowers it by the number it frees, so GetLiveCombineRecords shows whether any
// record outlives a tessellation.
SInt32 sLiveCombineRecords = 0;

void TessBegin(GLenum type) {
  glBegin(type);
}

void TessEnd() {
  glEnd();
}

// GLU vertex callback. The data is the TessVertex pointer passed to gluTessVertex, so the colour
// comes from the fill colour of the owning polygon. A vertex with no owner keeps whatever colour
// is current.
void TessVertexStep(void* data) {
  const TessVertex* v = static_cast<const TessVertex*>(data);
  if (v->owner) {
    const FColour& c = v->owner->GetFillColour();
    glColor4f(c.red, c.green, c.blue, c.alpha);
  }
  glVertex2d(v->x, v->y);
}

void TessError(GLenum) {}

// Where contours cross, GLU asks for a new vertex at coords, blended from up to four neighbours.
// The record takes the owner of the non-null neighbour with the largest weight, so the joined
// point is coloured like the polygon that dominates it. For example, weights 0.25 and 0.75 pick
// the owner of data[1]. If data[0] is null and wins, the owner is null.
void TessCombine(GLdouble coords[3], void* data[4], GLfloat weight[4], void** out) {
  int heaviest = 0;
  for (int i = 1; i < 4; ++i)
    if (data[i] && weight[i] > weight[heaviest]) heaviest = i;
  // Records are freed with std::free only after gluTessEndPolygon. If allocation fails, GLU is
  // handed null.
  auto* record = static_cast<TessVertex*>(TTavroOS::Allocate(sizeof(TessVertex)));
  if (!record) {
    *out = nullptr;
    return;
  }
  const TessVertex* source = static_cast<const TessVertex*>(data[heaviest]);
  *record = TessVertex{coords[0], coords[1], coords[2], source ? source->owner : nullptr, -1};
  sCombineRecords.push_back(record);
  ++sLiveCombineRecords;
  *out = record;
}

// Makes the shared tessellator and registers its five callbacks. Later calls return the same
// object. If gluNewTess fails, null is returned and the next call tries again.
GLUtesselator* Tessellator() {
  if (sTessellator) return sTessellator;
  sTessellator = gluNewTess();
  if (!sTessellator) return nullptr;
  using Callback = void (*)();
  gluTessCallback(sTessellator, GLU_TESS_BEGIN, reinterpret_cast<Callback>(TessBegin));
  gluTessCallback(sTessellator, GLU_TESS_VERTEX, reinterpret_cast<Callback>(TessVertexStep));
  gluTessCallback(sTessellator, GLU_TESS_END, reinterpret_cast<Callback>(TessEnd));
  gluTessCallback(sTessellator, GLU_TESS_ERROR, reinterpret_cast<Callback>(TessError));
  gluTessCallback(sTessellator, GLU_TESS_COMBINE, reinterpret_cast<Callback>(TessCombine));
  return sTessellator;
}

void Vertex(const FPoint& p) {
  glVertex2f(p.h, p.v);
}

void Colour(const FColour& c) {
  glColor4f(c.red, c.green, c.blue, c.alpha);
}

}  // namespace

SInt32 TOpenGLDrawer::GetLiveCombineRecords() {
  return sLiveCombineRecords;
}

// Feeds every polygon as one contour of a single GLU polygon with normal +z. Overlaps and holes
// are therefore resolved by the tessellator's winding rule, not drawn once per polygon. The list
// is indexed from 1.
void TOpenGLDrawer::TessellatePolygons(const TArray<TPolygon*>& polygons) {
  GLUtesselator* tess = Tessellator();
  if (!tess) return;
  gluTessNormal(tess, 0, 0, 1);
  gluTessBeginPolygon(tess, nullptr);
  // The flag passed to BuildTessVertices alternates with the list index, and skipped null or empty
  // slots still flip it. Items 1, 2 and 3 get true, false and true.
  bool forward = true;
  for (SInt32 i = 1; i <= polygons.GetCount(); ++i) {
    TPolygon* polygon = polygons.ItemAt(i);
    if (polygon && polygon->BuildTessVertices(forward) && polygon->GetTessVertexCount() > 0) {
      gluTessBeginContour(tess);
      // GLU reads three doubles starting at x, which the records lay out as x, y, z. It keeps
      // these pointers until gluTessEndPolygon, so each polygon's vertex array must stay in place
      // until then.
      TessVertex* v = const_cast<TessVertex*>(polygon->GetTessVertices());
      for (SInt32 k = 0; k < polygon->GetTessVertexCount(); ++k)
        gluTessVertex(tess, &v[k].x, &v[k]);
      gluTessEndContour(tess);
    }
    forward = !forward;
  }
  gluTessEndPolygon(tess);
  // GLU is done with the records its combine step asked for.
  for (TessVertex* record : sCombineRecords) std::free(record);
  sLiveCombineRecords -= static_cast<SInt32>(sCombineRecords.size());
  sCombineRecords.clear();
}

// A radial grade: the centre vertex is the reference point in centreColour, and the outline
// vertices are in the fill colour. The first point is sent again to close the last wedge. With 4
// points the fan has 6 vertices and 4 triangles.
void TOpenGLDrawer::FillPolygonFan(const TPolygon* polygon, const FColour& centreColour) {
  if (!polygon) return;
  const SInt32 n = polygon->GetCount();
  glBegin(GL_TRIANGLE_FAN);
  Colour(centreColour);
  Vertex(polygon->GetReferencePoint());
  Colour(polygon->GetFillColour());
  for (SInt32 i = 1; i <= n; ++i) Vertex(polygon->PointAt(i));
  if (n > 0) Vertex(polygon->PointAt(1));
  glEnd();
}

// Builds a quad strip that pairs point i of each outline, coloured with each outline's fill
// colour. When first is shorter, its last point is reused: with 3 points against 5, first supplies
// 1, 2, 3, 3, 3. Points of first beyond second's count are never used.
void TOpenGLDrawer::FillBetweenPolygons(const TPolygon* first, const TPolygon* second) {
  // A first outline of no points has no point to repeat.
  if (!first || !second || first->GetCount() == 0) return;
  const SInt32 n = second->GetCount();
  const SInt32 firstCount = first->GetCount();
  const FColour& a = first->GetFillColour();
  const FColour& b = second->GetFillColour();
  glBegin(GL_QUAD_STRIP);
  for (SInt32 i = 1; i <= n; ++i) {
    Colour(a);
    Vertex(first->PointAt(std::min(i, firstCount)));
    Colour(b);
    Vertex(second->PointAt(i));
  }
  if (n > 0) {
    Colour(a);
    Vertex(first->PointAt(1));
    Colour(b);
    Vertex(second->PointAt(1));
  }
  glEnd();
}

// Fills the polygon into the stencil plane as 1 with colour writes off. It then sets the test so
// that later drawing passes only inside the polygon, or only outside it when outside is true. The
// polygon is consumed: it is deleted and holder is set to null. Stencil testing stays on until
// EndStencilClip.
void TOpenGLDrawer::BeginStencilClip(TPolygon*& holder, bool outside) {
  if (!holder) return;
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glStencilMask(~0u);
  glClearStencil(0);
  glEnable(GL_STENCIL_TEST);
  glClear(GL_STENCIL_BUFFER_BIT);
  glStencilFunc(GL_ALWAYS, 1, 1);
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  holder->Fill(kWhiteFColour);
  delete holder;
  holder = nullptr;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  glStencilFunc(outside ? GL_NOTEQUAL : GL_EQUAL, 1, 1);
}

void TOpenGLDrawer::EndStencilClip() {
  glDisable(GL_STENCIL_TEST);
}

// With blending (ONE, ONE) and colour (0,0,0,1), RGB gains nothing and alpha gains 1, so
// destination alpha inside the rectangle saturates to 1 while colour is unchanged. Texturing,
// lighting, blending and the blend factors are restored afterwards.
void TOpenGLDrawer::MarkAlphaOpaque(const FRect& rect) {
  if (!fDrawing || !HasDestinationAlpha()) return;
  const bool texturing = glIsEnabled(GL_TEXTURE_2D), blending = glIsEnabled(GL_BLEND),
             lighting = glIsEnabled(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  GLint source = GL_ONE, destination = GL_ZERO;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  glBlendFunc(GL_ONE, GL_ONE);
  glColor4f(0, 0, 0, 1);
  glBegin(GL_QUADS);
  glVertex2f(rect.left, rect.bottom);
  glVertex2f(rect.right, rect.bottom);
  glVertex2f(rect.right, rect.top);
  glVertex2f(rect.left, rect.top);
  glEnd();
  glBlendFunc(static_cast<GLenum>(source), static_cast<GLenum>(destination));
  if (texturing) glEnable(GL_TEXTURE_2D);
  if (!blending) glDisable(GL_BLEND);
  if (lighting) glEnable(GL_LIGHTING);
}

// Blending (DST_COLOR, ZERO) with colour (1,1,1,0) multiplies RGB by 1 and alpha by 0, so the quad
// over the viewport size zeroes destination alpha and keeps colour. Texturing is turned off
// through DisableGLTexturing and is not restored.
void TOpenGLDrawer::ClearDestinationAlpha() {
  if (!fDrawing || !HasDestinationAlpha()) return;
  DisableGLTexturing();
  const bool blending = glIsEnabled(GL_BLEND), lighting = glIsEnabled(GL_LIGHTING);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLint source = GL_ONE, destination = GL_ZERO;
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  glBlendFunc(GL_DST_COLOR, GL_ZERO);
  glColor4f(1, 1, 1, 0);
  const float w = static_cast<float>(viewport[2]), h = static_cast<float>(viewport[3]);
  glBegin(GL_QUADS);
  glVertex2f(0, 0);
  glVertex2f(w, 0);
  glVertex2f(w, h);
  glVertex2f(0, h);
  glEnd();
  glBlendFunc(static_cast<GLenum>(source), static_cast<GLenum>(destination));
  if (!blending) glDisable(GL_BLEND);
  if (lighting) glEnable(GL_LIGHTING);
}
