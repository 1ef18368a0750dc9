/*
 * On each draw, walks the view's pane tree so that native child windows are re-placed. In a sky
 * window it then invalidates a strip of the toolbar view that is 16 wider than this view and
 * fHeight high.
 */
#include "framework/win32/TPanelView.h"

#include "framework/win32/UWindowHooks.h"

namespace {

// The pane id of a sky window's toolbar view.
constexpr FourCharCode kToolbarViewId = 'TolB';

}  // namespace

void TPanelView::UpdateNativeWindows(LView* view) {
  if (!view) return;
  TArrayIterator<LPane*> it(view->GetSubpanes());
  LPane* pane;
  while (it.Next(pane)) {
    if (auto* sub = dynamic_cast<LView*>(pane))
      UpdateNativeWindows(sub);
    else
      pane->OnFrameChanged(false);
  }
}

void TPanelView::OnDraw() {
  UpdateNativeWindows(this);
  LView* window = GetOwnerWindow();
  if (!window || !WindowHooks().IsSkyWindow(window)) return;
  LPane* toolbar = window->FindPaneWithId(kToolbarViewId);
  if (!toolbar) return;
  QDRect frame;
  GetLocalFrameRect(frame);
  // A frame whose right edge is 200 invalidates 0,0,216,fHeight in the toolbar's local
  // coordinates.
  toolbar->InvalidateLocalRect(QDRect(0, 0, SInt16(frame.right + 16), fHeight));
}
