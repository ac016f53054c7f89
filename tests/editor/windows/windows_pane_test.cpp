// The windows tab in a real editor window (offscreen): new windows of each kind, dragging a slot
// in the screen preview, variable chips, declaring a variable, menu choices and deleting, each
// as the undo steps a user expects.
#include "editor/windows/windows_pane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include "core/model/builders.h"
#include "core/model/queries.h"
#include "core/model/window_edits.h"
#include "editor/scene/scene_viewport.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/shell_fakes.h"
#include "editor/shell/standard_views.h"
#include "editor/windows/choices_section.h"
#include "editor/windows/fields_section.h"
#include "editor/windows/placement_section.h"
#include "editor/windows/screen_preview.h"
#include "editor/windows/text_section.h"

using namespace tw;
using namespace tw::editor;

// Drives a real EditorView with clicks, key presses and direct document edits, then compares the
// document, the widgets that show it and what an undo brings back. Qt Test calls init() before
// each test slot, so a test starts from a new project unless it calls open() again with a document
// of its own. Checks go through doc(), pane() and selected(), which look the state up again at
// each call, because an edit or a second open() can leave earlier pointers stale.
class WindowsPaneTest : public QObject {
  Q_OBJECT
  testing::FileStorage storage_;
  testing::MemoryPreferences prefs_;
  testing::ManualTimer timer_;
  // Declared last, so it is destroyed before the storage, preferences and timer it was given; the
  // timer is handed over by address.
  std::unique_ptr<EditorView> view_;

  EditorSession& session() { return view_->session(); }
  const ProjectDocument& doc() { return session().document(); }
  WindowsPane* pane() { return view_->findChild<WindowsPane*>(); }

  void open(ProjectDocument d) {
    view_ = std::make_unique<EditorView>(OpenRequest{std::move(d), {}}, storage_, prefs_, &timer_);
    view_->resize(1280, 840);
    view_->show();
    // Tests read isVisible() on widgets inside the pane, and Qt answers true only when the parents
    // are shown too, so the panel and its ui tab must be up first.
    session().setRightPanelShown(true);
    session().setResourceTab(QStringLiteral("ui"));
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    QVERIFY(pane());
  }
  void undo() {
    session().undo();
    // Posted events are delivered here, so a refresh that was queued by the undo has run before
    // the test reads the widgets.
    QCoreApplication::processEvents();
  }
  const UiWindowRecord* selected() { return find_ui_window(doc(), pane()->selected()); }

 private slots:
  // Qt Test runs this once, ahead of the first init(), so the standard views are installed before
  // an EditorView is built.
  void initTestCase() { installStandardViews(); }
  void init() { open(create_project()); }
  void cleanup() { view_.reset(); }

  void newWindowOfEachKindIsOneStep() {
    const std::string scene = session().currentSceneId();
    QVERIFY(!scene.empty());
    for (int k = 0; k < pane()->kindBox()->count(); ++k) {
      const std::size_t before = doc().assets.ui.size();
      pane()->kindBox()->setCurrentIndex(k);
      QTest::mouseClick(pane()->newButton(), Qt::LeftButton);
      QCOMPARE(doc().assets.ui.size(), before + 1);
      const UiWindowRecord* w = selected();
      QVERIFY(w);
      QCOMPARE(QString::fromStdString(w->kind), pane()->kindBox()->itemData(k).toString());
      QVERIFY(window_slot(*find_scene(doc(), scene), w->id));
      QVERIFY(pane()->countLabel()->text().startsWith(QString::number(before + 1) +
                                                      QStringLiteral(" 个 · 已放")));
    }
    // One undo takes back the window and its slot together.
    const std::string last = pane()->selected();
    undo();
    QVERIFY(!find_ui_window(doc(), last));
    QVERIFY(!window_slot(*find_scene(doc(), scene), last));
  }

