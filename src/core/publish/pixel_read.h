#pragma once
// Reading pixel grids for the pattern encoders: the size a grid claims and the value of a
// pixel, with everything outside the grid reading as colour 0.
#include <string>

#include "core/model/document.h"

namespace tw::publish {

struct GridCells {
  int w = 1, h = 1;  // in 8-pixel cells, 1..4 each
};

// Width = longest row / 8 and height = rows / 8, each rounded (halves up) and clamped to 1..4.
GridCells grid_cells(const PixelGrid& grid);

// 0..3: "1", "2", "3" give their value; ".", other characters and anything outside give 0.
inline int pixel_value(const PixelGrid& grid, int x, int y) {
  if (y < 0 || x < 0 || y >= static_cast<int>(grid.size())) return 0;
  const std::string& row = grid[static_cast<std::size_t>(y)];
  if (x >= static_cast<int>(row.size())) return 0;
  char c = row[static_cast<std::size_t>(x)];
  return c == '1' ? 1 : c == '2' ? 2 : c == '3' ? 3 : 0;
}

// The grid padded with "." or cut to exactly w x h cells; other characters become ".".
PixelGrid fit_to_cells(const PixelGrid& grid, GridCells size);

}  // namespace tw::publish
