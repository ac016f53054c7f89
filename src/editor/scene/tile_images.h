#pragma once
// Small pictures of tiles and sprites for chips, lists and the viewport, in the project's
// palettes, drawn without smoothing.
#include <QImage>
#include <string>

#include "core/model/document.h"

namespace tw::editor {
// The first cell (8 x 8 pixels, times scale) of an image or an animation's first frame, in its
// background palette with the backdrop behind; null when the id names nothing.
QImage tile_thumbnail(const ProjectDocument& doc, const std::string& tileId, int scale);
// A sprite picture (a frame grid, or the sprite's picture) in its sprite palette; colour 0 is
// transparent.
QImage sprite_image(const ProjectDocument& doc, const SpriteRecord& sprite, int scale, const PixelGrid* frame = nullptr);
}  // namespace tw::editor
