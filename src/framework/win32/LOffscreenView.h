// A view that draws itself and its subpanes into an offscreen buffer and then copies the buffer
// to the window in one step, so that many overlapping drawings do not flicker.
#pragma once

#include "framework/win32/LView.h"

class TScreenEnvironment;

class LOffscreenView : public LView {
 public:
  explicit LOffscreenView(LStream* stream);
  LOffscreenView(const SPaneRecord& pane, const SViewRecord& view);
  // Deletes the view's screen environment.
  ~LOffscreenView() override;

  // The buffer's context while drawing offscreen.
  HDC GetDrawingContext() override;
  // None while drawing offscreen: the facade draws into the buffer, not into a window.
  HWND GetWindowHandle() override;
  // Draws through the buffer, always the view itself; a drawing that throws is tried once
  // more and then drawn directly, as is one whose buffer cannot be made.
  void DrawClipped(RgnHandle updateRegion, SInt32 drawSubpanes, bool drawSelf) override;
  // While drawing offscreen: the facade on the buffer's context and port.
  bool EstablishPort() override;
  // Passed on to the superview.
  void OnSubviewImageChanged(LView* view) override;

  // False when the view does not show, cannot draw or its buffer cannot be made.
  virtual bool DrawOffscreen(RgnHandle updateRegion, SInt32 drawSubpanes);

  bool IsDrawingOffscreen() const { return fDrawingOffscreen != 0; }
  TScreenEnvironment* GetScreenEnvironment() const { return fScreenEnvironment; }

 protected:
  // Owned; a view without one makes a temporary one for each drawing. A derived view may keep
  // it in offscreen mode: its buffer is then drawn into as it is.
  TScreenEnvironment* fScreenEnvironment = nullptr;
  GrafPtr fOffscreenPort = nullptr;
  UInt8 fDrawingOffscreen = 0;
  HDC fOffscreenDC = nullptr;
};
