#pragma once
// The tile-animation table: up to 8 animated background tiles, each cycling through up to
// four image patterns.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {

struct TileAnimationEntry {
  std::string animationId;
  int tile = 0;             // target tile in pattern table 0
  std::vector<int> frames;  // table-0 numbers of the source images (1..4 of them)
  int wait = 15;            // frames between frame changes
};

struct TileAnimations {
  std::array<std::uint8_t, 64> table{};  // 8 entries of 8 bytes
  std::map<std::string, int> tiles;      // animation id -> target tile
  std::vector<TileAnimationEntry> entries;
};

// images: the exported image list (image i is table-0 tile i + 1).
TileAnimations encode_tile_animations(const ProjectDocument& project,
                                      const std::vector<Cow<ImageRecord>>& images);

}  // namespace tw
