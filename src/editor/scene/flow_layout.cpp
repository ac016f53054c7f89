/*
 * Wraps items into lines from left to right. arrange() does both the measuring and the placing:
 * heightForWidth() runs it without touching the items, and setGeometry() runs it to move them, so
 * the height reported for a width agrees with the layout drawn at that width. The list owns its
 * items until takeAt() hands one out, and the destructor deletes those that remain.
 */
#include "editor/scene/flow_layout.h"

#include <QWidget>
#include <algorithm>

namespace tw::editor {

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), spacing_(spacing) {}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

// Stores the index the next added item will get, so call this before adding that item.
void FlowLayout::addBreak() { breaks_.append(int(items_.size())); }

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_[index] : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  // One line of everything is the preferred shape.
  int w = 0, h = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    w += item->sizeHint().width() + spacing_;
    h = std::max(h, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return QSize(w + m.left() + m.right(), h + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
  int x = area.x(), y = area.y(), lineHeight = 0;
  // Items of one line share its height and are centred vertically in it.
  QList<QPair<QLayoutItem*, QPoint>> line;
  // Positions wait in line until it is complete, because centring needs the final lineHeight.
  auto flush = [&] {
    if (apply)
      for (auto& [item, at] : line) {
        QSize s = item->sizeHint();
        item->setGeometry(QRect(QPoint(at.x(), at.y() + (lineHeight - s.height()) / 2), s));
      }
    line.clear();
  };
  for (int i = 0; i < items_.size(); ++i) {
    QLayoutItem* item = items_[i];
    if (item->isEmpty()) continue;
    const QSize s = item->sizeHint();
    // A break at the left edge is ignored, so it leaves no blank line.
    const bool forced = breaks_.contains(i) && x > area.x();
    // QRect::right() is x + width - 1, hence the + 1: in a 100 pixel area starting at 0, a 40
    // pixel item at x = 60 still fits. An item wider than the area stays on its line if it is the
    // first there.
    if (forced || (x + s.width() > area.right() + 1 && x > area.x())) {
      flush();
      y += lineHeight + spacing_;
      x = area.x();
      lineHeight = 0;
    }
    line.append({item, QPoint(x, y)});
    x += s.width() + spacing_;
    lineHeight = std::max(lineHeight, s.height());
  }
  flush();
  return y + lineHeight - rect.y() + m.bottom();
}

}  // namespace tw::editor
