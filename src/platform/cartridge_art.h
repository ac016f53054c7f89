#pragma once
// Internal to the cartridge picture: the drawing helpers its parts share. Coordinates are design
// units (2048 across); the painter scales them to the canvas.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <cstdint>

#include "core/model/document.h"
#include "core/publish/cartridge_label.h"
#include "core/publish/cartridge_style.h"

class QImage;

namespace tw::platform::cart {

inline constexpr double kScale = 1600.0 / 2048.0;

inline QColor rgb(std::uint32_t c, double alpha = 1.0) {
  QColor q((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
  q.setAlphaF(static_cast<float>(alpha));
  return q;
}
inline QColor rgba(int r, int g, int b, double alpha) {
  QColor q(r, g, b);
  q.setAlphaF(static_cast<float>(alpha));
  return q;
}
inline QColor white(double alpha) {
  return rgba(255, 255, 255, alpha);
}
inline QColor brown(double alpha) {
  return rgba(120, 70, 30, alpha);
}

enum class Face { Sans, Heavy, Mono };
QFont font(Face face, int px, bool bold = false, double spacing = 0);

enum class Align { Left, Centre, Right };
// Draws text with its baseline at y.
void text(QPainter& p, const QString& s, const QFont& f, const QColor& c, double x, double y,
          Align align = Align::Left);
double text_width(const QFont& f, const QString& s);

struct Art {
  const ProjectDocument& project;
  const CartStyle& style;
  CartStats stats;
  QString title;        // as the label shows it
  const QImage* cover;  // the label's picture; null when there is none
};

void draw_shell(QPainter& p, const Art& art);
void draw_label(QPainter& p, const Art& art);
void draw_panel(QPainter& p, const Art& art);

}  // namespace tw::platform::cart
