/*
 * Turns editor requests into changes of one project and signals that widgets can follow. Edits go
 * through the inherited apply, and installed then brings save state, lesson reports and tab labels
 * into line with the new document. Saving is asynchronous: a revision is taken when it starts and
 * handed back when storage answers. Commands given as text enter through the closures of the
 * command context and end in the same methods, or in the window's actions once a registry has been
 * set.
 */
#include "editor/shell/editor_session.h"

#include <map>
#include <utility>

#include "core/model/asset_edits.h"
#include "core/model/builders.h"
#include "core/model/project_settings.h"
#include "core/model/queries.h"
#include "editor/shell/action_registry.h"
#include "editor/shell/project_storage.h"
#include "editor/shell/scene_commands.h"

namespace tw::editor {

// Single-shot, so one start leads to at most one call of fired; starting again while it is active
// restarts the countdown.
QtAutosaveTimer::QtAutosaveTimer(std::function<void()> fired) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, std::move(fired));
}

// Members are built in the order the header declares them, so ownTimer_ exists before state_ takes
// a reference to it and is destroyed after it. A timer passed in stays the caller's and has to
// outlive the session.
EditorSession::EditorSession(OpenRequest request, ProjectStorage& storage, Preferences& prefs,
                             AutosaveTimer* timer, QObject* parent)
    : EditorContext(parent),
      lessonId_(std::move(request.lessonId)),
      storage_(storage),
      prefs_(prefs),
      ownTimer_(timer ? nullptr : std::make_unique<QtAutosaveTimer>([this] { runAutosave(); })),
      state_(timer ? *timer : *ownTimer_) {
  // The document goes in before anything else, because hasLocation and the first tab both read it
  // through document().
  history_.reset(std::move(request.document));
  connect(this, &EditorContext::historyChanged, this, &EditorSession::stateChanged);
  state_.reset(hasLocation());
  auto panel = prefs_.get("tilw:panel");
  // A missing preference counts as shown; "off" is the one stored value that hides the panel.
  rightPanel_ = !(panel && *panel == "off");
  if (const auto& scenes = document().scenes; !scenes.empty())
    tabs_.reset(scenes.front()->id, scenes.front()->name);
  buildCommandContext();
}

EditorSession::~EditorSession() {
  *alive_ = false;
}

// ---- document ----------------------------------------------------------------------------

bool EditorSession::replaceDocument(ProjectDocument doc, const QString& label, bool silent) {
  // The callback moves doc away, so its content is good for a single call.
  return apply(
      label, [&](ProjectDocument& next) { next = std::move(doc); }, silent);
}

// A reset returns at once because resetDocument sets save state and tabs itself. For edits, silent
// holds back the lesson report and nothing else: the save state and tab labels are still brought
// up to date.
void EditorSession::installed(const ProjectDocument& before, ChangeKinds, Cause cause, bool silent) {
  if (cause == Cause::Reset) return;
  if (cause == Cause::Edit && isLesson() && !silent) emit lessonDocumentChanged(before, document());
  if (cause == Cause::Undo) status_ = QStringLiteral("已撤销");
  if (cause == Cause::Redo) status_ = QStringLiteral("已重做");
  state_.changed(hasLocation());
  refreshTabLabels();
}

bool EditorSession::undo() {
  return EditorContext::undo();
}

bool EditorSession::redo() {
  return EditorContext::redo();
}

// Save state, tabs and resource tab are all set before the first emit below, so a listener that
// reads several of them sees values belonging to the new document. A project with no scenes passes
// an empty id and name to the tabs.
void EditorSession::resetDocument(ProjectDocument doc) {
  resetHistory(std::move(doc));
  const ProjectDocument& d = document();
  state_.reset(hasLocation());
  tabs_.reset(d.scenes.empty() ? std::string() : d.scenes.front()->id,
              d.scenes.empty() ? std::string() : d.scenes.front()->name);
  resourceTab_ = QStringLiteral("images");
  emit tabsChanged();
  emit currentSceneChanged();
  emit resourceTabChanged();
  emit stateChanged();
  emit documentReset();
}

