// Player movement: platformer run and jump (coyote time, jump buffer, jump cut), top-down
// walking, the sweeps against tiles and blocking entities, and falling out of the map.
#include <algorithm>
#include <cmath>

#include "core/game/play_test.h"

namespace tw::game {
namespace {
// Moves players one axis at a time through sweeps that shorten a move at the nearest solid tile or
// blocking entity. move_platformer turns held keys into speeds, sweeps x before y and keeps the
// jump timers, while move_topdown walks without inertia. sweep_y also finds out whether the player
// stands on something, and the platformer acts on that in the next step. Positions are pixels and
// cells are 8 px; the tolerance stops a box resting exactly on a boundary from counting as inside
// the next cell.
constexpr double kE = kEdgeTolerance;
constexpr double kMaxCells = 64;  // a sweep never crosses more cells in one step

// The bit position is the enum value: jump is 4, so its mask is 16.
bool held_bit(unsigned held, PlayAction a) {
  return (held >> static_cast<int>(a)) & 1u;
}

// Floor rather than truncation, so -3 px lies in cell -1 and not in cell 0.
double cell_of(double px) {
  return std::floor(px / 8);
}

// Must match the test that fills block_ in PlayTest::step, or players and entities would disagree
// on what is solid.
bool blocking(const LiveEntity& e) {
  return e.rec.solid && !e.st.used_up && !e.st.vanishing;
}
}  // namespace

// Horizontal sweep of the hit box; true when the move was cut short.
bool PlayTest::sweep_x(PlayerState& p, double dx) {
  // A box at y = 16 ends at 24; less the tolerance that is still row 2, so the floor in row 3 does
  // not block sideways movement.
  const double top = p.y, bottom = p.y + kHitHeight;
  const double r0 = cell_of(top), r1 = cell_of(bottom - kE);
  auto column_solid = [&](double col) {
    for (double r = r0; r <= r1 && r - r0 < kMaxCells; ++r)
      if (map_.cell_solid(col, r)) return true;
    return false;
  };
  auto rows_overlap = [&](const EntityState& s) { return s.y < bottom - kE && s.y + s.h > top + kE; };
  if (dx > 0) {
    const double right = p.x + kHitOffset + kHitWidth;
    double limit = right + dx;
    // The scan starts one column past the box. With p.x = 8 and dx = 3, right is 15 and column 2
    // is tested; if solid, the limit is 16 and p.x becomes 9.
    const double first = cell_of(right - kE) + 1, last = cell_of(right + dx - kE);
    for (double col = first; col <= last && col - first < kMaxCells; ++col)
      if (column_solid(col)) {
        limit = std::min(limit, col * 8);
        break;
      }
    // Only entities starting at or beyond the right edge count, so one that already overlaps the
    // player does not trap them.
    for (const LiveEntity& e : entities_)
      if (blocking(e) && rows_overlap(e.st) && e.st.x >= right - kE) limit = std::min(limit, e.st.x);
    if (limit >= right + dx) {
      p.x += dx;
      return false;
    }
    if (limit > right) p.x = limit - kHitOffset - kHitWidth;  // never backwards
    return true;
  }
  const double left = p.x + kHitOffset;
  double limit = left + dx;
  // Going left, the scan includes the column the edge is already in. If that is solid, the limit
  // lies right of the edge and the player stays put instead of being pushed out.
  const double first = cell_of(left), last = cell_of(left + dx);
  for (double col = first; col >= last && first - col < kMaxCells; --col)
    if (column_solid(col)) {
      limit = std::max(limit, (col + 1) * 8);
      break;
    }
  for (const LiveEntity& e : entities_)
    if (blocking(e) && rows_overlap(e.st) && e.st.x + e.st.w <= left + kE)
      limit = std::max(limit, e.st.x + e.st.w);
  if (limit <= left + dx) {
    p.x += dx;
    return false;
  }
  if (limit < left) p.x = limit - kHitOffset;
  return true;
}

// Vertical sweep; true when the move was cut short. A downward move also decides the ground.
bool PlayTest::sweep_y(PlayerState& p, double dy) {
  const double left = p.x + kHitOffset, right = left + kHitWidth;
  const double c0 = cell_of(left), c1 = cell_of(right - kE);
  auto row_solid = [&](double row) {
    for (double c = c0; c <= c1 && c - c0 < kMaxCells; ++c)
      if (map_.cell_solid(c, row)) return true;
    return false;
  };
  auto cols_overlap = [&](const EntityState& s) { return s.x < right - kE && s.x + s.w > left + kE; };
  // A zero move also comes this way, so the ground check still runs at vy = 0.
  if (dy >= 0) {
    const double bottom = p.y + kHitHeight;
    double limit = bottom + dy;
    const double first = cell_of(bottom - kE) + 1, last = cell_of(bottom + dy - kE);
    for (double row = first; row <= last && row - first < kMaxCells; ++row)
      if (row_solid(row)) {
        limit = std::min(limit, row * 8);
        break;
      }
    for (const LiveEntity& e : entities_)
      if (blocking(e) && cols_overlap(e.st) && e.st.y >= bottom - kE) limit = std::min(limit, e.st.y);
    const bool cut = limit < bottom + dy;
    if (!cut) {
      p.y += dy;
    } else if (limit > bottom) {
      p.y = limit - kHitHeight;
    }
    // Probes half a pixel below the feet: at y = 16 it tests 24.5, which is row 3.
    bool ground = row_solid(cell_of(p.y + kHitHeight + 0.5));
    if (!ground)
      for (const LiveEntity& e : entities_)
        if (blocking(e) &&
            boxes_overlap(left, p.y + 0.5, kHitWidth, kHitHeight, e.st.x, e.st.y, e.st.w, e.st.h)) {
          ground = true;
          break;
        }
    // Ground is only ever set here, not cleared, so the caller must reset it before the sweep.
    if (ground) {
      p.ground = true;
      p.vy = 0;
    }
    return cut;
  }
  const double top = p.y;
  double limit = top + dy;
  const double first = cell_of(top), last = cell_of(top + dy);
  for (double row = first; row >= last && first - row < kMaxCells; --row)
    if (row_solid(row)) {
      limit = std::max(limit, (row + 1) * 8);
      break;
    }
  for (const LiveEntity& e : entities_)
    if (blocking(e) && cols_overlap(e.st) && e.st.y + e.st.h <= top + kE)
      limit = std::max(limit, e.st.y + e.st.h);
  if (limit <= top + dy) {
    p.y += dy;
    return false;
  }
  if (limit < top) p.y = limit;
  return true;
}

void PlayTest::move_platformer(PlayerState& p, unsigned held) {
  const PhysicsSettings& ph = physics_;
  int d = int(held_bit(held, PlayAction::right)) - int(held_bit(held, PlayAction::left));
  // Auto-run also applies when left and right are held together, since they cancel to zero.
  if (d == 0 && ph.autoRun) d = 1;
  if (d != 0) p.facing = d;
  const double target = d * ph.runSpeed;
  if (p.ground) {
    p.vx = target;
  } else if (d != 0) {
    // Closes a share of the gap each step: from 0 towards 2 with airControl 0.5, vx is 1, then
    // 1.5. With no direction in the air, vx is kept.
    p.vx += (target - p.vx) * ph.airControl;
  }
  if (p.vx != 0 && sweep_x(p, p.vx)) p.vx = 0;

  // p.ground still holds the previous step's result. With coyote = 6 the first airborne step
  // lowers it to 5, so a jump stays possible for 5 such steps.
  if (p.ground) {
    p.coyote = ph.coyote;
  } else if (p.coyote > 0) {
    p.coyote -= 1;
  }
  double& buffer = jump_buffer_[p.index];
  if (buffer > 0 && (p.ground || p.coyote > 0)) {
    p.vy = -ph.jumpPower;
    p.ground = false;
    // Clearing the coyote time prevents a second jump in mid-air from the same ledge.
    p.coyote = 0;
    p.cut = false;
    buffer = 0;
  }
  if (buffer > 0) buffer -= 1;
  // The cut flag limits this to once per jump: at jumpCut 0.5, releasing at vy = -4 gives -2, not
  // a further halving each step. A jump from the buffer with the key already released is cut at
  // once.
  if (!jump_held_[p.index] && p.vy < 0 && !p.cut) {
    p.vy *= ph.jumpCut;
    p.cut = true;
  } else if (p.vy >= 0) {
    p.cut = false;
  }
  p.vy = std::min(p.vy + ph.gravity, ph.maxFall);
  // Cleared after the jump logic has read it; gravity then presses a standing player down so that
  // the sweep finds the floor again.
  p.ground = false;
  if (p.vy < 0) {
    if (sweep_y(p, p.vy)) p.vy = 0;
  } else {
    sweep_y(p, p.vy);
  }
  if (p.ground) {
    p.safe_x = p.x;
    p.safe_y = p.y;
  }
  if (ph.fallRespawn && p.y > map_h_ + 16) fall_out(p);
}

void PlayTest::move_topdown(PlayerState& p, unsigned held) {
  int dx = int(held_bit(held, PlayAction::right)) - int(held_bit(held, PlayAction::left));
  int dy = int(held_bit(held, PlayAction::down)) - int(held_bit(held, PlayAction::up));
  p.vx = p.vy = 0;
  if (dx == 0 && dy == 0) return;
  p.facing = dx >= 0 ? 1 : -1;
  // Dividing by the length keeps diagonals at walking speed: at walkSpeed 1, each axis moves about
  // 0.707.
  const double len = std::sqrt(double(dx * dx + dy * dy));
  const double mx = dx / len * physics_.walkSpeed, my = dy / len * physics_.walkSpeed;
  if (mx != 0) sweep_x(p, mx);
  if (my != 0) {
    bool ground = p.ground;
    sweep_y(p, my);
    p.ground = ground;  // no ground in a top-down world
  }
}

// Counts a death but takes no heart, unlike take_damage. Without the motion reset, the falling
// speed would carry over to the new position.
void PlayTest::fall_out(PlayerState& p) {
  if (respawn_current_) {
    p.x = p.safe_x;
    p.y = p.safe_y;
  } else {
    place_at_start(p);
  }
  reset_motion(p);
  p.deaths += 1;
  message(who(p) + "掉出画面，已回到" + (respawn_current_ ? "上次落脚点" : "出生点"), "warn");
}
}  // namespace tw::game
