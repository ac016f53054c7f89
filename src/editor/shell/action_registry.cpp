/*
 * Keeps each action's description beside the QAction that presents it, keyed by id. A click or
 * shortcut reaches trigger() just as a call by id does, so the enabled test is asked again right
 * before running. After a run, refresh() copies the current state from the callbacks into every
 * QAction and emits refreshed().
 */
#include "editor/shell/action_registry.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

namespace tw::editor {

ActionRegistry::ActionRegistry(QWidget* owner) : QObject(owner), owner_(owner) {}

QAction* ActionRegistry::add(EditorAction a) {
  auto* qa = new QAction(a.label, owner_);
  qa->setObjectName(a.id);
  qa->setShortcuts(a.shortcuts);
  qa->setShortcutContext(Qt::WindowShortcut);
  qa->setAutoRepeat(false);
  qa->setCheckable(bool(a.checked));
  if (!a.iconText.isEmpty()) qa->setIconText(a.iconText);
  if (!a.toolTip.isEmpty()) qa->setToolTip(a.toolTip);
  // Copied before the description is moved into the map; the handler looks the entry up by id on
  // each trigger.
  const QString id = a.id;
  connect(qa, &QAction::triggered, this, [this, id] { trigger(id); });
  owner_->addAction(qa);
  actions_[id] = {std::move(a), qa};
  // This evaluates the callbacks of all registered actions, so they must already be callable when
  // add() is called.
  refresh();
  return qa;
}

QAction* ActionRegistry::action(const QString& id) const {
  auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second.second;
}

bool ActionRegistry::isEnabled(const QString& id) const {
  auto it = actions_.find(id);
  if (it == actions_.end()) return false;
  const auto& test = it->second.first.enabled;
  return !test || test();
}

bool ActionRegistry::isChecked(const QString& id) const {
  auto it = actions_.find(id);
  return it != actions_.end() && it->second.first.checked && it->second.first.checked();
}

// A toggle already in the wanted state is not run and gives true. One that differs but is disabled
// stays as it is and gives false.
bool ActionRegistry::setChecked(const QString& id, bool on) {
  auto it = actions_.find(id);
  if (it == actions_.end() || !it->second.first.checked) return false;
  if (isChecked(id) != on) trigger(id);
  return isChecked(id) == on;
}

bool ActionRegistry::trigger(const QString& id) {
  auto it = actions_.find(id);
  if (it == actions_.end() || !isEnabled(id) || !it->second.first.run) return false;
  auto run = it->second.first.run;  // the action may rebuild the registry's owner
  // The action may also destroy this registry; the guarded pointer then turns null and the refresh
  // is skipped.
  QPointer<ActionRegistry> alive(this);
  run();
  if (alive) refresh();  // every place that shows the action shows its new state
  return true;
}

void ActionRegistry::refresh() {
  for (auto& [id, pair] : actions_) {
    auto& [a, qa] = pair;
    qa->setEnabled(!a.enabled || a.enabled());
    if (a.dynamicLabel) qa->setText(a.dynamicLabel());
    // Qt flips a checkable action itself when it is clicked, so the real state is written back
    // here. setChecked does not emit triggered, so this cannot run the action again.
    if (a.checked) qa->setChecked(a.checked());
    // setText resets the icon text and tooltip Qt derives from it; keep the given ones.
    if (!a.iconText.isEmpty() && qa->iconText() != a.iconText) qa->setIconText(a.iconText);
    if (!a.toolTip.isEmpty() && qa->toolTip() != a.toolTip) qa->setToolTip(a.toolTip);
  }
  emit refreshed();
}

}  // namespace tw::editor
