/*
 * Resolves colours from the project's palettes and renders pixel grids into QImages, giving a null
 * image when there are no pixels to draw.
 */
#include "editor/scene/tile_images.h"

#include "core/model/drawing.h"
#include "platform/raster_image.h"

namespace tw::editor {

QImage tile_thumbnail(const ProjectDocument& doc, const std::string& tileId, int scale) {
  auto tile = resolve_tile(doc)(tileId);
  if (!tile || !tile->pixels) return {};
  Colours colours = bg_colours(doc, tile->pal);
  // Colour 0 is taken from palette 0 whatever the tile's own palette, and also fills the cell,
  // with black if unset.
  colours[0] = bg_colours(doc, 0)[0];
  Raster cell(8 * scale, 8 * scale, colours[0].value_or(argb(0, 0, 0)));
  draw_grid(cell, *tile->pixels, colours, 0, 0, scale);
  return to_qimage(cell);
}

QImage sprite_image(const ProjectDocument& doc, const SpriteRecord& sprite, int scale, const PixelGrid* frame) {
  const PixelGrid& grid = frame ? *frame : sprite.pixels;
  if (grid.empty()) return {};
  return to_qimage(grid_picture(grid, spr_colours(doc, sprite.pal), scale));
}

}  // namespace tw::editor
