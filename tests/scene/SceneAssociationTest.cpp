/*
 * Checks the two-way link between a TSceneAssociationMixin and a TScene. SetScene adds the object
 * to the scene's association list once, and moving it to another scene takes it off the old list.
 * Setting a null scene takes it off its list. Destroying the object removes it from its scene's
 * list, and destroying the scene sets the scene pointer of each listed object to null.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "scene/TScene.h"
#include "scene/TSceneAssociationMixin.h"

namespace {

// Counts the entries equal to the object, so a duplicate entry would show as 2.
size_t Count(const TScene& scene, TSceneAssociationMixin* object) {
  const auto& list = scene.GetAssociations();
  return static_cast<size_t>(std::count(list.begin(), list.end(), object));
}

TEST(SceneAssociation, AnObjectIsListedOnceInItsScene) {
  TScene scene, other;
  TSceneAssociationMixin object;
  object.SetScene(nullptr);  // none to none: nothing
  EXPECT_EQ(object.GetScene(), nullptr);
  object.SetScene(&scene);
  // Setting the same scene twice must not add a second entry.
  object.SetScene(&scene);
  EXPECT_EQ(Count(scene, &object), 1u);
  EXPECT_EQ(scene.GetAssociations().size(), 1u);
  // Moving the object to another scene takes it off the first scene's list.
  object.SetScene(&other);
  EXPECT_EQ(Count(scene, &object), 0u);
  EXPECT_EQ(Count(other, &object), 1u);
  object.SetScene(nullptr);
  EXPECT_TRUE(other.GetAssociations().empty());
}

TEST(SceneAssociation, DestroyingTheObjectLeavesTheScene) {
  TScene scene;
  auto first = std::make_unique<TSceneAssociationMixin>();
  TSceneAssociationMixin second;
  first->SetScene(&scene);
  second.SetScene(&scene);
  first.reset();
  ASSERT_EQ(scene.GetAssociations().size(), 1u);
  EXPECT_EQ(scene.GetAssociations()[0], &second);
  second.SetScene(nullptr);
}

TEST(SceneAssociation, DestroyingTheSceneFirstLeavesTheObjectWithoutOne) {
  TSceneAssociationMixin a, b;
  {
    // The scene is destroyed at the end of this block, while a and b still refer to it.
    TScene scene;
    a.SetScene(&scene);
    b.SetScene(&scene);
  }
  EXPECT_EQ(a.GetScene(), nullptr);
  EXPECT_EQ(b.GetScene(), nullptr);
}

}  // namespace
