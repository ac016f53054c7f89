/*
 * Hosts the four start pages and carries out what they ask for: listing, creating, opening and
 * deleting projects, and starting lessons. Work goes to ProjectStorage, which answers through
 * callbacks; a project ready for editing leaves through openRequested. busy_ lets one create, open
 * or delete run at a time, and each storage callback first checks alive_ in case the screen has
 * been destroyed. Failures end up in the error label above the pages. The pages learn of new data
 * through signals and read it back from the screen.
 */
#include "editor/start/start_screen.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/model/builders.h"
#include "core/util/clock.h"
#include "core/util/user_error.h"
#include "editor/shell/brand_mark.h"
#include "editor/shell/editor_session.h"
#include "editor/start/create_page.h"
#include "editor/start/lesson_catalogue.h"
#include "editor/start/open_page.h"
#include "editor/start/settings_page.h"
#include "editor/start/wizard_page.h"

namespace tw::editor {

// Uses local time: 3 May at 09:07 gives "像素游戏 0503-0907". Two calls within the same minute give
// the same name.
QString defaultProjectName(std::int64_t nowMs) {
  const QDateTime t = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime();
  return QStringLiteral("像素游戏 ") + t.toString(QStringLiteral("MMdd-HHmm"));
}

StartScreen::StartScreen(ProjectStorage& storage, Preferences& prefs, const LessonCatalogue* lessons,
                         QWidget* parent)
    : QWidget(parent), storage_(storage), prefs_(prefs), lessons_(lessons) {
  setObjectName(QStringLiteral("twStartScreen"));
  defaultName_ = defaultProjectName(app_clock().now_ms());

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  content->setObjectName(QStringLiteral("twPage"));
  scroll->setWidget(content);
  auto* v = new QVBoxLayout(content);
  v->setContentsMargins(40, 28, 40, 16);
  v->setSpacing(14);
  v->addWidget(buildHeader());

  auto* tabRow = new QHBoxLayout;
  tabRow->setSpacing(6);
  tabs_ = new QButtonGroup(this);
  tabs_->setExclusive(true);
  const std::pair<const char*, const char*> pages[] = {
      {"＋", "创建工程"}, {"▤", "打开工程"}, {"☞", "向导工程"}, {"⚙", "系统设置"}};
  // The index i ties together kPages, the captions, the button ids and the order in which the
  // pages enter stack_. Adding or moving a page means changing all of them in step.
  for (int i = 0; i < 4; ++i) {
    auto* b = new QToolButton(content);
    b->setObjectName(QStringLiteral("twStartTab"));
    b->setProperty("page", kPages[i]);
    b->setText(QString::fromUtf8(pages[i].first) + QStringLiteral("  ") + QString::fromUtf8(pages[i].second));
    b->setCheckable(true);
    b->setCursor(Qt::PointingHandCursor);
    tabs_->addButton(b, i);
    tabRow->addWidget(b);
  }
  tabRow->addStretch();
  v->addLayout(tabRow);
  connect(tabs_, &QButtonGroup::idClicked, this, [this](int id) { setPage(kPages[id]); });

  errorLabel_ = new QLabel(content);
  errorLabel_->setObjectName(QStringLiteral("twError"));
  errorLabel_->setWordWrap(true);
  errorLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  errorLabel_->hide();
  v->addWidget(errorLabel_);

  // The pages connect to this screen's signals as they are built, so they must exist before
  // reload() runs at the end of the constructor; an answer that came at once would otherwise go
  // unnoticed.
  stack_ = new QStackedWidget(content);
  create_ = new CreatePage(*this, storage_, stack_);
  open_ = new OpenPage(*this, storage_, stack_);
  wizard_ = new WizardPage(*this, lessons_, stack_);
  settings_ = new SettingsPage(*this, storage_, prefs_, stack_);
  for (QWidget* p : {static_cast<QWidget*>(create_), static_cast<QWidget*>(open_),
                     static_cast<QWidget*>(wizard_), static_cast<QWidget*>(settings_)})
    stack_->addWidget(p);
  v->addWidget(stack_, 1);

  auto* footer = new QHBoxLayout;
  runtime_ = new QLabel(QString::fromStdString(storage_.runtimeLabel()), content);
  runtime_->setObjectName(QStringLiteral("twHint"));
  footer->addWidget(runtime_);
  footer->addStretch();
  auto* product = new QLabel(QStringLiteral("Tilwick · 像素游戏工坊 · NES 游戏编辑器 · V1.0"), content);
  product->setObjectName(QStringLiteral("twHint"));
  footer->addWidget(product);
  v->addLayout(footer);

  connect(settings_, &SettingsPage::themeChosen, this, &StartScreen::themeChosen);
  setPage(page_);
  reload();
}

QWidget* StartScreen::buildHeader() {
  auto* w = new QWidget(this);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(16);
  auto* mark = new QLabel(w);
  mark->setPixmap(brandMark(56));
  h->addWidget(mark);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QLabel(QStringLiteral("Tilwick · <span style='color:%1'>像素游戏工坊</span>")
                               .arg(themeColours(currentTheme()).accent.name()),
                           w);
  title->setObjectName(QStringLiteral("twTitle"));
  title->setTextFormat(Qt::RichText);
  texts->addWidget(title);
  auto* subtitle = new QLabel(QStringLiteral("NES 游戏编辑器 · 8 位图 · 可视化场景与资源"), w);
  subtitle->setObjectName(QStringLiteral("twSubtitle"));
  texts->addWidget(subtitle);
  auto* tagline = new QLabel(QStringLiteral("红白机的夏天 · 和小伙伴一起攻关"), w);
  tagline->setObjectName(QStringLiteral("twHint"));
  texts->addWidget(tagline);
  h->addLayout(texts);
  h->addStretch();
  return w;
}

// An unknown id is ignored and the current page stays. Switching pages also clears the error, so a
// message does not follow the user to a page it has nothing to do with.
void StartScreen::setPage(const QString& id) {
  const int index = int(kPages.indexOf(id));
  if (index < 0) return;
  page_ = id;
  setError({});
  if (auto* b = tabs_->button(index)) b->setChecked(true);
  stack_->setCurrentIndex(index);
}

// An empty text hides the label, which is how callers clear an earlier error.
void StartScreen::setError(const QString& text) {
  error_ = text;
  errorLabel_->setText(QStringLiteral("⚠  ") + text);
  errorLabel_->setVisible(!text.isEmpty());
}

void StartScreen::setBusy(bool busy) {
  busy_ = busy;
  emit busyChanged(busy);
}

// Renews the default name, which contains the time and would otherwise date from when the screen
// was built, and fetches the list again.
void StartScreen::reappear() {
  defaultName_ = defaultProjectName(app_clock().now_ms());
  emit defaultNameChanged();
  reload();
}

void StartScreen::reload() {
  // The callbacks hold only a weak reference. It expires once the screen has released alive_, and
  // they then return before touching any member.
  std::weak_ptr<bool> alive = alive_;
  storage_.listProjects([this, alive](std::vector<ProjectEntry> list) {
    if (alive.expired()) return;
    projects_ = std::move(list);
    emit projectsChanged();
  });
  storage_.projectFolder([this, alive](std::string folder) {
    if (alive.expired()) return;
    folder_ = std::move(folder);
    emit folderChanged();
  });
}

// Builds the document in memory, stores it, and asks for it to be opened only once it has been
// saved.
void StartScreen::createProject(const QString& typedName, const std::string& mode, const QString& location) {
  if (busy_) return;
  setError({});
  setBusy(true);
  const QString trimmed = typedName.trimmed();
  // A name that is empty or only spaces falls back to defaultName_.
  const std::string name = (trimmed.isEmpty() ? defaultName_ : trimmed).toStdString();
  ProjectDocument doc;
  try {
    CreateOptions options;
    options.name = name;
    options.mode = mode;
    options.players = 1;
    options.seed = 8;
    doc = create_project(options);
  } catch (const std::exception& e) {
    setError(QString::fromUtf8(e.what()));
    setBusy(false);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  storage_.storeNewProject(doc, location.trimmed().toStdString(),
                           [this, alive, doc](SaveOutcome outcome) mutable {
                             if (alive.expired()) return;
                             setBusy(false);
                             if (!outcome.ok()) {
                               setError(outcome.error.empty() ? QStringLiteral("创建工程失败")
                                                              : QString::fromStdString(outcome.error));
                               return;
                             }
                             // The saved path is known only from the outcome, so the document
                             // receives its location here, before it is passed on.
                             doc.location = outcome.path;
                             emit openRequested(OpenRequest{std::move(doc), {}});
                           });
}

void StartScreen::openEntry(const ProjectEntry& entry) {
  if (busy_) return;
  setError({});
  setBusy(true);
  std::weak_ptr<bool> alive = alive_;
  // The name is copied for the error message, since the caller's entry may no longer exist when
  // the answer arrives.
  const QString name = QString::fromStdString(entry.name);
  storage_.openProjectEntry(entry.key, [this, alive, name](OpenOutcome outcome) {
    if (alive.expired()) return;
    setBusy(false);
    if (!outcome.project) {
      setError(QStringLiteral("打开「%1」失败：%2").arg(name, QString::fromStdString(outcome.error)));
      return;
    }
    emit openRequested(OpenRequest{std::move(*outcome.project), {}});
  });
}

void StartScreen::openByDialog() {
  if (busy_) return;
  setError({});
  setBusy(true);
  std::weak_ptr<bool> alive = alive_;
  storage_.openProjectDialog([this, alive](OpenOutcome outcome) {
    if (alive.expired()) return;
    setBusy(false);
    // Tested before the missing project, because a cancelled dialog is not a failure and should
    // show no error.
    if (outcome.cancelled) return;
    if (!outcome.project) {
      setError(QStringLiteral("打开工程失败：") + QString::fromStdString(outcome.error));
      return;
    }
    emit openRequested(OpenRequest{std::move(*outcome.project), {}});
  });
}

void StartScreen::deleteEntry(const ProjectEntry& entry, std::function<void(bool)> done) {
  // done is not called in this case, so a caller waiting for it must check busy() first, as
  // DeleteDialog::confirm() does.
  if (busy_) return;
  setError({});
  setBusy(true);
  std::weak_ptr<bool> alive = alive_;
  const QString name = QString::fromStdString(entry.name);
  storage_.storeDelete(entry.key, [this, alive, name, done](std::string error) {
    if (alive.expired()) return;
    // Busy is cleared before done runs, so the callback finds the screen ready for new requests.
    // reload() comes last and also runs after a failure, so the list matches storage either way;
    // it does not clear the error just set.
    setBusy(false);
    if (!error.empty()) setError(QString::fromStdString(error));
    if (done) done(error.empty());
    reload();
  });
}

// Sets no busy state because build() returns its result directly. Without a catalogue the result
// is empty, just as for an unknown id, and both show the same error.
void StartScreen::startLesson(const std::string& lessonId) {
  if (busy_) return;
  setError({});
  std::optional<ProjectDocument> doc = lessons_ ? lessons_->build(lessonId) : std::nullopt;
  if (!doc) {
    setError(QStringLiteral("找不到向导课程：") + QString::fromStdString(lessonId));
    return;
  }
  // With no location, the practice document is not tied to any stored file.
  doc->location.clear();
  // The second field carries the lesson id here; the other open requests in this class leave it
  // empty.
  emit openRequested(OpenRequest{std::move(*doc), lessonId});
}

}  // namespace tw::editor
