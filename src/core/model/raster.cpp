/*
 * Fills the part of a rectangle that lies inside the raster, row by row; a zero or negative width
 * or height draws nothing.
 */
#include "core/model/raster.h"

#include <algorithm>

namespace tw {
void Raster::fill_rect(int x, int y, int w, int h, Argb c) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
  if (x1 <= x0 || y1 <= y0) return;  // wholly outside the raster
  for (int yy = y0; yy < y1; ++yy)
    std::fill(px_.begin() + std::size_t(yy) * w_ + x0, px_.begin() + std::size_t(yy) * w_ + x1, c);
}
}  // namespace tw
