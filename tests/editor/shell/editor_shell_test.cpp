// The editor frame driven as a user drives it: edits through the shell, undo and redo from the
// menu and the keyboard, saving, automatic saving with an injected countdown, tabs, toasts,
// returning to the start screen and closing the window.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/util/clock.h"
#include "editor/shell/action_registry.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/failure_card.h"
#include "editor/shell/main_window.h"
#include "editor/shell/theme.h"
#include "editor/shell/toast_overlay.h"
#include "editor/shell/view_slots.h"
#include "editor/start/start_screen.h"
#include "editor/support/window_fixture.h"
#include "shell_fakes.h"

using namespace tw;
using namespace tw::editor;
using namespace tw::editor::testing;

namespace {
void rename(EditorSession& s, const std::string& name) {
  s.apply(QStringLiteral("改名"), [&](ProjectDocument& d) { d.meta.edit().name = name; });
}

// A missing or unreadable file gives an empty string, so a save that never happened shows up as a
// failed comparison. The files written in these tests hold just the project name, which tells the
// tests which edit reached the disk.
QString fileText(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// A file the editor cannot write. Permissions do not stop root, so a directory takes the
// file's place then.
void makeUnwritable(const QString& path) {
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  QFile probe(path);
  // Append mode probes for write access without emptying the file. If the open succeeds, the
  // permissions did not hold, and the directory put in the file's place makes later writes fail.
  if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
    probe.close();
    QFile::remove(path);
    QDir().mkpath(path);
  }
}
}  // namespace

// Each test gets a new window from init(), built on the fixture's fake storage, preferences, clock
// and countdown, and cleanup() closes it again. Tests steer the fakes by queueing dialog answers,
// holding saves or advancing the clock, act through the session, the actions or key presses, and
// then compare the session's state with the file on disk. The temporary folder and
// application-wide state such as the theme and the pane factories outlive a single test, so a test
// that changes the latter puts it back.
class EditorShellTest : public QObject, public WindowFixture {
  Q_OBJECT
  QTemporaryDir dir_;
  // Messages of the unsaved-changes prompts shown so far; the size tells a test how often the user
  // was asked.
  std::vector<QString> prompts_;
  // Read when the prompt appears, not when it is installed, so a test can change its answer
  // between two attempts to leave.
  UnsavedChoice answer_ = UnsavedChoice::Cancel;

