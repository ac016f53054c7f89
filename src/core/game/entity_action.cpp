/*
 * Chooses the sprite action to show and converts ticks, 60 to a second, into frame numbers. It
 * also carries an entity through vanishing: start_vanishing fixes the length, and step_vanishing
 * counts up to it and then marks the entity used up. finish_touch decides whether a touched entity
 * takes that path or is used up at once.
 */
#include "core/game/entity_action.h"

#include <algorithm>
#include <cmath>

#include "core/game/motion.h"
#include "core/game/motion_types.h"
#include "core/model/document.h"

namespace tw::game {
namespace {
long long clamped_fps(int fps) {
  return fps == 0 ? 6 : std::clamp(fps, 1, 30);
}
}  // namespace

const SpriteAction* sprite_action_or_first(const SpriteRecord& sprite, const std::string& action_id) {
  if (!action_id.empty())
    for (const SpriteAction& a : sprite.actions)
      if (a.id == action_id) return &a;
  // The result points into sprite.actions, so it holds only while that vector is left unchanged.
  return sprite.actions.empty() ? nullptr : &sprite.actions.front();
}

const SpriteAction* action_shown(const SpriteRecord& sprite, const EntityRecord& entity, bool resting) {
  bool still = resting || resolve_motion(entity.behavior).id == "static";
  return sprite_action_or_first(sprite, still ? entity.actionId : entity.moveActionId);
}

int action_frame(const SpriteAction& action, long long tick) {
  long long count = static_cast<long long>(action.frames.size());
  if (count <= 1 || tick < 0) return 0;
  // Multiplying before dividing keeps the fraction until the end: at 8 fps, tick 15 gives 120 / 60
  // = frame 2.
  long long f = tick * clamped_fps(action.fps) / 60;
  return static_cast<int>(f % count);
}

long long vanish_length(const SpriteAction& action) {
  long long frames = std::max<long long>(1, static_cast<long long>(action.frames.size()));
  long long fps = clamped_fps(action.fps);
  // Adding fps - 1 rounds up, so the last frame gets its full time: 3 frames at 8 fps last (180 +
  // 7) / 8 = 23 ticks, not 22.
  return std::max(1LL, (frames * 60 + fps - 1) / fps);
}

void start_vanishing(EntityState& e, const SpriteRecord& sprite, const std::string& action_id) {
  const SpriteAction* a = sprite_action_or_first(sprite, action_id);
  e.vanishing = true;
  e.vanish_action = a ? a->id : action_id;
  e.vanish_tick = 0;
  // Without an action to play, the length of 1 uses the entity up on the next step_vanishing.
  e.vanish_length = a ? vanish_length(*a) : 1;
}

void step_vanishing(EntityState& e) {
  if (!e.vanishing) return;
  if (++e.vanish_tick >= e.vanish_length) {
    e.vanishing = false;
    e.used_up = true;
  }
}

void finish_touch(EntityState& e, const EntityRecord& entity, const SpriteRecord* sprite,
                  bool once_var_fired) {
  if (entity.vanish == "now") {
    e.used_up = true;
  } else if (entity.vanish == "action") {
    if (sprite) {
      start_vanishing(e, *sprite, entity.vanishActionId);
    } else {
      e.used_up = true;
    }
  }
  // Comes last so that it overrides a vanishing animation started just above.
  if (once_var_fired) {
    e.vanishing = false;
    e.used_up = true;
  }
}

}  // namespace tw::game
