/*
 * Shows the cartridge styles as a row of checkable buttons with painted previews and reports the
 * choice as a style id. The button group keeps one button checked at a time, and each button
 * carries its id in a property that chosen and choose read. A click emits chosenChanged; choose
 * changes the selection without it.
 */
#include "editor/publish/cart_style_cards.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include "core/publish/cartridge_style.h"

namespace tw::editor {
namespace {

// Takes red, green and blue from the low 24 bits and ignores the top byte: 0x3FB950 gives 63, 185,
// 80.
QColor colour(std::uint32_t c) {
  return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

// A small cartridge: the shell gradient with the label's gradient and accent stripe on it.
QPixmap swatch(const CartStyle& s) {
  QPixmap pm(72, 52);
  pm.fill(colour(s.background));
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // The gradient runs over the shell's own height, y 4 to 48, so the middle colour at 0.42 sits
  // near y 22.5.
  QLinearGradient shell(0, 4, 0, 48);
  shell.setColorAt(0, colour(s.shell[0]));
  shell.setColorAt(0.42, colour(s.shell[1]));
  shell.setColorAt(1, colour(s.shell[2]));
  p.setPen(Qt::NoPen);
  p.setBrush(shell);
  p.drawRoundedRect(QRectF(4, 4, 64, 44), 5, 5);
  QLinearGradient label(0, 12, 0, 36);
  label.setColorAt(0, colour(s.label_top));
  label.setColorAt(1, colour(s.label_bottom));
  p.setBrush(label);
  p.drawRoundedRect(QRectF(10, 12, 52, 24), 2, 2);
  p.fillRect(QRectF(14, 18, 16, 2), colour(s.accent));
  return pm;
}

}  // namespace

CartStyleCards::CartStyleCards(const std::string& chosen, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  int id = 0;
  for (const CartStyle& s : cart_styles()) {
    auto* card = new QToolButton(this);
    card->setObjectName(QString::fromStdString("cartStyle_" + s.id));
    card->setCheckable(true);
    card->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    card->setIcon(swatch(s));
    card->setIconSize(QSize(72, 52));
    card->setText(QString::fromStdString(s.label));
    card->setToolTip(QString::fromStdString(s.label + "：只换配色，数据与版式不变"));
    card->setProperty("styleId", QString::fromStdString(s.id));
    group_->addButton(card, id++);
    row->addWidget(card);
  }
  row->addStretch(1);
  choose(chosen);
  // The constructor's parameter has the same name as the method, hence the explicit this->.
  connect(group_, &QButtonGroup::idClicked, this,
          [this](int) { emit chosenChanged(QString::fromStdString(this->chosen())); });
}

std::string CartStyleCards::chosen() const {
  QAbstractButton* b = group_->checkedButton();
  // With no button checked, the first style stands in, so the style list must not be empty.
  return b ? b->property("styleId").toString().toStdString() : cart_styles().front().id;
}

void CartStyleCards::choose(const std::string& id) {
  // The id is first turned into that of a known style, so an unknown one still selects a card.
  // Checking that card unchecks the previous one through the group.
  const std::string known = cart_style_or_classic(id).id;
  for (QAbstractButton* b : group_->buttons())
    if (b->property("styleId").toString().toStdString() == known) b->setChecked(true);
}

}  // namespace tw::editor
