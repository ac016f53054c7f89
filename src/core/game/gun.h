#pragma once
// The gun record (ShootSettings) of entities and of the players: firing modes and normalisation.
#include <string>
#include <string_view>
#include <vector>

#include "core/util/json.h"

namespace tw {
struct ShootSettings;
}

namespace tw::game {

struct GunMode {
  std::string id, label;
};
// aim, facing, left, right, up, down.
const std::vector<GunMode>& gun_modes();

// Rounds and clamps every number (speed to the nearest 0.5), fixes the mode, and replaces a look
// that names no record of its kind by the built-in bullet sprite. Missing numbers take the
// entity defaults.
ShootSettings normalise_gun(const Json& value, const std::vector<std::string>& sprite_ids,
                            const std::vector<std::string>& image_ids);
ShootSettings normalise_gun(const ShootSettings& gun, const std::vector<std::string>& sprite_ids,
                            const std::vector<std::string>& image_ids);
Json gun_to_json(const ShootSettings& gun);

}  // namespace tw::game
