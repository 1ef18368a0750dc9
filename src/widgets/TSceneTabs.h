// The sky window's side pane: vertical tabs tied to the window's sky view. It builds each
// panel from its layout, hands it the sky view, adds it to the multi-panel view with its tab,
// and keeps the keyboard target on the panel that is shown.
#pragma once

#include "scene/TSceneAssociationMixin.h"
#include "widgets/TVerticalTabsView.h"

class TPanel;

class TSceneTabs : public TVerticalTabsView, public TSceneAssociationMixin {
 public:
  explicit TSceneTabs(LStream* stream);
  TSceneTabs(const SPaneRecord& pane, const SViewRecord& view);

  void SetNumericValue(SInt32 value) override;
  void OnShown() override;
  void OnHidden() override;
  // The grip band, and the open panel's area in the theme's background colour (panels paint
  // over it).
  void OnDraw() override;
  void Collapse(bool animate) override;
  void Expand(bool animate) override;

  // Builds the panel from its layout when none is given; null when that fails. Widths of 9999
  // become the panel's own width; a panel width of 30 or less becomes 100.
  virtual TPanel* AddPanelTab(TScene* scene, LCommander* superior, SInt16 layoutId, TPanel* panel,
                              const LString& title, SInt16 iconId, SInt16 panelWidth,
                              bool resizable, SInt16 minWidth, SInt16 maxWidth, SInt16 helpList,
                              SInt16 helpIndex);

  void SetDefaultTarget(LCommander* target) { fDefaultTarget = target; }
  // The shown panel's commander while the pane is shown and open, else the default target.
  LCommander* GetTargetCommander();

 private:
  void Retarget();

  LCommander* fDefaultTarget = nullptr;
};
