// Entity and player guns, and the eight bullet slots.
#include <algorithm>
#include <cmath>

#include "core/game/entity_action.h"
#include "core/game/play_test.h"
#include "core/model/queries.h"

namespace tw::game {
namespace {
// The enum value of the action is its bit position in the mask.
bool held_bit(unsigned held, PlayAction a) {
  return (held >> static_cast<int>(a)) & 1u;
}
}  // namespace

// Takes the first free slot and resets it, so nothing of the previous bullet carries over.
// owner_entity is an index into entities_, or -1 for a player's shot; step_bullets reads its sign
// to decide whom the bullet can hit. dx and dy give the direction and are scaled by the gun's
// speed.
void PlayTest::fire(int owner_entity, int owner_player, const ShootSettings& gun, double x, double y,
                    double dx, double dy) {
  for (Bullet& b : bullets_) {
    if (b.active) continue;
    b = Bullet{};
    b.active = true;
    b.owner_entity = owner_entity;
    b.owner_player = owner_player;
    b.owner_id = owner_entity >= 0 ? entities_[owner_entity].rec.id : (owner_player == 1 ? "2P" : "1P");
    b.x = x;
    b.y = y;
    b.vx = dx * gun.speed;
    b.vy = dy * gun.speed;
    b.life = gun.life;
    b.gravity = gun.gravity;
    b.hurt = gun.hurt;
    b.look_kind = gun.artKind;
    b.look_id = gun.artId.empty() ? "bullet" : gun.artId;
    return;
  }
  // Every slot is busy: this bullet is lost.
}

void PlayTest::player_guns(const std::array<unsigned, 2>& held) {
  const ShootSettings& gun = player_gun_;
  if (!gun.on) return;
  for (PlayerState& p : players_) {
    // Counts down whether or not the key is held. With interval 10 and the key kept down, shots
    // come 10 steps apart.
    if (p.cooldown > 0) --p.cooldown;
    const unsigned h = held[p.index];
    if (p.cooldown != 0 || !held_bit(h, PlayAction::action)) continue;
    int dx = p.facing, dy = 0;
    if (gun.followMove) {
      // Opposite keys cancel to 0. Horizontal wins over vertical, so shots are never diagonal, and
      // with no direction left the facing set above stays.
      int hx = int(held_bit(h, PlayAction::right)) - int(held_bit(h, PlayAction::left));
      int hy = int(held_bit(h, PlayAction::down)) - int(held_bit(h, PlayAction::up));
      if (hx != 0) {
        dx = hx;
        dy = 0;
      } else if (hy != 0) {
        dx = 0;
        dy = hy;
      }
    }
    // gun.dx counts along the firing direction: with gun.dx = 2 a shot to the right starts at p.x
    // + 10 and one to the left at p.x - 2. Vertical shots leave gun.dx out, while gun.dy is a
    // plain downward offset for horizontal ones.
    double bx = p.x + 4 + (dx != 0 ? dx * (4 + gun.dx) : 0);
    double by = p.y + 3 + (dy != 0 ? dy * (4 + gun.dy) : gun.dy);
    fire(-1, p.index, gun, bx, by, dx, dy);
    if (!gun.sfxId.empty()) play_sound(gun.sfxId, false);
    p.cooldown = gun.interval;
  }
}

void PlayTest::entity_guns() {
  for (std::size_t i = 0; i < entities_.size(); ++i) {
    LiveEntity& e = entities_[i];
    const ShootSettings& gun = e.rec.shoot;
    // A gun without a look does not fire here, whereas a player's gun falls back to the default
    // look in fire. Skipped entities also keep their cooldown where it is.
    if (e.st.used_up || e.st.vanishing || !gun.on || gun.artId.empty()) continue;
    if (e.cooldown > 0) --e.cooldown;
    if (e.cooldown != 0) continue;
    e.cooldown = gun.interval;
    double dx = 0, dy = 0;
    const std::string& m = gun.mode;
    if (m == "left") {
      dx = -1;
    } else if (m == "right") {
      dx = 1;
    } else if (m == "up") {
      dy = -1;
    } else if (m == "down") {
      dy = 1;
    } else if (m == "aim" && !players_.empty()) {
      const PlayerState* best = nullptr;
      double best_d = 0;
      for (const PlayerState& p : players_) {
        double d = std::hypot(p.x - e.st.x, p.y - e.st.y);
        // The strict comparison lets the earlier player win when both are equally far away.
        if (!best || d < best_d) {
          best = &p;
          best_d = d;
        }
      }
      double ax = best->x - e.st.x, ay = best->y - e.st.y;
      // Aiming snaps to the longer axis, with ties going horizontal: a player at offset (-20, 12)
      // gives dx = -1, dy = 0.
      if (std::fabs(ax) >= std::fabs(ay)) {
        dx = ax >= 0 ? 1 : -1;
      } else {
        dy = ay >= 0 ? 1 : -1;
      }
    } else {
      dx = e.st.dir;  // facing, or aim with nobody to aim at
    }
    const int burst = std::max(1, gun.burst);
    for (int k = 0; k < burst; ++k) {
      // Spreads the burst across the flight direction, 4 pixels apart and centred on the muzzle: 3
      // bullets sit at -4, 0, 4 and 2 bullets at -2, 2.
      double across = burst > 1 ? (k - (burst - 1) / 2.0) * 4 : 0;
      double ox = e.st.x + gun.dx + (dx != 0 ? 0 : across);
      double oy = e.st.y + gun.dy + (dx != 0 ? across : 0);
      fire(static_cast<int>(i), -1, gun, ox, oy, dx, dy);
    }
    if (!gun.sfxId.empty()) play_sound(gun.sfxId, false);
  }
}

void PlayTest::step_bullets() {
  for (Bullet& b : bullets_) {
    if (!b.active) continue;
    // Life is spent before moving, so a bullet with life 3 moves in two steps and disappears in
    // the third.
    if (--b.life <= 0) {
      b.active = false;
      continue;
    }
    if (b.gravity) b.vy = std::min(4.0, b.vy + 0.25);
    b.x += b.vx;
    b.y += b.vy;
    if (b.x + 8 < 0 || b.x > map_w_ || b.y + 8 < 0 || b.y > map_h_) {
      b.active = false;
      continue;
    }
    // The cell under the bullet's top-left pixel decides, as on the console: a shot fired just
    // above the floor flies on.
    if (map_.cell_solid(std::floor(b.x / 8), std::floor(b.y / 8))) {
      b.active = false;
      continue;
    }
    if (b.owner_entity < 0) {
      for (LiveEntity& e : entities_) {
        if (!e.rec.danger || e.st.used_up || e.st.vanishing) continue;
        // The entity's box is shrunk by one pixel on each side, so a 16×16 entity is hit only
        // within its inner 14×14.
        if (!boxes_overlap(b.x, b.y, 8, 8, e.st.x + 1, e.st.y + 1, e.st.w - 2, e.st.h - 2)) continue;
        if (e.rec.vanish == "action" && e.sprite) {
          start_vanishing(e.st, *e.sprite, e.rec.vanishActionId);
        } else {
          e.st.used_up = true;
        }
        b.active = false;
        break;
      }
    } else {
      for (PlayerState& p : players_) {
        if (!boxes_overlap(p.x + kHitOffset, p.y, kHitWidth, kHitHeight, b.x, b.y, 8, 8)) continue;
        // The bullet is used up by the contact even when it does no damage, because it is harmless
        // or p.hurt is not 0.
        if (b.hurt && hearts_ > 0 && p.hurt == 0) take_damage(p, "子弹");
        b.active = false;
        break;
      }
    }
  }
}
}  // namespace tw::game