// ---- messages ----------------------------------------------------------------------------

void EditorSession::note(const QString& statusMessage) {
  status_ = statusMessage;
  emit stateChanged();
}

void EditorSession::toast(const QString& text, ToastKind kind) {
  if (toastRedirect_) {
    toastRedirect_(text, kind);
    return;
  }
  emit toastRequested(text, kind);
}

// ---- saving ------------------------------------------------------------------------------

void EditorSession::save(bool saveAs, std::function<void(bool)> done) {
  saveImpl(saveAs, false, std::move(done));
}

// Skips a document that has no location yet, one with nothing to save, and the time while the save
// state has automatic saving stopped. It passes no callback, so the result shows through the toast
// and stateChanged.
void EditorSession::runAutosave() {
  if (!hasLocation() || state_.autosave_stopped() || !state_.dirty()) return;
  saveImpl(false, true, {});
}

void EditorSession::saveImpl(bool saveAs, bool automatic, std::function<void(bool)> done) {
  // No revision means no save may start now; the caller still gets its answer, done(false), and
  // storage isn't touched.
  auto revision = state_.begin_save();
  if (!revision) {
    if (done) done(false);
    return;
  }
  emit stateChanged();
  // Storage may answer after the session is gone. The weak pointer expires with alive_, and the
  // callback tests it before using this; in that case done isn't called either.
  std::weak_ptr<bool> alive = alive_;
  storage_.storeSave(document(), saveAs,
                     [this, alive, rev = *revision, automatic, done](SaveOutcome outcome) {
                       if (alive.expired()) return;
                       // Cancelling isn't a failure: lastSaveError_ and the status text keep their
                       // former values and no toast appears, yet done still gets false.
                       if (outcome.cancelled) {
                         state_.cancel_save();
                         emit stateChanged();
                         if (done) done(false);
                         return;
                       }
                       const bool ok = outcome.ok();
                       if (ok) {
                         // Adopts the path storage reports, which moves the session to the new
                         // file after "save as". finish_save gets the revision taken at the start,
                         // not the current one, since edits may have come in while the save ran.
                         history_.set_location(outcome.path);
                         lastSaveError_.clear();
                         state_.finish_save(rev, true, automatic);
                         status_ = QStringLiteral("已保存到 ") + QString::fromStdString(outcome.path);
                         toast(QStringLiteral("工程已保存"), ToastKind::Ok);
                       } else {
                         lastSaveError_ = QString::fromStdString(outcome.error);
                         state_.finish_save(rev, false, automatic);
                         toast(QStringLiteral("保存失败：") + lastSaveError_, ToastKind::Error);
                       }
                       emit stateChanged();
                       // Runs last, so a caller told false can already read the reason from
                       // lastSaveError, as EditorView::prepareToLeave does.
                       if (done) done(ok);
                     });
}

// ---- tabs --------------------------------------------------------------------------------

std::string EditorSession::currentSceneId() const {
  // Empty in three cases: no active tab, the project tab, or a tab whose scene is no longer in the
  // document. Callers can therefore treat a non-empty result as a scene that exists.
  const std::string& id = tabs_.active();
  if (id.empty() || id == EditorTab::kProjectId) return {};
  return find_scene(document(), id) ? id : std::string();
}

void EditorSession::openScene(const std::string& sceneId) {
  const SceneRecord* scene = find_scene(document(), sceneId);
  if (!scene) return;
  tabs_.open_scene(sceneId, scene->name);
  emit tabsChanged();
  emit currentSceneChanged();
}

void EditorSession::openProjectTab() {
  tabs_.open_project();
  emit tabsChanged();
  emit currentSceneChanged();
}

// The change callback fills id while apply runs, so openScene has to follow it: it looks the scene
// up in the document. Should the callback not run, id stays empty.
void EditorSession::addScene() {
  std::string id;
  apply(QStringLiteral("新建场景"), [&](ProjectDocument& doc) { id = add_scene(doc); });
  openScene(id);
}

