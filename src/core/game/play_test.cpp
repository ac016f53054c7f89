// The fixed step in its order, variables, sounds, messages and danger damage.
#include "core/game/play_test.h"

#include <algorithm>
#include <cmath>

#include "core/audio/compiled_song.h"
#include "core/audio/preview_synth.h"
#include "core/game/script_queue.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"

namespace tw::game {

// Advances a running play-test by one fixed step and holds the services its rules share: overlap
// tests, messages, sounds, variables and hits. A step first lets an open pop-up halt the world,
// then moves players, entities and bullets, and resolves touches, scripts and damage on the new
// positions before the camera moves. Messages leave at once through the callback, while sound ids
// collect until take_started_sounds empties them. Boxes that merely share an edge do not overlap,
// because the comparisons are strict.
bool boxes_overlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
  return ax < bx + bw && ax + aw > bx && ay < by + bh && ay + ah > by;
}

// songs_ is declared after synth_ and would be destroyed first, yet the synth has been handed raw
// pointers to its songs. Stopping here ends the synth before they go.
PlayTest::~PlayTest() {
  stop();
}

void PlayTest::stop() {
  if (synth_) synth_->dispose();
  synth_.reset();
}

void PlayTest::message(const std::string& text, const std::string& kind) {
  if (on_message_) on_message_({text, kind});
}

// Each song is compiled once and cached by id. An unknown id or a song without rows is skipped and
// not recorded.
void PlayTest::play_sound(const std::string& id, bool music) {
  const AudioRecord* rec = find_audio(doc_, id);
  if (!rec) return;
  auto it = songs_.find(id);
  if (it == songs_.end()) it = songs_.emplace(id, std::make_shared<CompiledSong>(compile_song(*rec))).first;
  if (it->second->rows.empty()) return;
  // Recorded before the synth check, so a run without sound output still reports which sounds
  // started.
  started_sounds_.push_back(id);
  if (!synth_) return;
  if (music) {
    synth_->startBgm(it->second.get());
  } else {
    synth_->playSfx(it->second.get());
  }
}

std::vector<std::string> PlayTest::take_started_sounds() {
  std::vector<std::string> out;
  out.swap(started_sounds_);
  return out;
}

// The sum is formed as a double and clamped before the cast, so it cannot overflow an int: 999990
// plus 50 stores 999999. Fractions are cut, so 3 plus 0.5 stays 3. An unknown name starts from
// zero and is declared.
int PlayTest::add_var(const std::string& name, double amount) {
  for (auto& [n, v] : vars_)
    if (n == name) {
      v = static_cast<int>(js::clamp(double(v) + amount, -99999, 999999));
      return v;
    }
  int v = static_cast<int>(js::clamp(amount, -99999, 999999));
  vars_.emplace_back(name, v);
  declared_.insert(name);
  return v;
}

// With p.x = 10 the hit box spans 11 to 17, so an entity whose left edge is at 17 is not touched.
bool PlayTest::overlaps_player(const PlayerState& p, const EntityState& e) const {
  return boxes_overlap(p.x + kHitOffset, p.y, kHitWidth, kHitHeight, e.x, e.y, e.w, e.h);
}

std::string PlayTest::who(const PlayerState& p) const {
  return players_.size() == 2 ? p.name + " " : std::string();
}

void PlayTest::reset_motion(PlayerState& p) const {
  p.vx = p.vy = 0;
  p.coyote = 0;
  p.cut = false;
}

void PlayTest::take_damage(PlayerState& p, const std::string& name) {
  p.hearts -= 1;
  p.hurt = kHurtFrames;
  if (!respawn_current_) {
    place_at_start(p);
    reset_motion(p);
  }
  // With 3 hearts, two hits report 2/3 and 1/3; the third counts a death and refills to 3. The
  // hurt timer set above also protects the refilled player.
  if (p.hearts <= 0) {
    p.hearts = hearts_;
    p.deaths += 1;
    message(who(p) + "红心耗尽，" + (respawn_current_ ? "原地补满" : "重新开始"), "warn");
  } else {
    message(who(p) + "被「" + name + "」碰到，还剩 " + std::to_string(p.hearts) + "/" +
                std::to_string(hearts_) + " 颗红心",
            "warn");
  }
}

