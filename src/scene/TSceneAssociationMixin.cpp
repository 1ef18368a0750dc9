/*
 * Keeps the scene's association list in step with fScene: SetScene leaves the old scene before
 * joining the new one, and destruction leaves it too.
 */
#include "scene/TSceneAssociationMixin.h"

#include "scene/TScene.h"

TSceneAssociationMixin::~TSceneAssociationMixin() {
  if (fScene) fScene->RemoveAssociation(this);
  fScene = nullptr;
}

void TSceneAssociationMixin::ReadSettings(const TValueList&) {}

void TSceneAssociationMixin::WriteSettings(TValueList&) const {}

void TSceneAssociationMixin::SetScene(TScene* scene) {
  if (scene == fScene) return;
  if (fScene) fScene->RemoveAssociation(this);
  fScene = scene;
  if (fScene) fScene->AddAssociation(this);
}