void EditorSession::activateTab(const std::string& id) {
  if (id == tabs_.active() || !tabs_.activate(id)) return;
  emit tabsChanged();
  emit currentSceneChanged();
}

bool EditorSession::closeTab(const std::string& id) {
  // A copy, not a reference, because close may change the active tab and the comparison below
  // needs the old id.
  const std::string before = tabs_.active();
  if (!tabs_.close(id)) return false;
  emit tabsChanged();
  if (tabs_.active() != before) emit currentSceneChanged();
  return true;
}

// Follows renames and removals after a document change. With tabs A, B and C, where B's scene is
// gone and C's was renamed, C gets its new label, B is removed after the loop, and tabsChanged
// goes out once. currentSceneChanged follows if the active tab is now another one.
void EditorSession::refreshTabLabels() {
  bool changed = false;
  const std::string before = tabs_.active();
  // Removal waits until the loop is over, since taking tabs out would disturb the list being
  // walked.
  std::vector<std::string> gone;
  for (const auto& tab : tabs_.tabs()) {
    if (tab.isProject()) continue;
    const SceneRecord* scene = find_scene(document(), tab.id);
    if (!scene) {
      gone.push_back(tab.id);
    } else if (scene->name != tab.label) {
      tabs_.rename(tab.id, scene->name);
      changed = true;
    }
  }
  for (const auto& id : gone) tabs_.remove(id);
  if (changed || !gone.empty()) emit tabsChanged();
  if (tabs_.active() != before) emit currentSceneChanged();
}

void EditorSession::setResourceTab(const QString& id) {
  if (!kResourceTabs.contains(id) || id == resourceTab_) return;
  if (!allowedTabs_.isEmpty() && !allowedTabs_.contains(id)) {
    toast(QStringLiteral("本步骤先完成「") + limitStep_ + QStringLiteral("」，条件达成后才能切页"),
          ToastKind::Info);
    emit resourceTabChanged();  // the tab row goes back to the current tab
    return;
  }
  // Sent before the switch, so a listener that asks for resourceTab() here still gets the old tab.
  emit lessonEvent(QStringLiteral("panel tab"), id);
  resourceTab_ = id;
  emit resourceTabChanged();
}

void EditorSession::setLessonTarget(const QString& target) {
  if (target == lessonTarget_) return;
  lessonTarget_ = target;
  emit stateChanged();
}

// Doesn't switch tabs: the current one stays open even if the new list leaves it out. The signal
// lets views redraw the row with the new limit.
void EditorSession::setResourceTabLimit(const QStringList& allowed, const QString& stepTitle) {
  allowedTabs_ = allowed;
  limitStep_ = stepTitle;
  emit resourceTabChanged();
}

// ---- view state --------------------------------------------------------------------------

void EditorSession::setRightPanelShown(bool shown) {
  rightPanel_ = shown;
  prefs_.set("tilw:panel", shown ? "on" : "off");
  emit panelChanged();
}

void EditorSession::setAssistantCollapsed(bool collapsed) {
  if (assistantCollapsed_ == collapsed) return;
  assistantCollapsed_ = collapsed;
  emit assistantCollapsedChanged(collapsed);
}

// grid_ holds the setting even with no canvas attached; setSceneCommands hands it to the next
// canvas that arrives.
void EditorSession::setGridShown(bool shown) {
  grid_ = shown;
  if (scene_) scene_->setGridShown(shown);
  emit stateChanged();
}

void EditorSession::setSceneCommands(SceneCommands* commands) {
  scene_ = commands;
  if (scene_) scene_->setGridShown(grid_);
  emit stateChanged();
}

