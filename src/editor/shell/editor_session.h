#pragma once
// The open project and everything the editor does with it that is not drawing: the document,
// undo and redo, saving and automatic saving, tabs, the resource tab, status text and toasts.
// The editor's widgets observe it; tests drive it directly.
#include <QTimer>
#include <memory>

#include "core/editing/command_context.h"
#include "core/editing/editor_tabs.h"
#include "core/editing/save_state.h"
#include "editor/shell/editor_context.h"

namespace tw::editor {
class ProjectStorage;
class Preferences;
class SceneCommands;

// The automatic-save countdown on the event loop.
class QtAutosaveTimer final : public AutosaveTimer {
 public:
  explicit QtAutosaveTimer(std::function<void()> fired);
  void start(int ms) override { timer_.start(ms); }
  void stop() override { timer_.stop(); }
  bool isActive() const { return timer_.isActive(); }

 private:
  QTimer timer_;
};

struct OpenRequest {
  ProjectDocument document;  // location empty for a lesson that was never saved
  std::string lessonId;      // set when the document is a guided lesson
};

class EditorSession final : public EditorContext {
  Q_OBJECT
 public:
  static inline const QStringList kResourceTabs = {"images",   "animations", "sprites",
                                                   "entities", "audio",      "ui"};

  // timer: the autosave countdown; null = a QTimer. Neither storage nor prefs is owned.
  EditorSession(OpenRequest request, ProjectStorage& storage, Preferences& prefs,
                AutosaveTimer* timer = nullptr, QObject* parent = nullptr);
  ~EditorSession() override;

  // EditorContext
  void note(const QString& statusMessage) override;
  void toast(const QString& text, ToastKind kind = ToastKind::Info) override;
  void openScene(const std::string& sceneId) override;
  std::string currentSceneId() const override;
  ActionRegistry* actions() const override { return actions_; }
  // The window's registry; the command language's actions run through it. Not owned.
  void setActionRegistry(ActionRegistry* actions) { actions_ = actions; }

  // Installs a whole document as one undo step named `label`. The storage location stays the
  // session's.
  bool replaceDocument(ProjectDocument doc, const QString& label = QStringLiteral("命令"),
                       bool silent = false);

  // Undo / redo (availability and labels: EditorContext::canUndo, undoLabel …).
  bool undo() override;
  bool redo() override;

  // Saving. done(ok) runs when the save ends (ok false when ignored, cancelled or failed).
  void save(bool saveAs = false, std::function<void(bool)> done = {});
  bool dirty() const { return state_.dirty(); }
  bool saving() const { return state_.saving(); }
  const SaveState& saveState() const { return state_; }
  // The last save's failure text, empty after a success.
  const QString& lastSaveError() const { return lastSaveError_; }
  bool isLesson() const { return !lessonId_.empty(); }
  const std::string& lessonId() const { return lessonId_; }
  // The lesson moves on to another lesson (its next practice document follows by resetDocument).
  void setLessonId(std::string id) { lessonId_ = std::move(id); }
  // What the current lesson step points at ("run": the top bar's run button), or empty.
  const QString& lessonTarget() const { return lessonTarget_; }
  void setLessonTarget(const QString& target);
  // The lesson panel's "退出学习": the editor returns to the start screen.
  void requestLeave() { emit leaveRequested(); }
  // Installs a new document as saved (a lesson restart): clean history, first scene, "images".
  void resetDocument(ProjectDocument doc);

  // Tabs.
  const EditorTabs& tabs() const { return tabs_; }
  void openProjectTab();
  // Adds a new default scene at the end and opens its tab (not an undo step).
  void addScene();
  void activateTab(const std::string& id);
  bool closeTab(const std::string& id);
  const QString& resourceTab() const { return resourceTab_; }
  // Switches the resource tab, unless a lesson step limits the tabs and this one is not allowed.
  void setResourceTab(const QString& id);
  // A lesson step that allows only some tabs (empty list: no limit).
  void setResourceTabLimit(const QStringList& allowed, const QString& stepTitle);
  const QStringList& allowedResourceTabs() const { return allowedTabs_; }

  // View state kept by the shell.
  bool rightPanelShown() const { return rightPanel_; }
  void setRightPanelShown(bool shown);  // stored under "tilw:panel"
  bool gridShown() const { return grid_; }
  // The assistant panel folded to its header (the lesson panel sits higher while it is open).
  bool assistantCollapsed() const { return assistantCollapsed_; }
  void setAssistantCollapsed(bool collapsed);
  void setGridShown(bool shown);
  const QString& statusMessage() const { return status_; }
  void setSceneCommands(SceneCommands* commands);
  SceneCommands* sceneCommands() const { return scene_; }

  // Runs the automatic save now (what the countdown does when it fires).
  void runAutosave();

  // Opens the run window (through runRequested) on the given scene, else the current, else the first.
  void requestRun(const std::string& sceneId = {});
  // While set, toasts go here instead of the toast overlay (the open run window's log).
  void setToastRedirect(std::function<void(const QString&, ToastKind)> redirect) {
    toastRedirect_ = std::move(redirect);
  }
  // Opens the publish dialog (through publishRequested).
  void requestPublish();
  ProjectStorage& storage() const { return storage_; }
  Preferences& preferences() const { return prefs_; }
  CommandContext& commandContext() { return commands_; }

 signals:
  void stateChanged();  // dirty, saving, undo/redo availability, status message
  void tabsChanged();
  void resourceTabChanged();
  void panelChanged();
  void assistantCollapsedChanged(bool collapsed);
  void toastRequested(QString text, tw::editor::ToastKind kind);
  // For the lesson tracker while a lesson runs: a change that is not silent (undo and redo are
  // not reported), and the named events "run" (scene id), "publish", "save", "panel tab" (tab).
  void lessonDocumentChanged(const tw::ProjectDocument& before, const tw::ProjectDocument& after);
  void lessonEvent(QString name, QString value);
  void leaveRequested();
  // resetDocument installed another document (a lesson restart or the next lesson).
  void documentReset();
  void runRequested(QString sceneId);
  void publishRequested();

 protected:
  void installed(const ProjectDocument& before, ChangeKinds kinds, Cause cause, bool silent) override;

 private:
  void saveImpl(bool saveAs, bool automatic, std::function<void(bool)> done);
  void buildCommandContext();
  void runCommandAction(const std::string& name, const Json& arg);
  void refreshTabLabels();
  bool hasLocation() const { return !document().location.empty(); }

  std::string lessonId_;
  ProjectStorage& storage_;
  Preferences& prefs_;
  std::unique_ptr<QtAutosaveTimer> ownTimer_;
  SaveState state_;
  EditorTabs tabs_;
  QString resourceTab_ = QStringLiteral("images");
  QString status_;
  QString lastSaveError_;
  bool rightPanel_ = true;
  bool grid_ = true;
  bool assistantCollapsed_ = false;
  QStringList allowedTabs_;
  QString lessonTarget_;
  QString limitStep_;
  SceneCommands* scene_ = nullptr;
  ActionRegistry* actions_ = nullptr;
  CommandContext commands_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::function<void(const QString&, ToastKind)> toastRedirect_;
};

}  // namespace tw::editor
