#pragma once
// The per-frame motion of live entities: the move/rest cycle, the horizontal and falling steps
// and the step of every motion type. Positions are pixels; speeds pixels per frame.
#include <span>
#include <string>

#include "core/game/solid_map.h"

namespace tw {
struct EntityRecord;
struct SpriteRecord;
}  // namespace tw

namespace tw::game {

struct PixelBox {
  double x = 0, y = 0, w = 0, h = 0;
};
struct PixelPoint {
  double x = 0, y = 0;
};

// What the world offers the motion step.
struct MotionWorld {
  bool platformer = false;
  double gravity = 0.34;      // the players' physics gravity
  double jump_speed = 3.4;    // entities' jump speed
  double scene_height = 240;  // pixels
  const SolidMap* map = nullptr;
  std::span<const PixelPoint> targets;    // the players' top-left corners
  std::span<const PixelBox> solid_boxes;  // the other blocking entities
  bool blocked(double x, double y, double w, double h) const { return map && map->blocked(x, y, w, h); }
};

// Live state of one entity during a play-test.
struct EntityState {
  std::string behavior = "static";  // resolved motion type id
  double x = 0, y = 0;
  double origin_x = 0, origin_y = 0;
  double vy = 0;
  int dir = 1;
  long long t = 0;
  bool grounded = false;
  double w = 8, h = 8;
  double speed = 0, range = 0;
  // move/rest cycle
  bool cycle = false;
  bool resting = false;
  double move_sec = 0, rest_sec = 0;
  long long phase_tick = 0;
  long long act_tick = 0;
  // vanishing
  bool used_up = false;
  bool vanishing = false;
  std::string vanish_action;
  long long vanish_tick = 0;
  long long vanish_length = 0;
};

// The start state of an entity: at its cell, facing right, cycling when both durations are > 0.
EntityState make_entity_state(const EntityRecord& entity, const SpriteRecord* sprite);

// Horizontal step: moves by dir·speed unless the tiles block the box there, then turns instead.
void horizontal_step(EntityState& e, const MotionWorld& world, double speed);
// Falling step with fall limit `limit`; lands on tiles and on the tops of blocking entities.
void falling_step(EntityState& e, const MotionWorld& world, double limit);
// Counts the move/rest phase down and flips it (only for cycling entities).
void move_rest_cycle(EntityState& e);
// One frame of the entity's motion type (t increases first, also while resting).
void motion_step(EntityState& e, const MotionWorld& world);
// A whole frame of one entity: nothing when used up; a vanishing entity advances its
// vanishing; any other runs its move/rest cycle, its motion step, then the animation tick.
void step_entity(EntityState& e, const MotionWorld& world);

}  // namespace tw::game