// step() lowers the hurt timer before this runs, so after a hit at step 100 the next can land at
// step 190 if no pop-up halts the steps between.
void PlayTest::damage_step() {
  if (hearts_ <= 0) return;
  for (PlayerState& p : players_) {
    if (p.hurt != 0) continue;
    for (const LiveEntity& e : entities_) {
      if (!e.rec.danger || e.st.used_up || e.st.vanishing) continue;
      if (!overlaps_player(p, e.st)) continue;
      take_damage(p, e.rec.name);
      // At most one hit per player per step, from the first matching entity in list order.
      break;
    }
  }
}

void PlayTest::step() {
  // A jump request lives for one step only, so the caller must read it before stepping again.
  jump_.reset();
  ++tick_;
  ++steps_;
  for (PlayerState& p : players_) ++p.anim;
  std::array<unsigned, 2> held = held_;  // the held set as this step sees it
  // While a pop-up stays open the world is frozen, hurt timers included, but the tick counters,
  // player animation and sound still advance.
  if (popup_input(held)) {
    if (synth_) synth_->tick();
    return;
  }
  for (PlayerState& p : players_) {
    if (platformer_) {
      move_platformer(p, held[p.index]);
    } else {
      move_topdown(p, held[p.index]);
    }
  }
  player_guns(held);

  std::vector<PixelPoint> targets;
  targets.reserve(players_.size());
  // Taken after the players moved, so entities see this step's positions.
  for (const PlayerState& p : players_) targets.push_back({p.x, p.y});
  MotionWorld world;
  world.platformer = platformer_;
  world.gravity = physics_.gravity;
  world.jump_speed = 3.4;
  world.scene_height = map_h_;
  world.map = &map_;
  world.targets = targets;
  // The blocking entities as compact boxes, kept current as each entity moves in turn.
  const std::size_t n = entities_.size();
  block_.resize(n);
  box_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const LiveEntity& e = entities_[i];
    block_[i] = e.rec.solid && !e.st.used_up && !e.st.vanishing;
    box_[i] = {e.st.x, e.st.y, e.st.w, e.st.h};
  }
  for (std::size_t i = 0; i < n; ++i) {
    LiveEntity& e = entities_[i];
    if (e.st.used_up) continue;
    if (e.st.vanishing) {
      step_entity(e.st, world);
      block_[i] = 0;
      continue;
    }
    // The entity's own box is left out, or it would block itself. Earlier entities appear at their
    // new positions and later ones at their old: entity 1 sees where 0 went, but 0 saw 1 before it
    // moved.
    others_.clear();
    for (std::size_t j = 0; j < n; ++j)
      if (block_[j] && j != i) others_.push_back(box_[j]);
    world.solid_boxes = others_;
    step_entity(e.st, world);
    box_[i] = {e.st.x, e.st.y, e.st.w, e.st.h};
  }
  entity_guns();
  step_bullets();
  for (PlayerState& p : players_)
    if (p.hurt > 0) --p.hurt;
  touch_triggers();
  run_scripts();
  damage_step();
  step_camera();
  if (synth_) synth_->tick();
}

FrameReport PlayTest::report(int fps) const {
  FrameReport r;
  r.scene = scene_->name;
  r.mode = platformer_ ? "platformer" : "topdown";
  r.players = player_count();
  r.entities = static_cast<int>(entities_.size());
  r.fps = fps;
  if (!players_.empty()) {
    const PlayerState& p = players_.front();
    // Adding 4 picks the cell under the middle of the 8 px player: x = 13 gives floor(17 / 8) = 2.
    // Position covers the first player only, while deaths are summed over all.
    r.cell_c = static_cast<int>(std::floor((p.x + 4) / 8));
    r.cell_r = static_cast<int>(std::floor((p.y + 4) / 8));
    r.px = js::round_half(p.x);
    r.py = js::round_half(p.y);
  }
  for (const PlayerState& p : players_) {
    r.deaths += p.deaths;
    if (hearts_ > 0) r.hearts_left.push_back(p.hearts);
  }
  r.hearts = hearts_;
  r.vars = vars_;
  if (popup_) r.popup = popup_->ui_id;
  if (scroll_.active) {
    r.scroll = scroll_;
    r.scroll_pos = js::round_half(scroll_.axis == 'x' ? cam_x_ : cam_y_);
  }
  return r;
}
}  // namespace tw::game
