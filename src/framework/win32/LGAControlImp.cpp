/*
 * Supplies mouse tracking for a drawn control: the press is shown through the host pane's
 * HighlightPart, and this class's HighlightPart sets the pushed state, which redraws the host at
 * once. The methods that need the host pane do nothing without one.
 */
#include "framework/win32/LGAControlImp.h"

#include "graphics/TTavroOS.h"
#include "platform/quicktime/QTQuickDraw.h"
#include "platform/quicktime/QTRegions.h"

bool LGAControlImp::IsPointInPart(QDPoint point, SInt16) {
  if (!fPane) return false;
  QDRect frame;
  fPane->GetLocalFrameRect(frame);
  return point.h >= frame.left && point.h < frame.right && point.v >= frame.top &&
         point.v < frame.bottom;
}

bool LGAControlImp::TrackMouseInPart(SInt16 part, QDPoint, UInt16) {
  if (!fPane) return false;
  fPane->HighlightPart(part, true, false);
  // The clip is read once, before the loop, so a point outside it counts as outside even when it
  // is in the frame.
  RgnHandle clip = NewRgn();
  GetClip(clip);
  auto insideAt = [&](const QDPoint& mouse) {
    Point p;
    p.h = mouse.h;
    p.v = mouse.v;
    return fPane->IsPointInPart(mouse, part) && PtInRgn(p, clip);
  };
  bool inside = true;
  // The last reading is taken with the button up: the point where it was let go.
  bool down = true;
  // Polls the button and the mouse on each pass without waiting, passing the previous inside state
  // so that the host can act only on a change.
  while (down) {
    down = gOS.IsMouseButtonDown();
    QDPoint mouse;
    fPane->GetMouseLocation(mouse);
    const bool before = inside;
    inside = insideAt(mouse);
    fPane->HighlightPart(part, inside, before);
  }
  DisposeRgn(clip);
  return inside;
}

void LGAControlImp::HighlightPart(SInt16, bool inside, bool) {
  SetPushed(inside);
}

void LGAControlImp::OnActivated() {
  if (fPane && fPane->IsActiveAndShown()) fPane->InvalidateFrame();
}

void LGAControlImp::OnDeactivated() {
  // Invalidates only a pane that is shown but no longer active.
  if (fPane && !fPane->IsActiveAndShown() && fPane->IsShown()) fPane->InvalidateFrame();
}

void LGAControlImp::OnEnabled() {
  RedrawHost();
}

void LGAControlImp::OnDisabled() {
  RedrawHost();
}

void LGAControlImp::SetPushed(bool pushed) {
  if (pushed == (fPushed != 0)) return;
  fPushed = pushed;
  RedrawHost();
}

void LGAControlImp::RedrawHost() {
  if (fPane && fPane->IsShown()) fPane->DrawClipped(nullptr, 1, true);
}
