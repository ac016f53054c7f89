// Start-up of a play-test: the scene, mode, players, variables, entities, key map, camera,
// start menu and music; and the settings a refresh reads again.
#include <algorithm>
#include <cmath>

#include "core/audio/compiled_song.h"
#include "core/audio/preview_synth.h"
#include "core/game/motion_types.h"
#include "core/game/play_test.h"
#include "core/game/script_queue.h"
#include "core/game/script_runner.h"
#include "core/game/touch_effects.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw::game {
namespace {
// Builds a PlayTest from its own copy of the document, with the helpers that construction needs.
// The constructor works in dependency order: scene, heart count and settings first, then the
// collision map and start cell, and only then the players, who read all of these. Entities and the
// key map follow, then camera and scrolling, and last the synth, pop-up and music. The helpers
// pass results through members, so calling one too early would silently use default values. An
// unknown scene id falls back to the active scene, then to the first.
int pick_scene(const ProjectDocument& doc, const std::string& id) {
  if (doc.scenes.empty()) return -1;
  if (int i = scene_index(doc, id); i >= 0) return i;
  if (int i = scene_index(doc, doc.activeSceneId); i >= 0) return i;
  return 0;
}
}  // namespace

// The position found is cast straight to the enum, so the table must keep the order of PlayAction:
// "up" sits at 2 and gives PlayAction::up.
std::optional<PlayAction> play_action_from_id(std::string_view id) {
  static constexpr std::string_view ids[] = {"left", "right", "up", "down", "jump", "action"};
  for (int i = 0; i < kActionCount; ++i)
    if (ids[i] == id) return static_cast<PlayAction>(i);
  return std::nullopt;
}

// Uses the same order as play_action_from_id; change both tables together with the enum.
std::string_view play_action_id(PlayAction a) {
  static constexpr std::string_view ids[] = {"left", "right", "up", "down", "jump", "action"};
  return ids[static_cast<int>(a)];
}

void PlayTest::resolve_settings(const ProjectDocument& doc) {
  const ProjectMeta& meta = *doc.meta;
  const PlayerSetup& setup = meta.playerSetup;
  physics_ = setup.physics;
  // Both profiles are filled even for one player, because build_key_map reads two. A list with one
  // entry leaves index 1 with the defaults.
  for (int i = 0; i < 2; ++i)
    profiles_[i] = i < static_cast<int>(setup.list.size()) ? setup.list[i] : PlayerRecord::defaults(i);
  respawn_current_ = setup.respawn && *setup.respawn == "current";
  player_gun_ = meta.playerShoot;
  default_sprite_ = find_player_sprite(doc);
}

// Needs map_w_ and start_cell_. On a 256 px map with start column 30, the first player stands at
// 240 and the second at min(248, 252) = 248.
double PlayTest::start_x(int index) const {
  double x1 = start_cell_.c * 8.0;
  if (index == 0) return x1;
  // The second player stands 12 px to the right (the console draws both with one tile; closer
  // they merge), kept out of the solid band right of the map.
  return std::min(std::max(0.0, map_w_ - 8), x1 + 12);
}

// Sets the position only; speed and jump state are left to reset_motion.
void PlayTest::place_at_start(PlayerState& p) const {
  p.x = start_x(p.index);
  p.y = start_cell_.r * 8.0;
}

void PlayTest::add_player(int index) {
  PlayerState p;
  p.index = index;
  place_at_start(p);
  // The safe point starts here so that a fall before the first landing still has a place to return
  // to.
  p.safe_x = p.x;
  p.safe_y = p.y;
  p.hearts = hearts_;
  const PlayerRecord& prof = profiles_[index];
  p.name = prof.name;
  p.mark = prof.mark;
  p.sprite = prof.spriteId ? find_sprite(doc_, *prof.spriteId) : nullptr;
  if (!p.sprite) p.sprite = default_sprite_;
  players_.push_back(std::move(p));
}

LiveEntity PlayTest::make_live(const EntityRecord& rec) const {
  LiveEntity e;
  e.rec = rec;
  e.sprite = find_sprite(doc_, rec.spriteId);
  // The sprite must be looked up first, since the entity's state is made from it.
  e.st = make_entity_state(rec, e.sprite);
  e.effects = effects_of(rec);
  e.fired.assign(e.effects.size(), false);
  e.cooldown = rec.shoot.interval;
  return e;
}