void EditorSession::requestRun(const std::string& sceneId) {
  // The given scene, else the current one, else the first.
  const ProjectDocument& doc = document();
  std::string id = find_scene(doc, sceneId) ? sceneId : currentSceneId();
  if (id.empty() && !doc.scenes.empty()) id = doc.scenes.front()->id;
  // Both signals go out even when the project has no scenes; the id is then empty and the receiver
  // has to cope with that.
  emit lessonEvent(QStringLiteral("run"), QString::fromStdString(id));
  emit runRequested(QString::fromStdString(id));
}

void EditorSession::requestPublish() {
  emit publishRequested();
}

// ---- command context ---------------------------------------------------------------------

void EditorSession::buildCommandContext() {
  // These closures capture this, so a copy of the context must not be used after the session ends.
  // getSceneId turns the empty id into nullopt, a note that isn't a string clears the status text,
  // and an unknown toast kind becomes Info.
  commands_.getProject = [this]() -> const ProjectDocument& { return document(); };
  commands_.apply = [this](const std::string& label, const std::function<void(ProjectDocument&)>& change) {
    return apply(QString::fromStdString(label), change);
  };
  commands_.getSceneId = [this]() -> std::optional<std::string> {
    std::string id = currentSceneId();
    if (id.empty()) return std::nullopt;
    return id;
  };
  commands_.selectScene = [this](const std::string& id) { openScene(id); };
  commands_.note = [this](const Json& text) {
    note(text.is_string() ? QString::fromStdString(text.get<std::string>()) : QString());
  };
  commands_.toast = [this](const std::string& text, const std::string& kind) {
    toast(QString::fromStdString(text), kind == "ok"      ? ToastKind::Ok
                                        : kind == "error" ? ToastKind::Error
                                                          : ToastKind::Info);
  };
  commands_.action = [this](const std::string& name, const Json& arg) { runCommandAction(name, arg); };
}

void EditorSession::runCommandAction(const std::string& name, const Json& arg) {
  const std::string text = arg.is_string() ? arg.get<std::string>() : std::string();
  // "run" has no line here because requestRun reports it itself; adding one would count the run
  // twice.
  if (name == "publish") emit lessonEvent(QStringLiteral("publish"), {});
  if (name == "save") emit lessonEvent(QStringLiteral("save"), {});
  if (name == "brush") {  // a tile id: not a menu action
    if (scene_ && arg.is_string()) scene_->setBrush(text);
    return;
  }
  if (!actions_) {  // no window: what the shell itself can do
    if (name == "run")
      requestRun(currentSceneId());
    else if (name == "publish")
      requestPublish();
    else if (name == "save")
      save();
    else if (name == "undo")
      undo();
    else if (name == "redo")
      redo();
    else if (name == "grid")
      setGridShown(arg.is_boolean() && arg.get<bool>());
    return;
  }
  // Everything else is the window's action of the same meaning, so the menus, buttons and the
  // command language always agree.
  if (name == "grid") {
    // The argument is the wanted state, not a toggle: true shows the grid, while false or anything
    // that isn't a boolean hides it.
    actions_->setChecked(QStringLiteral("view.grid"), arg.is_boolean() && arg.get<bool>());
    return;
  }
  static const std::map<std::string, QString> kIds = {{"run", QStringLiteral("run.play")},
                                                      {"publish", QStringLiteral("file.publish")},
                                                      {"save", QStringLiteral("file.save")},
                                                      {"undo", QStringLiteral("edit.undo")},
                                                      {"redo", QStringLiteral("edit.redo")}};
  if (auto it = kIds.find(name); it != kIds.end()) {
    actions_->trigger(it->second);
  } else if (name == "zoom") {
    actions_->trigger(text == "in"    ? QStringLiteral("view.zoomIn")
                      : text == "out" ? QStringLiteral("view.zoomOut")
                                      : QStringLiteral("view.fit"));
  } else if (name == "tool") {
    // The command language says "brush" where the action is called "tool.pencil"; other names pass
    // unchanged, so "fill" triggers "tool.fill".
    actions_->trigger(QStringLiteral("tool.") + QString::fromStdString(text == "brush" ? "pencil" : text));
  }
}

}  // namespace tw::editor
