/*
 * Encodes the guns of a scene's entities as 8-byte records and the players' gun as a set of
 * constants. Both paths normalise the stored settings, then look up the bullet's tile and palette
 * in the sprite pattern plan, which must already be built for the same project and scene. Values
 * are clamped or masked to the width of their field.
 */
#include "core/publish/shooter_encoder.h"

#include <algorithm>

#include "core/game/gun.h"
#include "core/model/queries.h"
#include "core/publish/sprite_patterns.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

// The normaliser only asks whether the gun's look names a record of its kind: hand it that one
// id when it does (building the sets of every id per gun is the slow part otherwise).
ShootSettings normalised(const ProjectDocument& project, const ShootSettings& gun) {
  std::vector<std::string> sprites, images;
  if (gun.artKind == "image" ? find_image(project, gun.artId) != nullptr
                             : find_sprite(project, gun.artId) != nullptr)
    (gun.artKind == "image" ? images : sprites).push_back(gun.artId);
  return game::normalise_gun(gun, sprites, images);
}

// Has to build the same text as plan_bullet in the pattern plan, or no art is found. A kind other
// than "image" counts as a sprite.
std::string art_key(const ShootSettings& gun) {
  return (gun.artKind == "image" ? "image:" : "sprite:") + gun.artId;
}

const BulletArt* art_of(const SpritePatternPlan& plan, const ShootSettings& gun) {
  const std::string key = art_key(gun);
  for (const BulletArt& a : plan.bullets)
    if (a.key == key) return &a;
  return nullptr;
}

// Gives a whole speed from 1 to 4: 2.6 becomes 3, 9 becomes 4 and 0 becomes 1.
int shot_speed(double speed) {
  double s = js::round_half(speed);
  return js::clamp_int(s == 0 ? 1 : s, 1, 4);
}

// The position in the list is the code stored in the record, so the order is part of the data
// format. Unknown text falls back to 0, "aim".
int mode_code(const std::string& mode) {
  static const char* modes[] = {"aim", "facing", "left", "right", "up", "down"};
  for (int i = 0; i < 6; ++i)
    if (mode == modes[i]) return i;
  return 0;
}

}  // namespace

ShooterRecords encode_shooters(const ProjectDocument& project, const SpritePatternPlan& plan,
                               const std::vector<const EntityRecord*>& exported) {
  ShooterRecords out;
  for (std::size_t n = 0; n < exported.size(); ++n) {
    if (!exported[n]->shoot.on) continue;  // normalising keeps a gun that is off, off
    const ShootSettings gun = normalised(project, exported[n]->shoot);
    if (!gun.on || gun.artId.empty()) continue;
    // The plan keys arts by the stored look (a missing record is drawn as the built-in bullet).
    const BulletArt* art = art_of(plan, exported[n]->shoot);
    // Guns that are off or have no look were passed over above and do not count as skipped.
    if (out.records.size() >= 8 || !art) {
      ++out.skipped;
      continue;
    }
    std::array<std::uint8_t, 8> r{};
    // n is the position among the exported entities, counting those without a gun, so it differs
    // from the record's own index.
    r[0] = static_cast<std::uint8_t>(n & 63);
    r[1] = static_cast<std::uint8_t>(art->tile);
    r[2] = static_cast<std::uint8_t>(shot_speed(gun.speed));
    r[3] = static_cast<std::uint8_t>(std::clamp(gun.life, 1, 255));
    r[4] = static_cast<std::uint8_t>(std::clamp(gun.interval, 1, 255));
    r[5] = static_cast<std::uint8_t>(mode_code(gun.mode));
    // Bit 0 is gravity, bit 1 hurt, bits 2-3 the palette: both set with palette 2 give 1 + 2 + 8 =
    // $0B.
    r[6] = static_cast<std::uint8_t>((gun.gravity ? 1 : 0) | (gun.hurt ? 2 : 0) | ((art->pal & 3) << 2));
    // Each offset keeps its low four bits, so negatives are in two's complement: dx -3 and dy 4
    // give $D4.
    r[7] = static_cast<std::uint8_t>(((gun.dx & 15) << 4) | (gun.dy & 15));
    out.records.push_back(r);
    out.bursts.push_back(gun.burst);
  }
  return out;
}

// Returns nullopt when the gun is off, has no look or has no art in the plan.
std::optional<PlayerShot> encode_player_shot(const ProjectDocument& project, const SpritePatternPlan& plan) {
  if (!project.meta->playerShoot.on) return std::nullopt;
  const ShootSettings gun = normalised(project, project.meta->playerShoot);
  if (!gun.on || gun.artId.empty()) return std::nullopt;
  const BulletArt* art = art_of(plan, project.meta->playerShoot);
  if (!art) return std::nullopt;
  PlayerShot s;
  s.tile = art->tile;
  s.pal = art->pal & 3;
  s.speed = shot_speed(gun.speed);
  s.life = std::clamp(gun.life, 1, 255);
  s.interval = std::clamp(gun.interval, 1, 255);
  s.dx = gun.dx & 15;
  s.dy = gun.dy & 15;
  s.followMove = gun.followMove;
  s.gravity = gun.gravity;
  // Bit 6 is always set and the hurt bit of the entity records stays clear: gravity with palette 2
  // gives $49.
  s.flags = 0x40 | (gun.gravity ? 1 : 0) | (s.pal << 2);
  return s;
}

}  // namespace tw
