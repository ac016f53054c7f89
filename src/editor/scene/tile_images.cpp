#include "editor/scene/tile_images.h"

#include "core/model/palette.h"
#include "core/model/queries.h"

namespace tw::editor {

namespace {
std::array<int, 4> palette_of(const std::vector<std::array<int, 4>>& list, int pal) {
  if (list.empty()) return {15, 0, 16, 32};
  std::size_t i = std::size_t(pal & 3);
  return i < list.size() ? list[i] : list.front();
}

const ImageRecord* tile_image(const ProjectDocument& doc, const std::string& id) {
  if (const ImageRecord* img = find_image(doc, id)) return img;
  if (const AnimationRecord* an = find_animation(doc, id))
    for (const auto& frame : an->frames)
      if (const ImageRecord* img = find_image(doc, frame)) return img;
  return nullptr;
}

void paint_grid(QImage& out, const PixelGrid& grid, const Argb colours[4], int scale, bool transparent0, int cell_only) {
  const int h = cell_only ? 8 : int(grid.size());
  for (int y = 0; y < h && y < int(grid.size()); ++y) {
    const std::string& row = grid[std::size_t(y)];
    const int w = cell_only ? 8 : int(row.size());
    for (int x = 0; x < w && x < int(row.size()); ++x) {
      char ch = row[std::size_t(x)];
      int v = (ch >= '1' && ch <= '3') ? ch - '0' : 0;
      if (v == 0 && transparent0) continue;
      for (int dy = 0; dy < scale; ++dy) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y * scale + dy));
        for (int dx = 0; dx < scale; ++dx) line[x * scale + dx] = colours[v];
      }
    }
  }
}
}  // namespace

QImage tile_thumbnail(const ProjectDocument& doc, const std::string& tileId, int scale) {
  const ImageRecord* img = tile_image(doc, tileId);
  if (!img) return {};
  const Palettes& pals = *doc.palettes;
  auto pal = palette_of(pals.bg, img->pal);
  Argb colours[4] = {colour_argb(palette_of(pals.bg, 0)[0]), colour_argb(pal[1]), colour_argb(pal[2]), colour_argb(pal[3])};
  QImage out(8 * scale, 8 * scale, QImage::Format_ARGB32);
  out.fill(QColor::fromRgba(colours[0]));
  paint_grid(out, img->pixels, colours, scale, false, true);
  return out;
}

QImage sprite_image(const ProjectDocument& doc, const SpriteRecord& sprite, int scale, const PixelGrid* frame) {
  const PixelGrid& grid = frame ? *frame : sprite.pixels;
  if (grid.empty()) return {};
  auto pal = palette_of(doc.palettes->spr, sprite.pal);
  Argb colours[4] = {0, colour_argb(pal[1]), colour_argb(pal[2]), colour_argb(pal[3])};
  int w = 0;
  for (const auto& row : grid) w = std::max(w, int(row.size()));
  QImage out(w * scale, int(grid.size()) * scale, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  paint_grid(out, grid, colours, scale, true, 0);
  return out;
}

}  // namespace tw::editor
