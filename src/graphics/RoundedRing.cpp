/*
 * Builds a closed, singly linked ring from four corners, smooths it by corner cutting and draws
 * it. Each pass puts two points at 29.3% and 70.7% along every edge, so the point count doubles.
 * CutCorner throws when allocation fails, so Build frees a partial ring in one place. Fill and
 * Frame draw with GL when the facade has a drawer, and through gLineClipper otherwise.
 */
#include "graphics/RoundedRing.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "graphics/FColour.h"
#include "graphics/LineClipper.h"
#include "graphics/TOpenGLDrawer.h"
#include "graphics/TPolygon.h"
#include "graphics/TTavroGDI.h"

namespace {

// One cutting pass is made for each threshold below the size; a size of 55 passes 8, 20 and 50,
// giving level 3.
const float kLevelThresholds[5] = {8, 20, 50, 120, 200};
// 1 - 1/sqrt(2).
const float kCutRatio = 0.29289323f;

FColour ScaledColour(const QDColour& colour, double alpha) {
  FColour c(colour);
  c.ScaleRGB(static_cast<float>(alpha));
  c.alpha = static_cast<float>(alpha);
  return c;
}

// Sets the drawer's state and the colour for a ring drawn with GL; false when GL does not draw.
bool StartGL(SInt32 state, const QDColour& colour, double alpha) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (!drawer) return false;
  drawer->SwitchState(state);
  DisableGLTexturing();
  const FColour c = ScaledColour(colour, alpha);
  glColor4f(c.red, c.green, c.blue, c.alpha);
  return true;
}

// Sends the ring's points as vertices, the first again at the end to close it.
void SendClosedRing(const RoundedRing::Point* first) {
  const RoundedRing::Point* p = first;
  do {
    glVertex2f(p->h, p->v);
    p = p->next;
  } while (p != first);
  glVertex2f(first->h, first->v);
}

// Traces the ring through the line clipper from its first point round to it again.
void TraceClosedRing(const RoundedRing::Point* first, void (LineClipper::*lineTo)(const FPoint&)) {
  gLineClipper.MoveTo(FPoint(first->h, first->v));
  for (const RoundedRing::Point* p = first->next; p != first; p = p->next)
    (gLineClipper.*lineTo)(FPoint(p->h, p->v));
  (gLineClipper.*lineTo)(FPoint(first->h, first->v));
}

}  // namespace

void RoundedRing::Clear() {
  if (!fFirst) return;
  Point* p = fFirst->next;
  // Stops on returning to fFirst or at a null link.
  while (p && p != fFirst) {
    Point* next = p->next;
    delete p;
    p = next;
  }
  delete fFirst;
  fFirst = nullptr;
  fLevel = 0;
}

SInt32 RoundedRing::CountPoints() const {
  if (!fFirst) return 0;
  SInt32 n = 1;
  // Level 0 gives 4 points and each pass doubles them, so level 5 gives 128.
  for (const Point* p = fFirst->next; p != fFirst; p = p->next) ++n;
  return n;
}

FPoint RoundedRing::CutCorner(Point* p) {
  Point* q = p->next;
  // The far cut lies at 70.7% of the edge and links to q; on an edge from h 0 to 100 it lands at
  // 70.71, and the answer is 29.29.
  auto* cut = new (std::nothrow)
      Point{p->v + (1 - kCutRatio) * (q->v - p->v), p->h + (1 - kCutRatio) * (q->h - p->h), q};
  // Throwing lets Build's catch free the whole ring.
  if (!cut) throw std::bad_alloc();
  p->next = cut;
  return FPoint(p->h + kCutRatio * (q->h - p->h), p->v + kCutRatio * (q->v - p->v));
}

bool RoundedRing::Build(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3) {
  Clear();
  const FPoint corners[4] = {p0, p1, p2, p3};
  Point* made[4] = {nullptr, nullptr, nullptr, nullptr};
  for (int i = 0; i < 4; ++i) {
    made[i] = new (std::nothrow) Point{corners[i].v, corners[i].h, nullptr};
    if (!made[i]) {
      // Deleting the null slots as well is harmless.
      for (Point* m : made) delete m;
      return false;
    }
  }
  for (int i = 0; i < 4; ++i) made[i]->next = made[(i + 1) % 4];
  fFirst = made[0];
  const float dh = std::fabs(p2.h - p0.h), dv = std::fabs(p2.v - p0.v);
  // The size comes from the p0-p2 diagonal: dh 30 and dv 40 give 70 - 15 = 55.
  const float d = dh + dv - std::min(dh, dv) / 2;
  SInt32 level = 0;
  while (level < 5 && kLevelThresholds[level] < d) ++level;
  try {
    // n doubles because each cut adds one point per edge.
    for (SInt32 pass = 0, n = 4; pass < level; ++pass, n *= 2) {
      Point* p = fFirst;
      FPoint firstMoved;
      for (SInt32 i = 0; i < n; ++i) {
        // q is taken before the cut, because the cut relinks p to the new point.
        Point* q = p->next;
        const FPoint moved = CutCorner(p);
        // The first point moves after the pass: the last edge still starts from where it was.
        if (i == 0) {
          firstMoved = moved;
        } else {
          p->v = moved.v;
          p->h = moved.h;
        }
        p = q;
      }
      fFirst->v = firstMoved.v;
      fFirst->h = firstMoved.h;
    }
  } catch (const std::bad_alloc&) {
    // Each cut keeps the ring a cycle, so Clear can walk it.
    Clear();
    return false;
  }
  // The level is kept only for a complete build.
  fLevel = level;
  return true;
}

void RoundedRing::Fill(const QDColour& colour, float centreV, float centreH, double alpha) {
  if (!fFirst) return;
  if (StartGL(kDefault, colour, alpha)) {
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(centreH, centreV);
    SendClosedRing(fFirst);
    glEnd();
    return;
  }
  // Without GL the ring is traced with LineToAlongBorder, so the parts outside the view run along
  // its border and the outline stays closed; the polygon is then closed and filled.
  TPolygon polygon;
  TraceClosedRing(fFirst, &LineClipper::LineToAlongBorder);
  gGDI.SetForeColour(colour);
  polygon.Close();
  polygon.Fill(FColour(colour));
}

void RoundedRing::Frame(const QDColour& colour, double alpha) {
  if (!fFirst) return;
  if (StartGL(kAlphaBlendSmooth, colour, alpha)) {
    glBegin(GL_LINE_STRIP);
    SendClosedRing(fFirst);
    glEnd();
    return;
  }
  // Plain LineTo drops the outside parts, since a frame need not stay closed.
  gGDI.SetForeColour(colour);
  TraceClosedRing(fFirst, &LineClipper::LineTo);
}

void DrawRoundedQuad(bool frameIt, const QDColour& frameColour, bool fillIt,
                     const QDColour& fillColour, const FPoint& p0, const FPoint& p1,
                     const FPoint& p2, const FPoint& p3, const FPoint& centre, double alpha) {
  RoundedRing ring;
  if (!ring.Build(p0, p1, p2, p3)) return;
  // The fill is drawn before the frame, so the frame lies on top; the ring frees its points when
  // it goes out of scope.
  if (fillIt) ring.Fill(fillColour, centre.v, centre.h, alpha);
  if (frameIt) ring.Frame(frameColour, alpha);
}
