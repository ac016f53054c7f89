/*
 * Deletes records and mends whatever still names them. A delete function first checks that it may
 * act, takes the record out of its list, notes the id in a Removed and hands that to
 * repair_references, which goes through animations, scenes, player settings and the active scene.
 * repair_after_edit reaches the same repairs by comparing two documents. The repairs look before
 * they call edit(), so records without a hit keep the identity that same() compares. The record
 * must be gone from the document before the repairs run, because they look up replacements there.
 */
#include "core/model/record_deletes.h"

#include <algorithm>
#include <unordered_set>

#include "core/model/builders.h"
#include "core/model/entity_action_check.h"
#include "core/model/resource_edits.h"

namespace tw {
namespace {
using IdSet = std::unordered_set<std::string>;

// Ids of `before` that `after` lacks; nothing is looked at when the list kept its identity.
template <class T>
IdSet removed_ids(const std::vector<Cow<T>>& before, const std::vector<Cow<T>>& after) {
  bool same = before.size() == after.size();
  for (std::size_t i = 0; same && i < before.size(); ++i) same = before[i].same(after[i]);
  if (same) return {};
  // Works on ids, not on records: with a, b, c before and a changed a plus c after, only b is
  // gone. Added or reordered records do not count.
  IdSet gone;
  for (const auto& r : before) gone.insert(r->id);
  for (const auto& r : after) gone.erase(r->id);
  return gone;
}

// Unlike removed_ids this also notices edited, added and moved records. repair_after_edit needs
// that for sprites, since a sprite can lose an action and keep its id.
template <class T>
bool list_changed(const std::vector<Cow<T>>& before, const std::vector<Cow<T>>& after) {
  if (before.size() != after.size()) return true;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!before[i].same(after[i])) return true;
  return false;
}

template <class T>
bool erase_by_id(std::vector<Cow<T>>& list, const std::string& id) {
  int at = index_of(list, id);
  if (at < 0) return false;
  list.erase(list.begin() + at);
  return true;
}

// One set per kind, so an image and a sprite that share an id are not mixed up.
struct Removed {
  IdSet images, animations, sprites, scenes, ui;
  bool empty() const {
    return images.empty() && animations.empty() && sprites.empty() && scenes.empty() && ui.empty();
  }
};

// A cell can show an image or an animation, so both lists are searched.
bool has_tile(const ProjectDocument& doc, const std::string& id) {
  return index_of(doc.assets.images, id) >= 0 || index_of(doc.assets.animations, id) >= 0;
}

// Shooting art that names a removed record falls back to the bullet sprite, as on load.
bool repair_shoot(ShootSettings& s, const Removed& gone) {
  // Any kind other than "image" is looked up among the sprites.
  const IdSet& ids = s.artKind == "image" ? gone.images : gone.sprites;
  if (!ids.count(s.artId)) return false;
  s.artKind = "sprite";
  s.artId = "bullet";
  return true;
}

// Decides whether repair_scene is called at all, so it has to test every kind of reference that
// function mends. The cells, the longest search, come last and only when an image or animation is
// gone.
bool needs_scene_repair(const SceneRecord& s, const Removed& gone) {
  for (const auto& slot : s.ui)
    if (gone.ui.count(slot.uiId)) return true;
  for (const auto& e : s.entities) {
    if (gone.sprites.count(e.spriteId)) return true;
    const IdSet& art = e.shoot.artKind == "image" ? gone.images : gone.sprites;
    if (art.count(e.shoot.artId)) return true;
  }
  if (gone.images.empty() && gone.animations.empty()) return false;
  for (int r = 0; r < s.tiles.rows(); ++r)
    for (const auto& id : s.tiles.row(r))
      if (gone.images.count(id) || gone.animations.count(id)) return true;
  return false;
}

void repair_scene(const ProjectDocument& doc, SceneRecord& s, const Removed& gone) {
  std::erase_if(s.ui, [&](const UiSlot& slot) { return gone.ui.count(slot.uiId) > 0; });
  // Entities of a removed sprite go first, so the shooting repair below only handles those that
  // stay.
  std::erase_if(s.entities, [&](const EntityRecord& e) { return gone.sprites.count(e.spriteId) > 0; });
  for (auto& e : s.entities) repair_shoot(e.shoot, gone);
  if (gone.images.empty() && gone.animations.empty()) return;
  // The fill depends on the scene's view. If the fill tile was itself removed or does not exist,
  // the cells become empty instead.
  std::string fill = s.view == "platformer" ? "sky" : "grass";
  if (!has_tile(doc, fill)) fill.clear();
  for (int r = 0; r < s.tiles.rows(); ++r) {
    const auto& row = s.tiles.row(r);
    auto hit = [&](const std::string& id) { return gone.images.count(id) || gone.animations.count(id); };
    // Tested before edit_row, so rows without a hit are not opened for editing.
    if (std::none_of(row.begin(), row.end(), hit)) continue;
    for (auto& id : s.tiles.edit_row(r))
      if (hit(id)) id = fill;
  }
}

bool repair_references(ProjectDocument& doc, const Removed& gone) {
  if (gone.empty()) return false;
  bool changed = false;
  if (!gone.images.empty()) {
    for (auto& a : doc.assets.animations) {
      auto hit = [&](const std::string& f) { return gone.images.count(f) > 0; };
      if (std::none_of(a->frames.begin(), a->frames.end(), hit)) continue;
      std::erase_if(a.edit().frames, hit);
      changed = true;
    }
  }
  for (auto& scene : doc.scenes) {
    if (!needs_scene_repair(*scene, gone)) continue;
    repair_scene(doc, scene.edit(), gone);
    changed = true;
  }
  const ProjectMeta& m = *doc.meta;
  // Reads everything that could need mending before meta is opened for editing, so an unaffected
  // meta keeps its identity.
  bool meta_hit = gone.scenes.count(m.playerSetup.start.sceneId) > 0;
  for (const auto& p : m.playerSetup.list)
    meta_hit = meta_hit || (p.spriteId && gone.sprites.count(*p.spriteId));
  const IdSet& art = m.playerShoot.artKind == "image" ? gone.images : gone.sprites;
  meta_hit = meta_hit || art.count(m.playerShoot.artId) > 0;
  if (meta_hit) {
    // m may refer to the former record from here on, so the repairs go through edit alone.
    ProjectMeta& edit = doc.meta.edit();
    if (gone.scenes.count(edit.playerSetup.start.sceneId)) edit.playerSetup.start.sceneId.clear();
    for (auto& p : edit.playerSetup.list)
      if (p.spriteId && gone.sprites.count(*p.spriteId)) p.spriteId.reset();
    repair_shoot(edit.playerShoot, gone);
    changed = true;
  }
  // Tests the active id itself rather than gone.scenes, and falls back to the first scene.
  if (!doc.scenes.empty() && index_of(doc.scenes, doc.activeSceneId) < 0) {
    doc.activeSceneId = doc.scenes.front()->id;
    changed = true;
  }
  return changed;
}

bool is_blank(const SpriteRecord& s) {
  return s.id == "blank" || s.key == "blank";
}
}  // namespace

