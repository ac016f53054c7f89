// The scene editor driven with synthetic mouse events, as a user would.
#include "editor/scene/scene_viewport.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QtTest>

#include "core/model/scene_ops.h"
#include "editor/scene/entity_list.h"
#include "editor/scene/scene_editor.h"
#include "editor/scene/scene_toolbar.h"
#include "editor/support/fake_context.h"

using namespace tw;
using namespace tw::editor;

namespace {
// Drives a whole SceneEditor over a fake context by sending made-up mouse, key and wheel events to
// its viewport, then checks the document, the undo history and the notes. The builders make a
// grass-filled scene and a few images and sprites. A Harness shows the editor on that document,
// turns cell coordinates into widget positions through the live camera, and sends press, move and
// release in the order of a real drag. Each test builds its own document and Harness, so nothing
// carries over from one test to the next.
ImageRecord image(const std::string& id, int pal) {
  ImageRecord img;
  img.id = img.name = id;
  img.pal = pal;
  img.pixels = PixelGrid(8, "11112222");
  return img;
}

// The action's single frame repeats the sprite's own pixels, and actionId must name an action in
// the list.
SpriteRecord sprite(const std::string& id) {
  SpriteRecord s;
  s.id = s.name = id;
  s.pixels = PixelGrid(8, "..1111..");
  SpriteAction a;
  a.id = "act_default";
  a.name = "默认动作";
  a.frames = {s.pixels};
  s.actions = {a};
  s.actionId = a.id;
  return s;
}

// The size is held twice, in the record and in its TileGrid, so both are filled from the same
// arguments. activeSceneId has to match the id of the scene added here.
ProjectDocument doc_with_scene(int cols, int rows) {
  ProjectDocument doc;
  doc.palettes.edit().bg = {{26, 26, 10, 41}, {15, 7, 23, 40}, {15, 0, 16, 32}, {12, 2, 17, 33}};
  doc.palettes.edit().spr = {{15, 18, 33, 48}, {15, 25, 41, 48}, {15, 23, 39, 48}, {15, 6, 22, 48}};
  for (auto img : {image("grass", 0), image("brick", 1), image("sky", 3)})
    doc.assets.images.emplace_back(img);
  doc.assets.sprites.emplace_back(sprite("blank"));
  doc.assets.sprites.emplace_back(sprite("hero"));
  SceneRecord s;
  s.id = "sc_1";
  s.name = "场景";
  s.cols = cols;
  s.rows = rows;
  s.tiles = TileGrid(cols, rows, "grass");
  doc.scenes.emplace_back(s);
  doc.activeSceneId = "sc_1";
  return doc;
}

struct Harness {
  explicit Harness(ProjectDocument doc) : ctx(std::move(doc)), editor(ctx) {
    editor.resize(900, 600);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The brush must differ from the grass that fills the scene, or a stroke would change nothing
    // and leave no undo step.
    editor.setBrush("brick");
  }
  SceneViewport* vp() { return editor.viewport(); }
  // The centre of a cell in viewport coordinates: cells are 8 scene pixels wide, so column 2 gives
  // 2 * 8 + 4 = 20. The camera is asked on each call, so the result stays right after a zoom or a
  // pan.
  QPointF at(int c, int r) {
    double x, y;
    vp()->camera().fromSceneTopLeft(c * 8 + 4, r * 8 + 4, x, y);
    return {x, y};
  }
  // `button` is the one that caused the event and `held` the ones down after it. A press therefore
  // carries the left button in both, a move only in `held`, a release only in `button`. sendEvent
  // returns after delivery, so a test can check the result on its next line.
  void send(QEvent::Type type, int c, int r, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers mods = {}) {
    QPointF p = at(c, r);
    QMouseEvent ev(type, p, vp()->mapToGlobal(p), button, held, mods);
    QApplication::sendEvent(vp(), &ev);
  }
  void press(int c, int r, Qt::KeyboardModifiers m = {}) {
    send(QEvent::MouseButtonPress, c, r, Qt::LeftButton, Qt::LeftButton, m);
  }
  void move(int c, int r, Qt::KeyboardModifiers m = {}) {
    send(QEvent::MouseMove, c, r, Qt::NoButton, Qt::LeftButton, m);
  }
  void release(int c, int r, Qt::KeyboardModifiers m = {}) {
    send(QEvent::MouseButtonRelease, c, r, Qt::LeftButton, Qt::NoButton, m);
  }
  // Looked up in the document on each call, so a check after an edit or an undo reads the present
  // state.
  const SceneRecord& scene() { return *ctx.document().scenes.front(); }

