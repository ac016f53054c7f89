/*
 * Offers four palettes as cards showing their colours and name. A card only reports that it was
 * clicked; the picker passes on chosenChanged when the number differs from chosen_, without
 * changing its own state. The mark moves when the owner answers with setState(), which hands each
 * card its entries, its chosen flag and the colours in use. Cards fade the swatches the current
 * picture does not use.
 */
#include "editor/resources/palette_picker.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "core/model/palette.h"
#include "editor/resources/resource_art.h"
#include "editor/shell/theme.h"

namespace tw::editor {

// Collects only '1' to '3' and ignores other characters, so a row "0120" adds 1 and 2. Colour 0 is
// left for setState() to add.
std::set<int> usedColours(const PixelGrid& grid) {
  std::set<int> used;
  for (const auto& row : grid)
    for (char c : row)
      if (c >= '1' && c <= '3') used.insert(c - '0');
  return used;
}

PalettePicker::PalettePicker(const std::string& kind, QWidget* parent) : QWidget(parent), kind_(kind) {
  setObjectName(QStringLiteral("twPalettePicker"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);
  for (int i = 0; i < 4; ++i) {
    cards_[i] = new PaletteCard(i, this);
    v->addWidget(cards_[i]);
    connect(cards_[i], &PaletteCard::clicked, this, [this, i] {
      if (i != chosen_) emit chosenChanged(i);
    });
  }
  auto* foot = new QLabel(
      kind == "spr"
          ? QStringLiteral("第 1 格恒透明，露出后面的场景；图块只能在这 4 色里画。")
          : QStringLiteral("第 1 格是全工程共用的底色（PPU $3F00），四套一起改；图块只能在这 4 色里画。"),
      this);
  foot->setObjectName(QStringLiteral("twHint"));
  foot->setWordWrap(true);
  v->addWidget(foot);
}

// Without a used set, all four swatches are drawn at full strength. Slot 0 counts as used even
// when the set lacks it, so the shared or transparent first slot is not faded.
void PalettePicker::setState(const ProjectDocument& doc, int chosen, std::optional<std::set<int>> used) {
  chosen_ = chosen;
  std::set<int> all{0, 1, 2, 3};
  std::set<int> shown = used ? *used : all;
  shown.insert(0);
  for (int i = 0; i < 4; ++i) cards_[i]->setPalette(paletteEntries(doc, kind_, i), i == chosen, shown);
}

PaletteCard::PaletteCard(int number, QWidget* parent) : QWidget(parent), number_(number) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(44);
  setObjectName(QStringLiteral("twPaletteCard%1").arg(number));
}

void PaletteCard::setPalette(const std::array<int, 4>& entries, bool chosen, const std::set<int>& used) {
  // Skips the repaint when nothing changed. The tooltip is still empty before the first call,
  // which lets that call through even if its values equal the initial ones.
  if (entries == entries_ && chosen == chosen_ && used == used_ && !toolTip().isEmpty()) return;
  entries_ = entries;
  chosen_ = chosen;
  used_ = used;
  QStringList labels;
  for (int e : entries) labels << QString::fromStdString(colour_label(e));
  setToolTip(QStringLiteral("调色板 %1：%2").arg(number_ + 1).arg(labels.join(' ')));
  update();
}

// Swatches are 32 px wide when there is room and narrow down to 18 px in a tight panel, so the
// name beside them keeps about 70 px.
QRect PaletteCard::swatch(int i) const {
  // The left 30 px hold the card number and 76 px are set aside for the name. A card 240 px wide
  // gives (240 - 106) / 4 - 2 = 31; at 300 px the result of 46 is capped to 32, and at 180 px 16
  // is raised to 18.
  int w = std::clamp((width() - 30 - 76) / 4 - 2, 18, 32);
  return QRect(30 + i * (w + 2), 6, w, height() - 12);
}

int PaletteCard::textLeft() const {
  // QRect::right() is the last pixel inside the rectangle. With 32 px swatches the fourth spans
  // 132 to 163, so the text starts at 170.
  return swatch(3).right() + 7;
}

void PaletteCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // The card follows the theme; only the swatches show console colours.
  const ThemeColours t = themeColours(currentTheme());
  // The chosen mark takes precedence over keyboard focus: a chosen card has a 2 px accent border
  // whether focused or not, and focus alone gives a lighter 1 px one.
  p.setPen(QPen(chosen_ ? t.accent : (hasFocus() ? t.accent.lighter(130) : t.border), chosen_ ? 2 : 1));
  p.setBrush(chosen_ ? t.accentSoft : t.panelAlt);
  p.drawRoundedRect(r, 6, 6);
  p.setPen(t.text);
  p.drawText(QRect(6, 0, 22, height()), Qt::AlignCenter, QString::number(number_ + 1));
  QFont small = font();
  // The 6 pt floor also covers a font sized in pixels, for which pointSizeF() returns -1.
  small.setPointSizeF(std::max(6.0, small.pointSizeF() * 0.8));
  p.setFont(small);
  for (int i = 0; i < 4; ++i) {
    QRect s = swatch(i);
    QColor c = consoleColour(entries_[i]);
    // Only the fill fades; the label drawn on top keeps its full colour and stays readable.
    if (!used_.count(i)) c.setAlpha(70);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(s, 3, 3);
    p.setPen(is_dark_colour(entries_[i]) ? Qt::white : Qt::black);
    p.drawText(s, Qt::AlignCenter, QString::fromStdString(colour_label(entries_[i])));
  }
  // The normal font must be back before the name is drawn, because fontMetrics() below measures
  // the widget's font, not the painter's smaller one.
  p.setFont(font());
  p.setPen(t.text);
  QRect text(textLeft(), 0, std::max(0, width() - textLeft() - 4), height());
  p.drawText(
      text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
      fontMetrics().elidedText(QString::fromStdString(palette_name(entries_)), Qt::ElideRight, text.width()));
  p.setPen(chosen_ ? t.accent : t.muted);
  p.drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
             chosen_ ? QStringLiteral("使用中") : QStringLiteral("调色板 %1").arg(number_ + 1));
}

// Over a swatch this shows the details of that one colour, and passing the swatch's rectangle
// makes the tip vanish once the pointer leaves it. Elsewhere the base class shows the card's own
// tooltip.
bool PaletteCard::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    for (int i = 0; i < 4; ++i)
      if (swatch(i).contains(help->pos())) {
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("第 %1 格 · %2 · %3")
                               .arg(i + 1)
                               .arg(QString::fromStdString(colour_name(entries_[i])),
                                    QString::fromStdString(colour_label(entries_[i]))),
                           this, swatch(i));
        return true;
      }
  }
  return QWidget::event(e);
}

void PaletteCard::mouseReleaseEvent(QMouseEvent*) {
  emit clicked();
}

// Makes a focused card usable without a mouse. Other keys go to the base class, so they can still
// reach the parent widgets.
void PaletteCard::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
    emit clicked();
  else
    QWidget::keyPressEvent(e);
}

}  // namespace tw::editor
