#pragma once
// Pixel grids: rows of "1", "2", "3" (colours 1-3 of a palette) and "." (colour 0), each way
// 8, 16, 24 or 32 pixels. Sizes here are counted in 8 x 8 tiles.
#include <optional>

#include "core/model/document.h"

namespace tw {
struct GridTiles {
  int w = 1, h = 1;
  bool operator==(const GridTiles&) const = default;
};

// Width = longest row / 8 and height = rows / 8, each rounded (halves up) and clamped to 1..4.
GridTiles grid_size(const PixelGrid& grid);
// h*8 rows of w*8 full stops (sizes clamped to 1..4).
PixelGrid blank_grid(int w_tiles = 1, int h_tiles = 1);
// Rows padded with "." or cut to the width, rows added or dropped to the height, every other
// character read as "."; the size is the grid's own unless given.
PixelGrid normalise_grid(const PixelGrid& grid, std::optional<int> w_tiles = {},
                         std::optional<int> h_tiles = {});
// 0-3; "." and anything outside the grid give 0.
int pixel_at(const PixelGrid& grid, int x, int y);
// A changed copy; out-of-range x, a missing row or a value outside 0..3 change nothing.
PixelGrid set_pixel(const PixelGrid& grid, int x, int y, int value);
}  // namespace tw
