#pragma once
// Which sprite action an entity shows and which frame of it, and the vanishing animation.
#include <string>

namespace tw {
struct EntityRecord;
struct SpriteAction;
struct SpriteRecord;
}  // namespace tw

namespace tw::game {
struct EntityState;

// The action with that id, else the sprite's first action (null only for a sprite without actions).
const SpriteAction* sprite_action_or_first(const SpriteRecord& sprite, const std::string& action_id);
// While resting, or for a static entity, its actionId; otherwise its moveActionId.
const SpriteAction* action_shown(const SpriteRecord& sprite, const EntityRecord& entity, bool resting);
// floor(tick · fps / 60) mod frames, fps clamped to 1..30 (0 means the default 6).
int action_frame(const SpriteAction& action, long long tick);
// Ticks of a vanishing animation: max(1, ceil(frames · 60 / fps)).
long long vanish_length(const SpriteAction& action);

// Starts the vanishing animation with the action (empty = the sprite's first action).
void start_vanishing(EntityState& e, const SpriteRecord& sprite, const std::string& action_id);
// One frame of a vanishing entity; it is used up when the animation has played.
void step_vanishing(EntityState& e);
// After a touch has been handled: "now" uses the entity up, "action" starts its vanishing
// animation; an entity whose once-only variable effect fired is used up in any case.
void finish_touch(EntityState& e, const EntityRecord& entity, const SpriteRecord* sprite,
                  bool once_var_fired);

}  // namespace tw::game
