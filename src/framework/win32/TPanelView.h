// The base view of a sky window's side panels: when it draws it keeps the native child
// windows of its hierarchy placed, and has the window's toolbar view redraw the strip beside
// it.
#pragma once

#include "framework/win32/LControl.h"  // PaneSuperView
#include "framework/win32/LView.h"

class TPanelView : public LView {
 public:
  explicit TPanelView(LStream* stream) : LView(stream) {}
  TPanelView(const SPaneRecord& pane, const SViewRecord& view, LView* superView = nullptr)
      : LView(pane, view, PaneSuperView(pane, superView)) {}

  void OnDraw() override;
  // Every pane below the view that is not a view is told that its frame changed (no redraw),
  // so that native windows are placed, and shown or hidden by how much of them shows.
  virtual void UpdateNativeWindows(LView* view);
};
