/*
 * Edits how the entity moves, whether it blocks or hurts the player, and its hit points. The table
 * from game::motion_types fills the type list once, in the constructor, because it does not come
 * from the document; resolve_motion then maps an id to its entry for the description and the
 * defaults. refresh sets updating_ before it writes, since setValue and setChecked emit the
 * signals that the handlers here listen to.
 */
#include "editor/entities/motion_section.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/game/motion_types.h"
#include "core/util/jsnum.h"
#include "editor/entities/entity_editing.h"

namespace tw::editor {

MotionSection::MotionSection(EntityEditing& editing, QWidget* parent) : InspectorSection(editing, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* motion = titledForm(QStringLiteral("运动算法"), this, v);
  type_ = new QComboBox(this);
  type_->setObjectName(QStringLiteral("entityBehavior"));
  Choices types;
  for (const auto& m : game::motion_types()) types.push_back({qs(m.label), qs(m.id)});
  setChoices(type_, types, QStringLiteral("static"));
  typeHint_ = hintLabel(this);
  speed_ = new QDoubleSpinBox(this);
  speed_->setObjectName(QStringLiteral("entitySpeed"));
  speed_->setRange(0.1, 4);
  speed_->setSingleStep(0.05);
  speed_->setDecimals(2);
  range_ = new QDoubleSpinBox(this);
  range_->setObjectName(QStringLiteral("entityRange"));
  range_->setRange(0, 12);
  range_->setDecimals(1);
  // With tracking on, typing 12 as a range would store 1 first, as an edit of its own.
  for (QDoubleSpinBox* b : {speed_, range_}) b->setKeyboardTracking(false);
  motion->addRow(type_);
  motion->addRow(typeHint_);
  motion->addRow(QStringLiteral("速度（像素/帧）"), speed_);
  motion->addRow(QStringLiteral("范围（格）"), range_);
  // Another motion type brings its own default speed and range.
  connect(type_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (updating_) return;
    const auto& m = game::resolve_motion(ss(choiceValue(type_)));
    // The three fields change in one edit, so one undo brings back the old type with its old
    // numbers.
    ed_.change([&](EntityRecord& e) {
      e.behavior = m.id;
      e.speed = m.speed;
      e.range = m.range;
    });
  });
  // Kept to hundredths and to the box's range: 0.333 becomes 33.3, 33, then 0.33.
  connect(speed_, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double s) {
    if (!updating_)
      ed_.change([&](EntityRecord& e) { e.speed = js::clamp(js::round_half(s * 100) / 100, 0.1, 4); });
  });
  connect(range_, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double r) {
    if (!updating_)
      ed_.change([&](EntityRecord& e) { e.range = js::clamp(js::round_half(r * 10) / 10, 0, 12); });
  });

  auto* flags = new QVBoxLayout;
  flags->setContentsMargins(8, 0, 0, 4);
  solid_ = new QCheckBox(QStringLiteral("阻挡玩家"), this);
  solid_->setObjectName(QStringLiteral("entitySolid"));
  danger_ = new QCheckBox(QStringLiteral("碰到玩家扣 1 颗红心"), this);
  danger_->setObjectName(QStringLiteral("entityDanger"));
  heartsHint_ = hintLabel(this);
  heartsHint_->setText(QStringLiteral("红心生命为 0：点「运行」，在窗口左侧面板把「红心」设成 3 颗后才生效"));
  flags->addWidget(solid_);
  flags->addWidget(danger_);
  flags->addWidget(heartsHint_);
  v->addLayout(flags);
  // The look section also sets this flag when another sprite is chosen.
  connect(solid_, &QCheckBox::toggled, this, [this](bool on) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.solid = on; });
  });
  connect(danger_, &QCheckBox::toggled, this, [this](bool on) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.danger = on; });
  });

  auto* life = titledForm(QStringLiteral("生命值"), this, v);
  hp_ = new QSpinBox(this);
  hp_->setObjectName(QStringLiteral("entityHp"));
  hp_->setRange(1, 9);
  hp_->setKeyboardTracking(false);
  auto* hpHint = hintLabel(this);
  hpHint->setText(QStringLiteral("被攻击打中几次后消失（1–9，默认 1）；子弹 / 踩踏等攻击会消耗它。"));
  life->addRow(hp_);
  life->addRow(hpHint);
  connect(hp_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int hp) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.hp = hp; });
  });
}

void MotionSection::refresh() {
  const EntityRecord* e = ed_.entity();
  if (!e) return;
  updating_ = true;
  const auto& m = game::resolve_motion(e->behavior);
  // Looks up the resolved id, not the stored text, so the row and the description below belong to
  // the same entry.
  type_->setCurrentIndex(type_->findData(qs(m.id)));
  typeHint_->setText(qs(m.description));
  // The box clamps what it shows, so a stored speed of 0.05 appears as 0.1; the record keeps 0.05
  // because the handler is held off.
  speed_->setValue(e->speed);
  range_->setValue(e->range);
  setChecked(solid_, e->solid);
  setChecked(danger_, e->danger);
  // Depends on the project's lives and not on the danger switch.
  heartsHint_->setVisible(ed_.doc().meta->lives == 0);
  // Shows a stored 0 as 1 and 12 as 9 without writing the change back.
  hp_->setValue(int(js::clamp(js::round_half(e->hp), 1, 9)));
  updating_ = false;
}

}  // namespace tw::editor
