// A lesson in a real editor window, offscreen: started from the wizard's catalogue, worked
// through the panes, advanced by the panel's timer, restarted and moved on with its buttons.
#include "editor/lessons/lesson_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/lessons/lesson.h"
#include "editor/lessons/core_lesson_catalogue.h"
#include "editor/resources/sprites_pane.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/shell_fakes.h"
#include "editor/shell/standard_views.h"
#include "editor/start/start_screen.h"

using namespace tw;
using namespace tw::editor;
using namespace tw::editor::testing;

// Runs a LessonPanel inside a whole MainWindow that start() builds for one lesson id. The slots
// then emit session events, edit the document or press the panel's buttons, and read the outcome
// from the progress label and the session. Progress after an event or edit is checked with
// retrying macros, because the panel notices it later and not inside the call. The window is
// handed the storage, preferences and catalogue declared above it, so those members must stay
// ahead of window_ to outlive it.
class LessonPanelTest : public QObject {
  Q_OBJECT
  FileStorage storage_;
  MemoryPreferences prefs_;
  ManualTimer timer_;
  CoreLessonCatalogue lessons_;
  std::unique_ptr<MainWindow> window_;

  EditorSession& session() { return window_->editorView()->session(); }
  LessonPanel* panel() { return window_->editorView()->findChild<LessonPanel*>(); }
  // Takes the third label in the order findChildren returns them, so a label added ahead of it in
  // the panel makes the progress checks read the wrong text.
  QString progress() { return panel()->findChildren<QLabel*>().at(2)->text(); }

  void start(const std::string& id) {
    window_ = std::make_unique<MainWindow>(storage_, prefs_, &lessons_);
    // The manual timer takes over autosaving before the window is shown, so no save falls due by
    // the clock during a lesson.
    window_->setAutosaveTimer(&timer_);
    window_->resize(1280, 840);
    window_->show();
    window_->startScreen()->startLesson(id);
    QTRY_VERIFY(window_->editorView());
    QVERIFY(panel());
  }

 private slots:
  void initTestCase() { installStandardViews(); }
  // Runs after each slot, also after a failed check, so no window is carried over into the next
  // lesson.
  void cleanup() { window_.reset(); }

  void lessonOneByItsEvents() {
    start("runner");
    LessonPanel* p = panel();
    QCOMPARE(p->accessibleName(), QStringLiteral("向导工程教学"));
    QCOMPARE(progress(), QStringLiteral("第 1 / 4 步"));
    QVERIFY(!p->nextButton()->isEnabled());
    QCOMPARE(p->nextButton()->toolTip(), QStringLiteral("先完成上面的条件"));
    // The panel floats inside the page area, above its bottom edge.
    const QRect area = window_->editorView()->findChild<QWidget*>(QStringLiteral("twPage"))->geometry();
    // geometry() is relative to the parent widget, so this comparison relies on the page and the
    // panel sharing one origin.
    QVERIFY(area.contains(p->geometry()));
    // A tab the step does not allow is refused.
    session().setResourceTab(QStringLiteral("audio"));
    QCOMPARE(session().resourceTab(), QStringLiteral("images"));
    emit session().lessonEvent(QStringLiteral("panel brush"), QStringLiteral("ground"));
    QTRY_COMPARE(progress(), QStringLiteral("第 2 / 4 步"));
    // Six separate edits lay ground in columns 0 to 5 of row 29, which is enough to finish step 2.
    for (int c = 0; c < 6; ++c)
      session().apply(QStringLiteral("画"),
                      [&](ProjectDocument& d) { d.scenes[0].edit().tiles.set(c, 29, "ground"); });
    QTRY_COMPARE(progress(), QStringLiteral("第 3 / 4 步"));
    session().setResourceTab(QStringLiteral("sprites"));
    // The goblin entity is written straight into the document instead of being dropped on the map;
    // step 3 is met by the record.
    session().apply(QStringLiteral("放"), [](ProjectDocument& d) {
      EntityRecord e;
      e.id = "en_g";
      e.spriteId = "goblin";
      d.scenes[0].edit().entities.push_back(e);
    });
    QTRY_COMPARE(progress(), QStringLiteral("第 4 / 4 步"));
    QCOMPARE(session().lessonTarget(), QStringLiteral("run"));
    session().requestRun();
    QTRY_COMPARE(progress(), QStringLiteral("已完成"));
    QVERIFY(p->nextLessonButton()->isVisible());
    QCOMPARE(p->nextLessonButton()->toolTip(), QStringLiteral("进入第 2 课 · 金币计分"));
    // Gives the event loop a moment to handle pending layout and paint events before the grab.
    QTest::qWait(10);
    const QImage shot = window_->grab().toImage();
    QVERIFY(!shot.isNull());

    // Next lesson: a fresh practice document without a location, a clean history, the new id.
    p->nextLessonButton()->click();
    // session() and progress() look their objects up on each call, so the checks from here on do
    // not depend on widgets of the finished lesson.
    QTRY_COMPARE(session().lessonId(), std::string("score"));
    QCOMPARE(session().document().meta->name, std::string("向导 · 金币计分"));
    QVERIFY(session().document().location.empty());
    QVERIFY(!session().canUndo());
    QVERIFY(!session().dirty());
    QCOMPARE(progress(), QStringLiteral("第 1 / 5 步"));
    QCOMPARE(session().lessonTarget(), QString());
  }