// One key code can hold several pairs: if both players bind the same key, its list has player 0's
// pair, then player 1's.
void PlayTest::build_key_map() {
  key_map_.clear();
  for (int i = 0; i < 2; ++i) {
    const PlayerKeys& k = profiles_[i].keys;
    const std::string* codes[] = {&k.left, &k.right, &k.up, &k.down, &k.jump, &k.action};
    for (int a = 0; a < kActionCount; ++a)
      if (!codes[a]->empty()) key_map_[*codes[a]].push_back({i, static_cast<PlayAction>(a)});
  }
}

PlayTest::PlayTest(const ProjectDocument& doc, PlayStartOptions options)
    : doc_(doc), options_(std::move(options)), on_message_(options_.on_message) {
  const int index = pick_scene(doc_, options_.scene_id);
  if (index < 0) throw UserError("没有可运行的场景");
  scene_cow_ = doc_.scenes[static_cast<std::size_t>(index)];
  // Points at the record held by scene_cow_, so replacing that handle means setting this pointer
  // again.
  scene_ = &*scene_cow_;
  const ProjectMeta& meta = *doc_.meta;
  platformer_ = scene_->view == "platformer" || meta.mode == "platformer";
  int count = meta.players == 2 ? 2 : 1;
  // Lives of 6 give 6 hearts to a single player but 4 to each of two. Zero switches danger damage
  // off in damage_step.
  hearts_ = std::clamp(meta.lives, 0, count == 2 ? 4 : 8);
  resolve_settings(doc_);
  map_ = SolidMap::from_scene(doc_, *scene_);
  map_.set_solid_below(!platformer_);
  map_w_ = scene_->tiles.cols() * 8.0;
  map_h_ = scene_->tiles.rows() * 8.0;

  // Start position: a jump's cell, else the setup's start position number, else the spawn cell.
  start_cell_ = scene_->spawn;
  int n = meta.playerSetup.start.spawn;
  if (options_.start_cell) {
    start_cell_ = *options_.start_cell;
  } else if (n > 0) {
    bool found = false;
    // If several entities carry the same number, the first in the list wins.
    for (const EntityRecord& e : scene_->entities)
      if (e.spawn == n) {
        start_cell_ = {e.c, e.r};
        found = true;
        break;
      }
    if (!found)
      message("初始位置 #" + std::to_string(n) + " 在「" + scene_->name + "」里不存在，已回到默认出生格",
              "warn");
  }
  for (int i = 0; i < count; ++i) add_player(i);

  for (const auto& [name, value] : meta.vars) {
    if (vars_.size() >= 20) break;
    vars_.emplace_back(name, std::clamp(value, -99999, 999999));
    declared_.insert(name);
  }
  for (const EntityRecord& e : scene_->entities) entities_.push_back(make_live(e));
  build_key_map();

  follow_camera();
  if (auto sc = effective_scroll(*scene_)) {
    scroll_.active = true;
    scroll_.dir = sc->dir;
    scroll_.axis = sc->axis;
    scroll_.speed = sc->speed;
    // The scroll range is the part of the map beyond one screen: a 512 px wide map gives 256, and
    // a map smaller than the screen gives 0.
    scroll_.max = sc->axis == 'x' ? std::max(0.0, map_w_ - kScreenW) : std::max(0.0, map_h_ - kScreenH);
  }
  // Must come before play_sound below, which without a synth records the id but plays nothing.
  if (options_.audio) synth_ = std::make_unique<PreviewSynth>(options_.audio);
  if (options_.start_cell) latch_overlapped();

  if (!meta.startMenu.empty()) open_popup(meta.startMenu, "");
  if (!scene_->bgm.empty()) play_sound(scene_->bgm, true);
  if (scene_windows(doc_, *scene_).empty())
    message("这个场景还没放界面元素：右侧「界面」页可以把状态栏 / 对话框贴到画面上", "info");
}
}  // namespace tw::game
