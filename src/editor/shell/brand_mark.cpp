/*
 * Paints the mark from an 8 by 8 table of letters, one colour per letter, then enlarges it to the
 * requested size.
 */
#include "editor/shell/brand_mark.h"

#include <QPainter>

namespace tw::editor {
QPixmap brandMark(int size) {
  static const char* rows[8] = {
      ".aaaaaa.", "abbbbbba", "abccccba", "abccccba", "abbbbbba", "aaaaaaaa", "adadadad", ".aaaaaa.",
  };
  QImage img(8, 8, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      QColor c;
      switch (rows[y][x]) {
        case 'a':
          c = QColor("#4b2fd1");
          break;
        case 'b':
          c = QColor("#7c5cff");
          break;
        case 'c':
          c = QColor("#ffd166");
          break;
        case 'd':
          c = QColor("#c9bcff");
          break;
        default:
          // A dot skips the pixel, leaving the transparent fill, which rounds the corners.
          continue;
      }
      img.setPixelColor(x, y, c);
    }
  // Fast transformation does not blend neighbours, so edges stay hard: at size 32 each cell
  // becomes a 4 by 4 block.
  return QPixmap::fromImage(img.scaled(size, size, Qt::KeepAspectRatio, Qt::FastTransformation));
}
}  // namespace tw::editor
