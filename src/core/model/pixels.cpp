/*
 * Measures, creates, normalises, reads and edits text pixel grids. Tile counts become pixels by a
 * factor of 8, fitting is left to the loading rules, and edits return a new grid without touching
 * the one passed in.
 */
#include "core/model/pixels.h"

#include <algorithm>
#include <string>

#include "core/model/load_rules.h"

namespace tw {
namespace {
int clamp_tiles(int n) {
  return std::clamp(n, 1, 4);
}
}  // namespace

GridTiles grid_size(const PixelGrid& grid) {
  load::GridSize s = load::grid_size(grid);
  return {s.w / 8, s.h / 8};
}

PixelGrid blank_grid(int w_tiles, int h_tiles) {
  return PixelGrid(std::size_t(clamp_tiles(h_tiles)) * 8,
                   std::string(std::size_t(clamp_tiles(w_tiles)) * 8, '.'));
}

PixelGrid normalise_grid(const PixelGrid& grid, std::optional<int> w_tiles, std::optional<int> h_tiles) {
  GridTiles own = grid_size(grid);
  // A request for 5 x 0 tiles becomes 32 x 8 pixels.
  load::GridSize size{clamp_tiles(w_tiles.value_or(own.w)) * 8, clamp_tiles(h_tiles.value_or(own.h)) * 8};
  return load::fit_grid(grid, size);
}

int pixel_at(const PixelGrid& grid, int x, int y) {
  // y is tested before grid[y] is read, and the width is taken per row because rows may differ in
  // length.
  if (y < 0 || x < 0 || y >= int(grid.size()) || x >= int(grid[y].size())) return 0;
  char ch = grid[y][x];
  return ch >= '1' && ch <= '3' ? ch - '0' : 0;
}

PixelGrid set_pixel(const PixelGrid& grid, int x, int y, int value) {
  PixelGrid out = grid;
  if (y < 0 || x < 0 || y >= int(out.size()) || x >= int(out[y].size()) || value < 0 || value > 3) return out;
  out[y][x] = value == 0 ? '.' : char('0' + value);
  return out;
}
}  // namespace tw
