// The side pane's multi-panel views. The slippery view slides a new panel in from the left,
// pushing the old one out to the right; the tabs view adds the slide that goes with an animated
// change of the side pane's width (messages 3333 to 3335); the scene view hands the window's
// sky view to each panel it shows and makes that panel the keyboard target.
#pragma once

#include "framework/core/TMessage.h"
#include "framework/win32/LMultiPanelView.h"

class TScene;

class TSlipperyMultiPanelView : public LMultiPanelView {
 public:
  using LMultiPanelView::LMultiPanelView;
  void SwitchToPanel(UInt16 index, bool deleteOld) override;
};

class TTabsMultiPanelView : public TSlipperyMultiPanelView {
 public:
  using TSlipperyMultiPanelView::TSlipperyMultiPanelView;
  void SwitchToPanel(UInt16 index, bool deleteOld) override;
  void OnMessage(const TMessage& message) override;

  bool IsSliding() const { return fSliding; }

 protected:
  void MovePanels(SInt32 dh);

  SInt16 fTargetIndex = 0;
  LPane* fOldPanel = nullptr;
  LPane* fNewPanel = nullptr;
  bool fSliding = false;
  UInt16 fNewWidth = 0;
  SInt16 fWidthChange = 0;
  SInt16 fMoved = 0;
  SInt16 fDistance = 0;
};

class TMultiPanelViewAssociatedWithScene : public TTabsMultiPanelView {
 public:
  using TTabsMultiPanelView::TTabsMultiPanelView;
  void SwitchToPanel(UInt16 index, bool deleteOld) override;
  // Builds a missing panel and sizes it to the view.
  LPane* GetPanel(UInt16 index) override;
  virtual void SetScene(TScene* scene) { fScene = scene; }
  TScene* GetScene() const { return fScene; }

 protected:
  TScene* fScene = nullptr;
};
