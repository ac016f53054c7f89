/*
 * Edits the entity's cell and its position number, and lists the numbers in use in the scene. The
 * column and row limits come from the scene, so refresh needs both the scene and the entity and
 * sets the limits anew before the values. updating_ keeps the handlers from storing what refresh
 * writes.
 */
#include "editor/entities/place_section.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <set>

#include "editor/entities/entity_editing.h"

namespace tw::editor {

QString usedPositionNumbers(const SceneRecord& scene, const QString& separator) {
  // The set sorts and drops duplicates: numbers 3, 1, 0 and 3 with the separator " / " give "#1 /
  // #3", as 0 stands for no number.
  std::set<int> used;
  for (const EntityRecord& e : scene.entities)
    if (e.spawn > 0) used.insert(e.spawn);
  QStringList parts;
  for (int n : used) parts << QStringLiteral("#%1").arg(n);
  return parts.join(separator);
}

PlaceSection::PlaceSection(EntityEditing& editing, QWidget* parent) : InspectorSection(editing, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* pos = titledForm(QStringLiteral("位置（格）"), this, v);
  col_ = new QSpinBox(this);
  col_->setObjectName(QStringLiteral("entityCol"));
  row_ = new QSpinBox(this);
  row_->setObjectName(QStringLiteral("entityRow"));
  for (QSpinBox* b : {col_, row_}) b->setKeyboardTracking(false);
  sizeHint_ = hintLabel(this);
  pos->addRow(QStringLiteral("列"), col_);
  pos->addRow(QStringLiteral("行"), row_);
  pos->addRow(sizeHint_);
  connect(col_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int c) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.c = c; });
  });
  connect(row_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int r) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.r = r; });
  });

  auto* num = titledForm(QStringLiteral("位置编号"), this, v);
  spawn_ = new QComboBox(this);
  spawn_->setObjectName(QStringLiteral("entitySpawn"));
  Choices numbers{{QStringLiteral("不参与跳转"), QStringLiteral("0")}};
  // Row n holds number n, and refresh relies on that when it uses the number as an index.
  for (int n = 1; n <= 9; ++n) numbers.push_back({QStringLiteral("#%1").arg(n), QString::number(n)});
  setChoices(spawn_, numbers, QStringLiteral("0"));
  spawnHint_ = hintLabel(this);
  num->addRow(spawn_);
  num->addRow(spawnHint_);
  connect(spawn_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.spawn = choiceValue(spawn_).toInt(); });
  });
}

void PlaceSection::refresh() {
  const EntityRecord* e = ed_.entity();
  const SceneRecord* s = ed_.scene();
  if (!e || !s) return;
  updating_ = true;
  // Limits come first: column 20 set under a previous limit of 15 would be cut to 15. Shrinking a
  // limit can itself emit valueChanged, so updating_ must already be set. max keeps the range
  // valid for a scene with no columns.
  col_->setRange(0, std::max(0, s->cols - 1));
  row_->setRange(0, std::max(0, s->rows - 1));
  col_->setValue(e->c);
  row_->setValue(e->r);
  sizeHint_->setText(QStringLiteral("场景 %1×%2").arg(s->cols).arg(s->rows));
  // A stored 12 selects row 9; the record is not changed.
  spawn_->setCurrentIndex(std::clamp(e->spawn, 0, 9));
  QString used = usedPositionNumbers(*s, QStringLiteral(" / "));
  spawnHint_->setText(
      QStringLiteral("编号标注这只实体在场景里的当前位置；别的实体「碰到时」选「跳转位置编号」，"
                     "就会把玩家送到这里。本场景已有：") +
      (used.isEmpty() ? QStringLiteral("（还没设）") : used));
  updating_ = false;
}

}  // namespace tw::editor
