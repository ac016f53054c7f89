// The cartridge's plastic: the shell with its light and shade, ribs, ridges, the step, the
// connector slot, the frame around the label, grooves and embossed lettering.
#include <QLinearGradient>
#include <QPainterPath>

#include "platform/cartridge_art.h"

namespace tw::platform::cart {
namespace {

// kR rounds the outer corners and kStepR the small ones at the step. The right edge is at 2024 and
// the bottom at 1416; the lowest 80 units are narrower by kInset on each side, from 88 to 1960.
constexpr double kX = 24, kY = 24, kW = 2000, kH = 1392, kR = 40;
constexpr double kStep = 80, kInset = 64, kStepR = 16;

// Runs clockwise from the top left. Each quadTo takes the sharp corner as its control point, so
// the straight parts must stop one radius short of it.
QPainterPath shell_path() {
  const double x1 = kX + kW, y1 = kY + kH, ys = y1 - kStep;
  const double nx0 = kX + kInset, nx1 = x1 - kInset;
  QPainterPath p;
  p.moveTo(kX + kR, kY);
  p.lineTo(x1 - kR, kY);
  p.quadTo(x1, kY, x1, kY + kR);
  p.lineTo(x1, ys - kStepR);
  p.quadTo(x1, ys, x1 - kStepR, ys);
  p.lineTo(nx1 + kStepR, ys);
  p.quadTo(nx1, ys, nx1, ys + kStepR);
  p.lineTo(nx1, y1 - kR);
  p.quadTo(nx1, y1, nx1 - kR, y1);
  p.lineTo(nx0 + kR, y1);
  p.quadTo(nx0, y1, nx0, y1 - kR);
  p.lineTo(nx0, ys + kStepR);
  p.quadTo(nx0, ys, nx0 - kStepR, ys);
  p.lineTo(kX + kStepR, ys);
  p.quadTo(kX, ys, kX, ys - kStepR);
  p.lineTo(kX, kY + kR);
  p.quadTo(kX, kY, kX + kR, kY);
  p.closeSubpath();
  return p;
}

// The gradient's line is given apart from the rectangle. Points beyond its ends keep the end
// colours.
void fade(QPainter& p, const QRectF& r, QPointF from, QPointF to, const QColor& a, const QColor& b) {
  QLinearGradient g(from, to);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  p.fillRect(r, g);
}

// The pale copy, 2 units lower, must be drawn first so that the darker letters lie on top and look
// pressed in.
void embossed(QPainter& p, const QString& s, int px, double x, double y, Align align) {
  const QFont f = font(Face::Heavy, px, true, 3);
  text(p, s, f, white(0.55), x, y + 2, align);
  text(p, s, f, rgba(150, 95, 50, 0.42), x, y, align);
}

}  // namespace

void draw_shell(QPainter& p, const Art& art) {
  const QPainterPath shell = shell_path();
  QLinearGradient body(0, kY, 0, kY + kH);
  body.setColorAt(0, rgb(art.style.shell[0]));
  body.setColorAt(0.42, rgb(art.style.shell[1]));
  body.setColorAt(1, rgb(art.style.shell[2]));
  p.fillPath(shell, body);

  p.save();
  // The fades are plain rectangles; the clip makes them follow the rounded corners and the step.
  p.setClipPath(shell);
  const double x1 = kX + kW, y1 = kY + kH;
  fade(p, {kX, kY, kW, 230}, {0, kY}, {0, kY + 230}, white(0.46), white(0));
  fade(p, {kX, y1 - 240, kW, 240}, {0, y1 - 240}, {0, y1}, brown(0), brown(0.26));
  fade(p, {kX, kY, kW / 5, kH}, {kX, 0}, {kX + kW / 5, 0}, white(0.32), white(0));
  fade(p, {x1 - kW / 5, kY, kW / 5, kH}, {x1, 0}, {x1 - kW / 5, 0}, brown(0.18), brown(0));
  p.restore();

  // Grip ribs.
  for (double x : {56.0, 1896.0})
    for (int i = 0; i < 8; ++i) {
      // The ribs are 28 tall and start every 62 units, the last at 764. A bright top line and a
      // dark bottom line make each look raised under light from above.
      const double y = 330 + 62 * i;
      p.fillRect(QRectF(x, y, 96, 28), brown(0.15));
      p.fillRect(QRectF(x, y, 96, 2), white(0.5));
      p.fillRect(QRectF(x, y + 26, 96, 2), brown(0.2));
    }
  // Top ridges.
  for (int i = 0; i < 22; ++i) {
    const double x = 150 + 80 * i;
    p.fillRect(QRectF(x, 42, 8, 58), white(0.3));
    p.fillRect(QRectF(x + 8, 42, 5, 58), brown(0.14));
  }
  // The step where the shell narrows.
  const double ys = y1 - kStep;
  // Drawn after the clip is lifted, so the line keeps inside the shell by its own numbers: 32 to
  // 2016 against edges at 24 and 2024.
  p.fillRect(QRectF(32, ys, 1984, 3), brown(0.2));
  p.fillRect(QRectF(32, ys + 3, 1984, 2), white(0.34));
  // Connector slot.
  p.fillRect(QRectF(728, 1386, 592, 2), white(0.26));
  p.setPen(Qt::NoPen);
  p.setBrush(rgba(60, 34, 16, 0.55));
  p.drawRoundedRect(QRectF(724, 1390, 600, 16), 8, 8);
  // Double frame around the label.
  p.setBrush(Qt::NoBrush);
  const QRectF label(168, 232, 1712, 690);
  p.setPen(QPen(brown(0.3), 9));
  p.drawRoundedRect(label.adjusted(-5, -5, 5, 5), 18, 18);
  p.setPen(QPen(white(0.6), 3));
  p.drawRoundedRect(label.adjusted(-11, -11, 11, 11), 22, 22);
  p.setPen(Qt::NoPen);
  // Grooves.
  for (double y : {196.0, 1206.0}) {
    // Dark above light, the reverse of the ribs, makes the line look cut in.
    p.fillRect(QRectF(76, y, 1896, 2), brown(0.2));
    p.fillRect(QRectF(76, y + 2, 1896, 2), white(0.34));
  }
  embossed(p, "FAMICOM", 34, 190, 118, Align::Left);
  // 1858 mirrors the 190 of the left lettering: 2048 - 190.
  embossed(p, "TILWICK WORKSHOP CART", 24, 1858, 118, Align::Right);
}

}  // namespace tw::platform::cart
