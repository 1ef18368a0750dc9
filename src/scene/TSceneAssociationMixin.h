// The tie of an options object, panel, browser or dialog to the scene it belongs to. The scene
// keeps a list of its associated objects and lets them go when it is destroyed.
#pragma once

class TScene;
class TValueList;

class TSceneAssociationMixin {
 public:
  TSceneAssociationMixin() = default;
  // Leaves its scene.
  virtual ~TSceneAssociationMixin();
  TSceneAssociationMixin(const TSceneAssociationMixin&) = delete;
  TSceneAssociationMixin& operator=(const TSceneAssociationMixin&) = delete;

  // Settings hooks; nothing in the mixin.
  virtual void ReadSettings(const TValueList& list);
  virtual void WriteSettings(TValueList& list) const;
  // Leaves the old scene and joins the new one (none: no scene); the same scene changes nothing.
  virtual void SetScene(TScene* scene);

  TScene* GetScene() const { return fScene; }

 protected:
  TScene* fScene = nullptr;
};
