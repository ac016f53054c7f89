/*
 * Measures pixel grids in 8-pixel cells and redraws them at an exact cell size, going through
 * pixel_value so that short rows need no special case.
 */
#include "core/publish/pixel_read.h"

#include <algorithm>

#include "core/util/jsnum.h"

namespace tw::publish {
namespace {
// 12 units give 1.5 and round to 2 cells; an empty grid still claims 1.
int cells_of(std::size_t units) {
  return static_cast<int>(js::clamp(js::round_half(static_cast<double>(units) / 8), 1, 4));
}
}  // namespace

GridCells grid_cells(const PixelGrid& grid) {
  std::size_t longest = 0;
  for (const std::string& row : grid) longest = std::max(longest, js::utf16_length(row));
  return {cells_of(longest), cells_of(grid.size())};
}

PixelGrid fit_to_cells(const PixelGrid& grid, GridCells size) {
  const int w = size.w * 8, h = size.h * 8;
  PixelGrid out(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), '.'));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int v = pixel_value(grid, x, y);
      if (v) out[y][x] = static_cast<char>('0' + v);
    }
  return out;
}

}  // namespace tw::publish
