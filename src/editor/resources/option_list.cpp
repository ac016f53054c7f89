/*
 * Shows the current option on a button and offers the others in a popup menu. The setters for
 * groups, value and placeholder go through refresh(), which finds value_ in groups_ and updates
 * the button. open() builds a new menu from the groups each time, and a choice there is stored
 * before chosen is emitted; setValue() alone emits nothing.
 */
#include "editor/resources/option_list.h"

#include <QMenu>
#include <QScreen>

namespace tw::editor {

OptionList::OptionList(QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("twOptionList"));
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumWidth(160);
  connect(this, &QToolButton::clicked, this, &OptionList::open);
  refresh();
}

void OptionList::setGroups(std::vector<OptionGroup> groups) {
  groups_ = std::move(groups);
  refresh();
}

void OptionList::setValue(const QString& value) {
  if (value == value_ && !text().isEmpty()) return;
  value_ = value;
  refresh();
}

// A value that matches no option shows the placeholder but stays in value_, so a later setGroups()
// can still resolve it. If options share a value, the last one is shown.
void OptionList::refresh() {
  const OptionItem* current = nullptr;
  for (const auto& g : groups_)
    for (const auto& o : g.options)
      if (o.value == value_) current = &o;
  setIcon(current ? current->thumb : QIcon());
  setText((current ? current->label : placeholder_) + QStringLiteral("  ▾"));
  setToolTip(current ? current->hint : QString());
}

void OptionList::open() {
  delete menu_;
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("twOptionMenu"));
  menu_->setMinimumWidth(std::max(200, width()));
  menu_->setToolTipsVisible(true);
  QAction* focus = nullptr;  // the chosen option, else the first
  for (const auto& g : groups_) {
    if (!g.title.isEmpty()) menu_->addSection(g.title);
    for (const auto& o : g.options) {
      QAction* a =
          menu_->addAction(o.thumb, o.hint.isEmpty() ? o.label : o.label + QStringLiteral("  ·  ") + o.hint);
      a->setToolTip(o.hint);
      a->setData(o.value);
      if (!focus || o.value == value_) focus = a;
    }
  }
  if (focus) menu_->setActiveAction(focus);
  connect(menu_, &QMenu::triggered, this, [this](QAction* a) {
    QString v = a->data().toString();
    // Stored before the signal, so a receiver that calls value() already gets the new choice.
    setValue(v);
    setFocus(Qt::PopupFocusReason);
    emit chosen(v);
  });
  connect(menu_, &QMenu::aboutToHide, this, [this] { setFocus(Qt::PopupFocusReason); });
  // Opens above when the space below is short and there is more above.
  QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1920, 1080);
  QPoint bottom = mapToGlobal(QPoint(0, height()));
  QPoint top = mapToGlobal(QPoint(0, 0));
  int below = screen.bottom() - bottom.y(), aboveSpace = top.y() - screen.top();
  // With 100 px below and 500 above, 100 is under the limit of min(280, 160), so the menu opens
  // upwards, at most 280 px high. With 100 below and 80 above it stays below, limited to 100 px.
  bool up = below < std::min(maxHeight_, 160) && aboveSpace > below;
  menu_->setMaximumHeight(std::min(maxHeight_, up ? aboveSpace : below));
  QSize hint = menu_->sizeHint();
  menu_->popup(up ? QPoint(top.x(), top.y() - std::min(hint.height(), menu_->maximumHeight())) : bottom,
               focus);
}

}  // namespace tw::editor
