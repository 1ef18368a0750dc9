#include "scene/TScene.h"

#include "selection/TSelection.h"

TScene* gCurrentScene = nullptr;

TScene::~TScene() {
  delete fSelection;
  if (gCurrentScene == this) gCurrentScene = nullptr;
}

void TScene::SetSelection(TSelection* selection, bool, bool, bool) {
  Broadcast(TMessage(kMsgSelectionWillChange, 0, this));
  if (selection != fSelection) delete fSelection;
  fSelection = selection;
  Broadcast(TMessage(kMsgSelectionChanged, 0, this));
}
