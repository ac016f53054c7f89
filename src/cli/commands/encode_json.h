#pragma once
// The ROM tables as JSON for "tilwick-cli encode --what entities|shooters|hud|popups|audio".
#include <cstdint>
#include <string>
#include <vector>

#include "core/util/json.h"

namespace tw {
struct RomContents;
}

namespace tw::cli {

Json bytes(const std::vector<std::uint8_t>& v);
Json rom_table_json(const RomContents& rc, const std::string& what);

}  // namespace tw::cli
