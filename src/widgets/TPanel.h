// The base of every side panel: a view that is also a commander, tied to a sky view, that
// knows its tab in the side pane.
#pragma once

#include "framework/core/LCommander.h"
#include "framework/win32/LView.h"
#include "scene/TSceneAssociationMixin.h"

class TVerticalTabButton;

class TPanel : public LView, public LCommander, public TSceneAssociationMixin {
 public:
  // The view record; the commander takes the default commander as superior and becomes it.
  explicit TPanel(LStream* stream);
  TPanel(const SPaneRecord& pane, const SViewRecord& view);

  // The commander that receives keys while the panel is shown: the panel itself here.
  virtual LCommander* GetCommander() { return this; }

  TVerticalTabButton* GetTab() const { return fTab; }
  void SetTab(TVerticalTabButton* tab) { fTab = tab; }

 private:
  TVerticalTabButton* fTab = nullptr;
};
