#pragma once
// A scene's grid as the engine reads it: tile numbers compressed by a column dictionary, the
// attribute grid (one palette per 2x2-cell area), per-screen attribute tables for vertical
// scrolling, and the collision bitmap.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {

struct SceneMapData {
  int cols = 0, rows = 0;
  std::vector<std::uint8_t> tiles;     // rows x cols, row-major: table-0 tile numbers
  std::vector<std::uint8_t> palettes;  // rows x cols: 0..3, or 255 for an unknown tile id

  std::vector<std::uint8_t> colIndex;  // one byte per column: its dictionary entry
  int dictCols = 0;                    // distinct columns
  std::vector<std::uint8_t> dict;      // rows x dictCols, row-major
  std::vector<std::uint8_t> mapData;   // colIndex followed by dict
  int mapLen = 0;                      // cols + rows x dictCols

  int attrCols = 0, attrRows = 0;            // ceil(cols / 4), ceil(rows / 4)
  std::vector<std::uint8_t> attributes;      // attrRows x attrCols
  int pages = 0;                             // min(2, ceil(rows / 30))
  std::vector<std::uint8_t> pageAttributes;  // pages x 8 rows x attrCols

  int solidBpr = 0;                 // ceil(cols / 8) bytes per row
  std::vector<std::uint8_t> solid;  // rows x solidBpr; bit $80 >> (c & 7) of byte r*solidBpr + c/8
  int solidCount = 0;

  int conflicts = 0;  // 2x2 areas whose cells use more than one palette
  int rowBase = 0;    // map_row_base
};

// images: the exported image list (image i is tile i + 1); animation_tiles: from
// encode_tile_animations.
SceneMapData encode_scene_map(const ProjectDocument& project, const std::vector<Cow<ImageRecord>>& images,
                              const SceneRecord& scene, const std::map<std::string, int>& animation_tiles);

// The first map row shown at start: the spawn row less 15, kept inside the map, rounded down to
// a multiple of 4.
int map_row_base(const SceneRecord& scene);

}  // namespace tw
