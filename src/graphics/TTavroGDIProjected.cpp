// Textures laid onto the sky: a flat quad of window points, a quad of sky directions subdivided
// on the unit sphere until its pieces are nearly flat on screen, and a patch stepped along great
// circles. Only OpenGL draws them.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "graphics/TOpenGLDrawer.h"
#include "graphics/TOpenGLTexture.h"
#include "graphics/TTavroGDI.h"
#include "graphics/UDrawingHooks.h"
#include "utilities/TCartesian.h"

namespace {

// Counts flat textured quads for the whole process and is never reset here. Each piece of a
// subdivided quad adds one.
SInt32 sTexturedQuads = 0;

FPoint Average(const FPoint& a, const FPoint& b) {
  return FPoint((a.h + b.h) / 2, (a.v + b.v) / 2);
}

TCartesian NormalisedSum(const TCartesian& a, const TCartesian& b) {
  TCartesian m;
  // The direction between a and b, used as the middle of an edge or a diagonal when quads are
  // split on the sphere.
  m.SetNormalisedSum(a, b);
  return m;
}

// Texture coordinates of corners in ring order, placed by the ring rule.
QuadTexCoords Ring(const FPoint& t0, const FPoint& t1, const FPoint& t2, const FPoint& t3) {
  // Slots [0], [2], [3], [1] receive corners 0 to 3. This inverts DrawTexturedQuad's texIndex
  // table, so each corner gets its own coordinate back.
  QuadTexCoords q;
  q.coords[0] = t0;
  q.coords[2] = t1;
  q.coords[3] = t2;
  q.coords[1] = t3;
  return q;
}

// How far the projection of the pair's middle lies off the line through their projections; the
// projected length goes to the total.
double Bulge(TScene* scene, SInt32 frameType, const TCartesian& a, const TCartesian& b,
             double& total) {
  // Projects both ends and their middle direction. The distance comes from a cross product divided
  // by the projected length. Example: ends at (0,0) and (10,0) with the middle at (5,3) give |5·0
  // − 3·10| / 10 = 3, and total grows by 10.
  const auto skyToWindow = DrawingHooks().skyToWindow;
  FPoint pa, pb, pm;
  skyToWindow(scene, frameType, a, pa);
  skyToWindow(scene, frameType, b, pb);
  skyToWindow(scene, frameType, NormalisedSum(a, b), pm);
  const double dh = pb.h - pa.h, dv = pb.v - pa.v;
  const double lengthSquared = dh * dh + dv * dv;
  const double length = std::sqrt(lengthSquared);
  total += length;
  // When both ends project to nearly the same point, 0 is returned so the division never runs;
  // their near-zero length is still added.
  if (lengthSquared < 1e-18) return 0;
  return std::fabs((pm.h - pa.h) * dv - (pm.v - pa.v) * dh) / length;
}

}  // namespace

SInt32 TexturedQuadsDrawn() {
  return sTexturedQuads;
}

void TTavroGDI::DrawTexturedQuad(TOpenGLTexture* texture, SInt32 state, float brightness,
                                 const FPoint& c0, const FPoint& c1, const FPoint& c2,
                                 const FPoint& c3, const QuadTexCoords& coords, const FColour* tint,
                                 float alpha) {
  // Without a drawer nothing is drawn and the counter is left unchanged.
  if (!fDrawer) return;
  fDrawer->SwitchState(state);
  BindGLTexture(texture ? texture->GetTextureID() : 0, false);
  FColour colour = tint ? *tint : kWhiteFColour;
  // The RGB values are scaled by brightness times alpha, and alpha is then set on its own.
  // Example: a white tint with brightness 0.5 and alpha 0.8 gives RGB 0.4 and alpha 0.8.
  colour.ScaleRGB(brightness * alpha);
  colour.alpha = alpha;
  glColor4f(colour.red, colour.green, colour.blue, colour.alpha);
  glBegin(GL_QUADS);
  const FPoint* corners[4] = {&c0, &c1, &c2, &c3};
  // Pairs corner i with its coordinate slot: C0 with [0], C1 with [2], C2 with [3] and C3 with
  // [1].
  const int texIndex[4] = {0, 2, 3, 1};
  for (int i = 0; i < 4; ++i) {
    glTexCoord2f(coords.coords[texIndex[i]].h, coords.coords[texIndex[i]].v);
    glVertex2f(corners[i]->h, corners[i]->v);
  }
  glEnd();
  ++sTexturedQuads;
}