  void restartDiscardsTheChanges() {
    start("score");
    session().apply(QStringLiteral("变量"),
                    [](ProjectDocument& d) { d.meta.edit().vars.emplace_back("A", 0); });
    QTRY_COMPARE(progress(), QStringLiteral("第 2 / 5 步"));
    // Going back makes step 1 current again although its condition was already met, and the next
    // button then offers a skip.
    panel()->prevButton()->click();
    QCOMPARE(panel()->nextButton()->text(), QStringLiteral("跳到下一步"));
    panel()->restartButton()->click();
    // Compared without a retry, unlike the step advance above: the restart must be complete when
    // click() returns.
    QCOMPARE(progress(), QStringLiteral("第 1 / 5 步"));
    QVERIFY(session().document().meta->vars.empty());
    QVERIFY(!session().canUndo());
    QCOMPARE(session().resourceTab(), QStringLiteral("images"));
    QCOMPARE(session().statusMessage(), QStringLiteral("已重新开始这一课"));
  }

  void pickingTheFrogInTheSpritesPaneCompletesTheStep() {
    start("actor");
    session().setResourceTab(QStringLiteral("sprites"));
    auto* pane = window_->editorView()->findChild<SpritesPane*>();
    // The pane pointer is fetched once and only its visibility is waited for, so the pane has to
    // exist as soon as the tab is set.
    QTRY_VERIFY(pane && pane->isVisible());
    // No lesson event is emitted by hand here; selecting in the pane has to be enough to complete
    // the step.
    pane->select("frog");
    QTRY_COMPARE(progress(), QStringLiteral("第 2 / 6 步"));
  }

  void dragKeepsThePanelInside() {
    start("runner");
    LessonPanel* p = panel();
    QWidget* h = p->header();
    const QRect area = window_->editorView()->findChild<QWidget*>(QStringLiteral("twPage"))->geometry();
    QTest::mousePress(h, Qt::LeftButton, {}, QPoint(40, 10));
    // A hand-built move can carry a global position 5000 pixels up and to the left, with the left
    // button held as in a real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 10),
                     h->mapToGlobal(QPointF(40, 10)) - QPointF(5000, 5000), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(h, &move);
    QTest::mouseRelease(h, Qt::LeftButton, {}, QPoint(40, 10));
    QVERIFY(p->moved());
    // The far target is clamped to the page's top left corner plus a margin of 8 pixels on both
    // axes.
    QCOMPARE(p->pos(), QPoint(area.left() + 8, area.top() + 8));
  }
};

QTEST_MAIN(LessonPanelTest)
#include "lesson_panel_test.moc"