  // Declared before the editor because the editor is built from it. Members are destroyed in
  // reverse order, so the context also outlives the editor.
  tw::test::FakeContext ctx;
  SceneEditor editor;
};
}  // namespace

class SceneViewportTest : public QObject {
  Q_OBJECT
 private slots:
  void dragOverTenCellsIsOneUndoStep() {
    Harness h(doc_with_scene(32, 30));
    h.press(2, 3);
    // The press takes column 2 and the moves take 3 to 11, ten cells in all, yet one undo must
    // bring back the grass.
    for (int c = 3; c < 12; ++c) h.move(c, 3);
    h.release(11, 3);
    for (int c = 2; c < 12; ++c) QCOMPARE(h.scene().tiles.at(c, 3), std::string("brick"));
    QCOMPARE(h.ctx.history().steps().undo_size(), std::size_t(1));
    QVERIFY(h.ctx.undo());
    QCOMPARE(h.scene().tiles.at(5, 3), std::string("grass"));
  }

  void aFastDragPaintsTheCellsBetweenPointerEvents() {
    Harness h(doc_with_scene(32, 30));
    h.press(2, 5);
    h.move(9, 8);  // one event far away
    h.release(9, 8);
    for (int c = 2; c <= 9; ++c) {
      // The expected row on the straight line from (2, 5) to (9, 8), which falls 3 rows over 7
      // columns. Column 4 gives 5 + round(0.86) = 6. A multiple of 3/7 is never exactly halfway
      // between two rows, so the direction of rounding cannot matter.
      int r = 5 + int(std::lround((c - 2) * 3.0 / 7));
      QCOMPARE(h.scene().tiles.at(c, r), std::string("brick"));
    }
    QCOMPARE(h.ctx.history().steps().undo_size(), std::size_t(1));
  }

  void clickWithTheSameBrushLeavesNoUndoStepAndKeepsRedo() {
    Harness h(doc_with_scene(32, 30));
    h.press(1, 1);
    h.release(1, 1);
    QVERIFY(h.ctx.undo());
    QCOMPARE(h.ctx.history().steps().redo_size(), std::size_t(1));
    // The undo turned the cell back to grass, so this brush matches it. Recording an empty step
    // here would raise undo_size and drop the redo step.
    h.editor.setBrush("grass");
    h.press(1, 1);  // already grass: nothing changes
    h.release(1, 1);
    QCOMPARE(h.ctx.history().steps().undo_size(), std::size_t(0));
    QCOMPARE(h.ctx.history().steps().redo_size(), std::size_t(1));
  }

  void ctrlDragInsideSelectionReleasedOnSameCellChangesNothing() {
    Harness h(doc_with_scene(32, 30));
    h.press(2, 2, Qt::ControlModifier);
    h.move(4, 4, Qt::ControlModifier);
    h.release(4, 4, Qt::ControlModifier);
    QVERIFY(h.editor.selection().has_value());
    // Both corners belong to the selection, so columns 2 to 4 make a width of 3.
    QCOMPARE(h.editor.selection()->width(), 3);
    int before = h.ctx.replaced;
    // Cell (3, 3) lies inside the selection, so Ctrl picks the block up instead of starting a new
    // marquee. The move has no offset and must not count as an edit.
    h.press(3, 3, Qt::ControlModifier);
    h.move(3, 3, Qt::ControlModifier);
    h.release(3, 3, Qt::ControlModifier);
    QCOMPARE(h.ctx.replaced, before);
    QCOMPARE(h.ctx.history().steps().undo_size(), std::size_t(0));
  }