void TTavroGDI::DrawProjectedTexturedQuad(SInt32 depth, TOpenGLTexture* texture, SInt32 state,
                                          float brightness, const TCartesian& c0,
                                          const TCartesian& c1, const TCartesian& c2,
                                          const TCartesian& c3, SInt32 frameType,
                                          const QuadTexCoords& coords, const FColour* tint,
                                          TScene* scene, float alpha) {
  if (!scene) return;
  const SDrawingHooks& hooks = DrawingHooks();
  FPoint p[4];
  bool anyVisible = false;
  const TCartesian* c[4] = {&c0, &c1, &c2, &c3};
  // Uses |= so every corner is projected, even after one is found visible, because all four points
  // are needed below.
  for (int i = 0; i < 4; ++i) anyVisible |= hooks.skyToWindow(scene, frameType, *c[i], p[i]);
  if (!anyVisible) return;
  // The projected corners' bounding box is checked against the view frame, and a quad wholly
  // outside it is dropped.
  float left = p[0].h, right = p[0].h, top = p[0].v, bottom = p[0].v;
  for (const FPoint& q : p) {
    left = std::min(left, q.h);
    right = std::max(right, q.h);
    top = std::min(top, q.v);
    bottom = std::max(bottom, q.v);
  }
  const FRect view = hooks.viewFrame(scene);
  if (right < view.left || left > view.right || bottom < view.top || top > view.bottom) return;
  // Depth 3 or more draws one flat quad. Each lower level splits into four, so depth 2 gives 4
  // pieces, depth 0 gives 64 and depth −2 gives 1024, less any culled.
  if (depth > 2) {
    DrawTexturedQuad(texture, state, brightness, p[0], p[1], p[2], p[3], coords, tint, alpha);
    return;
  }
  // m is the middle of the diagonal C0–C2 and serves as the shared inner corner; the e values are
  // the edge middles.
  const TCartesian m = NormalisedSum(c0, c2), e01 = NormalisedSum(c0, c1),
                   e03 = NormalisedSum(c0, c3), e32 = NormalisedSum(c3, c2),
                   e12 = NormalisedSum(c1, c2);
  // The corners' coordinates: C0 [0], C1 [2], C2 [3], C3 [1].
  const FPoint& t0 = coords.coords[0];
  const FPoint& t1 = coords.coords[2];
  const FPoint& t2 = coords.coords[3];
  const FPoint& t3 = coords.coords[1];
  // tm averages the coordinates of the opposite corners C0 and C2, and each edge middle averages
  // its two corners' coordinates.
  const FPoint tm = Average(coords.coords[0], coords.coords[3]);
  const FPoint t01 = Average(coords.coords[0], coords.coords[2]);
  const FPoint t03 = Average(coords.coords[0], coords.coords[1]);
  const FPoint t32 = Average(coords.coords[1], coords.coords[3]);
  const FPoint t12 = Average(coords.coords[2], coords.coords[3]);
  const SInt32 next = depth + 1;
  // The four children are the quarters at C0, C3, C2 and C1. Each keeps the parent's corner
  // winding and has its coordinates placed back by Ring.
  DrawProjectedTexturedQuad(next, texture, state, brightness, c0, e01, m, e03, frameType,
                            Ring(t0, t01, tm, t03), tint, scene, alpha);
  DrawProjectedTexturedQuad(next, texture, state, brightness, e03, m, e32, c3, frameType,
                            Ring(t03, tm, t32, t3), tint, scene, alpha);
  DrawProjectedTexturedQuad(next, texture, state, brightness, m, e12, c2, e32, frameType,
                            Ring(tm, t12, t2, t32), tint, scene, alpha);
  DrawProjectedTexturedQuad(next, texture, state, brightness, e01, c1, e12, m, frameType,
                            Ring(t01, t1, t12, tm), tint, scene, alpha);
}

SInt32 TTavroGDI::ProjectedQuadDepth(const TCartesian& c0, const TCartesian& c1,
                                     const TCartesian& c2, SInt32 frameType, TScene* scene) {
  const SDrawingHooks& hooks = DrawingHooks();
  double total = 0;
  // Only the diagonal C0–C2 and the edge C1–C2 are measured, and C3 is not. The summed pixel
  // bulges choose the depth.
  const double bulge =
      Bulge(scene, frameType, c0, c2, total) + Bulge(scene, frameType, c1, c2, total);
  // Example: a bulge of 12 gives depth 1, so 16 pieces are drawn; a bulge of 0.5 gives 3, one
  // piece.
  SInt32 depth = bulge > 20 ? 0 : bulge > 10 ? 1 : bulge > 1 ? 2 : 3;
  if (hooks.usesDomeProjection()) {
    // With the dome projection, a bulge of 12 goes from depth 1 to 0. The second step then stops
    // at zero. A bulge of 0.5 goes from 3 to 2.
    if (bulge > 0.1) --depth;
    if (bulge > 5 && depth > 0) --depth;
  }
  // Quads whose measured projected lengths sum to more than 200 are split at least once, even when
  // nearly flat.
  if (total > 200 && depth > 2) depth = 2;
  if (!fDrawer && depth < 2) depth = 2;
  // This projection id takes two extra levels, and the depth may fall below zero.
  if (hooks.projectionId(scene) == 4812) depth -= 2;
  return depth;
}

