// Touch triggers: what fires when a player touches an entity (variables, pop-ups, sounds,
// teleports, the touch script, vanishing), latched while the touch lasts.
#include <algorithm>

#include "core/game/entity_action.h"
#include "core/game/play_test.h"
#include "core/model/queries.h"

namespace tw::game {
namespace {
std::string signed_amount(int amount) {
  return (amount >= 0 ? "+" : "") + std::to_string(amount);
}
}  // namespace

// Sets the latch that touch_triggers clears once no player overlaps the entity. Without it, a
// player teleported onto another teleporter would set that one off on arrival.
void PlayTest::latch_overlapped() {
  // Arriving is not touching: whatever the players land on waits until they step off.
  for (LiveEntity& e : entities_) {
    if (e.st.used_up || e.st.vanishing) continue;
    for (const PlayerState& p : players_)
      if (overlaps_player(p, e.st)) {
        // The latch belongs to the entity, not to a player, so one overlapping player is enough.
        e.latch = true;
        break;
      }
  }
}

// The first live entity in list order that carries the number is the destination, and all the
// listed players are put on the same spot. Returns false, with a warning shown, when there is
// none.
bool PlayTest::move_players_to_position(int position, int except, const std::vector<int>& who) {
  for (std::size_t i = 0; i < entities_.size(); ++i) {
    const LiveEntity& t = entities_[i];
    // Position 0 means no number, so it never matches, even though many entities may hold it.
    // Skipping except keeps an entity from being its own destination.
    if (static_cast<int>(i) == except || t.st.used_up || t.rec.spawn != position || position == 0) continue;
    for (int k : who) {
      if (k >= static_cast<int>(players_.size())) continue;
      PlayerState& p = players_[k];
      p.x = t.st.x;
      p.y = t.st.y;
      reset_motion(p);
      // The destination may be in mid-air, so the players must not still count as standing.
      p.ground = false;
    }
    message("跳转到位置 #" + std::to_string(position), "ok");
    // Done after all moves, so that the destination and anything else under the new places is
    // latched.
    latch_overlapped();
    return true;
  }
  message("位置 #" + std::to_string(position) + " 不存在（先到实体页给目标实体设位置编号）", "warn");
  return false;
}

// Stops the listed players at once but only notes the destination in jump_. A second request
// before it is taken up replaces the first.
void PlayTest::request_jump(const std::string& scene_id, CellPos cell, const std::vector<int>& who) {
  for (int k : who)
    if (k < static_cast<int>(players_.size())) reset_motion(players_[k]);
  jump_ = SceneJump{scene_id, cell.c, cell.r};
}

void PlayTest::teleport_effect(LiveEntity& e, const TriggerEffect& fx, const std::vector<int>& touching) {
  const int n = fx.spawn;
  // An empty scene id and the current scene's own id both mean a teleport within this scene, which
  // searches the live entities. Another scene is searched through its stored records.
  if (!fx.sceneId.empty() && fx.sceneId != scene_->id) {
    const SceneRecord* target = find_scene(doc_, fx.sceneId);
    const EntityRecord* found = nullptr;
    if (target)
      for (const EntityRecord& t : target->entities)
        if (t.spawn == n && n > 0) {
          found = &t;
          break;
        }
    if (found) {
      request_jump(target->id, {found->c, found->r}, touching);
      message("前往「" + target->name + "」位置 #" + std::to_string(n), "ok");
    } else {
      message("「" + (target ? target->name : std::string("目标关卡")) + "」里没有位置 #" +
                  std::to_string(n) + "（先给目标实体设位置编号）",
              "warn");
    }
    return;
  }
  // The index is worked out from the address, so e must be an element of entities_ itself and not
  // a copy.
  const int self = static_cast<int>(&e - entities_.data());
  move_players_to_position(n, self, touching);
}

// Fires each entity once per touch: its effects in list order, then its script into the queue,
// then finish_touch. An entity can fire again only after a pass in which no player overlapped it.
void PlayTest::touch_triggers() {
  for (std::size_t i = 0; i < entities_.size(); ++i) {
    LiveEntity* e = &entities_[i];
    if (e->st.used_up || e->st.vanishing) continue;
    const bool script = !e->rec.script.empty();
    const bool vanish = e->rec.vanish != "none";
    if (e->effects.empty() && !script && !vanish) continue;
    // When all effects are spent, the overlap test can be skipped, but a script or a vanish
    // setting still has to react to every new touch.
    if (!script && !vanish && std::all_of(e->fired.begin(), e->fired.end(), [](bool f) { return f; }))
      continue;
    std::vector<int> touching;
    for (const PlayerState& p : players_)
      if (overlaps_player(p, e->st)) touching.push_back(p.index);
    if (touching.empty()) {
      // Released only when nobody touches: a second player stepping on while the first remains
      // does not fire it again.
      e->latch = false;
      continue;
    }
    if (e->latch) continue;
    e->latch = true;
    bool once_var = false;
    for (std::size_t k = 0; k < e->effects.size(); ++k) {
      e = &entities_[i];  // a teleport may not grow the list, but keep the reference fresh
      if (e->fired[k]) continue;
      // Copied so that the effect stays readable whatever the calls below do to the entity list.
      const TriggerEffect fx = e->effects[k];
      if (fx.type == "var") {
        // An effect without a target is passed over and not marked as fired.
        if (fx.var.empty()) continue;
        int value = add_var(fx.var, fx.amount);
        message(fx.var + " " + signed_amount(fx.amount) + " → " + std::to_string(value), "ok");
        if (fx.once) {
          e->fired[k] = true;
          // Carried to finish_touch below, so that the remaining effects still fire before the
          // entity is picked up.
          once_var = true;
        }
      } else if (fx.type == "popup") {
        if (fx.uiId.empty()) continue;
        open_popup(fx.uiId, fx.text);
        if (fx.once) e->fired[k] = true;
      } else if (fx.type == "sfx") {
        if (fx.audioId.empty()) continue;
        play_sound(fx.audioId, false);
        if (fx.once) e->fired[k] = true;
      } else if (fx.type == "spawn") {
        teleport_effect(*e, fx, touching);
        // Indexed afresh because the teleport ran in between. The effect is spent even if no
        // destination was found.
        if (fx.once) entities_[i].fired[k] = true;
      }
    }
    e = &entities_[i];
    // Only queued here, so the script's own effects come after those above and after finish_touch.
    if (script) queue_script(static_cast<int>(i));
    e = &entities_[i];
    finish_touch(e->st, e->rec, e->sprite, once_var);
  }
}
}  // namespace tw::game
