// The cartridge's label (cover, screen, title, badges) and the statistics panel below it.
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <cmath>

#include "core/lessons/lesson.h"
#include "core/publish/cartridge_data.h"
#include "core/util/jsnum.h"
#include "platform/cartridge_art.h"

namespace tw::platform::cart {
namespace {

// draw_shell repeats this rectangle for its frame, so the two must change together.
const QRectF kLabel(168, 232, 1712, 690);
// 512 x 480 is twice the 256 x 240 NES picture, which keeps its proportions.
const QRectF kScreen(1216, 300, 512, 480);
// Text starts at 224 and may be 928 wide, so it ends at 1152, 64 units short of the screen.
constexpr double kColumn = 224, kLimit = 928;
const QColor kBrownText(120, 72, 32);

QString q(const std::string& s) {
  return QString::fromStdString(s);
}
QColor light(double alpha = 1) {
  return rgb(kCartLightText, alpha);
}
QColor brown_text(double alpha) {
  return rgba(120, 72, 32, alpha);
}

// The code points of a text, each as its own QString (a surrogate pair stays whole).
QStringList characters(const QString& s) {
  QStringList out;
  for (int i = 0; i < s.size(); ++i) {
    const int n = (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) ? 2 : 1;
    out << s.mid(i, n);
    // Together with the loop's own step this passes over the low half of a pair. A lone surrogate
    // becomes an entry of its own.
    i += n - 1;
  }
  return out;
}

// At most max_lines lines: every line but the last holds as many characters as fit (at least
// one), the last holds the rest.
QStringList split_lines(const QString& s, const QFont& f, double limit, int max_lines) {
  // The last line is not measured and may be wider than limit; draw_texts relies on that to see
  // that a title needs a smaller font. An empty text gives no lines.
  const QStringList chars = characters(s);
  QStringList lines;
  int i = 0;
  // The + 1 holds back one line for the rest: with max_lines 2, only one line is filled to the
  // limit here.
  while (i < chars.size() && lines.size() + 1 < max_lines) {
    QString line = chars[i++];
    while (i < chars.size() && text_width(f, line + chars[i]) <= limit) line += chars[i++];
    lines << line;
  }
  if (i < chars.size()) lines << QStringList(chars.mid(i)).join(QString());
  return lines;
}

// A rectangle's drop shadow blurred like a canvas shadow (Gaussian, sigma = blur / 2), computed
// in canvas pixels from the error function, so it costs one pass over its area.
void drop_shadow(QPainter& p, const QRectF& design, double blur, double dy, double alpha) {
  // Only the rectangle goes through the painter's transform. blur and dy are added afterwards and
  // so count canvas pixels, not design units.
  const QRectF r = p.transform().mapRect(design).translated(0, dy);
  // Beyond three sigma a Gaussian has almost nothing left. A blur of 34 gives sigma 17 and a reach
  // of 51 pixels.
  const double sigma = blur / 2, reach = 3 * sigma;
  const QRect area = r.adjusted(-reach, -reach, reach, reach).toAlignedRect();
  // Gives the blurred coverage of the span from a to b at each pixel centre: near 1 well inside,
  // about 0.5 at an edge and close to 0 at the far reach. A blurred rectangle is the product of
  // one such profile across and one down, so no two-dimensional blur is needed.
  auto profile = [&](int from, int n, double a, double b) {
    std::vector<double> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const double x = from + i + 0.5;
      v[static_cast<std::size_t>(i)] =
          0.5 * (std::erf((x - a) / (sigma * std::sqrt(2.0))) - std::erf((x - b) / (sigma * std::sqrt(2.0))));
    }
    return v;
  };
  const auto fx = profile(area.left(), area.width(), r.left(), r.right());
  const auto fy = profile(area.top(), area.height(), r.top(), r.bottom());
  QImage shadow(area.size(), QImage::Format_ARGB32_Premultiplied);
  // Black stays 0 in premultiplied form, so only alpha varies. With alpha 0.62 the middle of the
  // shadow gets 255 * 0.62, rounded to 158.
  for (int y = 0; y < area.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
    for (int x = 0; x < area.width(); ++x)
      line[x] = qRgba(0, 0, 0, static_cast<int>(std::lround(255 * alpha * fx[x] * fy[y])));
  }
  p.save();
  // The shadow image is already in canvas pixels, so the design scale must not be applied to it a
  // second time.
  p.resetTransform();
  p.drawImage(area.topLeft(), shadow);
  p.restore();
}

void draw_cover(QPainter& p, const Art& art) {
  if (!art.cover || art.cover->isNull()) return;
  // Blurred: down to 32 pixels wide, then 14, then stretched over the whole label.
  const QImage& c = *art.cover;
  const auto shrink = [](const QImage& img, int w) {
    // The lower bound keeps a very flat picture from vanishing: 2000 x 20 would round to a height
    // of 0 at 32 wide.
    const int h = std::max(1, static_cast<int>(std::lround(double(img.height()) * w / img.width())));
    return img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  // A 256 x 240 cover becomes 32 x 30 and then 14 x 13. The larger of the two factors below, 1712
  // / 14, makes it fill the label's width; the height then overshoots, and draw_label's clip cuts
  // it off.
  const QImage small = shrink(shrink(c, 32), 14);
  const double k = std::max(kLabel.width() / small.width(), kLabel.height() / small.height());
  const QSizeF size(small.width() * k, small.height() * k);
  const QRectF target(kLabel.center().x() - size.width() / 2, kLabel.center().y() - size.height() / 2,
                      size.width(), size.height());
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  // A little of the style's label gradient shows through the cover.
  p.setOpacity(0.92);
  p.drawImage(target, small);
  p.restore();
}

// Darkens the backdrop so that light text stays readable: strongest at the left and right where
// the text stands, weaker along the top and bottom. The side gradients reach alpha 0 exactly where
// their rectangles end, so no seam shows. The glow comes last, or the dark layers would dull it.
void draw_darkening(QPainter& p) {
  p.fillRect(kLabel, rgba(8, 13, 24, 0.5));
  QLinearGradient left(kLabel.left(), 0, kLabel.left() + 900, 0);
  left.setColorAt(0, rgba(6, 11, 20, 0.92));
  left.setColorAt(0.6, rgba(6, 11, 20, 0.6));
  left.setColorAt(1, rgba(6, 11, 20, 0));
  p.fillRect(QRectF(kLabel.left(), kLabel.top(), 900, kLabel.height()), left);
  QLinearGradient right(kLabel.right(), 0, kLabel.right() - 700, 0);
  right.setColorAt(0, rgba(6, 11, 20, 0.9));
  right.setColorAt(1, rgba(6, 11, 20, 0));
  p.fillRect(QRectF(kLabel.right() - 700, kLabel.top(), 700, kLabel.height()), right);
  QLinearGradient vertical(0, kLabel.top(), 0, kLabel.bottom());
  vertical.setColorAt(0, rgba(6, 11, 20, 0.5));
  vertical.setColorAt(0.22, rgba(6, 11, 20, 0));
  vertical.setColorAt(0.8, rgba(6, 11, 20, 0));
  vertical.setColorAt(1, rgba(6, 11, 20, 0.55));
  p.fillRect(kLabel, vertical);
  QRadialGradient glow(kScreen.center(), 512);
  glow.setColorAt(0, rgba(90, 140, 200, 0.24));
  // The glow keeps full strength for the first 60 units around the screen's centre and then fades
  // out at 512.
  glow.setColorAt(60.0 / 512, rgba(90, 140, 200, 0.24));
  glow.setColorAt(1, rgba(90, 140, 200, 0));
  p.fillRect(kLabel, glow);
}

void draw_screen(QPainter& p, const Art& art) {
  // The shadow has to come first, since the screen covers its middle.
  drop_shadow(p, kScreen, 34, 12, 0.62);
  if (art.cover && !art.cover->isNull()) {
    p.save();
    // Without smoothing, pixel art keeps its hard edges when it is enlarged. The cover is
    // stretched to the screen's shape whatever its own proportions are.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(kScreen, *art.cover);
    p.restore();
  } else {
    p.fillRect(kScreen, rgb(0x1a2436));
    const QFont f = font(Face::Sans, 30);
    text(p, "游戏启动画面", f, rgb(0x6f7c90), kScreen.center().x(), kScreen.center().y() + 10, Align::Centre);
  }
  p.setPen(QPen(white(0.3), 2));
  p.setBrush(Qt::NoBrush);
  // With the outline one unit out and a pen two units wide, the line lies just outside the picture
  // and covers none of it.
  p.drawRect(kScreen.adjusted(-1, -1, 1, 1));
  p.setPen(Qt::NoPen);
}

void draw_texts(QPainter& p, const Art& art) {
  const QColor accent = rgb(art.style.accent);
  text(p, "TILWICK WORKSHOP", font(Face::Sans, 21, true, 6), accent, kColumn, 328);

  // The title starts at 58 and shrinks by 2 until both lines fit kLimit, or until it reaches 24,
  // where the search stops whether it fits or not. The lines are split again at each size, because
  // a smaller font moves more characters onto the first line.
  int size = 58;
  QStringList lines;
  for (;;) {
    const QFont f = font(Face::Sans, size, true);
    lines = split_lines(art.title, f, kLimit, 2);
    bool wide = false;
    for (const QString& l : lines) wide = wide || text_width(f, l) > kLimit;
    if (!(size > 24 && wide)) break;
    size -= 2;
  }
  const QFont title = font(Face::Sans, size, true);
  // Rounded to whole units: size 58 gives 68.44, so 68.
  const double line_height = std::floor(1.18 * size + 0.5);
  double y = lines.size() > 1 ? 404 : 422;
  for (int i = 0; i < lines.size(); ++i) text(p, lines[i], title, light(), kColumn, y + i * line_height);
  // Everything under the title hangs from this value: one line gives 422 + 42 = 464, two lines at
  // size 58 give 404 + 68 + 42 = 514. The max covers an empty title, where size() - 1 would be -1.
  const double below = y + std::max<qsizetype>(0, lines.size() - 1) * line_height + 42;
  p.fillRect(QRectF(kColumn, below, 72, 5), accent);
  const QFont small = font(Face::Sans, 19);
  text(p, "原创 TILWICK 游戏 · ORIGINAL", small, light(0.62), kColumn, below + 44);
  text(p, "Tilwick 工坊 出品", small, light(0.62), kColumn, below + 76);
  // Trimming first means that a note made only of blanks draws nothing.
  const QString note = q(js::trim(art.project.meta->note));
  if (!note.isEmpty()) {
    const QFont nf = font(Face::Sans, 18);
    const QStringList note_lines = split_lines(note, nf, kLimit, 3);
    for (int i = 0; i < note_lines.size(); ++i)
      text(p, note_lines[i], nf, light(0.5), kColumn, below + 122 + 26 * i);
  }

  // Badges.
  const QFont bf = font(Face::Sans, 16, true);
  // x moves along the row: each badge is its text plus 12 units on either side, followed by a gap
  // of 10. A longer badge therefore pushes the later ones right.
  double x = kColumn;
  const QString badges[] = {"FAMILY COMPUTER", q(cartridge_players_badge(art.project)),
                            q(lessons::mode_label(art.project.meta->mode))};
  for (int i = 0; i < 3; ++i) {
    const double w = text_width(bf, badges[i]) + 24;
    p.setPen(Qt::NoPen);
    p.setBrush(i == 0 ? accent : rgb(kCartLightText, 0.16));
    p.drawRoundedRect(QRectF(x, 848, w, 32), 16, 16);
    text(p, badges[i], bf, light(), x + w / 2, 848 + 22, Align::Centre);
    x += w + 10;
  }

  // The name, the rule and the spec text share the right edge 1834, 46 units inside the label.
  text(p, "TILWICK", font(Face::Mono, 28, true), light(0.94), 1834, 328, Align::Right);
  p.fillRect(QRectF(1834 - 190, 350, 190, 2), light(0.5));
  text(p, q(cartridge_spec_text(art.stats.rom)), font(Face::Sans, 17), light(0.55), 1834, 384, Align::Right);
}

}  // namespace

// Paints from back to front inside a rounded clip: gradient, cover, darkening, then screen and
// texts, so that the last two are not dimmed. The border waits until the clip is gone, because it
// is centred on the label's edge and the clip would cut away its outer half.
void draw_label(QPainter& p, const Art& art) {
  QPainterPath shape;
  shape.addRoundedRect(kLabel, 14, 14);
  p.save();
  p.setClipPath(shape);
  QLinearGradient g(0, kLabel.top(), 0, kLabel.bottom());
  g.setColorAt(0, rgb(art.style.label_top));
  g.setColorAt(1, rgb(art.style.label_bottom));
  p.fillRect(kLabel, g);
  draw_cover(p, art);
  draw_darkening(p);
  draw_screen(p, art);
  draw_texts(p, art);
  p.restore();
  p.setPen(QPen(white(0.18), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(kLabel, 14, 14);
  p.setPen(Qt::NoPen);
}

void draw_panel(QPainter& p, const Art& art) {
  p.setPen(Qt::NoPen);
  p.setBrush(brown(0.14));
  p.drawRoundedRect(QRectF(168, 968, 1310, 198), 16, 16);
  const CartStats& s = art.stats;
  const QString labels[] = {"关卡 / 实体", "音乐 / 音效", "ROM", "卡带占用"};
  const QString values[] = {QString("%1 / %2").arg(s.scenes).arg(s.entities),
                            QString("%1 / %2").arg(s.music).arg(s.effects), q(cart_size_text(s.rom))};
  const QFont lf = font(Face::Sans, 18), vf = font(Face::Mono, 44, true);
  for (int i = 0; i < 4; ++i) {
    // The columns start at 194, 508.5, 823 and 1137.5. The track in the last one ends at 1422,
    // inside the panel's right edge at 1478.
    const double x = 194 + 314.5 * i;
    text(p, labels[i], lf, brown_text(0.62), x, 1038);
    // values has only three entries; the fourth column draws a bar instead and must not index it.
    if (i < 3) {
      text(p, values[i], vf, brown_text(0.92), x, 1092);
      continue;
    }
    const double track = 284.5;
    // Both sides are cast to double, since integer division would give 0 for any ROM below the
    // capacity. The cap keeps the bar within its track.
    const double fraction =
        std::min(1.0, static_cast<double>(s.rom) / static_cast<double>(cartridge_capacity()));
    p.setBrush(brown(0.22));
    p.drawRoundedRect(QRectF(x, 1062, track, 26), 13, 13);
    p.setBrush(rgb(art.style.accent));
    // The bar is never shorter than 18 units, so a small ROM still shows. At half the capacity it
    // is 142.25 wide.
    p.drawRoundedRect(QRectF(x, 1062, std::max(18.0, track * fraction), 26), 13, 13);
    text(p, q(cartridge_usage_text(s.rom)), lf, brown_text(0.62), x, 1126);
  }
  // These lines stand directly on the shell, below the panel and the lower groove.
  text(p, "原创作品 / ORIGINAL WORK", font(Face::Sans, 18, true, 4), brown_text(0.55), 200, 1246);
  text(p, "TILWICK", font(Face::Mono, 52, true), brown_text(0.85), 200, 1310);
  text(p, q(cartridge_spec_text(s.rom)) + " · 编译自 Tilwick 工坊 · 卡带图里含一份完整的 NES 游戏",
       font(Face::Sans, 19), brown_text(0.5), 396, 1306);
}

}  // namespace tw::platform::cart
