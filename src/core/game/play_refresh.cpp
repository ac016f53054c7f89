// Refresh: the editor's newer document flows into the running play-test. Tiles, settings,
// sprites, keys and the entities' settings follow it; positions and motion stay live.
#include <algorithm>

#include "core/game/play_test.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"

namespace tw::game {
namespace {
// True when both lists hold the same entries in the same order.
bool same_assets(const ProjectDocument& a, const ProjectDocument& b) {
  auto same = [](const auto& x, const auto& y) {
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i)
      if (!x[i].same(y[i])) return false;
    return true;
  };
  return same(a.assets.images, b.assets.images) && same(a.assets.animations, b.assets.animations);
}
}  // namespace

// Brings the solid map in line with the current scene, so scene_, doc_ and platformer_ must
// already be the new ones.
void PlayTest::refresh_solid_map(const ProjectDocument& old_doc, const SceneRecord& old_scene) {
  const TileGrid& now = scene_->tiles;
  const TileGrid& was = old_scene.tiles;
  const bool resized = now.cols() != was.cols() || now.rows() != was.rows();
  // Changed assets can alter the solidity of cells whose ids stayed the same, so comparing rows
  // would miss them and the whole map is read again.
  if (resized || !same_assets(old_doc, doc_)) {
    map_ = SolidMap::from_scene(doc_, *scene_);  // new size and new tiles together
  } else {
    // Only the rows that changed are read again (a painted cell costs one row).
    for (int r = 0; r < now.rows(); ++r) {
      if (now.same_row(was, r)) continue;
      const auto& row = now.row(r);
      for (int c = 0; c < now.cols(); ++c) {
        const std::string& id = row[c];
        // An id that names neither an image nor an animation leaves the cell passable.
        bool solid = false;
        if (const ImageRecord* img = find_image(doc_, id)) {
          solid = img->solid;
        } else if (const AnimationRecord* an = find_animation(doc_, id)) {
          solid = an->solid;
        }
        map_.set_solid(c, r, solid);
      }
    }
  }
  // Set after both branches, since a map built anew does not carry the setting over and the mode
  // itself may have changed.
  map_.set_solid_below(!platformer_);
  map_w_ = now.cols() * 8.0;
  map_h_ = now.rows() * 8.0;
  // The furthest camera position: a map 320 wide allows 320 - 256 = 64, one no larger than the
  // screen allows 0.
  if (scroll_.active)
    scroll_.max = scroll_.axis == 'x' ? std::max(0.0, map_w_ - kScreenW) : std::max(0.0, map_h_ - kScreenH);
}

void PlayTest::refresh(const ProjectDocument& doc) {
  // The old document and scene are kept before being overwritten, for the comparison further down.
  const ProjectDocument old_doc = doc_;
  const Cow<SceneRecord> old_scene = scene_cow_;
  doc_ = doc;
  // If the scene no longer exists in the new document, play goes on in the old one.
  if (int i = scene_index(doc_, old_scene->id); i >= 0) scene_cow_ = doc_.scenes[static_cast<std::size_t>(i)];
  // scene_ points into scene_cow_ and must be set again before the steps below read it.
  scene_ = &*scene_cow_;
  resolve_settings(doc_);
  for (PlayerState& p : players_) p.cooldown = 0;
  if (!scene_cow_.same(old_scene)) refresh_solid_map(old_doc, *old_scene);
  songs_.clear();

  // Entities are matched by id. One that is gone from the scene keeps its last settings.
  for (LiveEntity& e : entities_) {
    const EntityRecord* now = nullptr;
    for (const EntityRecord& r : scene_->entities)
      if (r.id == e.rec.id) {
        now = &r;
        break;
      }
    if (now) {
      const bool gun_was_on = e.rec.shoot.on;
      e.rec.spawn = now->spawn;
      e.rec.shoot = now->shoot;
      // Switching the gun off leaves a full new interval on the cooldown.
      if (gun_was_on && !now->shoot.on) e.cooldown = now->shoot.interval;
      e.rec.script = now->script;
      e.rec.vanish = now->vanish;
      e.rec.vanishActionId = now->vanishActionId;
      e.rec.actionId = now->actionId;
      e.rec.moveActionId = now->moveActionId;
      e.rec.moveSec = now->moveSec;
      e.rec.restSec = now->restSec;
      const bool cycle = now->moveSec > 0 && now->restSec > 0;
      e.st.move_sec = now->moveSec;
      e.st.rest_sec = now->restSec;
      // The phase starts over only when cycling is switched on or off; new durations alone let the
      // running phase finish. A moveSec of 1.5 gives 90 ticks.
      if (cycle != e.st.cycle) {
        e.st.cycle = cycle;
        e.st.resting = false;
        e.st.phase_tick = cycle ? static_cast<long long>(js::round_half(now->moveSec * 60)) : 0;
      }
      if (!cycle) e.st.resting = false;
      e.rec.spriteId = now->spriteId;
    }
    // Looked up again for unmatched entities too, since the sprite pointers refer to the document
    // that was just replaced.
    e.sprite = find_sprite(doc_, e.rec.spriteId);
  }
  build_key_map();

  const ProjectMeta& meta = *doc_.meta;
  const int count = meta.players == 2 ? 2 : 1;
  // Two players have at most 4 hearts each, one player 8: 6 lives become 4 for two.
  const int hearts = std::clamp(meta.lives, 0, count == 2 ? 4 : 8);
  if (count == 2 && players_.size() < 2) add_player(1);
  if (count == 1 && players_.size() > 1) players_.resize(1);
  // A changed setting refills everyone; an unchanged one keeps the hearts already lost.
  if (hearts != hearts_) {
    hearts_ = hearts;
    for (PlayerState& p : players_) p.hearts = hearts_;
  }
  for (PlayerState& p : players_) {
    const PlayerRecord& prof = profiles_[p.index];
    p.name = prof.name;
    p.mark = prof.mark;
    p.sprite = prof.spriteId ? find_sprite(doc_, *prof.spriteId) : nullptr;
    if (!p.sprite) p.sprite = default_sprite_;
  }
}
}  // namespace tw::game
