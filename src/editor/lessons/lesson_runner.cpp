/*
 * Links an editor session with the lesson tracker in both directions. Document changes and named
 * shell events are recorded as lesson events, and the tracker calls back through the LessonHost
 * for context, messages, new documents and step changes. stepChanged() then hands the step's tabs,
 * title and target to the session.
 */
#include "editor/lessons/lesson_runner.h"

#include <QPointer>

#include "core/lessons/project_events.h"
#include "editor/shell/editor_session.h"

namespace tw::editor {
namespace {
using namespace tw::lessons;

LessonEvent shellEvent(const QString& name, const QString& value) {
  LessonEvent e;
  e.name = name.toStdString();
  // The tracker expects the value under a key that depends on the event: "panel tab" with value x
  // gives args["tab"] = x. For other names the value is dropped.
  const char* key = name == QLatin1String("run")            ? "scene"
                    : name == QLatin1String("panel tab")    ? "tab"
                    : name == QLatin1String("panel brush")  ? "asset"
                    : name == QLatin1String("panel sprite") ? "sprite"
                                                            : nullptr;
  if (key) e.args[key] = value.toStdString();
  return e;
}

ToastKind kindOf(const std::string& kind) {
  return kind == "ok" ? ToastKind::Ok : kind == "error" ? ToastKind::Error : ToastKind::Info;
}
}  // namespace

QtLessonTimer::QtLessonTimer(std::function<void()> fired) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, std::move(fired));
}

LessonRunner::LessonRunner(EditorSession& session, LessonTimer* timer, const Clock* clock)
    : QObject(&session), session_(session) {
  // tracker_ is still null here, but the lambda reads it only when the timer fires, and the
  // tracker gets the timer below. ownTimer_ is declared before tracker_, so it outlives the
  // tracker that refers to it.
  if (!timer) ownTimer_ = std::make_unique<QtLessonTimer>([this] { tracker_->timerFired(); });
  LessonHost host;
  host.context = [this] {
    LessonContext c;
    c.document = &session_.document();
    c.sceneId = session_.currentSceneId();
    c.resourceTab = session_.resourceTab().toStdString();
    c.selectedSprite = selectedSprite_;
    return c;
  };
  host.reset = [this](const std::string& id, ProjectDocument doc) { install(id, std::move(doc)); };
  host.toast = [this](const std::string& text, const std::string& kind) {
    session_.toast(QString::fromStdString(text), kindOf(kind));
  };
  host.status = [this](const std::string& text) { session_.note(QString::fromStdString(text)); };
  host.changed = [this] {
    // Comes before the signal, so listeners find the session already set to the new step.
    stepChanged();
    emit changed();
  };
  tracker_ = std::make_unique<LessonTracker>(session.lessonId(), clock ? *clock : app_clock(),
                                             timer ? *timer : *ownTimer_, std::move(host));
  connect(&session_, &EditorSession::lessonDocumentChanged, this,
          [this](const ProjectDocument& before, const ProjectDocument& after) {
            tracker_->record(project_events(before, after));
          });
  connect(&session_, &EditorSession::lessonEvent, this, [this](const QString& name, const QString& value) {
    // Stored before the event is recorded, so a context built for that event already names the new
    // sprite.
    if (name == QLatin1String("panel sprite")) selectedSprite_ = value.toStdString();
    tracker_->record(shellEvent(name, value));
  });
  // Tests on the editor's state (the open scene, the tab) are read again when it changes.
  connect(&session_, &EditorSession::currentSceneChanged, this, &LessonRunner::changed);
  connect(&session_, &EditorSession::resourceTabChanged, this, &LessonRunner::changed);
  // Applies the opening step. shownStep_ starts at -1, so a tracker at step 0 counts as changed.
  stepChanged();
}

// The runner lives as long as its session (a child of it), so it leaves the session alone here:
// the session is already being taken apart.
LessonRunner::~LessonRunner() = default;

void LessonRunner::stepChanged() {
  // The lesson id is compared too: going from step 0 of one lesson to step 0 of the next would
  // otherwise look unchanged.
  if (tracker_->step() == shownStep_ && tracker_->done() == shownDone_ &&
      tracker_->lesson().id == shownLesson_)
    return;
  shownStep_ = tracker_->step();
  shownDone_ = tracker_->done();
  shownLesson_ = tracker_->lesson().id;
  QStringList tabs;
  QString title, target;
  if (const LessonStep* step = tracker_->currentStep()) {
    for (const auto& t : step->allowTabs) tabs << QString::fromStdString(t);
    title = QString::fromStdString(step->title);
    target = QString::fromStdString(step->target);
  }
  // Without a current step, an empty list and empty strings replace the previous step's values.
  session_.setResourceTabLimit(tabs, title);
  session_.setLessonTarget(target);
}

void LessonRunner::install(const std::string& lessonId, ProjectDocument doc) {
  // The id is set before the document is replaced, so whatever reacts to the replacement finds the
  // new one. The sprite selection belonged to the old document and is dropped.
  session_.setLessonId(lessonId);
  selectedSprite_.clear();
  session_.resetDocument(std::move(doc));
}

void LessonRunner::restart() {
  // Only a lesson that already has a location is saved; one without is restarted directly. The
  // restart waits for the save's callback, because it replaces the document being saved.
  if (session_.dirty() && !session_.document().location.empty()) {
    // Becomes null if the runner is destroyed before the save reports back.
    QPointer<LessonRunner> self(this);
    session_.save(false, [self](bool) {
      if (self) self->tracker_->restart();
    });
    return;
  }
  tracker_->restart();
}

void LessonRunner::nextLesson() {
  // The same order as in restart(): save first, and move on only from the callback.
  if (session_.dirty() && !session_.document().location.empty()) {
    QPointer<LessonRunner> self(this);
    session_.save(false, [self](bool) {
      if (self) self->tracker_->nextLesson();
    });
    return;
  }
  tracker_->nextLesson();
}
}  // namespace tw::editor
