#include "editor/start/pixel_stage.h"

#include <QFont>
#include <QPainter>

#include "core/model/builders.h"
#include "core/model/library.h"
#include "core/model/palette.h"

namespace tw::editor {
namespace {

QColor nesColour(int index) {
  const Rgb c = colour_rgb(index);
  return QColor(c.r, c.g, c.b);
}

// A picture's rows of "1", "2", "3" and "." in its four colours; "." is left out (transparent).
void drawPicture(QPainter& p, const PixelGrid& grid, const std::array<int, 4>& palette, int x, int y,
                 int scale, bool opaqueZero = false) {
  for (int r = 0; r < int(grid.size()); ++r)
    for (int c = 0; c < int(grid[std::size_t(r)].size()); ++c) {
      const char ch = grid[std::size_t(r)][std::size_t(c)];
      const int v = ch >= '1' && ch <= '3' ? ch - '0' : 0;
      if (v == 0 && !opaqueZero) continue;
      p.fillRect(x + c * scale, y + r * scale, scale, scale, nesColour(palette[std::size_t(v)]));
    }
}

template <class Record>
const Record* byKey(const std::vector<Record>& list, const std::string& key) {
  for (const auto& r : list)
    if (r.key == key) return &r;
  return nullptr;
}

std::array<int, 4> paletteOf(const std::vector<std::array<int, 4>>& list, int pal) {
  if (pal >= 0 && pal < int(list.size())) return list[std::size_t(pal)];
  return list.empty() ? std::array<int, 4>{0x0F, 0x00, 0x10, 0x30} : list.front();
}

void pixelText(QPainter& p, const QString& text, int x, int y, int size, const QColor& colour,
               bool centre = false, int width = 0) {
  QFont f = p.font();
  f.setPixelSize(size);
  f.setBold(true);
  f.setStyleStrategy(QFont::NoAntialias);
  p.setFont(f);
  const QRect box(x, y, centre ? width : 2000, size + 6);
  p.setPen(QColor(0, 0, 0, 160));
  p.drawText(box.translated(2, 2), (centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, text);
  p.setPen(colour);
  p.drawText(box, (centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop, text);
}
}  // namespace

PixelStage::PixelStage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("twPixelStage"));
  setAccessibleName(QStringLiteral("像素小剧场"));
  setToolTip(QStringLiteral("像素小剧场"));
  setFixedSize(sizeHint());
}

const QImage& PixelStage::image() {
  if (image_.isNull()) image_ = render();
  return image_;
}

QImage PixelStage::render() const {
  const int s = kScale, cell = kCell;
  QImage img(kCols * cell, kRows * cell, QImage::Format_ARGB32);
  CreateOptions options;
  options.name = "启动画面";
  const ProjectDocument doc = create_project(options);
  const auto images = library_images();
  const auto sprites = library_sprites();
  const auto& bg = doc.palettes->bg;
  const auto& spr = doc.palettes->spr;
  const int backdrop = bg.empty() ? 0x21 : bg.front()[0];

  QPainter p(&img);
  // Sky fading to the horizon in the console's blues.
  img.fill(nesColour(backdrop));
  p.fillRect(0, cell * 5, img.width(), cell * 2, nesColour(0x31));

  auto tile = [&](const std::string& key, int c, int r) {
    if (const ImageRecord* im = byKey(images, key))
      drawPicture(p, im->pixels, paletteOf(bg, im->pal), c * cell, r * cell, s, true);
  };
  auto overlay = [&](const std::string& key, int c, int r) {
    if (const ImageRecord* im = byKey(images, key))
      drawPicture(p, im->pixels, paletteOf(bg, im->pal), c * cell, r * cell, s);
  };
  auto sprite = [&](const std::string& key, int c, int r) {
    if (const SpriteRecord* sp = byKey(sprites, key))
      drawPicture(p, sp->pixels, paletteOf(spr, sp->pal), c * cell, r * cell, s);
  };

  // Stars and the sun.
  for (auto [c, r] : {std::pair{1, 2}, {5, 1}, {8, 2}, {11, 3}, {3, 4}}) overlay("sparkle", c, r);
  p.setPen(Qt::NoPen);
  p.setBrush(nesColour(0x28));
  p.drawRect(10 * cell + 2 * s, 1 * cell + 0 * s, 4 * s, 8 * s);
  p.drawRect(10 * cell + 0 * s, 1 * cell + 2 * s, 8 * s, 4 * s);
  p.drawRect(10 * cell + 1 * s, 1 * cell + 1 * s, 6 * s, 6 * s);
  overlay("cloud", 2, 1);
  overlay("cloud", 3, 1);
  overlay("cloud", 7, 3);

  // Ground over soil.
  for (int c = 0; c < kCols; ++c) {
    tile("ground", c, 7);
    tile("soil", c, 8);
  }
  overlay("tree", 0, 6);
  overlay("tree", 11, 6);
  sprite("coin", 5, 5);
  sprite("coin", 6, 5);
  sprite("hero", 3, 6);
  sprite("slime", 6, 6);
  sprite("goblin", 8, 6);

  // Heads-up line and slogan.
  const QColor white = nesColour(0x30);
  pixelText(p, QStringLiteral("1UP"), 8, 6, 14, white);
  pixelText(p, QStringLiteral("000000"), 8, 22, 14, white);
  pixelText(p, QStringLiteral("WORLD 1-1"), img.width() - 110, 6, 14, white);
  pixelText(p, QStringLiteral("回到小时候的美好时光"), 0, cell * 2 + 18, 22, white, true, img.width());
  pixelText(p, QStringLiteral("吹一吹卡带 · 再战一局"), 0, cell * 3 + 22, 15, nesColour(0x38), true,
            img.width());
  return img;
}

void PixelStage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  try {
    p.drawImage(0, 0, image());
  } catch (const std::exception&) {
    p.fillRect(rect(), QColor("#3cbcfc"));
  }
  p.setPen(QColor(0, 0, 0, 60));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tw::editor
