/*
 * Advances entities one tick at a time. make_entity_state copies a record's settings into a
 * running state, and step_entity then steps either its vanishing animation or its move and rest
 * cycle followed by its motion. motion_step picks the movement by behavior name; walking and
 * falling test the world for obstacles, while flyer and orbit stay around their origin and test
 * none.
 */
#include "core/game/motion.h"

#include <algorithm>
#include <cmath>

#include "core/game/entity_action.h"
#include "core/game/motion_types.h"
#include "core/model/document.h"
#include "core/util/jsnum.h"

namespace tw::game {
namespace {
// Keeps boxes that merely touch from counting as overlapping, and keeps a bottom edge lying
// exactly on a cell border in the row above it.
constexpr double kEdge = 0.001;

bool overlaps_x(const PixelBox& b, const EntityState& e) {
  return b.x < e.x + e.w - kEdge && b.x + b.w > e.x + kEdge;
}

// The pixel column just outside the box on the side it faces.
double front(const EntityState& e) {
  return e.dir > 0 ? e.x + e.w : e.x - 1;
}

// A wall at the entity's front (a 1×4 box two pixels below its top).
bool wall_ahead(const EntityState& e, const MotionWorld& w) {
  return w.blocked(front(e), e.y + 2, 1, 4);
}

void chase(EntityState& e, const MotionWorld& world, bool away) {
  if (world.targets.empty()) return;
  const PixelPoint* best = nullptr;
  double best_d = 0;
  for (const PixelPoint& p : world.targets) {
    double d = std::hypot(p.x - e.x, p.y - e.y);
    if (!best || d < best_d) {
      best = &p;
      best_d = d;
    }
  }
  double vx = best->x - e.x, vy = best->y - e.y;
  if (away) {
    vx = -vx;
    vy = -vy;
  }
  double len = std::hypot(vx, vy);
  // Standing exactly on the target leaves no direction to go: stay put.
  if (!(len > 0) || !std::isfinite(len)) return;
  // Scaling to unit length first makes the speed independent of distance: offset (30, 40) at speed
  // 2 moves by (1.2, 1.6).
  vx = vx / len * e.speed;
  vy = vy / len * e.speed;
  e.dir = vx >= 0 ? 1 : -1;
  // Each axis is tested on its own, y from the new x, so an entity blocked one way can still slide
  // along the wall.
  double nx = e.x + vx;
  if (!world.blocked(nx, e.y, e.w, e.h)) e.x = nx;
  double ny = e.y + vy;
  if (!world.blocked(e.x, ny, e.w, e.h)) e.y = ny;
}
}  // namespace

EntityState make_entity_state(const EntityRecord& ent, const SpriteRecord* sprite) {
  EntityState s;
  s.behavior = resolve_motion(ent.behavior).id;
  s.x = s.origin_x = ent.c * double(kCellSize);
  s.y = s.origin_y = ent.r * double(kCellSize);
  // Height is the number of pixel rows and width the length of the first row; without pixels the
  // state's default size stays.
  if (sprite && !sprite->pixels.empty()) {
    s.h = double(sprite->pixels.size());
    s.w = double(sprite->pixels.front().size());
  }
  s.speed = ent.speed;
  s.range = ent.range;
  s.move_sec = ent.moveSec;
  s.rest_sec = ent.restSec;
  // Both durations must be positive, otherwise the entity never rests. A moveSec of 1.5 starts the
  // first phase at 90 ticks.
  s.cycle = ent.moveSec > 0 && ent.restSec > 0;
  s.phase_tick = s.cycle ? static_cast<long long>(js::round_half(ent.moveSec * 60)) : 0;
  return s;
}

void horizontal_step(EntityState& e, const MotionWorld& world, double speed) {
  double nx = e.x + e.dir * speed;
  // A blocked step is dropped whole: the entity turns on this tick and moves on the next.
  if (world.blocked(nx, e.y, e.w, e.h)) {
    e.dir = -e.dir;
  } else {
    e.x = nx;
  }
}

void falling_step(EntityState& e, const MotionWorld& world, double limit) {
  e.vy = std::min(e.vy + world.gravity, limit);
  double target = e.y + e.vy;
  if (e.vy < 0) {
    e.y = target;  // rising: no ceiling test
  } else {
    double bottom = e.y + e.h - kEdge;
    double stop = target;
    // Checks the top of each row the bottom edge newly enters, so a fast fall cannot pass through
    // a thin floor. With 8-pixel cells, feet at 16 and vy 3, first_row and last_row are both 2,
    // and a solid row 2 stops the feet at 16.
    double first_row = std::floor(bottom / kCellSize) + 1;
    double last_row = std::floor((target + e.h - kEdge) / kCellSize);
    // vy is at most the fall limit, so only a few rows can be entered in one step.
    for (double row = first_row, n = 0; row <= last_row && n < 64; ++row, ++n) {
      if (world.blocked(e.x, row * kCellSize, e.w, 1)) {
        stop = row * kCellSize - e.h;
        break;
      }
    }
    for (const PixelBox& b : world.solid_boxes) {
      // Only boxes whose top is at or below the old bottom edge can stop the fall; one the entity
      // already overlaps is ignored.
      if (b.y >= bottom && overlaps_x(b, e)) stop = std::min(stop, b.y - e.h);
    }
    // The lower bound e.y keeps a landing from ever pushing the entity upwards.
    e.y = std::max(e.y, std::min(stop, target));
  }
  // Probes just below the feet, so an entity standing still counts as grounded too. Boxes get a
  // tolerance of 0.6 pixels instead.
  bool grounded = world.blocked(e.x, e.y + e.h + 0.5, e.w, 1);
  if (!grounded) {
    double feet = e.y + e.h;
    for (const PixelBox& b : world.solid_boxes) {
      if (std::fabs(b.y - feet) <= 0.6 && overlaps_x(b, e)) {
        grounded = true;
        break;
      }
    }
  }
  e.grounded = grounded;
  // Clearing vy keeps gravity from piling up while standing, and motion_step reads a non-zero vy
  // as being in the air.
  if (grounded) e.vy = 0;
}

void move_rest_cycle(EntityState& e) {
  if (!e.cycle) return;
  if (--e.phase_tick <= 0) {
    e.resting = !e.resting;
    double sec = e.resting ? e.rest_sec : e.move_sec;
    // At least one tick, so a very short phase still takes effect.
    e.phase_tick = std::max(1LL, static_cast<long long>(js::round_half(sec * 60)));
    e.act_tick = 0;
  }
}

void motion_step(EntityState& e, const MotionWorld& world) {
  ++e.t;
  const std::string& b = e.behavior;
  // A resting walker or jumper still falls in a platformer; the others hold their position.
  if (e.resting) {
    if (world.platformer && b == "walker") falling_step(e, world, 3);
    if (world.platformer && b == "jumper") falling_step(e, world, 4);
    return;
  }
  if (b == "patrol") {
    if (world.platformer) {
      double fx = front(e);
      // Turns at a wall at foot height, or where there is no ground under the pixel ahead, so a
      // patrol stays on its ledge.
      if (world.blocked(fx, e.y + e.h - 1, 1, 1) || !world.blocked(fx, e.y + e.h, 1, 1)) e.dir = -e.dir;
    } else if (wall_ahead(e, world)) {
      e.dir = -e.dir;
    }
    horizontal_step(e, world, e.speed);
  } else if (b == "walker") {
    if (wall_ahead(e, world)) e.dir = -e.dir;
    horizontal_step(e, world, e.speed);
    if (world.platformer) falling_step(e, world, 3);
  } else if (b == "jumper") {
    if (wall_ahead(e, world)) e.dir = -e.dir;
    if (world.platformer) {
      // grounded comes from the previous falling_step; the probe under the feet, inset by 2 pixels
      // on each side, covers a state that has not fallen yet.
      bool footing = e.grounded || world.blocked(e.x + 2, e.y + e.h, std::max(1.0, e.w - 4), 1);
      // Jumps happen only on multiples of 72 ticks, and one missed for lack of footing waits for
      // the next multiple.
      if (footing && e.t % 72 == 0) e.vy = -world.jump_speed;
      falling_step(e, world, 4);
      // Must follow falling_step, which zeroes vy on landing: the jumper moves sideways only in
      // the air.
      if (e.vy != 0) horizontal_step(e, world, e.speed / 2);
    } else {
      e.y += (e.t % 72 < 30 ? -0.6 : 0.6) * e.speed;
    }
  } else if (b == "chaser" || b == "flee") {
    chase(e, world, b == "flee");
  } else if (b == "flyer") {
    double r = std::max(1.0, e.range) * kCellSize;
    e.x += e.dir * e.speed;
    if (e.x > e.origin_x + r) {
      // Clamping to the limit before turning keeps the overshoot from adding up.
      e.x = e.origin_x + r;
      e.dir = -1;
    } else if (e.x < e.origin_x - r) {
      e.x = e.origin_x - r;
      e.dir = 1;
    }
    double y = e.origin_y + std::sin(double(e.t) * 0.05) * (r * 0.5);
    e.y = std::max(0.0, std::min(y, world.scene_height - e.h));
  } else if (b == "orbit") {
    double r = std::max(1.0, e.range) * kCellSize;
    // At speed 1 a full circle takes about 157 ticks (2π / 0.04); the floor of 0.2 keeps a slow
    // orbit turning.
    double angle = double(e.t) * 0.04 * std::max(0.2, e.speed);
    e.x = e.origin_x + std::cos(angle) * r;
    e.y = e.origin_y + std::sin(angle) * r;
  }
}

void step_entity(EntityState& e, const MotionWorld& world) {
  if (e.used_up) return;
  if (e.vanishing) {
    step_vanishing(e);  // a vanishing entity only plays its animation
    return;
  }
  // Runs before the motion so that a switch between moving and resting applies on the same tick.
  move_rest_cycle(e);
  motion_step(e, world);
  ++e.act_tick;
}

}  // namespace tw::game
