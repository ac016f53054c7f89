#pragma once
// The bar under the menu: mark, product label, project name with the unsaved dot, and the
// undo, redo, save, run, publish and return buttons.
#include <QWidget>

class QLabel;
class QToolButton;

namespace tw::editor {
class ActionRegistry;
class EditorSession;

class TopBar : public QWidget {
  Q_OBJECT
 public:
  TopBar(EditorSession& session, ActionRegistry& actions, QWidget* parent = nullptr);
  void refresh();

 private:
  QToolButton* button(const QString& text, const QString& tip, const QString& actionId, bool primary = false);
  EditorSession& session_;
  ActionRegistry& actions_;
  QLabel* name_;
  QLabel* dot_;
  QToolButton* undo_;
  QToolButton* redo_;
  QToolButton* save_;
  QToolButton* run_;
  QToolButton* publish_;
  QToolButton* back_;
};
}  // namespace tw::editor
