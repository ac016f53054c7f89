/*
 * Lifts rectangles of tile ids out of a scene and writes them back at another place. copy_block
 * and clear_block trim the rectangle to the grid, so a cut is a copy followed by a clear;
 * paste_block instead lets paste_target shift the block inside.
 */
#include "core/model/tile_block.h"

#include <algorithm>

namespace tw {

TileBlock copy_block(const SceneRecord& scene, const CellRect& rect) {
  const TileGrid& g = scene.tiles;
  const int c0 = std::max(0, rect.c0), r0 = std::max(0, rect.r0);
  const int c1 = std::min(g.cols() - 1, rect.c1), r1 = std::min(g.rows() - 1, rect.r1);
  TileBlock block;
  // A rectangle wholly outside gives the default block, whose empty() makes paste_target refuse
  // it.
  if (c1 < c0 || r1 < r0) return block;
  block.cols = c1 - c0 + 1;
  block.rows = r1 - r0 + 1;
  block.cells.reserve(std::size_t(block.cols) * std::size_t(block.rows));
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) block.cells.push_back(g.at(c, r));
  return block;
}

bool clear_block(SceneRecord& scene, const CellRect& rect) {
  TileGrid& g = scene.tiles;
  bool changed = false;
  for (int r = std::max(0, rect.r0); r <= std::min(g.rows() - 1, rect.r1); ++r)
    for (int c = std::max(0, rect.c0); c <= std::min(g.cols() - 1, rect.c1); ++c)
      if (!g.at(c, r).empty()) {
        g.set(c, r, std::string());
        changed = true;
      }
  return changed;
}

std::optional<CellRect> paste_target(const SceneRecord& scene, const TileBlock& block, int c, int r) {
  const TileGrid& g = scene.tiles;
  if (block.empty() || g.cols() <= 0 || g.rows() <= 0) return std::nullopt;
  const int w = std::min(block.cols, g.cols()), h = std::min(block.rows, g.rows());
  // w never exceeds the grid width, so the upper bound is at least 0. A 4-wide block at column 14
  // of 16 lands on 12..15.
  const int tc = std::clamp(c, 0, g.cols() - w), tr = std::clamp(r, 0, g.rows() - h);
  return CellRect{tc, tr, tc + w - 1, tr + h - 1};
}

bool paste_block(SceneRecord& scene, const TileBlock& block, int c, int r) {
  const std::optional<CellRect> t = paste_target(scene, block, c, r);
  if (!t) return false;
  TileGrid& g = scene.tiles;
  bool changed = false;
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x) {
      // The stride is the block's full width, not the trimmed target width, or later rows would be
      // read askew.
      const std::string& id = block.cells[std::size_t(y) * std::size_t(block.cols) + std::size_t(x)];
      if (g.at(t->c0 + x, t->r0 + y) != id) {
        g.set(t->c0 + x, t->r0 + y, id);
        changed = true;
      }
    }
  return changed;
}

}  // namespace tw
