/*
 * Lists the firing modes and normalises gun records. Both normalise_gun overloads end in
 * load::load_shoot, so a gun in memory follows the same rules as one read from JSON.
 */
#include "core/game/gun.h"

#include "core/model/document.h"
#include "core/model/load_rules.h"
#include "core/model/project_io.h"

namespace tw::game {

const std::vector<GunMode>& gun_modes() {
  static const std::vector<GunMode> modes = {{"aim", "瞄准玩家"}, {"facing", "跟随朝向"}, {"left", "向左"},
                                             {"right", "向右"},   {"up", "向上"},         {"down", "向下"}};
  // The static list is built on the first call and lives until the program ends, so callers may
  // keep the reference.
  return modes;
}

ShootSettings normalise_gun(const Json& j, const std::vector<std::string>& sprite_ids,
                            const std::vector<std::string>& image_ids) {
  load::KnownIds known;
  known.sprites.insert(sprite_ids.begin(), sprite_ids.end());
  known.images.insert(image_ids.begin(), image_ids.end());
  return load::load_shoot(j, known);
}

Json gun_to_json(const ShootSettings& g) {
  return shoot_to_json(g);
}

ShootSettings normalise_gun(const ShootSettings& gun, const std::vector<std::string>& sprite_ids,
                            const std::vector<std::string>& image_ids) {
  // The round trip through JSON avoids a second set of rules for the struct.
  return normalise_gun(gun_to_json(gun), sprite_ids, image_ids);
}

}  // namespace tw::game
