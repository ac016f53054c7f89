/*
 * Paints a fixed scene of 12 × 9 cells, 32 pixels each, into a 384 × 288 image. render() looks up
 * library pictures by key, colours them with the palettes of a temporary project and draws from
 * back to front: sky, stars, sun, clouds, ground, figures, text. image() keeps the result, so
 * later paints only copy it to the widget.
 */
#include "editor/start/pixel_stage.h"

#include <QFont>
#include <QPainter>

#include "core/model/builders.h"
#include "core/model/drawing.h"
#include "core/model/library.h"
#include "core/model/palette.h"
#include "platform/raster_image.h"

namespace tw::editor {
namespace {

QColor nesColour(int index) {
  const Rgb c = colour_rgb(index);
  return QColor(c.r, c.g, c.b);
}

// One library picture as the console shows it in its palette (cell_picture at scale 4).
void drawPicture(QPainter& p, const PixelGrid& grid, Colours colours, int x, int y, bool opaqueZero) {
  // The palette is passed by value, so clearing entry 0 for overlays and sprites leaves the
  // caller's colours unchanged.
  if (!opaqueZero) colours[0].reset();
  p.drawImage(x, y, to_qimage(cell_picture(grid, colours, PixelStage::kScale)));
}

// Returns a pointer into the given list, so the list must outlive it; render() holds both lists as
// locals for this reason. A key that is not found gives null, and the drawing helpers then skip
// that picture.
template <class Record>
const Record* byKey(const std::vector<Record>& list, const std::string& key) {
  for (const auto& r : list)
    if (r.key == key) return &r;
  return nullptr;
}

// Draws the text twice: a translucent black copy shifted by 2 pixels as a shadow, then the
// coloured one on top. width matters only when centre is set; left-aligned text gets a box of 2000
// pixels.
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
  // If render() throws, image_ stays null, so the next call tries again.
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

  QPainter p(&img);
  // A sky in the console's blues, lighter towards the horizon.
  img.fill(nesColour(0x21));
  // The lighter band covers rows 4 to 6, y 128 to 223, and ends where the ground begins in row 7.
  p.fillRect(0, cell * 4, img.width(), cell * 3, nesColour(0x31));

  auto tile = [&](const std::string& key, int c, int r) {
    if (const ImageRecord* im = byKey(images, key))
      drawPicture(p, im->pixels, bg_colours(doc, im->pal), c * cell, r * cell, true);
  };
  auto overlay = [&](const std::string& key, int c, int r) {
    if (const ImageRecord* im = byKey(images, key))
      drawPicture(p, im->pixels, bg_colours(doc, im->pal), c * cell, r * cell, false);
  };
  auto sprite = [&](const std::string& key, int c, int r) {
    if (const SpriteRecord* sp = byKey(sprites, key))
      drawPicture(p, sp->pixels, spr_colours(doc, sp->pal), c * cell, r * cell, false);
  };

  // Stars and the sun.
  for (auto [c, r] : {std::pair{1, 2}, {5, 1}, {8, 1}, {11, 3}, {0, 4}}) overlay("sparkle", c, r);
  p.setPen(Qt::NoPen);
  p.setBrush(nesColour(0x28));
  // Three overlapping rectangles in one 8 × 8 cell make a stepped disc: 4 pixels wide in the top
  // and bottom rows, 6 in the next ones in, and 8 across the middle four.
  p.drawRect(10 * cell + 2 * s, 1 * cell + 0 * s, 4 * s, 8 * s);
  p.drawRect(10 * cell + 0 * s, 1 * cell + 2 * s, 8 * s, 4 * s);
  p.drawRect(10 * cell + 1 * s, 1 * cell + 1 * s, 6 * s, 6 * s);
  overlay("cloud", 2, 1);
  overlay("cloud", 3, 1);
  overlay("cloud", 10, 4);
  overlay("cloud", 11, 4);

  // Ground over soil.
  for (int c = 0; c < kCols; ++c) {
    tile("ground", c, 7);
    tile("soil", c, 8);
  }
  overlay("tree", 0, 6);
  overlay("tree", 11, 6);
  sprite("coin", 5, 5);
  sprite("coin", 6, 5);
  // Row 6 is directly above the ground tiles in row 7, so the figures stand on the surface.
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
  // Building the scene can throw, and an exception must not escape from a paint handler into Qt's
  // event loop. A plain blue area is shown instead.
  try {
    p.drawImage(0, 0, image());
  } catch (const std::exception&) {
    p.fillRect(rect(), QColor("#3cbcfc"));
  }
  p.setPen(QColor(0, 0, 0, 60));
  // drawRect() with a one-pixel pen covers one pixel more than the rectangle's width and height,
  // so it is reduced by 1 to keep the right and bottom edges visible.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace tw::editor