  void escapeCancelsABlockMoveAndKeepsTheSelection() {
    Harness h(doc_with_scene(32, 30));
    h.press(2, 2, Qt::ControlModifier);
    h.move(3, 3, Qt::ControlModifier);
    h.release(3, 3, Qt::ControlModifier);
    h.press(2, 2, Qt::ShiftModifier);
    h.move(8, 8, Qt::ShiftModifier);
    // Escape comes while the button is still down, so the release that follows must find no move
    // left to finish. The selection stays at column 2, not at the target column 8.
    QTest::keyClick(h.vp(), Qt::Key_Escape);
    h.release(8, 8, Qt::ShiftModifier);
    QCOMPARE(h.ctx.history().steps().undo_size(), std::size_t(0));
    QVERIFY(h.editor.selection().has_value());
    QCOMPARE(h.editor.selection()->c0, 2);
  }

  void cutOntoAnOverlappingTargetLeavesEmptyOnlyUncovered() {
    ProjectDocument doc = doc_with_scene(32, 30);
    // Two different tiles show where each one lands. Moved right by one, brick goes from 2 to 3
    // and sky from 3 to 4. Column 3 is both source and target, so emptying the sources after
    // writing the targets would lose the brick.
    doc.scenes.front().edit().tiles.set(2, 2, "brick");
    doc.scenes.front().edit().tiles.set(3, 2, "sky");
    Harness h(std::move(doc));
    h.press(2, 2, Qt::ControlModifier);
    h.move(3, 2, Qt::ControlModifier);
    h.release(3, 2, Qt::ControlModifier);
    h.press(2, 2, Qt::ControlModifier);  // Ctrl inside the selection: cut and move
    h.move(3, 2, Qt::ControlModifier);
    h.release(3, 2, Qt::ControlModifier);
    QCOMPARE(h.scene().tiles.at(2, 2), std::string());
    QCOMPARE(h.scene().tiles.at(3, 2), std::string("brick"));
    QCOMPARE(h.scene().tiles.at(4, 2), std::string("sky"));
    QCOMPARE(h.ctx.history().steps().undo_size(), std::size_t(1));
  }

  void pickingACellWithTwoEntitiesSelectsTheLaterOne() {
    ProjectDocument doc = doc_with_scene(32, 30);
    EntityRecord a, b;
    a.id = "en_a";
    a.name = "甲";
    b.id = "en_b";
    b.name = "乙";
    a.spriteId = b.spriteId = "hero";
    a.c = b.c = 5;
    a.r = b.r = 6;
    doc.scenes.front().edit().entities = {a, b};
    Harness h(std::move(doc));
    QString tab, item;
    QObject::connect(&h.editor, &SceneEditor::resourceFocusRequested, [&](QString t, QString i) {
      tab = t;
      item = i;
    });
    h.editor.setTool("pick");
    h.press(5, 6);
    h.release(5, 6);
    QCOMPARE(tab, QStringLiteral("entities"));
    QCOMPARE(item, QStringLiteral("en_b"));
    QCOMPARE(h.ctx.notes.last(), QStringLiteral("拾取实体：乙"));
    // A tile pick sets the brush and points at the images tab.
    h.press(1, 1);
    // The press alone does the pick, before any release. The harness had set brick, so grass can
    // only come from the cell.
    QCOMPARE(h.editor.brush(), std::string("grass"));
    QCOMPARE(tab, QStringLiteral("images"));
  }

  void entityListPlacesBesideSpawnAndDeletes() {
    ProjectDocument doc = doc_with_scene(32, 30);
    // The spawn is in the last column, so two cells to its right would be column 33, outside the
    // scene, and the placement has to be held at 31.
    doc.scenes.front().edit().spawn = {31, 5};
    Harness h(std::move(doc));
    EntityList list(h.ctx, h.editor);
    list.show();
    h.editor.setActiveSprite("hero");
    list.placeBesideSpawn();
    QCOMPARE(h.scene().entities.size(), std::size_t(1));
    QCOMPARE(h.scene().entities[0].c, 31);  // min(cols - 1, spawn + 2)
    QCOMPARE(h.scene().entities[0].r, 5);
    QCOMPARE(h.editor.highlightedEntity(), h.scene().entities[0].id);
    // With true the new entity gets the blank sprite although hero is the active one.
    list.placeBesideSpawn(true);
    QCOMPARE(h.scene().entities[1].spriteId, std::string("blank"));
    QCOMPARE(h.ctx.history().steps().undo_size(), std::size_t(2));
    list.deleteSelected();
    QCOMPARE(h.scene().entities.size(), std::size_t(1));
    QVERIFY(h.ctx.toasts.last().startsWith(QStringLiteral("已删除实体「")));
    // After a delete the first entity left is selected and highlighted.
    QCOMPARE(list.selectedEntity(), h.scene().entities[0].id);
    QCOMPARE(h.editor.highlightedEntity(), h.scene().entities[0].id);
    QCOMPARE(h.ctx.undoLabel(), QStringLiteral("删除实体"));
    // A pick on the canvas selects the entity in the list.
    h.editor.setTool("pick");
    const EntityRecord& left = h.scene().entities[0];
    h.press(left.c, left.r);
    QCOMPARE(list.selectedEntity(), left.id);
    // The highlight is kept by the editor but follows the list, so hiding the list has to clear
    // it.
    list.hide();
    QCOMPARE(h.editor.highlightedEntity(), std::string());
  }

