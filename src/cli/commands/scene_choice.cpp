/*
 * Picks one scene record out of a loaded document through a chain of lookups; the returned
 * reference is to a record held by that document, so the document has to outlive it.
 */
#include "cli/commands/scene_choice.h"

#include "core/model/queries.h"
#include "core/util/user_error.h"

namespace tw::cli {

const SceneRecord& chosen_scene(const ProjectDocument& doc, const std::string& id) {
  if (!id.empty()) {
    if (const SceneRecord* s = find_scene(doc, id)) return *s;
    throw UserError("工程里没有 ID 为「" + id + "」的场景");
  }
  // Like publishing: the players' start scene, else the current scene.
  if (const SceneRecord* s = find_scene(doc, doc.meta->playerSetup.start.sceneId)) return *s;
  if (const SceneRecord* s = find_scene(doc, doc.activeSceneId)) return *s;
  if (doc.scenes.empty()) throw UserError("工程里没有场景，无法发布");
  // Reached only when neither stored id matches a scene.
  return *doc.scenes.front();
}

}  // namespace tw::cli