bool delete_image(ProjectDocument& doc, const std::string& id) {
  // The order matters: erase_by_id already removes the image, so the check for the last one has to
  // come before it. Animations and scenes are handled the same way.
  if (doc.assets.images.size() <= 1 || !erase_by_id(doc.assets.images, id)) return false;
  Removed gone;
  gone.images.insert(id);
  repair_references(doc, gone);
  return true;
}

bool delete_animation(ProjectDocument& doc, const std::string& id) {
  if (doc.assets.animations.size() <= 1 || !erase_by_id(doc.assets.animations, id)) return false;
  Removed gone;
  gone.animations.insert(id);
  repair_references(doc, gone);
  return true;
}

// Finds the sprite before erasing because the refusal depends on the record itself, by its id or
// its key.
bool delete_sprite(ProjectDocument& doc, const std::string& id) {
  int at = index_of(doc.assets.sprites, id);
  if (at < 0 || doc.assets.sprites.size() <= 1 || is_blank(*doc.assets.sprites[std::size_t(at)]))
    return false;
  doc.assets.sprites.erase(doc.assets.sprites.begin() + at);
  Removed gone;
  gone.sprites.insert(id);
  repair_references(doc, gone);
  return true;
}

bool delete_scene(ProjectDocument& doc, const std::string& id) {
  if (doc.scenes.size() <= 1 || !erase_by_id(doc.scenes, id)) return false;
  Removed gone;
  gone.scenes.insert(id);
  repair_references(doc, gone);
  return true;
}

// Windows have no minimum number, so the last one can go too.
bool delete_ui_window(ProjectDocument& doc, const std::string& id) {
  if (!erase_by_id(doc.assets.ui, id)) return false;
  Removed gone;
  gone.ui.insert(id);
  repair_references(doc, gone);
  return true;
}

bool delete_sprite_action(ProjectDocument& doc, const std::string& sprite_id, int action) {
  int at = index_of(doc.assets.sprites, sprite_id);
  if (at < 0) return false;
  const SpriteRecord& current = *doc.assets.sprites[std::size_t(at)];
  if (action <= 0 || action >= int(current.actions.size())) return false;
  // A copy, because the edit below removes the action that holds this text.
  const std::string action_id = current.actions[std::size_t(action)].id;
  if (!delete_sprite_action(doc.assets.sprites[std::size_t(at)].edit(), action)) return false;
  // An entity can name the action in three places; other sprites may use the same action id, so
  // the sprite is compared too.
  auto names = [&](const EntityRecord& e) {
    return e.spriteId == sprite_id &&
           (e.actionId == action_id || e.moveActionId == action_id || e.vanishActionId == action_id);
  };
  for (auto& scene : doc.scenes) {
    if (std::none_of(scene->entities.begin(), scene->entities.end(), names)) continue;
    for (auto& e : scene.edit().entities) {
      if (e.spriteId != sprite_id) continue;
      if (e.actionId == action_id) e.actionId.clear();
      if (e.moveActionId == action_id) e.moveActionId.clear();
      if (e.vanishActionId == action_id) e.vanishActionId.clear();
    }
  }
  return true;
}

bool repair_after_edit(const ProjectDocument& before, ProjectDocument& after) {
  Removed gone;
  gone.images = removed_ids(before.assets.images, after.assets.images);
  gone.animations = removed_ids(before.assets.animations, after.assets.animations);
  gone.sprites = removed_ids(before.assets.sprites, after.assets.sprites);
  gone.scenes = removed_ids(before.scenes, after.scenes);
  gone.ui = removed_ids(before.assets.ui, after.assets.ui);
  bool changed = repair_references(after, gone);
  if (list_changed(before.assets.sprites, after.assets.sprites))
    changed = recheck_entity_actions(after) || changed;
  return changed;
}
}  // namespace tw
