#include "editor/resources/resource_art.h"

#include <QImage>
#include <QPainter>

#include "core/model/palette.h"

namespace tw::editor {

const std::array<int, 4>& paletteEntries(const ProjectDocument& doc, const std::string& kind, int pal) {
  static const std::array<int, 4> none{15, 0, 16, 32};
  const auto& list = kind == "bg" ? doc.palettes->bg : doc.palettes->spr;
  int n = pal & 3;
  if (n < int(list.size())) return list[n];
  return list.empty() ? none : list.front();
}

QColor consoleColour(int index) {
  Rgb c = colour_rgb(index);
  return QColor(c.r, c.g, c.b);
}

Colours4 paletteColours(const ProjectDocument& doc, const std::string& kind, int pal) {
  const auto& e = paletteEntries(doc, kind, pal);
  return {consoleColour(e[0]), consoleColour(e[1]), consoleColour(e[2]), consoleColour(e[3])};
}

int gridWidth(const PixelGrid& g) {
  std::size_t w = 0;
  for (const auto& row : g) w = std::max(w, row.size());
  return int(w);
}

QPixmap gridPixmap(const PixelGrid& grid, const Colours4& colours, int scale, bool transparentZero) {
  int w = std::max(1, gridWidth(grid)), h = std::max(1, gridHeight(grid));
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  for (int y = 0; y < gridHeight(grid); ++y)
    for (int x = 0; x < w; ++x) {
      int v = pixelAt(grid, x, y);
      if (v == 0 && transparentZero) continue;
      img.setPixel(x, y, colours[v].rgba());
    }
  return QPixmap::fromImage(img.scaled(w * scale, h * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

QPixmap thumbnail(const PixelGrid& grid, const Colours4& colours, int side, bool transparentZero) {
  int w = std::max(1, gridWidth(grid)), h = std::max(1, gridHeight(grid));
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
  p.drawPixmap((side - w * scale) / 2, (side - h * scale) / 2,
               gridPixmap(grid, colours, scale, transparentZero));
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
