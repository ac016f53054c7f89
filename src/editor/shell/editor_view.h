#pragma once
// The editor frame for one open project: top bar, tab row, the current tab's page, the left
// scene-tree column, the right resource panel (or its rail), and the status bar. Menus and
// shortcuts come from its action registry.
#include <QWidget>
#include <functional>

#include "editor/shell/unsaved_prompt.h"

class QMenuBar;
class QStackedWidget;
class QLabel;

namespace tw {
class AutosaveTimer;
}

namespace tw::editor {
// "撤销" or "撤销：{label}" (the same for redo): the menu item and button text of a step.
QString undoText(const QString& base, const QString& label);

class ActionRegistry;
class EditorSession;
class ProjectStorage;
class Preferences;
class ResourcePanel;
class SceneTabBar;
class StatusLine;
class TopBar;
struct OpenRequest;

class EditorView : public QWidget {
  Q_OBJECT
 public:
  EditorView(OpenRequest request, ProjectStorage& storage, Preferences& prefs, AutosaveTimer* timer,
             QWidget* parent = nullptr);
  ~EditorView() override;

  EditorSession& session() { return *session_; }
  ActionRegistry& actions() { return *actions_; }
  // The menu bar of the editor, built from the registry.
  QMenuBar* createMenuBar(QWidget* parent);
  void setUnsavedPrompt(UnsavedPrompt prompt) { prompt_ = std::move(prompt); }

  // Saves what must be saved before the editor goes away; proceed(true) when it may close.
  // A dirty project with a location is saved first; if that fails, or the changes have
  // nowhere to go (and are not a lesson's), the user is asked.
  void prepareToLeave(std::function<void(bool proceed)> proceed);

 signals:
  void returnRequested();
  void themeToggleRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildActions();
  void refreshAll();
  void showPage();
  void ask(const QString& message, bool saveAs, std::function<void(bool)> proceed);

  EditorSession* session_;
  ActionRegistry* actions_;
  TopBar* top_;
  SceneTabBar* tabs_;
  QStackedWidget* pages_;
  QWidget* scenePage_;
  QWidget* projectPage_;
  QWidget* emptyPage_;
  QLabel* sceneTitle_ = nullptr;
  QWidget* left_;
  QWidget* right_;
  ResourcePanel* panel_;
  QWidget* rail_;
  StatusLine* status_;
  UnsavedPrompt prompt_ = askUnsaved;
};
}  // namespace tw::editor
