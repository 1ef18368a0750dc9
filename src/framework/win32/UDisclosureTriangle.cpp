/*
 * Draws disclosure triangles as the theme's interface element and tracks clicks on them.
 * TrackDisclosureTriangle polls the mouse, redrawing the triangle pressed or unpressed as the
 * pointer crosses the rectangle. On release inside it, it draws the turned state.
 */
#include "framework/win32/UDisclosureTriangle.h"

#include "framework/win32/LPane.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"
#include "utilities/UThemeDrawing.h"

namespace {

constexpr SInt16 kTriangleElement = 6;

bool Inside(const QDPoint& p, const QDRect& r) {
  // Right and bottom edges are excluded from the hit area.
  return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

}  // namespace

SInt16 DrawDisclosureTriangle(const QDRect& rect, bool open, bool pressed, SInt32, LPane* pane) {
  SUIElementState state;
  // The value parameter is unnamed and plays no part in the drawing. The element gets 2 when
  // pressed and 1 otherwise, and its flags carry the open state.
  state.value = pressed ? 2 : 1;
  state.active = pane && pane->IsActiveAndShown() ? 1 : 0;
  state.flags = open ? 1 : 0;
  gGDI.ClearRect(FRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1));
  DrawUIElement(rect, kTriangleElement, state);
  return 0;
}

SInt16 DrawDisclosureTriangleInTable(const QDRect& rect, bool open, bool pressed, SInt32 value,
                                     LPane* pane) {
  return DrawDisclosureTriangle(rect, open, pressed, value, pane);
}

bool TrackDisclosureTriangle(const QDRect& rect, QDPoint click, bool open, LPane* pane,
                             SInt32 value) {
  if (pane) pane->PrepareDrawing(pane);
  if (!Inside(click, rect)) return false;
  bool inside = true;
  DrawDisclosureTriangle(rect, open, true, value, pane);
  for (;;) {
    QDPoint p;
    SInt16 button = 2;
    gOS.GetMouse(pane, p, button);
    // A button value of 2 is read as released, so the loop ends on the first poll after release.
    const bool up = button == 2;
    if (Inside(p, rect) != inside) {
      inside = !inside;
      // On the releasing poll the redraw is skipped because the final draw below replaces it.
      if (!up) DrawDisclosureTriangle(rect, open, inside, value, pane);
    }
    if (up) break;
  }
  // Released inside: the turn shows at once.
  DrawDisclosureTriangle(rect, inside ? !open : open, false, value, pane);
  return inside;
}
