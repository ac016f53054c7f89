/*
 * Copies the selected entity's settings to the others of its type in the same scene, in a single
 * scene edit. refresh() counts the matches to label and enable the button, and apply() leaves a
 * result message that refresh() shows in place of the hint until another entity is selected.
 */
#include "editor/entities/apply_section.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor/entities/entity_editing.h"

namespace tw::editor {

// Blank entities share one sprite id, so the name has to tell their types apart.
bool sameEntityType(const EntityRecord& a, const EntityRecord& b) {
  if (a.spriteId != b.spriteId) return false;
  return a.spriteId != "blank" || a.name == b.name;
}

// The fields are listed by hand: a new setting reaches other entities only once it is added here.
// The id and sprite are left alone too.
void copyEntitySettings(const EntityRecord& from, EntityRecord& to) {
  to.behavior = from.behavior;
  to.speed = from.speed;
  to.range = from.range;
  to.solid = from.solid;
  to.danger = from.danger;
  to.hp = from.hp;
  to.actionId = from.actionId;
  to.moveActionId = from.moveActionId;
  to.moveSec = from.moveSec;
  to.restSec = from.restSec;
  to.vanish = from.vanish;
  to.vanishActionId = from.vanishActionId;
  to.script = from.script;
  to.effects = from.effects;  // a copy: each entity owns its list
  to.shoot = from.shoot;
}

ApplySection::ApplySection(EntityEditing& editing, QWidget* parent) : InspectorSection(editing, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  button_ = new QPushButton(QStringLiteral("应用于同类型实体"), this);
  button_->setObjectName(QStringLiteral("applySameType"));
  text_ = hintLabel(this);
  text_->setObjectName(QStringLiteral("applyText"));
  v->addWidget(button_);
  v->addWidget(text_);
  connect(button_, &QPushButton::clicked, this, [this] { apply(); });
}

void ApplySection::apply() {
  const EntityRecord* self = ed_.entity();
  if (!self) return;
  // A copy, so the source does not depend on a pointer into the document while that document is
  // edited.
  EntityRecord source = *self;
  int changed = 0;
  ed_.changeScene([&](SceneRecord& scene) {
    for (EntityRecord& e : scene.entities) {
      if (e.id == source.id || !sameEntityType(e, source)) continue;
      copyEntitySettings(source, e);
      ++changed;
    }
  });
  result_ = QStringLiteral("已应用到 %1 个同类型实体").arg(changed);
  refresh();
}

void ApplySection::refresh() {
  const EntityRecord* self = ed_.entity();
  const SceneRecord* scene = ed_.scene();
  if (!self || !scene) return;
  int q = 0;
  // The count includes the selected entity itself. With three of a type the button says 3 and the
  // tooltip says 2 others.
  for (const EntityRecord& e : scene->entities) q += sameEntityType(e, *self) ? 1 : 0;
  button_->setText(q > 1 ? QStringLiteral("应用于同类型实体（%1 个）").arg(q)
                         : QStringLiteral("应用于同类型实体"));
  button_->setEnabled(q >= 2);
  button_->setToolTip(
      q < 2 ? QStringLiteral("场景里还没有第二只同类型实体")
            : QStringLiteral("把上面的设置复制给另外 %1 只同类型实体（名称、位置和位置编号各留各的）")
                  .arg(q - 1));
  if (!result_.isEmpty()) {
    text_->setText(result_);
  } else if (q > 1) {
    text_->setText(QStringLiteral(
        "同类型 = 用同一只精灵的实体；只复制运动 / 碰撞 / 碰到后的设置，名称、位置和位置编号各留各的。"));
  } else {
    text_->setText(QStringLiteral("同类型 = 用同一只精灵的实体；当前场景里只有这一个。"));
  }
}

void ApplySection::entitySelected() {
  // Drops the message about the previous entity; the next refresh() shows the hint again.
  result_.clear();
}

}  // namespace tw::editor
