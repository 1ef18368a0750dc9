#include "application/UDisclosureTriangle.h"

#include "framework/win32/LPane.h"
#include "graphics/FColour.h"
#include "graphics/TTavroGDI.h"
#include "graphics/TTavroOS.h"

namespace {

bool Inside(const QDPoint& p, const QDRect& r) {
  return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

}  // namespace

SInt16 DrawDisclosureTriangle(const QDRect& rect, bool expanded, bool pressed, SInt32,
                              LPane* pane) {
  const float l = rect.left + 2.0f, t = rect.top + 2.0f;
  const float r = rect.right - 2.0f, b = rect.bottom - 2.0f;
  const bool active = pane && pane->IsActiveAndShown();
  const float shade = pressed ? 0.0f : active ? 0.25f : 0.6f;
  const FColour colour(shade, shade, shade);
  gGDI.ClearRect(FRect(rect.left, rect.top, rect.right - 1, rect.bottom - 1));
  if (expanded)
    gGDI.DrawTriangle(FPoint(l, t), FPoint(r, t), FPoint((l + r) / 2, b), 0, colour, false, 1);
  else
    gGDI.DrawTriangle(FPoint(l, t), FPoint(r, (t + b) / 2), FPoint(l, b), 0, colour, false, 1);
  return 0;
}

bool TrackDisclosureTriangle(const QDRect& rect, QDPoint click, bool expanded, LPane* pane,
                             SInt32 value) {
  if (!Inside(click, rect)) return false;
  bool inside = true;
  DrawDisclosureTriangle(rect, expanded, true, value, pane);
  for (;;) {
    QDPoint p;
    SInt16 button = 2;
    gOS.GetMouse(pane, p, button);
    const bool up = button == 2;
    if (Inside(p, rect) != inside) {
      inside = !inside;
      if (!up) DrawDisclosureTriangle(rect, expanded, inside, value, pane);
    }
    if (up) break;
  }
  DrawDisclosureTriangle(rect, inside ? !expanded : expanded, false, value, pane);
  return inside;
}
