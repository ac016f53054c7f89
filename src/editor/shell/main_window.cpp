/*
 * Switches one window between the start screen and an editor, both pages of the central
 * QStackedWidget. The start screen is kept for reuse; an editor is made by openDocument() for its
 * request and dropped by showStart() or the next openDocument(). A null editor_ means no project
 * is open, and other methods branch on it. Leaving goes through prepareToLeave(), which answers
 * through a callback, so returnToStart() and closeEvent() finish their work there.
 */
#include "editor/shell/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QStackedWidget>

#include "editor/shell/action_registry.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/failure_card.h"
#include "editor/shell/project_storage.h"
#include "editor/shell/toast_overlay.h"
#include "editor/shell/wheel_guard.h"
#include "editor/start/start_screen.h"

namespace tw::editor {

MainWindow::MainWindow(ProjectStorage& storage, Preferences& prefs, const LessonCatalogue* lessons,
                       QWidget* parent)
    : QMainWindow(parent), storage_(storage), prefs_(prefs), lessons_(lessons) {
  setObjectName(QStringLiteral("twMainWindow"));
  installWheelGuard();  // every field of every view and dialog of this window
  setWindowTitle(QStringLiteral("Tilwick · 像素游戏工坊"));
  setMinimumSize(1024, 700);
  resize(1280, 840);
  auto* stack = new QStackedWidget(this);
  stack->setObjectName(QStringLiteral("twRoot"));
  setCentralWidget(stack);
  toasts_ = new ToastOverlay(this);
  // Comes last because it uses the central stack and toasts_ set up above.
  showStart();
}

MainWindow::~MainWindow() = default;

StartScreen* MainWindow::startScreen() const {
  // Null too when the start screen failed to build, since view() is null then.
  return start_ ? qobject_cast<StartScreen*>(start_->view()) : nullptr;
}

void MainWindow::setUnsavedPrompt(UnsavedPrompt prompt) {
  prompt_ = std::move(prompt);
  if (editor_) editor_->setUnsavedPrompt(prompt_);
}

void MainWindow::setTheme(Theme theme, bool store) {
  applyTheme(theme);
  // Once a theme is stored, changeEvent() no longer follows the system's colours.
  if (store) prefs_.set("tilw:theme", themeId(theme).toStdString());
  if (editor_) editor_->actions().refresh();
}

void MainWindow::showStart() {
  auto* stack = static_cast<QStackedWidget*>(centralWidget());
  if (editor_) {
    stack->removeWidget(editor_);
    // deleteLater, since this can be reached from a callback the editor itself is running.
    editor_->deleteLater();
    editor_ = nullptr;
  }
  // Replaces the editor's menus; QMainWindow deletes the bar it had.
  setMenuBar(new QMenuBar(this));
  menuBar()->hide();
  setWindowTitle(QStringLiteral("Tilwick · 像素游戏工坊"));
  setWindowModified(false);
  if (!start_) {
    start_ = new GuardedView(
        [this](QWidget* parent) {
          auto* screen = new StartScreen(storage_, prefs_, lessons_, parent);
          connect(screen, &StartScreen::openRequested, this,
                  [this](const OpenRequest& r) { openDocument(r); });
          connect(screen, &StartScreen::themeChosen, this, [this](Theme t) { setTheme(t, true); });
          connect(screen, &StartScreen::toastRequested, this,
                  [this](const QString& text, ToastKind kind) { toasts_->showToast(text, kind); });
          return screen;
        },
        QStringLiteral("Tilwick 工坊启动失败"), {}, stack);
    stack->addWidget(start_);
  } else if (auto* screen = startScreen()) {
    screen->reappear();
  } else {
    // The last build failed, so coming back here tries again.
    start_->rebuild();
  }
  stack->setCurrentWidget(start_);
  toasts_->raise();
}

void MainWindow::openDocument(OpenRequest request) {
  auto* stack = static_cast<QStackedWidget*>(centralWidget());
  if (editor_) {
    stack->removeWidget(editor_);
    editor_->deleteLater();
  }
  try {
    editor_ = new EditorView(request, storage_, prefs_, timer_, stack);
  } catch (const std::exception& e) {
    // The editor could not be built for this document: say why, and offer to try again.
    editor_ = nullptr;
    auto* card = new FailureCard({}, QStringLiteral("打开的工程没有丢失，可以重试或返回启动页。"),
                                 QString::fromUtf8(e.what()), stack);
    stack->addWidget(card);
    stack->setCurrentWidget(card);
    card->addButton(QStringLiteral("返回启动页"), [this, card] {
      card->deleteLater();
      showStart();
    });
    // The request is captured by value, so the retry can open the same document after this call
    // has returned.
    connect(card, &FailureCard::retry, this, [this, card, request] {
      card->deleteLater();
      openDocument(request);
    });
    return;
  }
  editor_->setUnsavedPrompt(prompt_);
  connect(editor_, &EditorView::returnRequested, this, [this] { returnToStart(); });
  connect(editor_, &EditorView::themeToggleRequested, this,
          [this] { setTheme(currentTheme() == Theme::Dark ? Theme::Light : Theme::Dark, true); });
  stack->addWidget(editor_);
  stack->setCurrentWidget(editor_);
  auto title = [this] {
    // A change signal can still come from an editor waiting for deletion, when editor_ is already
    // null.
    if (!editor_) return;
    const EditorSession& s = editor_->session();
    // Qt shows the [*] mark as an asterisk only while windowModified is true.
    setWindowTitle(QString::fromStdString(s.document().meta->name) +
                   QStringLiteral("[*] — Tilwick · 像素游戏工坊"));
    setWindowModified(s.dirty());
  };
  connect(&editor_->session(), &EditorSession::stateChanged, this, title);
  title();
  setMenuBar(editor_->createMenuBar(this));
  menuBar()->show();
  toasts_->raise();
}

void MainWindow::returnToStart(std::function<void(bool)> done) {
  if (!editor_) {
    if (done) done(true);
    return;
  }
  EditorView* editor = editor_;
  editor->prepareToLeave([this, editor, done](bool proceed) {
    // The answer may arrive after another document was opened; comparing pointers keeps that newer
    // editor on screen.
    if (proceed && editor_ == editor) showStart();
    if (done) done(proceed);
  });
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ThemeChange ||
      parseTheme(QString::fromStdString(prefs_.get("tilw:theme").value_or(""))))
    return;
  // Not stored, so later system changes are followed too.
  setTheme(currentSystemTheme(), false);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // A save still running holds the window open even when nothing is dirty.
  if (mayClose_ || !editor_ || (!editor_->session().dirty() && !editor_->session().saving())) {
    event->accept();
    return;
  }
  // With unsaved changes the first close is refused and prepareToLeave() starts; closing_ swallows
  // further attempts until it answers. On true, mayClose_ is set and the queued second close
  // passes the test above.
  event->ignore();
  if (closing_) return;
  closing_ = true;
  editor_->prepareToLeave([this](bool proceed) {
    closing_ = false;
    if (!proceed) return;
    mayClose_ = true;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);  // not inside this close
  });
}

}  // namespace tw::editor
