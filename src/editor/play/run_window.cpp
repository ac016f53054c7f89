/*
 * Runs a play-test window for an editor session and drives the game, its picture and its message
 * list. A 16 ms timer passes the measured time to the play session; when that advances the game,
 * redraw paints it into a surface, hands a copy to the screen and refreshes the texts. The
 * constructor hooks the window into the session (property, toast redirect) and the application
 * (event filter), and the destructor takes these hooks out again.
 */
#include "editor/play/run_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcutEvent>
#include <QVBoxLayout>

#include "editor/play/play_screen.h"
#include "editor/play/run_log_view.h"
#include "editor/settings/player_column.h"
#include "editor/shell/editor_session.h"
#include "platform/audio_output.h"
#include "platform/key_event_codes.h"

namespace tw::editor {
namespace {
// The session keeps the window's address in this dynamic property, which is how of finds it.
constexpr const char* kWindowProperty = "twRunWindow";
AudioOutputOpener& testOpener() {
  static AudioOutputOpener opener;
  return opener;
}
// Kept apart from the opener itself, so that a default-constructed opener can be installed as a
// replacement too.
bool& testOpenerSet() {
  static bool set = false;
  return set;
}

// The log view has colours for "ok" and "error"; "info" has none there, so such lines keep the
// default text colour.
std::string kind_of(ToastKind k) {
  switch (k) {
    case ToastKind::Ok:
      return "ok";
    case ToastKind::Error:
      return "error";
    default:
      return "info";
  }
}

QPushButton* headerButton(QWidget* parent, const QString& text, const QString& tip, const char* name) {
  auto* b = new QPushButton(text, parent);
  b->setToolTip(tip);
  b->setObjectName(QString::fromLatin1(name));
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}
}  // namespace

void RunWindow::setAudioOpenerForTests(AudioOutputOpener opener) {
  testOpener() = std::move(opener);
  testOpenerSet() = true;
}

// Null when no window is registered: an unset property converts to a null pointer, which
// qobject_cast passes on.
RunWindow* RunWindow::of(EditorSession& session) {
  return qobject_cast<RunWindow*>(session.property(kWindowProperty).value<QObject*>());
}

// A window that is already open is only brought forward: its game goes on and sceneId is ignored.
RunWindow* RunWindow::open(EditorSession& session, QWidget* editorWindow, const std::string& sceneId) {
  if (RunWindow* w = of(session)) {
    w->raise();
    w->activateWindow();
    w->setFocus();
    return w;
  }
  AudioOutputOpener audio = testOpenerSet() ? testOpener() : system_audio_opener();
  auto* w = new RunWindow(session, sceneId, editorWindow, std::move(audio));
  w->show();
  w->raise();
  w->activateWindow();
  w->setFocus();
  return w;
}

RunWindow::RunWindow(EditorSession& session, const std::string& sceneId, QWidget* editorWindow,
                     AudioOutputOpener audio)
    : QWidget(editorWindow, Qt::Window),
      session_(session),
      alive_(&session),
      play_(session.document(), sceneId, std::move(audio)) {
  // The window frees itself when closed, so a pointer from open or of must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("twRunWindow"));
  setWindowTitle(QStringLiteral("运行 · ") + QString::fromStdString(session.document().meta->name));
  setFocusPolicy(Qt::StrongFocus);
  session_.setProperty(kWindowProperty, QVariant::fromValue<QObject*>(this));

  auto* v = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  auto* dot = new QLabel(QStringLiteral("●"), this);
  dot->setStyleSheet(QStringLiteral("color: #3fb950"));
  header_ = new QLabel(this);
  header_->setObjectName(QStringLiteral("twRunHeader"));
  header_->setTextFormat(Qt::PlainText);
  header_->setWordWrap(true);  // a narrow window wraps the header instead of pushing the buttons off
  // Ignoring the text's own width keeps a long header from setting the window's minimum width.
  header_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  mute_ = headerButton(this, QStringLiteral("🔊 声音"), QStringLiteral("静音 / 取消静音"), "twRunMute");
  auto* again = headerButton(this, QStringLiteral("↻ 重开"),
                             QStringLiteral("按当前设置重开（改完键位 / 人数用这个）"), "twRunRestart");
  auto* quit = headerButton(this, QStringLiteral("退出 (Esc)"), QString(), "twRunQuit");
  head->addWidget(dot);
  head->addWidget(header_, 1);
  head->addWidget(mute_);
  head->addWidget(again);
  head->addWidget(quit);
  v->addLayout(head);

  auto* body = new QHBoxLayout;
  side_ = new PlayerColumn(session, sceneId, this);
  auto* sideScroll = new QScrollArea(this);
  sideScroll->setObjectName(QStringLiteral("twRunSide"));
  sideScroll->setWidget(side_);
  sideScroll->setWidgetResizable(true);
  sideScroll->setFixedWidth(300);
  sideScroll->setFocusPolicy(Qt::NoFocus);
  screen_ = new PlayScreen(this);
  log_ = new RunLogView(this);
  log_->setFixedWidth(260);
  body->addWidget(sideScroll);
  body->addStretch();
  body->addWidget(screen_, 0, Qt::AlignCenter);
  body->addStretch();
  body->addWidget(log_);
  v->addLayout(body, 1);
  footer_ = new QLabel(this);
  footer_->setObjectName(QStringLiteral("twRunFooter"));
  footer_->setTextFormat(Qt::PlainText);
  footer_->setWordWrap(true);
  footer_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  v->addWidget(footer_);

  connect(mute_, &QPushButton::clicked, this, &RunWindow::toggleMute);
  connect(again, &QPushButton::clicked, this, &RunWindow::restart);
  connect(quit, &QPushButton::clicked, this, &QWidget::close);
  connect(log_, &RunLogView::clearRequested, this, [this] {
    play_.clear_log();
    log_->show(play_.log());
  });
  connect(side_, &PlayerColumn::logLine, this, [this](const QString& text, const QString& kind) {
    play_.add_log(text.toStdString(), kind.toStdString());
    log_->show(play_.log());
  });
  connect(&session_, &EditorContext::documentReplaced, this, [this] {
    play_.refresh(session_.document());  // the player column refreshes itself
    redraw();
  });
  // The redirect captures this, so the destructor has to replace it before the window is gone.
  session_.setToastRedirect([this](const QString& text, ToastKind kind) {
    play_.add_log(text.toStdString(), kind_of(kind));
    log_->show(play_.log());
  });
  qApp->installEventFilter(this);

  // The size is set only after the children exist, because resizeEvent uses screen_.
  setMinimumSize(820, 560);
  resize(1280, 840);
  play_.start();
  // Shows the first picture or the start error at once, without waiting for the timer.
  redraw();
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(16);
  connect(&timer_, &QTimer::timeout, this, &RunWindow::onTimer);
  timer_.start();
}

RunWindow::~RunWindow() {
  timer_.stop();
  qApp->removeEventFilter(this);
  // alive_ turns null when the session is destroyed first; session_ would then refer to a dead
  // object and must not be touched.
  if (!alive_) return;
  session_.setToastRedirect({});
  // The property is cleared only if it still names this window, so another window's entry would
  // survive.
  if (of(session_) == this) session_.setProperty(kWindowProperty, QVariant());
}

void RunWindow::onTimer() {
  if (!clockStarted_) {  // the first callback only records the time
    clock_.start();
    clockStarted_ = true;
    return;
  }
  // Nanoseconds keep the fraction of a millisecond: 16,700,000 ns becomes 16.7 ms.
  const double ms = clock_.nsecsElapsed() / 1e6;
  clock_.restart();
  tick(ms);
}

void RunWindow::tick(double elapsedMs) {
  // When advance returns 0, the picture, the texts and the log view stay as they are.
  if (play_.advance(elapsedMs) > 0) redraw();
}

void RunWindow::redraw() {
  if (game::PlayTest* t = play_.test()) {
    painter_.draw(surface_, *t);
    // The image only wraps the surface's memory, and the next draw overwrites that. The copy below
    // gives the screen pixels of its own.
    QImage image(reinterpret_cast<const uchar*>(surface_.data()), surface_.width(), surface_.height(),
                 surface_.width() * 4, QImage::Format_ARGB32);
    screen_->setFrame(image.copy());
  } else {
    screen_->setError(QString::fromStdString(play_.start_error()));
  }
  showTexts();
}

void RunWindow::showTexts() {
  QStringList header;
  for (const auto& h : play_.header()) header << QString::fromStdString(h);
  const QString text = header.join(QStringLiteral("   "));
  // This runs on each redraw, so unchanged text is left alone to spare the layout work.
  if (header_->text() != text) header_->setText(text);
  QStringList footer;
  for (const auto& f : play_.footer()) footer << QString::fromStdString(f);
  const QString foot = footer.join(QStringLiteral("    "));
  if (footer_->text() != foot) footer_->setText(foot);
  log_->show(play_.log());
}

void RunWindow::restart() {
  play_.restart();
  redraw();
}

void RunWindow::toggleMute() {
  play_.set_muted(!play_.muted());
  // The button shows the present state, read back from the play session, not what a click would
  // do.
  mute_->setText(play_.muted() ? QStringLiteral("🔇 静音") : QStringLiteral("🔊 声音"));
}

void RunWindow::keyPressEvent(QKeyEvent* e) {
  // Escape and the save keys are taken before the checks below, so the game gets neither of them
  // from here.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (e->matches(QKeySequence::Save)) {
    session_.save();
    return;
  }
  if (side_->capturing()) return;  // the key being taken belongs to the column
  if (game::PlayTest* t = play_.test()) {
    // Repeats of a held key are passed on with their flag, so the game can tell them from a fresh
    // press.
    t->key_down(key_event_code(*e), e->text().toStdString(), e->isAutoRepeat());
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void RunWindow::keyReleaseEvent(QKeyEvent* e) {
  // A held key can send repeated release events; dropping them keeps it down until it is really
  // let go.
  if (e->isAutoRepeat()) return;
  if (game::PlayTest* t = play_.test()) t->key_up(key_event_code(*e));
}

void RunWindow::focusOutEvent(QFocusEvent* e) {
  // Once the focus is elsewhere, the release of a held key no longer arrives here, so the game is
  // told of the loss.
  if (game::PlayTest* t = play_.test()) t->blur();
  QWidget::focusOutEvent(e);
}

void RunWindow::changeEvent(QEvent* e) {
  if (e->type() == QEvent::ActivationChange && !isActiveWindow())
    if (game::PlayTest* t = play_.test()) t->blur();
  QWidget::changeEvent(e);
}

void RunWindow::resizeEvent(QResizeEvent* e) {
  // The screen's scale follows the window's size; setScale also limits it to 1 to 5 and fixes the
  // widget's size to match.
  screen_->setScale(game::PlaySession::scale_for(width(), height()));
  QWidget::resizeEvent(e);
}

// Installed on the application object, so it sees events bound for other widgets too; returning
// true ends an event before its target gets it. It works as long as the window exists, even if the
// game could not start.
bool RunWindow::eventFilter(QObject* watched, QEvent* e) {
  // While the game runs the editor's own shortcuts rest, except saving.
  if (e->type() == QEvent::Shortcut) {
    auto* s = static_cast<QShortcutEvent*>(e);
    if (s->key() != QKeySequence(QKeySequence::Save)) return true;
  }
  return QWidget::eventFilter(watched, e);
}

}  // namespace tw::editor
