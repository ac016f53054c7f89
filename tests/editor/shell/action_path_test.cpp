// The action path in the real editor window (offscreen): the scene toolbar's buttons, the menus,
// the shortcuts and the command language run the same actions and show one state.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include "core/util/clock.h"
#include "editor/scene/scene_editor.h"
#include "editor/shell/action_registry.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/standard_views.h"
#include "editor/support/window_fixture.h"
#include "shell_fakes.h"

using namespace tw;
using namespace tw::editor;
using namespace tw::editor::testing;

class ActionPathTest : public QObject, public WindowFixture {
  Q_OBJECT
  QToolButton* button(const char* name) {
    return window_->findChild<QToolButton*>(QString::fromLatin1(name));
  }
  QAction* menuItem(const QString& text) {
    for (QAction* top : window_->menuBar()->actions())
      for (QAction* item : top->menu()->actions())
        if (item->text() == text) return item;
    return nullptr;
  }

 private slots:
  void initTestCase() { installStandardViews(); }
  void init() {
    QVERIFY(showWindow());
    window_->openDocument(OpenRequest{sampleDocument(), {}});
    QVERIFY(window_->editorView());
  }
  void cleanup() { closeWindow(); }

  void toolbarMenuAndCommandsAgreeOnTheGrid() {
    QToolButton* grid = button("gridToggle");
    QVERIFY(grid);
    QVERIFY(grid->isChecked());
    QVERIFY(menuItem(QStringLiteral("隐藏网格")));
    // Hidden with the toolbar button: the menu now offers to show it, and choosing that shows it.
    grid->click();
    QVERIFY(!session().gridShown());
    QVERIFY(!grid->isChecked());
    QAction* show = menuItem(QStringLiteral("显示网格"));
    QVERIFY(show);
    show->trigger();
    QVERIFY(session().gridShown());
    QVERIFY(grid->isChecked());
    // The command language's "grid" sets the same state.
    session().commandContext().action("grid", Json(false));
    QVERIFY(!grid->isChecked());
    QVERIFY(menuItem(QStringLiteral("显示网格")));
    session().commandContext().action("grid", Json(false));  // already hidden: stays hidden
    QVERIFY(!session().gridShown());
    session().commandContext().action("grid", Json(true));
    QVERIFY(grid->isChecked());
    QVERIFY(actions().isChecked(QStringLiteral("view.grid")));
    QCOMPARE(grid->text(), QStringLiteral("▦ 网格"));  // the button keeps its own face
  }

  void titleAndUnsavedDotFollowTheProjectName() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("测试工程[*] — Tilwick · 像素游戏工坊"));
    session().apply(QStringLiteral("改名"), [](ProjectDocument& d) { d.meta.edit().note = "x"; });
    QVERIFY(window_->isWindowModified());
    auto* name = window_->findChild<QLabel*>(QStringLiteral("twProjectName"));
    auto* dot = window_->findChild<QLabel*>(QStringLiteral("twDirtyDot"));
    QVERIFY(name && dot && dot->isVisible());
    QCoreApplication::processEvents();
    // Right after the name, not beside the undo button at the far end.
    QVERIFY(dot->x() - (name->x() + name->width()) <= 12);
    QVERIFY(button("twTop_edit_undo")->x() - dot->x() > 40);
    window_->setUnsavedPrompt([](QWidget*, const QString&) { return UnsavedChoice::Discard; });
    bool back = false;
    window_->returnToStart([&](bool ok) { back = ok; });
    QTRY_VERIFY(back);
    QCOMPARE(window_->windowTitle(), QStringLiteral("Tilwick · 像素游戏工坊"));
  }

  void everyToggleShowsOneState() {
    auto* editor = window_->findChild<SceneEditor*>();
    QVERIFY(editor);
    // Tools: a button, a shortcut and a command each make that tool current everywhere.
    button("tool_fill")->click();
    QCOMPARE(editor->tool(), std::string("fill"));
    QVERIFY(actions().isChecked(QStringLiteral("tool.fill")));
    QVERIFY(!button("tool_pencil")->isChecked());
    session().commandContext().action("tool", Json("pick"));
    QVERIFY(button("tool_pick")->isChecked());
    QVERIFY(!button("tool_fill")->isChecked());
    QTest::keyClick(window_->editorView(), Qt::Key_E);
    QVERIFY(button("tool_entity")->isChecked());
    QCOMPARE(actions().action(QStringLiteral("tool.entity"))->text(), QStringLiteral("角色"));
    // The window layer and attribute toggles.
    QToolButton* windows = button("windowToggle");
    QToolButton* attributes = button("attributeToggle");
    QVERIFY(windows && attributes);
    const bool layer = editor->windowLayerShown();
    windows->click();
    QCOMPARE(editor->windowLayerShown(), !layer);
    QCOMPARE(actions().isChecked(QStringLiteral("view.windows")), !layer);
    QCOMPARE(windows->isChecked(), !layer);
    attributes->click();
    QVERIFY(editor->attributeGridShown());
    QVERIFY(actions().isChecked(QStringLiteral("view.attributes")));
    editor->setAttributeGridShown(false);  // changed elsewhere: the button follows
    QVERIFY(!attributes->isChecked());
  }
};

QTEST_MAIN(ActionPathTest)
#include "action_path_test.moc"
