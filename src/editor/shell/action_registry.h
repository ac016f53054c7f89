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
  // Re-evaluates enabled tests and labels.
  void refresh();

 signals:
  void refreshed();

 private:
  QWidget* owner_;
  std::map<QString, std::pair<EditorAction, QAction*>> actions_;
};

}  // namespace tw::editor
