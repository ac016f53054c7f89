// The scene canvas in the real editor window (offscreen) with synthetic mouse and key events:
// the players' spawn drawn on the canvas, "在光标处设出生点" reached with the mouse (the menu bar
// and the canvas menu), the dashed marquee and the block commands on a selection.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include "core/model/builders.h"
#include "core/model/queries.h"
#include "core/util/clock.h"
#include "editor/scene/entity_list.h"
#include "editor/scene/scene_editor.h"
#include "editor/scene/scene_viewport.h"
#include "editor/shell/action_registry.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/shell_fakes.h"
#include "editor/shell/standard_views.h"
#include "editor/support/window_fixture.h"

using namespace tw;
using namespace tw::editor;
using namespace tw::editor::testing;

class CanvasCommandsTest : public QObject, public WindowFixture {
  Q_OBJECT
  SceneViewport* vp() { return window_->findChild<SceneViewport*>(); }
  const SceneRecord& scene() { return *find_scene(session().document(), session().currentSceneId()); }

  void open(ProjectDocument doc) {
    window_->openDocument(OpenRequest{std::move(doc), {}});
    QVERIFY(window_->editorView());
    QVERIFY(vp() && vp()->isVisible());
    QTest::qWait(20);
  }
  QPointF at(int c, int r) {
    double x, y;
    vp()->camera().fromSceneTopLeft(c * 8 + 4, r * 8 + 4, x, y);
    return {x, y};
  }
  void mouse(QEvent::Type type, int c, int r, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers mods = {}) {
    const QPointF p = at(c, r);
    QMouseEvent ev(type, p, vp()->mapToGlobal(p), button, held, mods);
    QApplication::sendEvent(vp(), &ev);
  }
  void hover(int c, int r) { mouse(QEvent::MouseMove, c, r, Qt::NoButton, Qt::NoButton); }
  void leaveCanvas() {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(vp(), &leave);
  }
  void marquee(int c0, int r0, int c1, int r1) {
    mouse(QEvent::MouseButtonPress, c0, r0, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    mouse(QEvent::MouseMove, c1, r1, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    mouse(QEvent::MouseButtonRelease, c1, r1, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
  }
  QAction* menuItem(const QString& title, const QString& text) {
    for (QAction* top : window_->menuBar()->actions())
      if (top->text() == title) {
        emit top->menu()->aboutToShow();  // what opening the menu does
        for (QAction* item : top->menu()->actions())
          if (item->text() == text) return item;
      }
    return nullptr;
  }
  QMenu* openCanvasMenu() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<QMenu*>(w);
          m && m->objectName() == QLatin1String("canvasMenu") && m->isVisible())
        return m;
    return nullptr;
  }
  // The screen box of a scene-pixel rectangle.
  QRect screenBox(double x, double y, double w, double h) {
    double x0, y0, x1, y1;
    vp()->camera().fromSceneTopLeft(x, y, x0, y0);
    vp()->camera().fromSceneTopLeft(x + w, y + h, x1, y1);
    return QRectF(QPointF(x0, y0), QPointF(x1, y1)).toRect();
  }
  // The share of `colour` along a horizontal screen line inside the viewport's picture.
  static double share(const QImage& img, int y, int x0, int x1, QColor colour) {
    int hits = 0;
    for (int x = x0; x <= x1; ++x) hits += img.pixelColor(x, y).rgb() == colour.rgb();
    return double(hits) / (x1 - x0 + 1);
  }

 private slots:
  void initTestCase() { installStandardViews(); }
  void init() { QVERIFY(showWindow()); }
  void cleanup() { closeWindow(); }

  // Both players' start boxes are drawn in their marks: 1P on the spawn cell, 2P 12 px right.
  void eachPlayersSpawnIsDrawn() {
    CreateOptions options;
    options.players = 2;
    open(create_project(options));
    const CellPos spawn = scene().spawn;
    const ProjectMeta& meta = *session().document().meta;
    QCOMPARE(meta.players, 2);
    QCoreApplication::processEvents();
    const QImage img = vp()->grab().toImage();
    for (int i = 0; i < 2; ++i) {
      const QRect box = screenBox(spawn.c * 8.0 + i * 12, spawn.r * 8.0, 8, 8);
      const QColor mark(QString::fromStdString(meta.playerSetup.list[std::size_t(i)].mark));
      // The outline's left edge, two pixels out of the sprite box, halfway down.
      const QColor seen = img.pixelColor(box.left() - 2, box.center().y());
      QVERIFY2(seen.rgb() == mark.rgb(), qPrintable(QStringLiteral("player %1: %2 at the spawn box, want %3")
                                                        .arg(i + 1)
                                                        .arg(seen.name(), mark.name())));
    }
  }

  // Hover a cell, leave the canvas for the menu bar: the command is still offered and uses the
  // cell hovered last.
  void spawnAtCursorFromTheMenuBar() {
    open(sampleDocument());
    hover(5, 7);
    leaveCanvas();
    QAction* item = menuItem(QStringLiteral("编辑"), QStringLiteral("在光标处设出生点"));
    QVERIFY(item);
    QVERIFY2(item->isEnabled(), "disabled once the pointer left the canvas");
    item->trigger();
    QCOMPARE(scene().spawn, (CellPos{5, 7}));
    QCOMPARE(session().undoLabel(), QStringLiteral("设出生点"));
  }

  // A right click that does not move opens the canvas menu; its command uses the clicked cell.
  void spawnAtCursorFromTheCanvasMenu() {
    open(sampleDocument());
    hover(2, 2);
    mouse(QEvent::MouseButtonPress, 9, 4, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, 9, 4, Qt::RightButton, Qt::NoButton);
    QMenu* menu = openCanvasMenu();
    QVERIFY(menu);
    QAction* spawn = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == QStringLiteral("在光标处设出生点")) spawn = a;
    QVERIFY(spawn && spawn->isEnabled());
    menu->close();
    spawn->trigger();
    QCOMPARE(scene().spawn, (CellPos{9, 4}));
    // A right drag still pans and opens no menu.
    const double zoom = vp()->zoom();
    mouse(QEvent::MouseButtonPress, 3, 3, Qt::RightButton, Qt::RightButton);
    mouse(QEvent::MouseMove, 8, 8, Qt::NoButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, 8, 8, Qt::RightButton, Qt::NoButton);
    QCoreApplication::processEvents();
    QVERIFY(!openCanvasMenu());
    QCOMPARE(vp()->zoom(), zoom);
  }

