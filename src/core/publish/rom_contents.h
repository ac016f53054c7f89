#pragma once
// Everything that goes into the ROM of one scene, checked against the cartridge's limits:
// the encoded tables, the pattern image with its allocated tiles and the EngineParams. A
// violated limit throws UserError with its message, the checks running in a fixed order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/document.h"
#include "core/publish/engine_params.h"
#include "core/publish/entity_encoder.h"
#include "core/publish/scene_map_encoder.h"
#include "core/publish/sprite_patterns.h"
#include "core/publish/tile_animations.h"

namespace tw {

struct RomContents {
  const SceneRecord* scene = nullptr;
  SpritePatternPlan plan;
  std::vector<std::uint8_t> chr;  // 8 KB, glyph, heart and animation tiles drawn
  std::array<std::uint8_t, 32> palettes{};
  TileAnimations animations;
  SceneMapData map;
  std::vector<std::uint8_t> attributes;  // the grid, or the per-screen tables when scrolling vertically
  std::vector<std::string> variables;    // the ROM's variables (at most 20), numbered in order
  std::array<std::uint8_t, 20> varinit{};
  std::array<std::uint8_t, 96> acttab{};  // per action: first pattern, frame count, wait
  EntityTables entities;
  int heartsAsked = 0;  // the project's lives before the limit per player
  int windowSlots = 0;  // window slots of the scene that are neither status bar nor pop-up
  EngineParams params;
};

// "y" when rows > 30 and cols <= 32, else "x".
std::string scroll_mode_of(int cols, int rows);
int camera_start_x(int cols, int start_col);
int camera_start_y(int rows, int start_row);

// Runs the encoders for `scene` and checks every layout limit before the engine is assembled.
RomContents prepare_rom(const ProjectDocument& project, const SceneRecord& scene);

}  // namespace tw
