/*
 * Flattens a scene's tile grid into one byte per cell, row by row, and answers solidity queries
 * from it. from_scene fills the map through set_solid, after which cell_solid and blocked only
 * read it. Both queries settle positions outside the grid before they index the array.
 */
#include "core/game/solid_map.h"

#include <cmath>
#include <unordered_map>

#include "core/model/document.h"

namespace tw::game {

// The array size uses the clamped members, which works because cols_ and rows_ are declared before
// cells_.
SolidMap::SolidMap(int cols, int rows)
    : cols_(cols < 0 ? 0 : cols), rows_(rows < 0 ? 0 : rows), cells_(std::size_t(cols_) * rows_, 0) {}

SolidMap SolidMap::from_scene(const ProjectDocument& doc, const SceneRecord& scene) {
  std::unordered_map<std::string, bool> solid;
  for (const auto& a : doc.assets.animations) solid[a->id] = a->solid;
  for (const auto& i : doc.assets.images) solid[i->id] = i->solid;  // an image id wins over an animation id
  const TileGrid& g = scene.tiles;
  SolidMap m(g.cols(), g.rows());
  for (int r = 0; r < g.rows(); ++r) {
    const auto& row = g.row(r);
    for (int c = 0; c < g.cols(); ++c) {
      // Ids that match no asset leave the cell free.
      auto it = solid.find(row[c]);
      if (it != solid.end() && it->second) m.set_solid(c, r, true);
    }
  }
  return m;
}

void SolidMap::set_solid(int c, int r, bool solid) {
  if (c < 0 || r < 0 || c >= cols_ || r >= rows_) return;
  cells_[std::size_t(r) * cols_ + c] = solid ? 1 : 0;
}

bool SolidMap::cell_solid(double c, double r) const {
  // NaN fails every range comparison below and would otherwise reach the array index.
  if (std::isnan(c) || std::isnan(r)) return true;
  if (c < 0 || c >= cols_ || r < 0) return true;
  if (r >= rows_) return solid_below_;
  return cells_[std::size_t(r) * cols_ + std::size_t(c)] != 0;
}

bool SolidMap::blocked(double x, double y, double w, double h) const {
  if (std::isnan(x) || std::isnan(y)) return true;
  // The -1 makes the last pixel inclusive: with width 8, x = 8 covers only column 1, while x = 9
  // covers columns 1 and 2.
  double c0 = std::floor(x / kCellSize), c1 = std::floor((x + w - 1) / kCellSize);
  double r0 = std::floor(y / kCellSize), r1 = std::floor((y + h - 1) / kCellSize);
  // Outside the columns or above the top is solid; wholly below the last row is free.
  if (c0 < 0 || c1 >= cols_ || r0 < 0) return true;
  if (r0 >= rows_) return solid_below_;
  if (r1 >= rows_) {
    if (solid_below_) return true;
    // A box hanging over the bottom edge is tested only against the rows that exist.
    r1 = rows_ - 1;
  }
  for (double r = r0; r <= r1; ++r)
    for (double c = c0; c <= c1; ++c)
      if (cells_[std::size_t(r) * cols_ + std::size_t(c)]) return true;
  return false;
}

}  // namespace tw::game
