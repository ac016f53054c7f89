/*
 * Turns palettes and pixel grids into Qt colours and pixmaps. Thumbnails are drawn by the core's
 * grid_picture and then centred on a square; the other functions look up colours or measure a
 * grid.
 */
#include "editor/resources/resource_art.h"

#include <QImage>
#include <QPainter>
#include <algorithm>

#include "core/model/palette.h"
#include "core/model/pixels.h"
#include "platform/raster_image.h"

namespace tw::editor {

const std::array<int, 4>& paletteEntries(const ProjectDocument& doc, const std::string& kind, int pal) {
  static const std::array<int, 4> none{15, 0, 16, 32};
  // Any kind other than "bg" is looked up as a sprite palette. The result refers into the
  // document, or to the static fallback, so it should not be kept across a document change.
  const std::array<int, 4>* entries = kind == "bg" ? bg_entries(doc, pal) : spr_entries(doc, pal);
  return entries ? *entries : none;
}

QColor consoleColour(int index) {
  return QColor::fromRgba(colour_argb(index));
}

QColor shownColour(const std::optional<Argb>& colour, const QColor& missing) {
  return colour ? QColor::fromRgba(*colour) : missing;
}

int gridWidth(const PixelGrid& g) {
  std::size_t w = 0;
  for (const auto& row : g) w = std::max(w, row.size());
  return int(w);
}

QPixmap thumbnail(const PixelGrid& grid, const Colours& colours, int side, bool transparentZero) {
  GridTiles size = grid_size(grid);
  int w = size.w * 8, h = size.h * 8;
  // Scaling uses whole factors: a 16 by 8 grid on side 40 is doubled to 32 by 16 and placed at
  // 4,12. A grid larger than the square stays at factor 1 and loses its edges.
  int scale = std::max(1, side / std::max(w, h));
  QPixmap out(side, side);
  out.fill(Qt::transparent);
  QPainter p(&out);
  if (transparentZero) {
    int c = std::max(2, side / 8);
    for (int y = 0; y < side; y += c)
      for (int x = 0; x < side; x += c)
        p.fillRect(x, y, c, c, ((x / c + y / c) % 2) ? QColor(0x2a, 0x2f, 0x3a) : QColor(0x22, 0x26, 0x30));
  }
  Colours shown = colours;
  // Clearing colour 0 in the copy lets the checkerboard show through.
  if (transparentZero) shown[0].reset();
  p.drawImage((side - w * scale) / 2, (side - h * scale) / 2, to_qimage(grid_picture(grid, shown, scale)));
  return out;
}

QPixmap textThumbnail(const QString& text, int side) {
  QPixmap out(side, side);
  out.fill(QColor(0x22, 0x26, 0x30));
  QPainter p(&out);
  p.setPen(QColor(0x9a, 0xa3, 0xb5));
  p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, text);
  return out;
}

}  // namespace tw::editor
