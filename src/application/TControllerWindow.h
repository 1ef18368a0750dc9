// A window that belongs to one scene and holds its controls; it leaves the scene when it goes.
#pragma once

#include "framework/win32/LWindow.h"
#include "scene/TSceneAssociationMixin.h"

class TControllerWindow : public LWindow, public TSceneAssociationMixin {
 public:
  // Starts with no scene.
  explicit TControllerWindow(LStream* stream);
  ~TControllerWindow() override;

  void SetScene(TScene* scene) override;
};
