#include "editor/resources/record_grid.h"

namespace tw::editor {

RecordGrid::RecordGrid(QWidget* parent, int iconSide) : QListWidget(parent) {
  setObjectName(QStringLiteral("twRecordGrid"));
  setViewMode(QListView::IconMode);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setWrapping(true);
  setUniformItemSizes(true);
  setIconSize(QSize(iconSide, iconSide));
  setGridSize(QSize(iconSide + 30, iconSide + 34));
  setSpacing(2);
  setWordWrap(true);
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
  ids_.resize(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const GridEntry& e = entries[i];
    QListWidgetItem* it = item(int(i));
    QString id = QString::fromStdString(e.id);
    if (it->data(Qt::UserRole).toString() != id) it->setData(Qt::UserRole, id);
    QString text = e.marked ? QStringLiteral("● ") + e.text : e.text;
    if (it->text() != text) it->setText(text);
    if (it->toolTip() != e.tip) it->setToolTip(e.tip);
    if (it->icon().cacheKey() != e.icon.cacheKey()) it->setIcon(e.icon);
    it->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ids_[i] = e.id;
    bool sel = e.id == selected;
    if (it->isSelected() != sel) it->setSelected(sel);
  }
}

QListWidgetItem* RecordGrid::itemFor(const std::string& id) const {
  for (std::size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) return item(int(i));
  return nullptr;
}

}  // namespace tw::editor
