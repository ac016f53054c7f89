// A user's road through the real window on real storage: a temporary home with its Documents
// folder, the native host's file commands, a SQLite key-value store. Create a project, find it
// in the open list, open it, edit, undo and redo, autosave (the countdown is injected), save
// as, return, delete. Only the file dialogs are scripted.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>

#include "core/model/asset_edits.h"
#include "core/model/project_io.h"
#include "core/model/scene_ops.h"
#include "core/storage/file_dialogs.h"
#include "core/storage/storage_service.h"
#include "editor/scene/entity_list.h"
#include "editor/shell/action_registry.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/service_storage.h"
#include "editor/shell/standard_views.h"
#include "editor/shell/toast_overlay.h"
#include "editor/start/create_page.h"
#include "editor/start/lesson_catalogue.h"
#include "editor/start/new_project_dialog.h"
#include "editor/start/open_page.h"
#include "editor/start/settings_page.h"
#include "editor/start/start_screen.h"
#include "editor/support/scripted_dialogs.h"
#include "host/native_host_bridge.h"
#include "platform/download_folder.h"
#include "platform/sqlite_kv_store.h"
#include "shell_fakes.h"

using namespace tw;
using namespace tw::editor;
using testing::readFile;
using testing::ScriptedDialogs;

namespace {
// Every step here waits on real files and a real store, each write synced to disk: on a loaded
// machine one can take seconds, so a wait only fails after a minute.
constexpr int kPatience = 60000;

// Knows one id, "first". Any other id yields nullopt, which lets the lesson test reach the "not
// found" notice as well as a real lesson.
class OneLesson final : public LessonCatalogue {
 public:
  std::vector<LessonCard> lessons() const override {
    return {{"first", "☺", "第一课", "画一块地", 1, "简单", 3}};
  }
  std::optional<ProjectDocument> build(const std::string& id) const override {
    if (id != "first") return std::nullopt;
    return testing::sampleDocument();
  }
};

}  // namespace

// The slots run in the order they are declared and share one window and one home. Each test
// therefore has to end on the start screen, and openingAMissingFileShowsTheHostMessage relies on
// projects that earlier tests left behind.
class UserRoadTest : public QObject {
  Q_OBJECT
  QTemporaryDir home_;
  // Each member is declared before the ones built on it: service_ gets raw pointers to the
  // backends, storage_ a reference to service_, and window_ references to storage_ and prefs_.
  // Destruction runs in reverse, so users go before what they use; keep this order when adding a
  // member.
  std::unique_ptr<platform::SqliteKvStore> store_;
  std::unique_ptr<host::NativeHostBridge> host_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<platform::DownloadFolder> downloads_;
  std::unique_ptr<StorageService> service_;
  std::unique_ptr<ServiceStorage> storage_;
  std::unique_ptr<StorePreferences> prefs_;
  OneLesson lessons_;
  testing::ManualTimer timer_;
  std::unique_ptr<MainWindow> window_;

  QString projectFolder() const { return home_.filePath(QStringLiteral("Documents/Tilwick工坊工程")); }
  StartScreen* start() { return window_->startScreen(); }
  // Valid only while a project is open: editorView() is null on the start screen.
  EditorSession& session() { return window_->editorView()->session(); }

  // Covers the storage queue only. The screens may still be catching up afterwards, which is why
  // checks on the project list mostly follow with a QTRY wait.
  void waitIdle() { storage_->waitForIdle(); }
  // TW_SHOT_DIR=folder keeps a picture of the window at this point (for looking at it).
  void shot(const char* name) {
    if (!qEnvironmentVariableIsSet("TW_SHOT_DIR")) return;
    // Lets pending layout and paint events run, so the picture shows the current state.
    QCoreApplication::processEvents();
    window_->grab().save(qEnvironmentVariable("TW_SHOT_DIR") + QLatin1Char('/') + QLatin1String(name) +
                         QStringLiteral(".png"));
  }

