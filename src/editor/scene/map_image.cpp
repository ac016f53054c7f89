/*
 * Keeps a pixel image of a scene's tile map in step with the document while drawing as little as
 * possible. update() compares the document with what it last drew: a new size or different art
 * records redraws everything, otherwise just the cells whose tile id changed. Each redrawn cell
 * also has its 2 x 2 quad rechecked for mixed palettes, and mixedQuads() turns those flags into a
 * list on demand. Sprite pictures have a separate cache that update() does not touch.
 */
#include "editor/scene/map_image.h"

#include <QPainter>

#include "core/model/palette.h"
#include "core/model/scene_ops.h"
#include "editor/scene/tile_images.h"

namespace tw::editor {

// Compares record addresses, not contents, in the order rememberArt() stores them: palettes,
// images, animations. The two must keep the same order. The size test comes first because art_ is
// empty before the first update and art_[0] would be out of bounds.
bool MapImage::sameArt(const ProjectDocument& doc) const {
  std::size_t n = 1 + doc.assets.images.size() + doc.assets.animations.size();
  if (art_.size() != n || art_[0] != &*doc.palettes) return false;
  std::size_t i = 1;
  for (const auto& img : doc.assets.images)
    if (art_[i++] != &*img) return false;
  for (const auto& an : doc.assets.animations)
    if (art_[i++] != &*an) return false;
  return true;
}

void MapImage::rememberArt(const ProjectDocument& doc) {
  art_.clear();
  art_.push_back(&*doc.palettes);
  for (const auto& img : doc.assets.images) art_.push_back(&*img);
  for (const auto& an : doc.assets.animations) art_.push_back(&*an);
  palettes_ = doc.palettes;
  images_ = doc.assets.images;
  animations_ = doc.assets.animations;
}

// Copies 8 pixels of 4 bytes from each of 8 rows, so a cached cell must be at least 8 x 8 with 32
// bits per pixel. An id without a thumbnail is cached as a plain backdrop cell.
void MapImage::drawCell(const ProjectDocument& doc, int c, int r, const std::string& id) {
  auto it = cellCache_.find(id);
  if (it == cellCache_.end()) {
    QImage cell = tile_thumbnail(doc, id, 1);
    if (cell.isNull()) {
      cell = QImage(8, 8, QImage::Format_ARGB32);
      cell.fill(QColor::fromRgba(backdrop_));
    }
    it = cellCache_.emplace(id, std::move(cell)).first;
  }
  const QImage& src = it->second;
  for (int y = 0; y < 8; ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(image_.scanLine(r * 8 + y)) + c * 8;
    std::copy(from, from + 8, to);
  }
}

int MapImage::paletteOf(const ProjectDocument& doc, const std::string& id) {
  auto it = paletteCache_.find(id);
  if (it != paletteCache_.end()) return it->second;
  return paletteCache_[id] = tile_palette(doc, id);
}

void MapImage::updateQuad(const ProjectDocument& doc, const TileGrid& tiles, int qc, int qr) {
  const bool mixed = quad_mixed(tiles, qc, qr, [&](const std::string& id) { return paletteOf(doc, id); });
  // Odd widths round up: 33 columns give 17 quad columns, so quad (2, 1) is slot 1 * 17 + 2 = 19.
  char& slot = quadMixed_[std::size_t(qr) * ((cols_ + 1) / 2) + qc];
  if (slot != char(mixed)) mixedStale_ = true;
  slot = char(mixed);
}

int MapImage::update(const ProjectDocument& doc, const SceneRecord& scene) {
  const TileGrid& tiles = scene.tiles;
  const int cols = tiles.cols(), rows = tiles.rows();
  const int qcols = (cols + 1) / 2, qrows = (rows + 1) / 2;
  bool full = cols != cols_ || rows != rows_ || !sameArt(doc);
  int drawn = 0;
  if (full) {
    cols_ = cols;
    rows_ = rows;
    image_ = QImage(cols * 8, rows * 8, QImage::Format_ARGB32);
    cellCache_.clear();
    paletteCache_.clear();
    rememberArt(doc);
    // Set before any cell is drawn, since drawCell() bakes the backdrop into cached cells.
    const auto& bg = doc.palettes->bg;
    backdrop_ = bg.empty() ? 0xFF000000u : colour_argb(bg.front()[0]);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) drawCell(doc, c, r, tiles.at(c, r));
    drawn = cols * rows;
    quadMixed_.assign(std::size_t(qcols) * qrows, 0);
    for (int qr = 0; qr < qrows; ++qr)
      for (int qc = 0; qc < qcols; ++qc) updateQuad(doc, tiles, qc, qr);
    mixedStale_ = true;
  } else {
    // Rows still shared with what was drawn cannot have changed.
    for (int r = 0; r < rows; ++r) {
      if (drawn_.same_row(tiles, r)) continue;
      const auto& now = tiles.row(r);
      const auto& was = drawn_.row(r);
      for (int c = 0; c < cols; ++c) {
        if (was[std::size_t(c)] == now[std::size_t(c)]) continue;
        drawCell(doc, c, r, now[std::size_t(c)]);
        updateQuadLater_.push_back({c / 2, r / 2});
        ++drawn;
      }
    }
    for (const CellPos& q : updateQuadLater_) updateQuad(doc, tiles, q.c, q.r);
    updateQuadLater_.clear();
  }
  // Replaced only now, because the loop above compares against the old grid.
  drawn_ = tiles;
  return drawn;
}

const std::vector<CellPos>& MapImage::mixedQuads() const {
  if (mixedStale_) {
    mixed_.clear();
    const int qcols = (cols_ + 1) / 2;
    for (std::size_t i = 0; i < quadMixed_.size(); ++i)
      if (quadMixed_[i]) mixed_.push_back({int(i % qcols), int(i / qcols)});
    mixedStale_ = false;
  }
  return mixed_;
}

// Keyed by record address; the entry holds the record, and a changed palette set forces a new
// picture. A returned reference is valid only until its entry is replaced or the cache is emptied,
// which happens once it exceeds 512 entries. A sprite that is not in the document yields a null
// image.
const QImage& MapImage::spriteImage(const ProjectDocument& doc, const SpriteRecord& sprite) const {
  const void* key = &sprite;
  auto it = sprites_.find(key);
  if (it != sprites_.end() && it->second.palettes.same(doc.palettes)) return it->second.image;
  if (sprites_.size() > 512) sprites_.clear();
  for (const auto& s : doc.assets.sprites)
    if (&*s == &sprite) {
      SpriteEntry entry{s, doc.palettes, sprite_image(doc, sprite, 1)};
      return sprites_.insert_or_assign(key, std::move(entry)).first->second.image;
    }
  static const QImage none;
  return none;
}

}  // namespace tw::editor
