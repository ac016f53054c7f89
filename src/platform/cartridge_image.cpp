/*
 * Paints the cartridge picture and returns it as plain RGBA, or as a PNG that carries the game.
 * Shell, label and panel are drawn in design units under one scale, and the QR code follows in
 * canvas pixels once that scale is undone. The game's container goes into the pixel bytes last,
 * because any painting after it would overwrite the hidden data. The font and text helpers at the
 * top also serve the shell and label drawing.
 */
#include "platform/cartridge_image.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainterPath>
#include <cstring>

#include "core/publish/cartridge_data.h"
#include "core/util/user_error.h"
#include "platform/cartridge_art.h"
#include "platform/qr_code.h"
#include "platform/rgba_png.h"

namespace tw::platform {
namespace cart {

// px counts design units, so the painter's scale still shrinks it: 58 ends up about 45 canvas
// pixels tall. The style hint steers the fallback when none of the families is installed.
QFont font(Face face, int px, bool bold, double spacing) {
  QFont f;
  switch (face) {
    case Face::Sans:
      f.setFamilies({"Noto Sans CJK SC", "Source Han Sans SC", "Microsoft YaHei", "PingFang SC"});
      f.setStyleHint(QFont::SansSerif);
      break;
    case Face::Heavy:
      f.setFamilies({"Arial Black", "Noto Sans CJK SC", "DejaVu Sans"});
      f.setStyleHint(QFont::SansSerif);
      break;
    case Face::Mono:
      f.setFamilies({"Courier New", "Nimbus Mono PS", "DejaVu Sans Mono", "Noto Sans Mono"});
      f.setStyleHint(QFont::Monospace);
      break;
  }
  f.setPixelSize(px);
  f.setWeight(face == Face::Heavy ? QFont::Black : bold ? QFont::Bold : QFont::Normal);
  if (spacing != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
  // Unhinted glyph widths scale evenly, so what text_width measures in design units still holds
  // under the painter's scale.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

double text_width(const QFont& f, const QString& s) {
  return QFontMetricsF(f).horizontalAdvance(s);
}

// x is the left edge, the middle or the right edge of the text, depending on align. The pen is
// left at NoPen, so shapes filled afterwards get no outline.
void text(QPainter& p, const QString& s, const QFont& f, const QColor& c, double x, double y, Align align) {
  if (align != Align::Left) {
    const double w = text_width(f, s);
    x -= align == Align::Right ? w : w / 2;
  }
  p.setFont(f);
  p.setPen(c);
  p.drawText(QPointF(x, y), s);
  p.setPen(Qt::NoPen);
}

}  // namespace cart

namespace {

QImage to_qimage(const RgbaPicture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_RGBA8888);
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(image.scanLine(y), picture.rgba.data() + static_cast<std::size_t>(y) * picture.width * 4,
                static_cast<std::size_t>(picture.width) * 4);
  return image;
}

// The pixels are copied unchanged, so the raster must hold 32-bit values laid out as 0xAARRGGBB.
QImage raster_image(const Raster& r) {
  QImage image(r.width(), r.height(), QImage::Format_ARGB32);
  for (int y = 0; y < r.height(); ++y)
    std::memcpy(image.scanLine(y), r.data() + static_cast<std::size_t>(y) * r.width(),
                static_cast<std::size_t>(r.width()) * 4);
  return image;
}

// The QR code of the player's address on a white rounded square, in canvas pixels.
void draw_qr(QPainter& p) {
  const QRectF box(1285, 746, 188, 188);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRoundedRect(box, 10, 10);
  const QrMatrix qr = qr_encode(kCartPlayerAddress);
  // The 8 extra modules leave the quiet zone of four on each side. A code of 29 modules gets 188 /
  // 37 = 5 pixels per module and a side of 145, so it starts 21 pixels inside the box.
  const int module = 188 / (qr.size + 8);
  const int side = module * qr.size;
  const int x0 = 1285 + (188 - side) / 2, y0 = 746 + (188 - side) / 2;
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int y = 0; y < qr.size; ++y)
    for (int x = 0; x < qr.size; ++x)
      if (qr.at(x, y)) p.fillRect(x0 + x * module, y0 + y * module, module, module, QColor(0x11, 0x11, 0x11));
}

}  // namespace

RgbaPicture draw_cartridge_artwork(const ProjectDocument& project, std::size_t rom_size,
                                   const CartImageOptions& options) {
  const CartStyle& style = cart_style_or_classic(options.style);
  // A cover picture with a real size wins, then the scene's own picture. If neither has pixels,
  // Art gets a null cover and the label draws a placeholder.
  QImage cover;
  if (options.cover && options.cover->width > 0 && options.cover->height > 0)
    cover = to_qimage(*options.cover);
  else if (const Raster shot = scene_cover(project, options.sceneId); shot.width() > 0)
    cover = raster_image(shot);
  // Art only refers to the project, the style and the cover, so all three must outlive the drawing
  // calls below.
  const cart::Art art{project, style, cartridge_stats(project, rom_size),
                      QString::fromStdString(cartridge_label_title(cartridge_title(project, options.name))),
                      cover.isNull() ? nullptr : &cover};

  QImage canvas(kCartWidth, kCartHeight, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(cart::rgb(style.background));
  {
    // The painter lives in its own block so that it has finished before the canvas is read.
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.save();
    p.scale(cart::kScale, cart::kScale);
    cart::draw_shell(p, art);
    cart::draw_label(p, art);
    cart::draw_panel(p, art);
    p.restore();
    draw_qr(p);
  }
  // This turns the premultiplied canvas into the straight RGBA that callers expect.
  const QImage rgba = canvas.convertToFormat(QImage::Format_RGBA8888);
  RgbaPicture out;
  out.width = kCartWidth;
  out.height = kCartHeight;
  out.rgba.resize(static_cast<std::size_t>(kCartWidth) * kCartHeight * 4);
  for (int y = 0; y < kCartHeight; ++y)
    std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * kCartWidth * 4, rgba.constScanLine(y),
                static_cast<std::size_t>(kCartWidth) * 4);
  for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
  return out;
}

std::string make_cartridge_image(const ProjectDocument& project, const std::vector<std::uint8_t>& rom,
                                 const CartImageOptions& options) {
  const std::vector<std::uint8_t> container =
      cartridge_container(rom, cartridge_title(project, options.name));
  RgbaPicture picture = draw_cartridge_artwork(project, rom.size(), options);
  // The container is written into the finished pixels in place, so nothing may redraw or rescale
  // the picture between here and the encoder.
  hide_container(picture.rgba, container);
  return encode_rgba_png(picture);
}

}  // namespace tw::platform
