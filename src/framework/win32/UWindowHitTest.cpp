/*
 * Scans the window list, in list order, for active and shown windows that contain a screen point,
 * but only while the application is on the target chain.
 */
#include "framework/win32/UWindowHitTest.h"

#include "framework/core/LApplication.h"
#include "framework/win32/LWindow.h"
#include "framework/win32/UWindowList.h"

namespace {

LWindow* Find(QDPoint screenPoint, bool floatingOnly) {
  LApplication* application = LApplication::GetApplication();
  if (!application || !application->IsTargetChainMember()) return nullptr;
  LWindow* found = nullptr;
  TArrayIterator<LWindow*> it(GetWindowList());
  LWindow* window;
  while (it.Next(window)) {
    if (!window || !window->IsActiveAndShown()) continue;
    if (floatingOnly && !window->IsFloating()) continue;
    QDPoint point = screenPoint;  // the test converts its copy in place
    if (!window->ContainsGlobalPoint(point)) continue;
    found = window;
    // The plain search stops at the first match; the floating search runs on, so the last floating
    // match wins.
    if (!floatingOnly) break;
  }
  return found;
}

}  // namespace

LWindow* FindWindowAt(QDPoint screenPoint) {
  return Find(screenPoint, false);
}

LWindow* FindFloatingWindowAt(QDPoint screenPoint) {
  return Find(screenPoint, true);
}
