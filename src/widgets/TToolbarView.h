// The scene toolbars: a strip of controls and read-outs above a sky window's scene that draws
// its bottom edge and slides out of view (and back) together with a partner pane.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/win32/LView.h"

class TToolbarView : public LView, public LCommander {
 public:
  enum : FourCharCode { kClassID = 'xToo' };

  // The view record, then the stored flag, the themed-background flag (a byte each) and the
  // partner pane's id.
  explicit TToolbarView(LStream* stream);

  void OnCreationComplete() override;
  void OnDraw() override;

  // Slides out and hides when shown; shows and slides in when hidden. The partner pane moves
  // and grows (shrinks) by the toolbar's height; step by step at the vertical scroll unit
  // when the pane-switch animation is on.
  virtual void ToggleShown();
  // After each animated step.
  virtual void OnSlideStep() {}

  bool GetStoredFlag() const { return fStoredFlag; }
  bool HasThemedBackground() const { return fThemedBackground; }
  FourCharCode GetPartnerID() const { return fPartnerID; }

 private:
  TToolbarView(const SPaneRecord& pane, LStream* stream);
  TToolbarView(const SPaneRecord& pane, const SViewRecord& view, LStream* stream);
  // Moves the toolbar and the partner by the amount (up when negative), the partner growing
  // by it; with the draw, the window is drawn at once and OnSlideStep follows.
  void SlideBy(LPane* partner, SInt32 amount, bool withDraw);

  bool fStoredFlag = false;
  bool fThemedBackground = false;
  FourCharCode fPartnerID = 0;
};