 private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    // The home variables are redirected before the host, the stores and the window are built, so
    // that folders looked up from them land in the temporary directory and not in the real home.
    qputenv("HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral(".config")).toUtf8());
    qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral(".local/share")).toUtf8());
    QDir().mkpath(home_.filePath(QStringLiteral("Documents")));
    store_ = std::make_unique<platform::SqliteKvStore>(
        home_.filePath(QStringLiteral("store.sqlite3")).toStdString());
    host_ = std::make_unique<host::NativeHostBridge>();
    downloads_ =
        std::make_unique<platform::DownloadFolder>(home_.filePath(QStringLiteral("Downloads")).toStdString());
    service_ = std::make_unique<StorageService>(
        StorageBackends{host_.get(), store_.get(), &dialogs_, downloads_.get(), nullptr});
    storage_ = std::make_unique<ServiceStorage>(*service_);
    prefs_ = std::make_unique<StorePreferences>(*store_);
    applyTheme(Theme::Light);
    installStandardViews();  // the real scene editor and panes
    window_ = std::make_unique<MainWindow>(*storage_, *prefs_, &lessons_);
    // From here no countdown can expire by itself; a test calls runAutosave() at the moment it
    // wants the save.
    window_->setAutosaveTimer(&timer_);
    // Answers in code, so no unsaved-changes prompt can sit waiting for a click.
    window_->setUnsavedPrompt([](QWidget*, const QString&) { return UnsavedChoice::Cancel; });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get(), kPatience));
    waitIdle();
  }
  void cleanupTestCase() {
    // The window holds references to the storage and goes first; the storage goes next, while the
    // service it refers to still exists.
    window_.reset();
    storage_.reset();
  }

  void theRoad() {
    // Create with a typed name into the default folder.
    QCOMPARE(start()->projectFolder(), projectFolder().toStdString());
    // The spaces around the name are deliberate: the preview, the file name and the stored project
    // name are all expected without them.
    start()->createPage()->nameEdit()->setText(QStringLiteral("  我的游戏 "));
    QCOMPARE(start()->createPage()->previewText(),
             QStringLiteral("工程文件：") + projectFolder() + QStringLiteral("/我的游戏.tilwproj.json"));
    QTest::mouseClick(start()->createPage()->createButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(window_->editorView(), kPatience);
    shot("editor-new-project");
    session().setResourceTab(QStringLiteral("entities"));
    shot("editor-entities");
    {
      // Delete in the entities tab removes the selected entity as one undo step.
      auto* list = window_->findChild<EntityList*>();
      QVERIFY(list);
      const auto& entities = session().document().scenes.front()->entities;
      QVERIFY(!entities.empty());
      // The count and the name are copied before the delete, because the removed entity cannot be
      // read afterwards. The later checks fetch the list through session() again instead of using
      // this reference.
      const std::size_t before = entities.size();
      const std::string name = entities.front().name;
      list->selectEntity(entities.front().id);
      window_->activateWindow();
      // Window shortcuts such as Delete and Ctrl+Z only fire in the active window, so the key
      // presses have to wait for it.
      QVERIFY(QTest::qWaitForWindowActive(window_.get(), kPatience));
      QTest::keyClick(window_.get(), Qt::Key_Delete);
      QCOMPARE(session().document().scenes.front()->entities.size(), before - 1);
      QCOMPARE(window_->toasts()->visibleTexts().last(),
               QStringLiteral("已删除实体「") + QString::fromStdString(name) + QStringLiteral("」"));
      QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(session().document().scenes.front()->entities.size(), before);
      // Redo and then undo: with n entities the count goes n-1, n, n-1 and back to n, so the rest
      // of the test starts with the entity in place.
      QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
      QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    }
    session().setResourceTab(QStringLiteral("images"));
    const QString file = projectFolder() + QStringLiteral("/我的游戏.tilwproj.json");
    QVERIFY(QFile::exists(file));
    QCOMPARE(session().document().location, file.toStdString());
    QCOMPARE(session().document().meta->name, std::string("我的游戏"));
    QCOMPARE(session().tabs().tabs().size(), std::size_t(1));
    QCOMPARE(session().resourceTab(), QStringLiteral("images"));

    // An edit through the shell, undone and redone from the keyboard.
    const std::string scene = session().currentSceneId();
    QVERIFY(!scene.empty());
    session().apply(QStringLiteral("铅笔"), [&](ProjectDocument& d) {
      // Cell (0, 0) is the marker for the rest of the road. It is water after this edit and the
      // redo, and not water after an undo, so reading it back from a file tells which state was
      // saved.
      edit_scene(d, scene, [](SceneRecord& s) { return paint_cell(s, 0, 0, "water"); });
    });
    QVERIFY(session().dirty());
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(session().document().scenes.front()->tiles.at(0, 0) != "water");
    QTest::keyClick(window_.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(session().document().scenes.front()->tiles.at(0, 0), std::string("water"));

    // The countdown runs out: the file on disk gets the edit.
    QVERIFY(timer_.running);
    session().runAutosave();
    // The dirty flag clears once the save has been reported back, so the file is read only after
    // this wait.
    QTRY_VERIFY_WITH_TIMEOUT(!session().dirty(), kPatience);
    QCOMPARE(load_project(readFile(file)).scenes.front()->tiles.at(0, 0), std::string("water"));

    // Save as another file; an undo afterwards keeps the new place.
    const QString copy = home_.filePath(QStringLiteral("elsewhere/副本.tilwproj.json"));
    QDir().mkpath(home_.filePath(QStringLiteral("elsewhere")));
    dialogs_.answers = {copy.toStdString()};
    window_->editorView()->actions().trigger(QStringLiteral("file.saveAs"));
    // Waits for the location and not for the dirty flag: the autosave already left the document
    // clean, so the flag would say nothing about this save.
    QTRY_COMPARE_WITH_TIMEOUT(session().document().location, copy.toStdString(), kPatience);
    QVERIFY(QFile::exists(copy));
    // Takes back the water edit made before the save. The location must not be rolled back with
    // it, or the next save would go to the old file.
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(session().document().location, copy.toStdString());

    // Return: the undone change is written first, to the new file.
    bool returned = false;
    // The callback reports whether the return went through. The undo left a change to write, so
    // the answer comes after storage work and has to be waited for.
    window_->returnToStart([&](bool ok) { returned = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(returned, kPatience);
    QVERIFY(!window_->editorView());
    QVERIFY(load_project(readFile(copy)).scenes.front()->tiles.at(0, 0) != "water");

    // Both files are listed; opening the first by its card.
    start()->setPage(QStringLiteral("open"));
    waitIdle();
    // The two are the original in the project folder and the copy in "elsewhere", so a project
    // saved outside the default folder must be listed too.
    QTRY_COMPARE_WITH_TIMEOUT(start()->projects().size(), std::size_t(2), kPatience);
    shot("open-page");
    QWidget* card = start()->openPage()->cardFor(file.toStdString());
    QVERIFY(card);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_VERIFY_WITH_TIMEOUT(window_->editorView(), kPatience);
    QCOMPARE(session().document().location, file.toStdString());
    returned = false;
    window_->returnToStart([&](bool ok) { returned = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(returned, kPatience);

    // Delete it through the confirmation dialog.
    waitIdle();
    ProjectEntry entry;
    // On the native host an entry's key is the file path, which picks the original and not the
    // copy. The entry is copied out because the list changes once the delete is done.
    for (const auto& e : start()->projects())
      if (e.key == file.toStdString()) entry = e;
    // The confirmation is pressed as soon as it shows.
    QTimer confirm;
    // The dialog is modal, so the click has to come from a timer that runs inside its event loop.
    // Ticks before the dialog shows find no modal widget and do nothing; the first one that finds
    // the button stops the timer, so it is clicked once.
    connect(&confirm, &QTimer::timeout, [&confirm] {
      if (QWidget* dialog = QApplication::activeModalWidget())
        if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("twConfirmDelete"))) {
          confirm.stop();
          ok->click();
        }
    });
    // Must be started before confirmDelete(), which may not return until the dialog is closed.
    confirm.start(20);
    start()->openPage()->confirmDelete(entry);
    waitIdle();
    QTRY_COMPARE_WITH_TIMEOUT(start()->projects().size(), std::size_t(1), kPatience);
    QVERIFY(!QFile::exists(file));
    QTRY_VERIFY_WITH_TIMEOUT(!start()->openPage()->cardFor(file.toStdString()), kPatience);
  }

  // Both rounds create a project without a name, so both carry the default name inside, yet the
  // second must get a file of its own.
  void emptyNameTwiceNeverOverwrites() {
    start()->setPage(QStringLiteral("create"));
    for (int i = 0; i < 2; ++i) {
      start()->createPage()->nameEdit()->clear();
      start()->createProject(QString(), "topdown", QString());
      QTRY_VERIFY_WITH_TIMEOUT(window_->editorView(), kPatience);
      QCOMPARE(session().document().meta->name, start()->defaultName().toStdString());
      bool back = false;
      window_->returnToStart([&](bool ok) { back = ok; });
      QTRY_VERIFY_WITH_TIMEOUT(back, kPatience);
    }
    const QString base = projectFolder() + QLatin1Char('/') + start()->defaultName();
    QVERIFY(QFile::exists(base + QStringLiteral(".tilwproj.json")));
    QDir folder(projectFolder());
    // The pattern matches any suffix after the default name, so the test fixes that there are two
    // files but not how the second one is called.
    QCOMPARE(folder.entryList({start()->defaultName() + QStringLiteral("*")}, QDir::Files).size(), 2);
  }

  // The full name is too wide for the card. The label must keep both ends around an ellipsis and
  // carry the whole name in its tooltip.
  void aLongNameIsCutInTheMiddleOnItsCard() {
    const QString name = QStringLiteral("像素游戏 1231-1605 的第二版");
    start()->createProject(name, "topdown", QString());
    QTRY_VERIFY_WITH_TIMEOUT(window_->editorView(), kPatience);
    const std::string file = session().document().location;
    bool back = false;
    window_->returnToStart([&](bool ok) { back = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(back, kPatience);
    start()->setPage(QStringLiteral("open"));
    waitIdle();
    // The page rebuilds its cards as it settles: look the label up again on every try.
    auto shownLabel = [&]() -> QLabel* {
      QWidget* card = start()->openPage()->cardFor(file);
      auto* label = card ? card->findChild<QLabel*>(QStringLiteral("twProjectName")) : nullptr;
      // The shortened text depends on the label's width, so a label that is hidden or not laid out
      // yet counts as not there.
      return label && label->isVisible() && label->width() > 0 ? label : nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shownLabel(), kPatience);
    // Fetched again after the wait, since processing events may have replaced the card. No events
    // run between here and the checks below, so the pointer stays good for them.
    QLabel* label = shownLabel();
    // U+2026 is the single ellipsis character, not three dots.
    QVERIFY(label->text().contains(QChar(0x2026)));
    QVERIFY(label->text().startsWith(QStringLiteral("像素")));
    QVERIFY(label->text().endsWith(QStringLiteral("二版")));
    QCOMPARE(label->toolTip(), name);
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
  }

  // A location ending in .json is taken as the file itself: "exact.json" gets neither the project
  // name 精确 nor the .tilwproj.json ending. The other tests pass an empty location and get the
  // default folder.
  void chosenJsonLocationIsTheFileItself() {
    const QString target = home_.filePath(QStringLiteral("exact.json"));
    start()->createProject(QStringLiteral("精确"), "platformer", target);
    QTRY_VERIFY_WITH_TIMEOUT(window_->editorView(), kPatience);
    QCOMPARE(session().document().location, target.toStdString());
    QCOMPARE(session().document().meta->mode, std::string("platformer"));
    bool back = false;
    window_->returnToStart([&](bool ok) { back = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(back, kPatience);
  }

  void openingAMissingFileShowsTheHostMessage() {
    waitIdle();
    // Reads the list afresh between two waits: the first lets earlier storage work finish, the
    // second covers this reload.
    start()->reload();
    waitIdle();
    QTRY_VERIFY_WITH_TIMEOUT(!start()->projects().empty(), kPatience);
    ProjectEntry entry = start()->projects().front();
    // Removed behind the window's back, after the listing, so the start screen still offers an
    // entry whose file is gone.
    QFile::remove(QString::fromStdString(entry.path));
    start()->openEntry(entry);
    QTRY_VERIFY_WITH_TIMEOUT(!start()->busy(), kPatience);
    QVERIFY(!window_->editorView());
    // Only the frame with the project's name is fixed here; the reason after it is the host's own
    // text.
    QVERIFY2(start()->error().startsWith(
                 QStringLiteral("打开「%1」失败：").arg(QString::fromStdString(entry.name))),
             qPrintable(start()->error()));
    QVERIFY(start()->error().size() > QStringLiteral("打开「」失败：").size() + int(entry.name.size()));
    start()->setPage(QStringLiteral("create"));
    QVERIFY(start()->error().isEmpty());  // choosing a page clears the notice
  }

  void lessonOpensWithoutWritingAFile() {
    const int before = QDir(projectFolder()).entryList(QDir::Files).size();
    // The catalogue returns nullopt for this id, so the start screen shows a notice and stays
    // where it is.
    start()->startLesson("nope");
    QCOMPARE(start()->error(), QStringLiteral("找不到向导课程：nope"));
    start()->startLesson("first");
    // Checked without waiting: a lesson is built in memory and the editor opens within the
    // startLesson() call.
    QVERIFY(window_->editorView());
    QVERIFY(session().isLesson());
    QVERIFY(session().document().location.empty());
    bool back = false;
    window_->returnToStart([&](bool ok) { back = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(back, kPatience);
    // Leaving the lesson must not save it either, so the number of files is the same as before.
    QCOMPARE(QDir(projectFolder()).entryList(QDir::Files).size(), before);
  }

  // Without the native host the projects live in the key-value store.
  void keyValueStorageRoad() {
    // A database of its own, so the list starts empty whatever the other tests stored. The locals
    // are declared in the order they depend on each other, which destroys the window before its
    // timer, preferences and storage.
    platform::SqliteKvStore store(home_.filePath(QStringLiteral("kv-only.sqlite3")).toStdString());
    // The null host is what switches the projects to the key-value store; the dialogs and the
    // download folder are shared with the main set-up.
    StorageService service(StorageBackends{nullptr, &store, &dialogs_, downloads_.get(), nullptr});
    ServiceStorage storage(service);
    StorePreferences prefs(store);
    testing::ManualTimer timer;
    MainWindow window(storage, prefs);
    window.setAutosaveTimer(&timer);
    window.show();
    storage.waitForIdle();
    StartScreen* screen = window.startScreen();
    QVERIFY(screen->projects().empty());
    // There is no folder to show without the host.
    QVERIFY(screen->projectFolder().empty());
    screen->createProject(QStringLiteral("存储里的游戏"), "topdown", QString());
    QTRY_VERIFY_WITH_TIMEOUT(window.editorView(), kPatience);
    EditorSession& s = window.editorView()->session();
    // The location is a store key with a "kvstore:" prefix, so it must not be used as a file path.
    QVERIFY(QString::fromStdString(s.document().location).startsWith(QStringLiteral("kvstore:")));
    // The note is the marker of this road: it is autosaved here and read back after the project is
    // reopened.
    s.apply(QStringLiteral("说明"), [](ProjectDocument& d) { d.meta.edit().note = "改过"; });
    QVERIFY(timer.running);
    s.runAutosave();
    QTRY_VERIFY_WITH_TIMEOUT(!s.dirty(), kPatience);
    bool back = false;
    window.returnToStart([&](bool ok) { back = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(back, kPatience);
    storage.waitForIdle();
    QTRY_COMPARE_WITH_TIMEOUT(screen->projects().size(), std::size_t(1), kPatience);
    // A copy, because the same entry is used again for the delete after the window has opened and
    // left the project.
    const ProjectEntry entry = screen->projects().front();
    // The path of such an entry is display text, not a place on disk.
    QCOMPARE(entry.path, std::string("浏览器存储"));
    screen->openEntry(entry);
    QTRY_VERIFY_WITH_TIMEOUT(window.editorView(), kPatience);
    QCOMPARE(window.editorView()->session().document().meta->note, std::string("改过"));
    back = false;
    window.returnToStart([&](bool ok) { back = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(back, kPatience);
    bool deleted = false;
    // Deletes directly and reports through the callback; the confirmation dialog that theRoad has
    // to click belongs to the open page.
    screen->deleteEntry(entry, [&](bool ok) { deleted = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(deleted, kPatience);
    storage.waitForIdle();
    QTRY_VERIFY_WITH_TIMEOUT(screen->projects().empty(), kPatience);
  }

  void themeChoiceIsStoredAndAnnounced() {
    start()->setPage(QStringLiteral("settings"));
    start()->settingsPage()->chooseTheme(Theme::Dark);
    QCOMPARE(currentTheme(), Theme::Dark);
    shot("settings-dark");
    // Read from the store itself and not through prefs_, which proves that the choice went past
    // the preferences object.
    QCOMPARE(store_->get("tilw:theme").value_or(""), std::string("dark"));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#14101f"));
    // The theme applies to the whole application, so the light one chosen in initTestCase is put
    // back.
    start()->settingsPage()->chooseTheme(Theme::Light);
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor("#f3f0fa"));
    // Only makes a picture, without any checks, so an ordinary run skips the dialog.
    if (qEnvironmentVariableIsSet("TW_SHOT_DIR")) {
      NewProjectDialog dialog(*storage_, start()->projectFolder(), window_.get());
      // The typed name is ignored: the preview repeats the create page's text, which is enough for
      // the picture.
      dialog.setPreview([this](const QString&) { return start()->createPage()->previewText(); });
      dialog.show();
      QCoreApplication::processEvents();
      dialog.grab().save(qEnvironmentVariable("TW_SHOT_DIR") + QStringLiteral("/new-project-dialog.png"));
    }
  }
};

QTEST_MAIN(UserRoadTest)
#include "user_road_test.moc"
