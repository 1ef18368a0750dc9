#include "scene/TScene.h"

#include <algorithm>

#include "scene/TSceneAssociationMixin.h"
#include "selection/TSelection.h"

TScene* gCurrentScene = nullptr;

namespace {
SInt32 sFrameNumber = 0;
}

SInt32 GetFrameNumber() {
  return sFrameNumber;
}

void AdvanceFrameNumber() {
  ++sFrameNumber;
}

TScene::~TScene() {
  // Each object leaves the list itself.
  while (!fAssociations.empty()) fAssociations.back()->SetScene(nullptr);
  delete fSelection;
  if (gCurrentScene == this) gCurrentScene = nullptr;
}

void TScene::SetSelection(TSelection* selection, bool, bool, bool) {
  Broadcast(TMessage(kMsgSelectionWillChange, 0, this));
  if (selection != fSelection) delete fSelection;
  fSelection = selection;
  Broadcast(TMessage(kMsgSelectionChanged, 0, this));
}

void TScene::AddAssociation(TSceneAssociationMixin* object) {
  if (object &&
      std::find(fAssociations.begin(), fAssociations.end(), object) == fAssociations.end())
    fAssociations.push_back(object);
}

void TScene::RemoveAssociation(TSceneAssociationMixin* object) {
  fAssociations.erase(std::remove(fAssociations.begin(), fAssociations.end(), object),
                      fAssociations.end());
}
