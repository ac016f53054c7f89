/*
 * Drops action names that an entity's sprite does not have and brings move and rest times back
 * into range. A lookup from sprite id to record is built once; each scene is first tested
 * read-only with needs_repair and opened for editing only when one of its entities fails.
 */
#include "core/model/entity_action_check.h"

#include <unordered_map>

#include "core/util/jsnum.h"

namespace tw {
namespace {
// A missing sprite has no actions, so a name on an entity whose sprite is gone counts as stale.
bool has_action(const SpriteRecord* sprite, const std::string& id) {
  if (!sprite) return false;
  for (const auto& a : sprite->actions)
    if (a.id == id) return true;
  return false;
}

bool needs_repair(const SpriteRecord* sprite, const EntityRecord& e) {
  return (!e.actionId.empty() && !has_action(sprite, e.actionId)) ||
         (!e.moveActionId.empty() && !has_action(sprite, e.moveActionId)) ||
         e.moveSec != js::clamp(e.moveSec, 0, 25.5) || e.restSec != js::clamp(e.restSec, 0, 25.5);
}
}  // namespace

bool recheck_entity_actions(ProjectDocument& doc) {
  std::unordered_map<std::string, const SpriteRecord*> sprites;
  for (const auto& s : doc.assets.sprites) sprites.emplace(s->id, &*s);
  auto sprite_of = [&](const EntityRecord& e) -> const SpriteRecord* {
    auto it = sprites.find(e.spriteId);
    return it == sprites.end() ? nullptr : it->second;
  };
  bool changed = false;
  for (auto& scene : doc.scenes) {
    bool any = false;
    for (const auto& e : scene->entities) any = any || needs_repair(sprite_of(e), e);
    if (!any) continue;
    // Entities in order pass through unchanged, since each step repeats the condition of
    // needs_repair.
    for (auto& e : scene.edit().entities) {
      const SpriteRecord* s = sprite_of(e);
      if (!e.actionId.empty() && !has_action(s, e.actionId)) e.actionId.clear();
      if (!e.moveActionId.empty() && !has_action(s, e.moveActionId)) e.moveActionId.clear();
      e.moveSec = js::clamp(e.moveSec, 0, 25.5);
      e.restSec = js::clamp(e.restSec, 0, 25.5);
    }
    changed = true;
  }
  return changed;
}
}  // namespace tw
