/*
 * Checks that entities lose references to actions their sprite does not have, and that the check
 * touches nothing else. Each test copies the document first and compares scenes with that copy
 * afterwards, which tells a rewritten scene from one that is still shared.
 */
#include "core/model/entity_action_check.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// The first scene holds the only entity and the second stays empty, to show whether a change
// spreads to other scenes.
ProjectDocument withEntity(const std::string& action, const std::string& moveAction) {
  ProjectDocument doc;
  SpriteRecord sprite;
  sprite.id = "sp_a";
  sprite.actions = {SpriteAction{"act_idle", "站立", 6, {}}, SpriteAction{"act_walk", "走", 6, {}}};
  doc.assets.sprites.emplace_back(sprite);
  SceneRecord scene;
  scene.id = "sc_1";
  EntityRecord e;
  e.spriteId = "sp_a";
  e.actionId = action;
  e.moveActionId = moveAction;
  scene.entities.push_back(e);
  doc.scenes.emplace_back(scene);
  doc.scenes.emplace_back(SceneRecord{});
  return doc;
}

TEST(EntityActionCheck, ClearsActionsTheSpriteNoLongerHas) {
  ProjectDocument doc = withEntity("act_walk", "act_gone");
  const ProjectDocument before = doc;
  EXPECT_TRUE(recheck_entity_actions(doc));
  EXPECT_EQ(doc.scenes[0]->entities[0].actionId, "act_walk");
  EXPECT_EQ(doc.scenes[0]->entities[0].moveActionId, "");
  EXPECT_FALSE(doc.scenes[0].same(before.scenes[0]));
  EXPECT_TRUE(doc.scenes[1].same(before.scenes[1]));  // untouched scenes stay shared
}

TEST(EntityActionCheck, LeavesAValidDocumentShared) {
  ProjectDocument doc = withEntity("act_idle", "act_walk");
  const ProjectDocument before = doc;
  EXPECT_FALSE(recheck_entity_actions(doc));
  EXPECT_TRUE(doc.scenes[0].same(before.scenes[0]));
}

}  // namespace
}  // namespace tw