  // The folder lasts as long as the test object, so files from earlier tests are still there.
  // Tests that read a file back each use a name of their own.
  std::string path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)).toStdString(); }

  // An empty lesson id opens an ordinary project. With an id the document counts as lesson
  // practice, which changes the rules for autosaving and for asking before leaving.
  void open(ProjectDocument doc, std::string lesson = {}) {
    window_->openDocument(OpenRequest{std::move(doc), std::move(lesson)});
  }

 private slots:
  void init() {
    // The fakes are reset before the window is shown, so it starts without leftovers such as the
    // stored "tilw:panel" value, queued dialog answers or save counts from the previous test. A
    // countdown left running would also make the checks that nothing is armed fail.
    storage_ = FileStorage();
    prefs_ = MemoryPreferences();
    timer_.running = false;
    prompts_.clear();
    answer_ = UnsavedChoice::Cancel;
    QVERIFY(showWindow());
    window_->setUnsavedPrompt([this](QWidget*, const QString& message) {
      prompts_.push_back(message);
      return answer_;
    });
  }
  void cleanup() { closeWindow(); }

  void fiftyOneEditsAndUndos() {
    open(sampleDocument(path("a.tilwproj.json")));
    // The history holds 50 steps. The 51 edits leave the name at e51 and push out the oldest step,
    // so 50 undos lead back to e1 and the name from before e1 is out of reach.
    for (int i = 1; i <= 51; ++i) rename(session(), "e" + std::to_string(i));
    for (int i = 0; i < 50; ++i) QVERIFY(actions().trigger("edit.undo"));
    QCOMPARE(session().document().meta->name, std::string("e1"));
    QVERIFY(!actions().action("edit.undo")->isEnabled());
    QVERIFY(!actions().trigger("edit.undo"));  // the 51st undo does nothing
    QCOMPARE(session().document().meta->name, std::string("e1"));
    // The refused 51st undo leaves the message of the last successful one standing.
    QCOMPARE(session().statusMessage(), QStringLiteral("已撤销"));
    QVERIFY(actions().trigger("edit.redo"));
    QCOMPARE(session().statusMessage(), QStringLiteral("已重做"));
    QCOMPARE(session().document().meta->name, std::string("e2"));
  }

  void editAfterUndoEmptiesRedoButANoOpEditDoesNot() {
    open(sampleDocument(path("a.tilwproj.json")));
    rename(session(), "one");
    actions().trigger("edit.undo");
    QVERIFY(actions().action("edit.redo")->isEnabled());
    // A click that changes nothing keeps the redo history.
    session().apply(QStringLiteral("无"), [](ProjectDocument& d) { d.scenes.front().edit(); });
    // edit() was called on the scene but no value changed. If that counted as a step, merely
    // touching a scene would throw away the undone "one".
    QVERIFY(actions().action("edit.redo")->isEnabled());
    rename(session(), "two");
    QVERIFY(!actions().action("edit.redo")->isEnabled());
    QVERIFY(!session().canRedo());
  }

  void undoAndRedoNameTheirStep() {
    open(sampleDocument(path("label.tilwproj.json")));
    auto* undoButton = window_->findChild<QToolButton*>(QStringLiteral("twTop_edit_undo"));
    QVERIFY(undoButton);
    QCOMPARE(actions().action("edit.undo")->text(), QStringLiteral("撤销"));
    QCOMPARE(undoButton->toolTip(), QStringLiteral("撤销 (Ctrl+Z)"));
    session().apply(QStringLiteral("重命名场景"),
                    [](ProjectDocument& d) { d.scenes.front().edit().name = "序章"; });
    // The action's text carries the label given to apply(), and the button's tooltip is that same
    // text with the shortcut added.
    QCOMPARE(actions().action("edit.undo")->text(), QStringLiteral("撤销：重命名场景"));
    QCOMPARE(undoButton->toolTip(), QStringLiteral("撤销：重命名场景 (Ctrl+Z)"));
    QVERIFY(actions().trigger("edit.undo"));
    // That was the only step, so the undo text falls back to the bare word while the label moves
    // over to redo.
    QCOMPARE(actions().action("edit.undo")->text(), QStringLiteral("撤销"));
    QCOMPARE(actions().action("edit.redo")->text(), QStringLiteral("重做：重命名场景"));
    // The tab follows the scene's name back.
    QCOMPARE(session().tabs().tabs().front().label, session().document().scenes.front()->name);
  }

  void undoKeepsTheSaveAsPath() {
    const std::string first = path("first.tilwproj.json"), second = path("second.tilwproj.json");
    open(sampleDocument(first));
    rename(session(), "changed");
    // The fake save dialog hands out this path in place of a user's choice.
    storage_.dialogAnswers = {second};
    actions().trigger("file.saveAs");
    QCOMPARE(session().document().location, second);
    QVERIFY(!session().dirty());
    // The undo takes the name back from "changed" to "测试工程", but the location is not part of what
    // it restores. Otherwise the next Ctrl+S would write to the first file again.
    actions().trigger("edit.undo");
    QCOMPARE(session().document().location, second);
    const int dialogs = storage_.dialogs;
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(storage_.dialogs, dialogs);  // no dialog: the save went to the new file
    // The old name in the new file shows that the save wrote the document as it stood after the
    // undo, not a second copy of "changed".
    QCOMPARE(fileText(second), QStringLiteral("测试工程"));
    QCOMPARE(session().statusMessage(), QStringLiteral("已保存到 ") + QString::fromStdString(second));
  }

  void textFieldKeepsCtrlZButCtrlSSaves() {
    open(sampleDocument(path("field.tilwproj.json")));
    rename(session(), "edited");
    // The field is a child of the editor view, so its key presses compete with the window's
    // shortcuts just as those of a real panel field do.
    auto* field = new QLineEdit(window_->editorView());
    field->show();
    field->setFocus();
    QTest::keyClicks(field, "abc");
    QCOMPARE(field->text(), QStringLiteral("abc"));
    // The field joins the three typed letters into one undo step, so a single Ctrl+Z empties it.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());                                // the field undid its typing
    QCOMPARE(session().document().meta->name, std::string("edited"));  // the project did not
    QTest::keyClick(field, Qt::Key_F5);                                // no play-test from a text field
    // F5 answers with a toast when it reaches the play action, so an empty list shows that the key
    // never got there.
    QVERIFY(window_->toasts()->visibleTexts().isEmpty());
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!session().dirty());
    QCOMPARE(fileText(path("field.tilwproj.json")), QStringLiteral("edited"));
    QCOMPARE(field->text(), QString());
  }

  void autosaveAfterTheCountdown() {
    open(sampleDocument(path("auto.tilwproj.json")));
    // Opening leaves the document clean, so there is nothing to count down for; the first edit
    // arms the timer.
    QVERIFY(!timer_.running);
    rename(session(), "auto");
    QVERIFY(timer_.running);
    // Called directly in place of the countdown running out, which keeps the test free of real
    // waiting.
    session().runAutosave();
    QVERIFY(!session().dirty());
    QCOMPARE(fileText(path("auto.tilwproj.json")), QStringLiteral("auto"));
  }

  void changeDuringARunningSaveStaysDirty() {
    open(sampleDocument(path("slow.tilwproj.json")));
    rename(session(), "first");
    // With saves held, the write stays unfinished until release(), which leaves room for an edit
    // in between.
    storage_.holdSaves = true;
    session().save();
    QVERIFY(session().saving());
    rename(session(), "second");  // typed while the file is being written
    storage_.release();
    // The finished save covers only "first". Marking the document clean here would lose "second",
    // because nothing would arm the countdown for it.
    QVERIFY(session().dirty());
    QVERIFY(timer_.running);  // armed again for the later change
    // Without this the autosave below would be held as well and the document would stay dirty.
    storage_.holdSaves = false;
    session().runAutosave();
    QVERIFY(!session().dirty());
    QCOMPARE(fileText(path("slow.tilwproj.json")), QStringLiteral("second"));
  }

  void lessonIsNeverAutosavedUntilSavedByDialog() {
    open(sampleDocument(), "lesson1");
    rename(session(), "practice");
    QVERIFY(!timer_.running);
    // Calling it without an armed countdown checks that the autosave itself refuses a lesson, not
    // just that the timer stays off.
    session().runAutosave();
    QCOMPARE(storage_.saves, 0);
    storage_.dialogAnswers = {path("lesson.tilwproj.json")};
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(storage_.dialogs, 1);
    QCOMPARE(session().document().location, path("lesson.tilwproj.json"));
    rename(session(), "practice 2");
    QVERIFY(timer_.running);  // now it has a place, autosave works
  }

  void autosaveStopsAfterThreeFailures() {
    const std::string file = path("readonly.tilwproj.json");
    // Creates an empty file, closed again at the end of the statement, so that makeUnwritable()
    // has something to take the permissions from.
    QFile(QString::fromStdString(file)).open(QIODevice::WriteOnly);
    makeUnwritable(QString::fromStdString(file));
    open(sampleDocument(file));
    for (int i = 0; i < 3; ++i) {
      rename(session(), "try" + std::to_string(i));
      QVERIFY2(timer_.running, "armed");
      // Cleared by hand so that the check in the next round sees a new arming and not the one from
      // this round.
      timer_.running = false;
      session().runAutosave();
      QVERIFY(session().dirty());
    }
    QCOMPARE(session().saveState().auto_failures(), 3);
    const int saves = storage_.saves;
    // After three failures in a row a further edit no longer arms the countdown, and even a direct
    // runAutosave() does not reach the storage: the save count stays where it was.
    rename(session(), "more");
    QVERIFY(!timer_.running);
    session().runAutosave();
    QCOMPARE(storage_.saves, saves);
    // A manual save still runs and reports the failure.
    clock_.advance(1000);
    // The clock has just moved 1000 ms, beyond the 400 ms in which a repeated toast is dropped, so
    // an earlier failure message with the same text cannot swallow this one.
    actions().trigger("file.save");
    QCOMPARE(storage_.saves, saves + 1);
    QVERIFY(window_->toasts()->visibleTexts().last().startsWith(QStringLiteral("保存失败：save_project: ")));
  }

  void identicalToastsWithin400MsShowOnce() {
    window_->toasts()->showToast(QStringLiteral("工程已保存"), ToastKind::Ok);
    clock_.advance(300);
    window_->toasts()->showToast(QStringLiteral("工程已保存"), ToastKind::Ok);
    QCOMPARE(window_->toasts()->visibleTexts().size(), 1);
    // Now 500 ms after the first toast but only 200 ms after the dropped one. That a second toast
    // appears shows that the 400 ms count from the toast last shown; a dropped repeat does not
    // extend them.
    clock_.advance(200);
    window_->toasts()->showToast(QStringLiteral("工程已保存"), ToastKind::Ok);
    QCOMPARE(window_->toasts()->visibleTexts().size(), 2);
  }

  void aToastFloatsOverTheModalDialogInFront() {
    auto* dialog = new QDialog(window_.get());
    dialog->resize(520, 400);
    // open() returns at once, unlike exec(), so the test can go on while the dialog is modal.
    dialog->open();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(QApplication::activeModalWidget(), dialog);
    window_->toasts()->showToast(QStringLiteral("NES 已导出"), ToastKind::Ok);
    // The overlay is looked up below the dialog, not the main window: a toast left in the main
    // window would be covered by the dialog.
    auto* over = dialog->findChild<ToastOverlay*>(QStringLiteral("twToasts"));
    QVERIFY(over && over->isVisible());
    QVERIFY(dialog->rect().contains(over->geometry()));
    QVERIFY(!over->geometry().isEmpty());
    QVERIFY(window_->toasts()->findChildren<QLabel*>().isEmpty());  // nothing hidden behind the dialog
    // The main window's overlay still reports the text, so callers need not know where the toast
    // is drawn.
    QCOMPARE(window_->toasts()->visibleTexts(), QStringList{QStringLiteral("NES 已导出")});
    // It stays in front of what the dialog adds afterwards.
    auto* late = new QPushButton(QStringLiteral("后来的按钮"), dialog);
    late->show();
    // Qt keeps a widget's children in stacking order, so the last widget in the list is the one in
    // front. A button added later would normally land there, which means the overlay has to raise
    // itself again.
    QWidgetList stack;
    for (QObject* child : dialog->children())
      if (auto* w = qobject_cast<QWidget*>(child)) stack << w;
    QCOMPARE(stack.last(), over);
    // With the dialog gone, toasts are the main window's again.
    delete dialog;
    window_->toasts()->showToast(QStringLiteral("卡带图已导出"), ToastKind::Ok);
    QCOMPARE(window_->toasts()->findChildren<QLabel*>().size(), 1);
    QCOMPARE(window_->toasts()->visibleTexts(), QStringList{QStringLiteral("卡带图已导出")});
  }

  void lastSceneTabCannotBeClosed() {
    open(sampleDocument(path("tabs.tilwproj.json")));
    // sc_a is the only scene tab here, and a session needs at least one to return to.
    QVERIFY(!session().closeTab("sc_a"));
    actions().trigger("help.project");
    QCOMPARE(session().tabs().active(), std::string("project"));
    // The project page is a tab without a scene, so there is no current scene while it is active.
    // Closing it falls back to sc_a.
    QVERIFY(session().currentSceneId().empty());
    QVERIFY(session().closeTab("project"));
    QCOMPARE(session().currentSceneId(), std::string("sc_a"));
    session().openScene("sc_b");
    // sc_b can be closed because sc_a is still open; the rule protects the last scene tab, not
    // particular scenes.
    QVERIFY(session().closeTab("sc_b"));
    QCOMPARE(session().tabs().tabs().size(), std::size_t(1));
  }

  void returnSavesADirtyProject() {
    const std::string file = path("ret.tilwproj.json");
    open(sampleDocument(file));
    rename(session(), "before return");
    // Two hours on, so that a default name kept from when the window was created can be told apart
    // from one made on return.
    clock_.advance(2 * 3600 * 1000);
    bool shown = false;
    window_->returnToStart([&](bool ok) { shown = ok; });
    // The fake storage finishes a save at once unless it is held, so the callback has already run
    // when returnToStart() comes back.
    QVERIFY(shown);
    QCOMPARE(window_->startScreen()->defaultName(), defaultProjectName(clock_.now_ms()));  // named afresh
    QVERIFY(!window_->editorView());
    QCOMPARE(fileText(file), QStringLiteral("before return"));
    QVERIFY(prompts_.empty());
  }

  void returnAsksWhenTheSaveFails() {
    const std::string file = path("gone/ret.tilwproj.json");  // the folder does not exist
    open(sampleDocument(file));
    rename(session(), "unsaved");
    answer_ = UnsavedChoice::Cancel;
    window_->returnToStart();
    // The project has a location, so the save is tried first and the question comes up only
    // because it failed.
    QCOMPARE(prompts_.size(), std::size_t(1));
    QVERIFY(window_->editorView());  // cancelled: still editing, nothing lost
    answer_ = UnsavedChoice::Save;   // save elsewhere through the dialog
    // Choosing to save after a failure has to ask for another place, since the project's own path
    // would fail again.
    storage_.dialogAnswers = {path("elsewhere.tilwproj.json")};
    window_->returnToStart();
    QVERIFY(!window_->editorView());
    QCOMPARE(fileText(path("elsewhere.tilwproj.json")), QStringLiteral("unsaved"));
  }

  void returnAsksForAnUnsavedNewDocumentButNotForALesson() {
    open(sampleDocument());
    rename(session(), "nowhere");
    answer_ = UnsavedChoice::Discard;
    window_->returnToStart();
    QCOMPARE(prompts_.size(), std::size_t(1));
    QVERIFY(!window_->editorView());
    open(sampleDocument(), "lesson1");
    rename(session(), "practice");
    window_->returnToStart();
    // Still one prompt, the one for the new document. The edited lesson is also unsaved but is
    // left without a question, as practice is not meant to be kept.
    QCOMPARE(prompts_.size(), std::size_t(1));
    QVERIFY(!window_->editorView());
  }

  void closingTheWindowSavesFirst() {
    const std::string file = path("close.tilwproj.json");
    open(sampleDocument(file));
    rename(session(), "closing");
    window_->close();  // the first close waits for the save, which then closes the window
    // The window may close only after close() has returned, so this polls instead of checking
    // once.
    QTRY_VERIFY(!window_->isVisible());
    QCOMPARE(fileText(file), QStringLiteral("closing"));
  }

  void quitClosesTheWindowAsItsCloseButtonDoes() {
    open(sampleDocument());  // never saved: leaving asks first
    QCOMPARE(actions().action("file.quit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QVERIFY(window_->menuBar()->actions().first()->menu()->actions().contains(actions().action("file.quit")));
    rename(session(), "quitting");
    // trigger() reports that the action ran, not that the window closed: with the answer still at
    // Cancel the prompt is shown and the window stays.
    QVERIFY(actions().trigger("file.quit"));
    QCOMPARE(prompts_.size(), std::size_t(1));
    QVERIFY(window_->isVisible());  // 取消 keeps the window and the work
    QCOMPARE(session().document().meta->name, std::string("quitting"));
    answer_ = UnsavedChoice::Discard;
    // The second attempt uses the shortcut and has to ask again, as the earlier cancel must not be
    // remembered as an answer.
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(prompts_.size(), std::size_t(2));
    QTRY_VERIFY(!window_->isVisible());
  }

  void menusCarryTheirAccelerators() {
    open(sampleDocument(path("menu.tilwproj.json")));
    QStringList titles;
    for (QAction* a : window_->menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"文件", "编辑", "视图", "运行", "帮助"}));
    QCOMPARE(actions().action("file.save")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(actions().action("edit.redo")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
    QCOMPARE(actions().action("run.play")->shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(actions().action("view.grid")->text(), QStringLiteral("隐藏网格"));
    actions().trigger("view.grid");
    // The text names what choosing the item will do, so it flips together with the grid's state.
    QCOMPARE(actions().action("view.grid")->text(), QStringLiteral("显示网格"));
    // Play-test is not in this build: it says so.
    QTest::keyClick(window_.get(), Qt::Key_F5);
    QCOMPARE(window_->toasts()->visibleTexts().size(), 1);
    // Ctrl+B hides the right panel and stores it.
    QTest::keyClick(window_.get(), Qt::Key_B, Qt::ControlModifier);
    // The choice goes into the preferences as well as the session, so that it outlives this
    // window.
    QCOMPARE(prefs_.values["tilw:panel"], std::string("off"));
    QVERIFY(!session().rightPanelShown());
  }

  void aFailingPaneShowsTheCardAndRetries() {
    int calls = 0;
    // The factory throws on its first call only, so one registration covers both the failure and
    // the successful retry.
    editorViewSlots().resourcePanes[QStringLiteral("audio")] = [&calls](EditorSession&,
                                                                        QWidget* parent) -> QWidget* {
      if (++calls == 1) throw std::runtime_error("画不出来：测试");
      return new QWidget(parent);
    };
    open(sampleDocument(path("fail.tilwproj.json")));
    session().setResourceTab(QStringLiteral("audio"));
    auto* card = window_->findChild<FailureCard*>();
    QVERIFY(card);
    QVERIFY(card->isVisible());
    // The card shows the exception's own text, which is what a user can pass on when reporting the
    // failure.
    QCOMPARE(card->findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("画不出来：测试"));
    QPushButton* retry = nullptr;
    for (auto* b : card->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("重试")) retry = b;
    QVERIFY(retry);
    retry->click();
    // The pane may be rebuilt and the card removed only after click() has returned, so both are
    // polled.
    QTRY_COMPARE(calls, 2);
    QTRY_VERIFY(!window_->findChild<FailureCard*>());
    // The factory table is shared by every editor view, and this entry refers to the local
    // counter, so it must go before the test ends.
    editorViewSlots().resourcePanes.erase(QStringLiteral("audio"));
  }

  // At the smallest window size the title-bar and status controls stay inside and apart.
  void smallestWindowKeepsControlsApart() {
    open(sampleDocument(path("small.tilwproj.json")));
    window_->resize(1024, 700);
    // If the contents needed more room than this, the window would stay larger and the sizes would
    // never match.
    QTRY_COMPARE(window_->size(), QSize(1024, 700));
    QCoreApplication::processEvents();
    // Maps each visible direct child into window coordinates, checks that it lies fully inside the
    // window and compares it with the ones before it. Touching is allowed: a control at x 0 with
    // width 10 does not intersect one starting at x 10. A failed check leaves only the lambda, so
    // the test goes on to the next bar.
    auto apart = [this](QWidget* bar) {
      QList<QRect> rects;
      for (QWidget* w : bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible() || w->width() == 0) continue;
        const QRect r(w->mapTo(window_.get(), QPoint(0, 0)), w->size());
        QVERIFY2(window_->rect().contains(r), qPrintable(w->objectName()));
        for (const QRect& other : rects) QVERIFY2(!other.intersects(r), qPrintable(w->objectName()));
        rects << r;
      }
    };
    apart(window_->findChild<QWidget*>(QStringLiteral("twTopBar")));
    apart(window_->findChild<QWidget*>(QStringLiteral("twStatusBar")));
    // The pictures are for looking at by hand; without the variable nothing is written and the
    // checks are the same.
    if (qEnvironmentVariableIsSet("TW_SHOT_DIR"))
      window_->grab().save(qEnvironmentVariable("TW_SHOT_DIR") + QStringLiteral("/editor-1024.png"));
    window_->returnToStart();
    QTRY_VERIFY(window_->startScreen());
    QCoreApplication::processEvents();
    if (qEnvironmentVariableIsSet("TW_SHOT_DIR"))
      window_->grab().save(qEnvironmentVariable("TW_SHOT_DIR") + QStringLiteral("/start-1024.png"));
  }

  void commandContextActsOnTheOpenProject() {
    open(sampleDocument(path("cmd.tilwproj.json")));
    CommandContext& ctx = session().commandContext();
    QCOMPARE(ctx.getSceneId().value_or(""), std::string("sc_a"));
    QVERIFY(ctx.apply("命令", [](ProjectDocument& d) { d.meta.edit().name = "来自命令"; }));
    QVERIFY(session().dirty());
    // A command's edit goes into the same history as edits made in the window, so undo and redo
    // work on it by name alone.
    ctx.action("undo", Json());
    QCOMPARE(session().document().meta->name, std::string("测试工程"));
    ctx.action("redo", Json());
    QCOMPARE(session().document().meta->name, std::string("来自命令"));
    ctx.action("grid", Json(false));
    QVERIFY(!session().gridShown());
    ctx.action("grid", Json("yes"));  // only true shows it
    QVERIFY(!session().gridShown());
    ctx.action("grid", Json(true));
    QVERIFY(session().gridShown());
    // A note that is not a string leaves the status line empty instead of showing the number.
    ctx.note(Json(5));
    QCOMPARE(session().statusMessage(), QString());
    ctx.note(Json("你好"));
    QCOMPARE(session().statusMessage(), QStringLiteral("你好"));
    ctx.selectScene("sc_b");
    QCOMPARE(ctx.getSceneId().value_or(""), std::string("sc_b"));
    actions().trigger("help.project");
    // With the project page in front the context reports no scene, rather than the one shown last,
    // so a command cannot act on a scene the user is not looking at.
    QVERIFY(!ctx.getSceneId());
    ctx.action("save", Json());
    QVERIFY(!session().dirty());
  }

  void lessonStepLimitsTheResourceTabs() {
    open(sampleDocument(), "lesson1");
    QStringList events;
    // Collects each lesson event as "name=value", so that one comparison at the end checks both
    // their order and that there are no extra ones.
    connect(&session(), &EditorSession::lessonEvent, this,
            [&](const QString& name, const QString& value) { events << name + QLatin1Char('=') + value; });
    int changes = 0;
    connect(&session(), &EditorSession::lessonDocumentChanged, this, [&] { ++changes; });
    // Only these two tabs may be opened during the step; the second argument is the step's title,
    // which the refusal quotes.
    session().setResourceTabLimit({QStringLiteral("images"), QStringLiteral("entities")},
                                  QStringLiteral("画一块地"));
    auto* tabs = window_->findChild<QTabBar*>(QStringLiteral("twResourceTabs"));
    QVERIFY(tabs);
    QCOMPARE(tabs->tabTextColor(0), themeColours(currentTheme()).accent);  // allowed first: highlighted
    QCOMPARE(tabs->tabTextColor(2), QColor());
    // Tab 2 is outside the limit. The session keeps "images", and the tab bar, which has already
    // moved, must be set back to 0 or it would show a tab that is not open.
    tabs->setCurrentIndex(2);  // the user clicks "精灵"
    QCOMPARE(session().resourceTab(), QStringLiteral("images"));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(window_->toasts()->visibleTexts().last(),
             QStringLiteral("本步骤先完成「画一块地」，条件达成后才能切页"));
    tabs->setCurrentIndex(3);
    QCOMPARE(session().resourceTab(), QStringLiteral("entities"));
    rename(session(), "lesson edit");
    session().undo();  // undo is not reported to the lesson
    session().commandContext().action("run", Json());
    // The refused switch leaves no event, so the list starts with the permitted one. The change
    // count of 1 comes from the rename; had the undo been reported it would be 2.
    QCOMPARE(events, (QStringList{"panel tab=entities", "run=sc_a"}));
    QCOMPARE(changes, 1);
  }

  void systemColourChangeFollowsOnlyWithoutAStoredTheme() {
    applyTheme(Theme::Dark);  // as chosen from a dark system at start, not stored
    QEvent change(QEvent::ThemeChange);
    // sendEvent delivers the event before it returns and does not take ownership, so the event on
    // the stack can be used for both halves.
    QCoreApplication::sendEvent(window_.get(), &change);
    QCOMPARE(currentTheme(), Theme::Light);  // the offscreen platform's colours are light
    // With a stored theme the same event must change nothing, because the user's choice outranks
    // the system's colours.
    prefs_.values["tilw:theme"] = "dark";
    applyTheme(Theme::Dark);
    QCoreApplication::sendEvent(window_.get(), &change);
    QCOMPARE(currentTheme(), Theme::Dark);
    // The theme belongs to the whole application and not to the window, so it is put back for the
    // tests that follow.
    applyTheme(Theme::Light);
  }

  void systemThemeFromThePaletteKeepsLightWhenUnsure() {
    struct Case {
      QColor window, text;
      Theme expected;
    } cases[] = {
        {QColor("#202020"), QColor("#f0f0f0"), Theme::Dark},
        {QColor("#efefef"), QColor("#101010"), Theme::Light},
        {QColor("#7f7f7f"), QColor("#ffffff"), Theme::Light},  // a middling grey: unsure
        {QColor("#202020"), QColor("#303030"), Theme::Light},  // dark but unreadable: unsure
    };
    // Dark is chosen only when the window colour is clearly dark and the text stands out from it.
    // #202020 passes with #f0f0f0 but not with #303030, which is nearly as dark.
    for (const Case& c : cases) {
      QPalette p;
      p.setColor(QPalette::Window, c.window);
      p.setColor(QPalette::WindowText, c.text);
      QCOMPARE(systemTheme(p), c.expected);
      QCOMPARE(startTheme(QStringLiteral("dark"), p), Theme::Dark);  // a stored choice wins
      // "blue" is not a theme name, so it counts as nothing stored and the palette decides.
      QCOMPARE(startTheme(QStringLiteral("blue"), p), c.expected);
    }
  }
};

QTEST_MAIN(EditorShellTest)
#include "editor_shell_test.moc"
