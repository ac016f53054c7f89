#pragma once
// A rectangle of scene cells lifted out of a scene: what the editor's block copy, cut, paste
// and delete work with. An empty id is an empty cell.
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.h"
#include "core/model/scene_ops.h"

namespace tw {

struct TileBlock {
  int cols = 0, rows = 0;
  std::vector<std::string> cells;  // row-major, cols * rows
  bool empty() const { return cols <= 0 || rows <= 0; }
  bool operator==(const TileBlock&) const = default;
};

// The cells of `rect` inside the scene (the part outside the grid is left out).
TileBlock copy_block(const SceneRecord& scene, const CellRect& rect);
// Every cell of `rect` becomes empty; false when all already were.
bool clear_block(SceneRecord& scene, const CellRect& rect);
// Where a block pasted with its top-left at (c, r) lands: moved so it stays inside the scene,
// cut at the right and bottom when it is larger than the scene. Nothing for an empty block.
std::optional<CellRect> paste_target(const SceneRecord& scene, const TileBlock& block, int c, int r);
// Writes the block at paste_target; false when nothing changed.
bool paste_block(SceneRecord& scene, const TileBlock& block, int c, int r);

}  // namespace tw