  void autoscrollEntriesFollowTheSceneShape() {
    // Columns, rows, index in the scroll choice, and whether that entry is enabled. A scene of 64
    // x 30 can scroll right but not up, and one of 32 x 30 cannot even scroll right.
    for (auto [cols, rows, dir, enabled] :
         {std::tuple{64, 30, 4, false}, std::tuple{32, 30, 1, false}, std::tuple{64, 30, 1, true}}) {
      Harness h(doc_with_scene(cols, rows));
      auto* model = qobject_cast<QStandardItemModel*>(h.editor.toolbar()->scrollChoice()->model());
      QVERIFY(model);
      QCOMPARE(model->item(dir)->isEnabled(), enabled);  // 1 = 向右, 4 = 向上 ... 3 = 向下
    }
    Harness h(doc_with_scene(64, 30));
    auto* model = qobject_cast<QStandardItemModel*>(h.editor.toolbar()->scrollChoice()->model());
    QVERIFY(!model->item(3)->isEnabled());  // 向下 in 64 x 30
  }

  void oneScreenFrameOnlyForScenesLargerThanAScreen() {
    // One column more than 32 x 30 is enough for the frame and its legend; a scene of exactly that
    // size shows neither.
    Harness a(doc_with_scene(33, 30));
    QVERIFY(a.vp()->showsScreenFrame());
    QVERIFY(a.editor.findChild<QWidget*>(QStringLiteral("sceneLegend"))->isVisible());
    Harness b(doc_with_scene(32, 30));
    QVERIFY(!b.vp()->showsScreenFrame());
    QVERIFY(!b.editor.findChild<QWidget*>(QStringLiteral("sceneLegend"))->isVisible());
  }

  void fillEntityPlacementAndWheelZoom() {
    Harness h(doc_with_scene(32, 30));
    h.editor.setTool("fill");
    h.press(0, 0);
    // Moving on with the button down must not fill again or, further on, place a second entity.
    // The two gestures together leave two undo steps.
    h.move(1, 0);
    h.release(1, 0);
    QCOMPARE(h.scene().tiles.at(31, 29), std::string("brick"));
    QCOMPARE(h.ctx.notes.last(), QStringLiteral("已填充 960 格"));
    h.editor.setTool("entity");
    h.editor.setActiveSprite("hero");
    h.press(4, 4);
    h.move(5, 4);
    h.release(5, 4);
    QCOMPARE(h.scene().entities.size(), std::size_t(1));
    QCOMPARE(h.ctx.history().steps().undo_size(), std::size_t(2));
    double z = h.vp()->zoom();
    QPointF p = h.at(10, 10);
    // An angle delta of 120 is one notch of a common wheel, and one notch upwards multiplies the
    // zoom by 1.12.
    QWheelEvent wheel(p, h.vp()->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(h.vp(), &wheel);
    QVERIFY(std::abs(h.vp()->zoom() - z * 1.12) < 1e-9);
    // Uses the point worked out before the wheel event. Calling at(10, 10) again would follow the
    // new camera and prove nothing.
    auto cell = h.vp()->camera().cellAt(p.x(), p.y());
    QVERIFY(cell && cell->c == 10 && cell->r == 10);  // the point under the pointer stays put
  }
};

QTEST_MAIN(SceneViewportTest)
#include "scene_viewport_test.moc"
