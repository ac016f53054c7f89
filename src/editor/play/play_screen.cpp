/*
 * Paints the picture of a running game, or a message in its place, inside a console drawn with
 * vector shapes. The setters only store state and schedule a repaint; paintEvent later reads
 * frame, error and scale together. A new frame clears the error, so the picture comes back by
 * itself.
 */
#include "editor/play/play_screen.h"

#include <QPainter>
#include <QPainterPath>

namespace tw::editor {

PlayScreen::PlayScreen(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("twPlayScreen"));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setFocusPolicy(Qt::NoFocus);
  setScale(1);
}

void PlayScreen::setFrame(const QImage& frame) {
  frame_ = frame;
  error_.clear();
  update();
}

void PlayScreen::setError(const QString& text) {
  error_ = text;
  update();
}

void PlayScreen::setScale(int scale) {
  scale_ = std::clamp(scale, 1, 5);
  setFixedSize(sizeHint());
  update();
}

QSize PlayScreen::sizeHint() const {
  // At scale 2 this gives 512 + 36 = 548 by 480 + 36 + 14 = 530; the extra 14 pixels leave room
  // for the badge.
  return {256 * scale_ + 2 * kFrame, 240 * scale_ + 2 * kFrame + 14};
}

void PlayScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The console: a dark rounded case, a bezel around the picture, a small badge below it.
  QRectF body(0.5, 0.5, width() - 1, height() - 1);
  QPainterPath path;
  path.addRoundedRect(body, 12, 12);
  p.fillPath(path, QColor(0x2a, 0x2a, 0x31));
  p.setPen(QColor(0x45, 0x45, 0x50));
  p.drawPath(path);
  const QRect screen(kFrame, kFrame, 256 * scale_, 240 * scale_);
  p.fillRect(screen.adjusted(-4, -4, 4, 4), QColor(0x10, 0x10, 0x14));
  p.setPen(QColor(0xc0, 0x30, 0x30));
  p.setBrush(QColor(0xc0, 0x30, 0x30));
  p.drawEllipse(QPointF(kFrame + 6, height() - 12), 3, 3);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // An error wins over a stored frame; with neither, the screen is plain black.
  if (!error_.isEmpty() || frame_.isNull()) {
    p.fillRect(screen, Qt::black);
    p.setPen(QColor(0xff, 0x8a, 0x80));
    p.drawText(screen.adjusted(16, 16, -16, -16), Qt::AlignCenter | Qt::TextWordWrap, error_);
    return;
  }
  p.drawImage(screen, frame_);
}

}  // namespace tw::editor