void TTavroGDI::DrawProjectedTexturedQuadAuto(TOpenGLTexture* texture, SInt32 state,
                                              float brightness, const TCartesian& c0,
                                              const TCartesian& c1, const TCartesian& c2,
                                              const TCartesian& c3, SInt32 frameType,
                                              const QuadTexCoords& coords, const FColour* tint,
                                              TScene* scene, float alpha) {
  if (!scene) return;
  const SInt32 depth = ProjectedQuadDepth(c0, c1, c2, frameType, scene);
  DrawProjectedTexturedQuad(depth, texture, state, brightness, c0, c1, c2, c3, frameType, coords,
                            tint, scene, alpha);
}

void TTavroGDI::DrawTexturedSkyPatch(TScene* scene, TOpenGLTexture* texture,
                                     const FRect& textureRect, SInt32 state, float brightness,
                                     float alpha, const FPoint& size, const FPoint points[5]) {
  // Nothing is drawn without a drawer and a scene, or when either size is not positive.
  if (!fDrawer || !scene || size.h <= 0 || size.v <= 0) return;
  BindGLTexture(texture ? texture->GetTextureID() : 0, false);
  fDrawer->SwitchState(state);
  FColour colour = kWhiteFColour;
  colour.ScaleRGB(brightness * alpha);
  glColor4f(colour.red, colour.green, colour.blue, alpha);
  const SDrawingHooks& hooks = DrawingHooks();
  TCartesian corner[4];
  // points[1] to points[4] become corners 0 to 3 as view directions.
  for (int i = 0; i < 4; ++i) hooks.windowToView(scene, points[i + 1], corner[i]);
  // The point (a, b) of the patch: at b between the points at a of the edges 0-1 and 2-3.
  auto patch = [&](double a, double b) {
    TCartesian p, q, out;
    InterpolateDirection(p, a, corner[0], corner[1], false);
    InterpolateDirection(q, a, corner[2], corner[3], false);
    InterpolateDirection(out, b, p, q, false);
    return out;
  };
  const double scale = hooks.projectionScale(scene);
  // Counts are scale² / size / 13 + 1, truncated. Example: scale 100 and size.h 50 give 100·2/13 +
  // 1 ≈ 16.4, so 16 columns.
  const int columns = static_cast<int>(scale * (scale / size.h) / 13 + 1);
  const int rows = static_cast<int>(scale * (scale / size.v) / 13 + 1);
  // Skips drawing when a count comes out at zero or below.
  if (columns <= 0 || rows <= 0) return;
  const float width = textureRect.right - textureRect.left;
  const float height = textureRect.bottom - textureRect.top;
  // The lower edge of each row becomes the next row's upper edge. Each boundary is computed once,
  // and neighbouring rows share exact vertices.
  TCartesian upperStart = patch(0, 0), upperEnd = patch(1, 0);
  for (int i = 0; i < rows; ++i) {
    // Row fractions map linearly from the texture rectangle's top to its bottom.
    const double f0 = double(i) / rows, f1 = double(i + 1) / rows;
    const float t0 = textureRect.top + height * static_cast<float>(f0);
    const float t1 = textureRect.top + height * static_cast<float>(f1);
    const TCartesian lowerStart = patch(0, f1), lowerEnd = patch(1, f1);
    glBegin(GL_QUAD_STRIP);
    // Runs to columns inclusive, so each strip has columns + 1 vertex pairs and makes columns
    // quads.
    for (int j = 0; j <= columns; ++j) {
      const double f = double(j) / columns;
      const float s = textureRect.left + width * static_cast<float>(f);
      TCartesian upper, lower;
      InterpolateDirection(upper, f, upperStart, upperEnd, false);
      InterpolateDirection(lower, f, lowerStart, lowerEnd, false);
      FPoint pu, pl;
      hooks.viewToWindow(scene, upper, pu);
      hooks.viewToWindow(scene, lower, pl);
      // Upper and lower vertices alternate, which is the order a quad strip needs to span the row.
      glTexCoord2f(s, t0);
      glVertex2f(pu.h, pu.v);
      glTexCoord2f(s, t1);
      glVertex2f(pl.h, pl.v);
    }
    glEnd();
    upperStart = lowerStart;
    upperEnd = lowerEnd;
  }
}