  // The marquee's outline is dashed: along its top edge white alternates with the map.
  void marqueeOutlineIsDashed() {
    open(sampleDocument());
    marquee(4, 4, 12, 9);
    QVERIFY(vp()->selection());
    QCoreApplication::processEvents();
    const QImage img = vp()->grab().toImage();
    const QRect box = screenBox(4 * 8, 4 * 8, 9 * 8, 6 * 8);
    const double white = share(img, box.top(), box.left() + 4, box.right() - 4, Qt::white);
    QVERIFY2(white > 0.4 && white < 0.75, qPrintable(QStringLiteral("white share %1").arg(white)));
  }

  // Ctrl+C / Ctrl+V / Ctrl+X / Delete on a selection, each through the registry and one undo
  // step, with a hint in the status bar.
  void blockCommandsOnASelection() {
    ProjectDocument doc = create_project({});
    const std::string ground = doc.assets.images[0]->id, brick = doc.assets.images[1]->id,
                      stone = doc.assets.images[2]->id;
    {
      SceneRecord& sc = doc.scenes[0].edit();
      sc.tiles = TileGrid(sc.tiles.cols(), sc.tiles.rows(), ground);
      sc.tiles.set(1, 1, brick);
      sc.tiles.set(2, 1, stone);
    }
    open(std::move(doc));
    const int lastCol = scene().tiles.cols() - 1;
    QVERIFY(!actions().isEnabled(QStringLiteral("block.copy")));
    marquee(1, 1, 2, 1);
    QVERIFY(session().statusMessage().contains(QStringLiteral("Ctrl+C 复制")));
    QVERIFY(actions().isEnabled(QStringLiteral("block.copy")));
    QVERIFY(!actions().isEnabled(QStringLiteral("block.paste")));

    QTest::keyClick(vp(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!session().canUndo());  // copying changes nothing
    QVERIFY(actions().isEnabled(QStringLiteral("block.paste")));
    hover(10, 6);
    QTest::keyClick(vp(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(scene().tiles.at(10, 6), brick);
    QCOMPARE(scene().tiles.at(11, 6), stone);
    QCOMPARE(session().undoLabel(), QStringLiteral("粘贴"));
    QCOMPARE(vp()->selection()->c0, 10);  // the pasted block is selected

    // Delete clears the selected (pasted) block; undo brings it back.
    QTest::keyClick(vp(), Qt::Key_Delete);
    QCOMPARE(scene().tiles.at(10, 6), std::string());
    QCOMPARE(scene().tiles.at(11, 6), std::string());
    QCOMPARE(session().undoLabel(), QStringLiteral("清空选区"));
    session().undo();
    QCOMPARE(scene().tiles.at(10, 6), brick);

    // Cut the original, paste it near the right edge: it is kept inside the scene.
    marquee(1, 1, 2, 1);
    QTest::keyClick(vp(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(scene().tiles.at(1, 1), std::string());
    QCOMPARE(session().undoLabel(), QStringLiteral("剪切选区"));
    hover(lastCol, 0);
    QTest::keyClick(vp(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(scene().tiles.at(lastCol - 1, 0), brick);
    QCOMPARE(scene().tiles.at(lastCol, 0), stone);
  }

  // Delete still removes the selected entity in the entities tab when no block is selected.
  void deleteWithoutASelectionRemovesTheEntity() {
    ProjectDocument doc = create_project({});
    open(std::move(doc));
    SceneEditor* editor = window_->findChild<SceneEditor*>();
    QVERIFY(editor);
    session().setResourceTab(QStringLiteral("entities"));
    QTest::qWait(20);
    const std::size_t before = scene().entities.size();
    QVERIFY(before > 0);
    auto* list = window_->findChild<EntityList*>();
    QVERIFY(list);
    list->selectEntity(scene().entities.front().id);
    QVERIFY(!editor->hasSelection());
    QTest::keyClick(vp(), Qt::Key_Delete);
    QCOMPARE(scene().entities.size(), before - 1);
    QVERIFY(!actions().isEnabled(QStringLiteral("block.delete")));
  }
};

QTEST_MAIN(CanvasCommandsTest)
#include "canvas_commands_test.moc"
