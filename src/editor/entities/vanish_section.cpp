/*
 * Edits how the selected entity disappears when touched: a mode in e.vanish and, for the mode
 * "action", an action id in e.vanishActionId. A pick in a combo box goes through ed_.change() into
 * the record, and refresh() goes the other way, showing only the rows that the mode uses.
 */
#include "editor/entities/vanish_section.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "editor/entities/entity_editing.h"

namespace tw::editor {

VanishSection::VanishSection(EntityEditing& editing, QWidget* parent) : InspectorSection(editing, parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* form = titledForm(QStringLiteral("碰到时消失"), this, v);
  mode_ = new QComboBox(this);
  mode_->setObjectName(QStringLiteral("vanishMode"));
  setChoices(mode_,
             {{QStringLiteral("不消失"), QStringLiteral("none")},
              {QStringLiteral("立即消失"), QStringLiteral("now")},
              {QStringLiteral("播放动作后消失"), QStringLiteral("action")}},
             QStringLiteral("none"));
  action_ = new QComboBox(this);
  action_->setObjectName(QStringLiteral("vanishAction"));
  actionLabel_ = new QLabel(QStringLiteral("动作"), this);
  hint_ = hintLabel(this);
  hint_->setText(
      QStringLiteral("碰一次就消失（效果和脚本照常先执行）。「播放动作后消失」会把选的动作完整播一遍再移除。 "
                     "脚本里也可以写 hide 或 hide \"动作id\"。"));
  form->addRow(mode_);
  form->addRow(actionLabel_, action_);
  form->addRow(hint_);
  // activated comes from a user's pick, not from setCurrentIndex(), so refresh() does not trigger
  // an edit; updating_ guards this a second time.
  connect(mode_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.vanish = ss(choiceValue(mode_)); });
  });
  connect(action_, qOverload<int>(&QComboBox::activated), this, [this](int) {
    if (!updating_) ed_.change([&](EntityRecord& e) { e.vanishActionId = ss(choiceValue(action_)); });
  });
}

void VanishSection::refresh() {
  const EntityRecord* e = ed_.entity();
  if (!e) return;
  updating_ = true;
  // findData() gives -1 for an unknown mode, which max() turns into entry 0, "none"; the record
  // keeps its value.
  mode_->setCurrentIndex(std::max(0, mode_->findData(qs(e->vanish))));
  bool withAction = e->vanish == "action";
  action_->setVisible(withAction);
  actionLabel_->setVisible(withAction);
  if (withAction) {
    // Rebuilt on each refresh because the actions belong to the entity's sprite. Without a sprite
    // this entry still stands alone; a sprite with two actions gives three entries.
    Choices actions{{QStringLiteral("精灵默认动作"), QString()}};
    if (const SpriteRecord* s = ed_.sprite())
      for (const SpriteAction& a : s->actions) actions.push_back({qs(a.name), qs(a.id)});
    setChoices(action_, actions, qs(e->vanishActionId));
  }
  hint_->setVisible(e->vanish != "none");
  updating_ = false;
}

}  // namespace tw::editor
