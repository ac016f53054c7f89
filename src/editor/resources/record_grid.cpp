#include "editor/resources/record_grid.h"

namespace tw::editor {

RecordGrid::RecordGrid(QWidget* parent, int iconSide) : QListWidget(parent) {
  setObjectName(QStringLiteral("twRecordGrid"));
  setViewMode(QListView::IconMode);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setWrapping(true);
  setIconSize(QSize(iconSide, iconSide));
  setGridSize(QSize(iconSide + 30, iconSide + 34));
  setSpacing(2);
  setWordWrap(true);
  setTextElideMode(Qt::ElideRight);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setMinimumHeight(iconSide + 44);
  setMaximumHeight((iconSide + 34) * 3 + 8);
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    emit recordClicked(item->data(Qt::UserRole).toString().toStdString());
  });
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    emit recordClicked(item->data(Qt::UserRole).toString().toStdString());
  });
}

void RecordGrid::setEntries(const std::vector<GridEntry>& entries, const std::string& selected) {
  QSignalBlocker block(this);
  while (count() > int(entries.size())) delete takeItem(count() - 1);
  while (count() < int(entries.size())) addItem(new QListWidgetItem);
  shown_.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const GridEntry& e = entries[i];
    Shown& s = shown_[i];
    QListWidgetItem* it = item(int(i));
    if (s.id != e.id || s.id.empty()) {
      s.id = e.id;
      it->setData(Qt::UserRole, QString::fromStdString(e.id));
      it->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
      it->setSizeHint(gridSize() - QSize(4, 4));
    }
    QString text = e.marked ? QStringLiteral("● ") + e.text : e.text;
    if (s.text != text || it->text().isEmpty()) it->setText(s.text = text);
    if (s.tip != e.tip) it->setToolTip(s.tip = e.tip);
    if (s.iconKey != e.icon.cacheKey()) {
      it->setIcon(e.icon);
      s.iconKey = e.icon.cacheKey();
    }
    bool sel = e.id == selected;
    if (s.selected != sel || it->isSelected() != sel) {
      it->setSelected(sel);
      if (sel) scrollToItem(it);
      s.selected = sel;
    }
  }
}

QListWidgetItem* RecordGrid::itemFor(const std::string& id) const {
  for (std::size_t i = 0; i < shown_.size(); ++i)
    if (shown_[i].id == id) return item(int(i));
  return nullptr;
}

}  // namespace tw::editor