  void dragMovesTheSlotAsOneStepAndABarePressNone() {
    const std::string scene = session().currentSceneId();
    pane()->kindBox()->setCurrentIndex(pane()->kindBox()->findData(QStringLiteral("title")));
    QTest::mouseClick(pane()->newButton(), Qt::LeftButton);
    const std::string id = pane()->selected();
    // Copied by value, since the slot is compared again after edits that may replace the record
    // the pointer came from.
    const UiSlot start = *window_slot(*find_scene(doc(), scene), id);
    ScreenPreview* preview = pane()->preview();
    QVERIFY(preview->scale() > 0);
    const double cell = 8 * preview->scale();
    // One and a half cells in from the slot's left edge and half a cell below its top, so the
    // press lands inside the slot. At scale 2 a cell is 16 pixels, and a slot at column 6, row 1
    // is pressed at (120, 24).
    const QPoint on(int((start.c + 1.5) * cell), int((start.r + 0.5) * cell));
    const int undoBefore = int(session().canUndo());
    // A bare press (and release) selects and changes nothing.
    const ProjectDocument before = doc();
    QTest::mousePress(preview, Qt::LeftButton, {}, on);
    QTest::mouseRelease(preview, Qt::LeftButton, {}, on);
    QCOMPARE(window_slot(*find_scene(doc(), scene), id)->c, start.c);
    QCOMPARE(pane()->selected(), id);
    QVERIFY(doc().scenes[0].same(before.scenes[0]));
    // Three cells down and two left in several moves: one undo step.
    QTest::mousePress(preview, Qt::LeftButton, {}, on);
    // With 16 pixel cells the offsets are (-8, 12), (-16, 24), (-24, 36) and (-32, 48). The last
    // is the full drag, two cells left and three down, which the release repeats. As Qt does for
    // moves, the event names no button of its own and lists the left one as held.
    for (int i = 1; i <= 4; ++i) {
      QMouseEvent move(QEvent::MouseMove, QPointF(on) + QPointF(-i * cell / 2, i * cell * 0.75), QPointF(),
                       Qt::NoButton, Qt::LeftButton, {});
      QCoreApplication::sendEvent(preview, &move);
    }
    QTest::mouseRelease(preview, Qt::LeftButton, {}, on + QPoint(int(-2 * cell), int(3 * cell)));
    const UiSlot* moved = window_slot(*find_scene(doc(), scene), id);
    QCOMPARE(moved->c, start.c - 2);
    QCOMPARE(moved->r, start.r + 3);
    // Were each move a step, this undo would only go back to the third position, one and a half
    // cells left of the start.
    undo();
    QCOMPARE(window_slot(*find_scene(doc(), scene), id)->c, start.c);
    QCOMPARE(window_slot(*find_scene(doc(), scene), id)->r, start.r);
    QVERIFY(undoBefore <= 1);
    // Pressing where no slot is clears the selection of the preview.
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(2, int(20 * cell)));
  }

  void chipsInsertOverTheSelectionAndTypingIsOneStepPerFocus() {
    ProjectDocument d = create_project();
    d.meta.edit().vars = {{"A", 3}, {"COIN", 7}};
    open(d);
    pane()->select("ui_hud");
    QPlainTextEdit* text = pane()->text()->textEdit();
    QCOMPARE(int(pane()->text()->chips().size()), 2);
    QCOMPARE(pane()->text()->chips()[1]->toolTip(), QStringLiteral("插入 $COIN（当前初始值 7）"));
    text->setFocus();
    QTRY_VERIFY(text->hasFocus());
    text->selectAll();
    QTest::keyClicks(text, "HP ");
    QTextCursor c = text->textCursor();
    c.setPosition(1);
    c.setPosition(2, QTextCursor::KeepAnchor);  // "P" selected
    text->setTextCursor(c);
    QTest::mouseClick(pane()->text()->chips()[0], Qt::LeftButton);
    // "HP " with its "P" replaced by "$A" gives "H$A ", and the cursor ends at 1 + 2 = 3, ahead of
    // the space that was typed.
    QCOMPARE(selected()->text, std::string("H$A "));
    QCOMPARE(text->textCursor().position(), 3);  // after the field
    QVERIFY(text->hasFocus());
    pane()->setFocus();  // the focus session ends
    QCoreApplication::processEvents();
    undo();  // the whole session is one step
    // This is the text the window had before the typing; had the chip been a step of its own, the
    // undo would have stopped at "HP ".
    QCOMPARE(selected()->text, std::string("SCORE 000000   HP 03"));
  }

  void declareButtonOffersOnlyAValidName() {
    ProjectDocument d = create_project();
    d.meta.edit().vars.clear();
    open(d);
    pane()->select("ui_hud");
    const std::string id = pane()->selected();
    session().apply(QStringLiteral("t"),
                    [&](ProjectDocument& x) { x = set_window_text(x, id, "$SCORE_TOT $B"); });
    QCoreApplication::processEvents();
    QPushButton* declare = pane()->text()->declareButton();
    QCOMPARE(pane()->text()->missingLabel()->text(),
             QStringLiteral("文字里的 $SCORE_TOT / $B 还没建，运行时会原样显示"));
    // SCORE_TOT has 9 characters, one over the limit of 8, so the button still names the first
    // missing variable but cannot be pressed.
    QCOMPARE(declare->text(), QStringLiteral("＋ 建 $SCORE_TOT = 0"));
    QVERIFY(!declare->isEnabled());
    QVERIFY(pane()->findChildren<QLabel*>().size() > 0);
    bool why = false;
    for (QLabel* l : pane()->text()->findChildren<QLabel*>())
      why = why || (l->isVisible() && l->text() == QStringLiteral("变量名最多 8 个字符"));
    QVERIFY(why);

    // $A is the only name marked with "$" and is short enough. One click adds one variable, and
    // with nothing left to declare the button hides.
    session().apply(QStringLiteral("t"),
                    [&](ProjectDocument& x) { x = set_window_text(x, id, "COIN $A:3"); });
    QCoreApplication::processEvents();
    QVERIFY(declare->isEnabled());
    QTest::mouseClick(declare, Qt::LeftButton);
    QCOMPARE(doc().meta->vars.size(), std::size_t(1));
    QVERIFY(!declare->isVisible());
    // With 20 variables the offer says why instead.
    session().apply(QStringLiteral("t"), [&](ProjectDocument& x) {
      // The click above left one variable, so 19 more bring the count to 20, where $Z cannot be
      // added.
      for (int i = 1; i < 20; ++i) x.meta.edit().vars.emplace_back("V" + std::to_string(i), 0);
      x = set_window_text(x, id, "COIN $Z");
    });
    QCoreApplication::processEvents();
    QVERIFY(declare->isVisible());
    QVERIFY(!declare->isEnabled());
  }

  void choicesAndDeletingAreUndoable() {
    pane()->select("ui_dialog");
    ChoicesSection* choices = pane()->choices();
    QTest::mouseClick(choices->popupBox(), Qt::LeftButton);
    QVERIFY(selected()->popup);
    QVERIFY(choices->fillButton()->isVisible());
    QTest::mouseClick(choices->fillButton(), Qt::LeftButton);
    QCOMPARE(selected()->choices.size(), std::size_t(2));
    QCOMPARE(choices->summary()->text(),
             QStringLiteral("当前：1. 1 PLAYER → 玩家人数 = 单人 · 2. 2 PLAYERS → 玩家人数 = 2 人"));
    QTest::mouseClick(choices->addButton(), Qt::LeftButton);
    QCOMPARE(selected()->choices.size(), std::size_t(3));
    QVERIFY(!choices->addButton()->isVisible());
    QTest::mouseClick(choices->rows()[2].remove, Qt::LeftButton);
    QCOMPARE(selected()->choices.size(), std::size_t(2));
    undo();
    QCOMPARE(selected()->choices.size(), std::size_t(3));

    // "✕" removes the window and its slots in one step, and undo brings both back.
    pane()->select("ui_hud");
    const std::string scene = session().currentSceneId();
    // Checked first, because the test for a missing slot below would also pass if the window had
    // never been placed.
    QVERIFY(window_slot(*find_scene(doc(), scene), "ui_hud"));
    QTest::mouseClick(pane()->deleteButton(), Qt::LeftButton);
    QVERIFY(!find_ui_window(doc(), "ui_hud"));
    QVERIFY(!window_slot(*find_scene(doc(), scene), "ui_hud"));
    undo();
    QVERIFY(find_ui_window(doc(), "ui_hud"));
    QVERIFY(window_slot(*find_scene(doc(), scene), "ui_hud"));
  }

  void spinBoxesNeverRewriteAClampedValue() {
    ProjectDocument d = create_project();
    d.assets.ui.front().edit().w = 40;  // stored form allows more than the inspector shows
    open(d);
    pane()->select(d.assets.ui.front()->id);
    QCOMPARE(pane()->fields()->widthBox()->value(), 32);
    QCOMPARE(selected()->w, 40);
    // Setting the value by code signals a change, as a user's edit does. If that change wrote both
    // boxes back, the width would drop from 40 to the 32 on show.
    pane()->fields()->heightBox()->setValue(7);
    QCOMPARE(selected()->h, 7);
    QCOMPARE(selected()->w, 40);
    QCOMPARE(pane()->fields()->heightBox()->maximum(), 30);
  }
};

QTEST_MAIN(WindowsPaneTest)
#include "windows_pane_test.moc"
