#pragma once
// How many records a project file may hold. Loading repairs every record to its full form, so a
// small file of many empty records would otherwise take many gigabytes; these limits are far
// beyond what a game for the console can use and keep any file under 10 MB well under 2 GB.
#include <cstddef>

#include "core/util/json.h"

namespace tw {
inline constexpr std::size_t kMaxScenes = 4096;
inline constexpr std::size_t kMaxAssetRecords = 4096;    // images, animations, sprites, windows, sounds
inline constexpr std::size_t kMaxEntities = 16384;       // in all scenes together
inline constexpr std::size_t kMaxSceneCells = 8u << 20;  // 256 scenes of the largest size

// Throws UserError "工程里的{what}太多（{n} 个，最多 {max} 个）" for the first list of the stored
// project (the parsed file) that is too long.
void check_record_limits(const Json& raw);
// Throws UserError "工程里的场景太大（共 {n} 格，最多 {max} 格）" when the scenes hold more cells.
void check_scene_cells(std::size_t cells);
}  // namespace tw
