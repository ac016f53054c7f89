#pragma once
// One registry of editor actions: id, label, shortcuts, an enabled test and what it does. Menus,
// title-bar buttons, shortcuts and the command language all go through it.
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QAction;
class QWidget;

namespace tw::editor {

struct EditorAction {
  QString id;
  QString label;
  QList<QKeySequence> shortcuts;  // the first is shown beside the menu item
  std::function<bool()> enabled;  // empty = always
  std::function<void()> run;
  std::function<QString()> dynamicLabel;  // for toggles ("隐藏网格" / "显示网格"); empty = label
  // A toggle: its state, shown as the checked state of every menu item and button using it.
  std::function<bool()> checked = {};
  // What a toolbar button using the action shows (QToolButton::setDefaultAction takes the
  // action's icon text and tooltip); empty = the label.
  QString iconText = {};
  QString toolTip = {};
};

class ActionRegistry : public QObject {
  Q_OBJECT
 public:
  // Actions are added to `owner` so their shortcuts work anywhere in its window.
  explicit ActionRegistry(QWidget* owner);

  QAction* add(EditorAction action);
  QAction* action(const QString& id) const;
  // Runs the action when it exists and is enabled; returns whether it ran.
  bool trigger(const QString& id);
  bool isEnabled(const QString& id) const;
  // Re-evaluates enabled tests, labels and checked states.
  void refresh();
  // The checked state of a toggle (false for other actions).
  bool isChecked(const QString& id) const;
  // Runs a toggle when its state differs from `on`; returns whether the state now equals `on`.
  bool setChecked(const QString& id, bool on);

 signals:
  void refreshed();

 private:
  QWidget* owner_;
  std::map<QString, std::pair<EditorAction, QAction*>> actions_;
};

}  // namespace tw::editor
