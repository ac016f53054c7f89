/*
 * Edits the entity's name, its sprite, and the actions and durations of the move and rest cycle.
 * Choices travel as ids in the combo data, with an empty string for the default, and go into the
 * record through ed_.change. refresh rebuilds the lists from the document and the current sprite
 * with updating_ set, so the spin boxes it fills do not write back.
 */
#include "editor/entities/look_section.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/game/motion_types.h"
#include "core/util/jsnum.h"
#include "editor/entities/entity_editing.h"
#include "editor/shell/edit_gesture.h"

namespace tw::editor {
namespace {
constexpr const char* kDefaultAction = "精灵默认动作";

QDoubleSpinBox* secondsBox(QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(0, 25.5);
  box->setSingleStep(0.1);
  box->setDecimals(1);
  box->setKeyboardTracking(false);
  return box;
}

// An empty id and an id the sprite does not have give the same default text, so the cycle hint
// stays readable after an action is deleted.
QString actionName(const SpriteRecord& sprite, const std::string& id) {
  if (id.empty()) return QString::fromUtf8(kDefaultAction);
  for (const SpriteAction& a : sprite.actions)
    if (a.id == id) return qs(a.name);
  return QString::fromUtf8(kDefaultAction);
}
}  // namespace

LookSection::LookSection(EntityEditing& editing, QWidget* parent) : InspectorSection(editing, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);

  auto* nameForm = titledForm(QStringLiteral("名称"), this, v);
  name_ = new QLineEdit(this);
  name_->setObjectName(QStringLiteral("entityName"));
  nameForm->addRow(name_);
  // Everything typed while the field has the focus is one undo step.
  groupFocusEdits(name_, ed_.context(), QStringLiteral("实体名称"));
  // textEdited comes from typing and not from setText, so refresh can't feed its own text back.
  connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (updating_) return;
    ed_.change([&](EntityRecord& e) { e.name = ss(text); }, QStringLiteral("实体名称"));
  });

  auto* spriteForm = titledForm(QStringLiteral("外观（精灵）"), this, v);
  sprite_ = new QComboBox(this);
  sprite_->setObjectName(QStringLiteral("entitySprite"));
  spriteForm->addRow(sprite_);
  connect(sprite_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (updating_) return;
    const SpriteRecord* s = ed_.findSprite(ss(choiceValue(sprite_)));
    // The row for a deleted sprite resolves to nothing; choosing it leaves the entity as it was.
    if (!s) return;
    ed_.change([&](EntityRecord& e) {
      e.spriteId = s->id;
      // The new sprite also decides the blocking flag, replacing what the motion section had set.
      // The action ids refer to the old sprite's actions, so they are cleared to the default.
      e.solid = s->solid;
      e.actionId.clear();
      e.moveActionId.clear();
    });
  });

  actions_ = new QWidget(this);
  auto* av = new QVBoxLayout(actions_);
  av->setContentsMargins(0, 0, 0, 0);
  auto* actionForm = titledForm(QStringLiteral("动作"), actions_, av);
  restAction_ = new QComboBox(actions_);
  restAction_->setObjectName(QStringLiteral("entityRestAction"));
  moveAction_ = new QComboBox(actions_);
  moveAction_->setObjectName(QStringLiteral("entityMoveAction"));
  moveSec_ = secondsBox(actions_);
  moveSec_->setObjectName(QStringLiteral("entityMoveSec"));
  restSec_ = secondsBox(actions_);
  restSec_->setObjectName(QStringLiteral("entityRestSec"));
  cycleHint_ = hintLabel(actions_);
  actionForm->addRow(QStringLiteral("默认 / 静止时"), restAction_);
  actionForm->addRow(QStringLiteral("运动时"), moveAction_);
  actionForm->addRow(QStringLiteral("运动（秒）"), moveSec_);
  actionForm->addRow(QStringLiteral("静止（秒）"), restSec_);
  actionForm->addRow(cycleHint_);
  v->addWidget(actions_);

  connect(restAction_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.actionId = ss(choiceValue(restAction_)); });
  });
  connect(moveAction_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.moveActionId = ss(choiceValue(moveAction_)); });
  });
  // Brings a value to tenths within the box's range: 2.34 becomes 23.4, 23, then 2.3.
  auto seconds = [](double v) { return js::clamp(js::round_half(v * 10) / 10, 0, 25.5); };
  connect(moveSec_, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this, seconds](double v) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.moveSec = seconds(v); });
  });
  connect(restSec_, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this, seconds](double v) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.restSec = seconds(v); });
  });
}

void LookSection::refresh() {
  const EntityRecord* e = ed_.entity();
  if (!e) return;
  updating_ = true;
  // setText would move the cursor to the end, so matching text is left alone, as it is while the
  // user types.
  if (name_->text() != qs(e->name)) name_->setText(qs(e->name));

  Choices sprites;
  const SpriteRecord* current = ed_.sprite();
  // Stands for the missing sprite under the stored id. Without it setChoices would show the first
  // sprite as if the entity used it.
  if (!current) sprites.push_back({QStringLiteral("（已删除的精灵）"), qs(e->spriteId)});
  for (const auto& s : ed_.doc().assets.sprites) {
    QString hint =
        s->id == "blank" ? QStringLiteral("不显示图形") : qs(game::resolve_motion(s->behavior).label);
    sprites.push_back({qs(s->name) + QStringLiteral(" · ") + hint, qs(s->id)});
  }
  setChoices(sprite_, sprites, qs(e->spriteId));

  bool showActions = current && current->id != "blank";
  actions_->setVisible(showActions);
  if (showActions) {
    Choices rest{{QString::fromUtf8(kDefaultAction), QString()}};
    // The first action is left out because the row with the empty id takes its place: a sprite
    // with three actions gives that row plus actions 1 and 2.
    for (std::size_t i = 1; i < current->actions.size(); ++i)
      rest.push_back({qs(current->actions[i].name), qs(current->actions[i].id)});
    setChoices(restAction_, rest, qs(e->actionId));
    Choices move{{QStringLiteral("同默认动作"), QString()}};
    // The first action is listed here, since the empty value is labelled as following the default
    // action and does not name one.
    for (const SpriteAction& a : current->actions) move.push_back({qs(a.name), qs(a.id)});
    setChoices(moveAction_, move, qs(e->moveActionId));
    moveSec_->setValue(e->moveSec);
    restSec_->setValue(e->restSec);
    // One duration of 0 is enough to lose the cycle: 3 s and 0 s lead to the explanatory text.
    if (e->moveSec > 0 && e->restSec > 0) {
      cycleHint_->setText(QStringLiteral("运动 %1 秒播「%2」，静止 %3 秒播「%4」")
                              .arg(qs(js::format_number(e->moveSec)), actionName(*current, e->moveActionId),
                                   qs(js::format_number(e->restSec)), actionName(*current, e->actionId)));
    } else {
      cycleHint_->setText(QStringLiteral(
          "两段都大于 0 才循环：例如运动 3 秒、静止 1 秒（运动时播运动动作，静止时播默认动作）"));
    }
  }
  updating_ = false;
}

}  // namespace tw::editor
