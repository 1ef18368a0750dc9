/*
 * Each tick finds the window under the event's screen point through a replaceable finder, then the
 * deepest shown pane at that point, or the window itself. It compares that pane with the tracked
 * one: a change sends leave to the old pane and a move to the new one, and the same pane gets
 * TrackMouseOver.
 */
#include "framework/win32/LMouseTracker.h"

#include "framework/win32/LView.h"
#include "framework/win32/UWindowList.h"

namespace {

// Events of this kind carry no mouse position worth following.
constexpr UInt16 kIgnoredEventKind = 23;

LMouseTracker::WindowFinder gFindWindow = &FindWindowAt;

}  // namespace

LMouseTracker::LMouseTracker() : LPeriodical(false) {}

void LMouseTracker::SetWindowFinder(WindowFinder finder) {
  // A null finder restores FindWindowAt, so after any call gFindWindow still points at a function.
  gFindWindow = finder ? finder : &FindWindowAt;
}

void LMouseTracker::OnTick(const SEventRecord& event) {
  if (event.what == kIgnoredEventKind) return;
  QDPoint where(event.where.h, event.where.v);
  LPane* pane = nullptr;
  if (LView* window = gFindWindow ? gFindWindow(where) : nullptr) {
    window->GlobalToPort(where);
    pane = window->FindDeepestShownPaneAt(where.h, where.v);
    if (!pane) pane = window;
  }
  LPane* tracked = GetTrackedPane();
  if (pane != tracked) {
    if (tracked) tracked->OnMouseLeft();
    if (pane) pane->OnMouseMoved(where, event);
    SetTrackedPane(pane);
  } else if (pane) {
    pane->TrackMouseOver(where, event);
  }
}
