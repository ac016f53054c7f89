// The sprites pane: actions and frames within their limits, canvas size, the player's sprite,
// deleting with undo, and the play preview.
#include "editor/resources/sprites_pane.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/model/builders.h"
#include "core/model/queries.h"
#include "editor/resources/pixel_editor.h"
#include "editor/support/fake_context.h"

using tw::editor::SpritesPane;

// Each test adds a sprite to a new project, opens it in a pane through Setup, and works the pane's
// buttons or setters. The results are read from the document through Setup::sprite(), and the pane
// is checked beside it for selection, enabled buttons and tooltips. Two rules recur: the sprite's
// own pixels equal the first frame of its first action, and a button click that changes the
// document adds one undo step.
class SpritesPaneTest : public QObject {
  Q_OBJECT

  // A project whose first editable sprite is a fresh one, selected in the pane.
  struct Setup {
    // The context is declared before the pane because members are built in this order and
    // destroyed in reverse: the pane is created from the context and must go first.
    tw::test::FakeContext ctx;
    SpritesPane pane;
    std::string id;
    explicit Setup(tw::ProjectDocument doc, const std::string& sid)
        : ctx(std::move(doc)), pane(ctx, {}), id(sid) {
      pane.show();
      pane.select(id);
    }
    // The sprite is looked up by id on each call, so the result follows edits and reordering. It
    // must still exist: after a deletion find_sprite returns null, which must not be dereferenced.
    const tw::SpriteRecord& sprite() const { return *tw::find_sprite(ctx.document(), id); }
  };

  // Returns the project with the id of its new sprite. The sprite is added last, which is why a
  // test can reach it through back().
  static std::pair<tw::ProjectDocument, std::string> projectWithSprite() {
    tw::ProjectDocument doc = tw::create_project({});
    tw::SpriteRecord s = tw::new_sprite(doc, "测试");
    std::string id = s.id;
    doc.assets.sprites.push_back(s);
    return {doc, id};
  }

 private slots:
  void actionsStopAtEightAndTheFirstCannotBeDeleted() {
    auto [doc, id] = projectWithSprite();
    Setup s(doc, id);
    QVERIFY(!s.pane.deleteActionButton()->isEnabled());
    // A new sprite has one action, so seven clicks bring it to eight. Each click adds one undo
    // step and selects the action it made.
    for (int i = 1; i < 8; ++i) QTest::mouseClick(s.pane.addActionButton(), Qt::LeftButton);
    QCOMPARE(int(s.sprite().actions.size()), 8);
    QCOMPARE(int(s.ctx.history().steps().undo_size()), 7);
    QCOMPARE(s.pane.selectedAction(), 7);
    // The first added action takes the plain name and the next one gets a number, so names stay
    // distinct.
    QCOMPARE(QString::fromStdString(s.sprite().actions[1].name), QStringLiteral("新动作"));
    QCOMPARE(QString::fromStdString(s.sprite().actions[2].name), QStringLiteral("新动作 2"));
    QVERIFY(!s.pane.addActionButton()->isEnabled());
    QCOMPARE(s.pane.addActionButton()->toolTip(), QStringLiteral("每个精灵最多 8 个动作"));
    s.pane.addActionButton()->click();  // refused even when forced
    QCOMPARE(int(s.sprite().actions.size()), 8);

    s.pane.selectAction(0);
    // The first action is protected even while others exist, not just when it is the last one
    // left.
    QVERIFY(!s.pane.deleteActionButton()->isEnabled());
    s.pane.selectAction(3);
    QTest::mouseClick(s.pane.deleteActionButton(), Qt::LeftButton);
    QCOMPARE(int(s.sprite().actions.size()), 7);
    // Deleting action 3 sends the selection back to action 0, and the sprite's actionId has to
    // point there too.
    QCOMPARE(s.pane.selectedAction(), 0);
    QCOMPARE(s.sprite().actionId, s.sprite().actions[0].id);
  }

  void framesStopAtEightAndDeletingTheFirstKeepsTheSelectionInRange() {
    auto [doc, id] = projectWithSprite();
    Setup s(doc, id);
    for (int i = 1; i < 8; ++i) QTest::mouseClick(s.pane.addFrameButton(), Qt::LeftButton);
    QCOMPARE(int(s.sprite().actions[0].frames.size()), 8);
    QCOMPARE(s.pane.selectedFrame(), 7);
    QVERIFY(!s.pane.addFrameButton()->isEnabled());
    QCOMPARE(s.pane.addFrameButton()->toolTip(), QStringLiteral("每个动作最多 8 帧"));
    s.pane.addFrameButton()->click();
    QCOMPARE(int(s.sprite().actions[0].frames.size()), 8);

    // Unlike the first action, the first frame can be deleted. The selection stays at 0, on the
    // frame that moved up; deleting frame 4 selects the one before it, 3.
    s.pane.selectFrame(0);
    QTest::mouseClick(s.pane.deleteFrameButton(), Qt::LeftButton);
    QCOMPARE(int(s.sprite().actions[0].frames.size()), 7);
    QCOMPARE(s.pane.selectedFrame(), 0);
    s.pane.selectFrame(4);
    QTest::mouseClick(s.pane.deleteFrameButton(), Qt::LeftButton);
    QCOMPARE(s.pane.selectedFrame(), 3);
  }

  void editingTheFirstFrameKeepsThePictureInStep() {
    auto [doc, id] = projectWithSprite();
    Setup s(doc, id);
    auto* canvas = s.pane.pixelEditor()->canvas();
    // cellCentre takes the column first, so (2, 1) is the third character of row 1.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->cellCentre(2, 1));
    QCOMPARE(QString::fromStdString(s.sprite().pixels[1]), QStringLiteral("..1....."));
    QCOMPARE(s.sprite().actions[0].frames[0], s.sprite().pixels);
  }

  void shrinkingCutsTheRightAndBottomOfEveryFrame() {
    auto [doc, id] = projectWithSprite();
    {
      auto& sp = doc.assets.sprites.back().edit();
      // The upper left 8 by 8 block is all '1', the block to its right '2' and the lower half '3'.
      // Any '2' or '3' left after shrinking would show that the wrong side was cut.
      tw::PixelGrid big(16, std::string(8, '1') + std::string(8, '2'));
      for (int y = 8; y < 16; ++y) big[y] = std::string(16, '3');
      sp.pixels = big;
      // Three frames spread over two actions prove that the resize reaches them all, not just the
      // one on the canvas.
      sp.actions[0].frames = {big, big};
      tw::SpriteAction second;
      second.id = "act_two";
      second.name = "走";
      second.frames = {big};
      sp.actions.push_back(second);
      tw::normalise_sprite_actions(sp);
    }
    Setup s(doc, id);
    // The choice index counts from 0 while setCanvasSize counts in units of eight pixels: index 1
    // is 16 pixels wide, and setCanvasSize(1, 1) gives 8 by 8.
    QCOMPARE(s.pane.widthChoice()->currentIndex(), 1);
    s.pane.setCanvasSize(1, 1);
    const tw::SpriteRecord& sp = s.sprite();
    QCOMPARE(int(sp.pixels.size()), 8);
    for (const auto& action : sp.actions)
      for (const auto& frame : action.frames) {
        QCOMPARE(int(frame.size()), 8);
        for (const auto& row : frame) QCOMPARE(QString::fromStdString(row), QStringLiteral("11111111"));
      }
    // The width comes first. Columns 8 to 15 once held '2', but the cut pixels do not come back
    // when the canvas grows again.
    s.pane.setCanvasSize(2, 1);  // growing pads with colour 0
    QCOMPARE(QString::fromStdString(s.sprite().actions[1].frames[0][0]), QStringLiteral("11111111........"));
  }

  void setAsPlayerReordersAndSetsPlayerOneInOneStep() {
    auto [doc, id] = projectWithSprite();
    // Player one starts on another sprite, so the click has a real change to make.
    doc.meta.edit().playerSetup.list[0].spriteId = std::string("hero");
    Setup s(doc, id);
    QVERIFY(s.pane.heroButton()->isEnabled());
    QTest::mouseClick(s.pane.heroButton(), Qt::LeftButton);
    const auto& list = s.ctx.document().assets.sprites;
    // The blank sprite keeps index 0 and the new player's sprite goes right after it. The
    // reordering and the change to player one share a single undo step.
    QCOMPARE(QString::fromStdString(list[0]->id), QStringLiteral("blank"));
    QCOMPARE(list[1]->id, id);
    QCOMPARE(*s.ctx.document().meta->playerSetup.list[0].spriteId, id);
    QCOMPARE(tw::find_player_sprite(s.ctx.document())->id, id);
    QCOMPARE(int(s.ctx.history().steps().undo_size()), 1);
    QVERIFY(!s.pane.heroButton()->isEnabled());

    // The blank sprite is built in, so it can be neither made the player nor deleted.
    s.pane.select("blank");
    QVERIFY(!s.pane.heroButton()->isEnabled());
    QVERIFY(!s.pane.deleteButton()->isEnabled());
    QCOMPARE(s.pane.deleteButton()->toolTip(), QStringLiteral("空白是内置资源，不能删除"));
  }

  void deletingASpriteCanBeUndone() {
    auto [doc, id] = projectWithSprite();
    Setup s(doc, id);
    std::size_t n = s.ctx.document().assets.sprites.size();
    QTest::mouseClick(s.pane.deleteButton(), Qt::LeftButton);
    QCOMPARE(s.ctx.document().assets.sprites.size(), n - 1);
    QVERIFY(!tw::find_sprite(s.ctx.document(), id));
    QVERIFY(s.ctx.undo());
    QVERIFY(tw::find_sprite(s.ctx.document(), id));
  }

  void playCyclesFramesAndLocksEditing() {
    auto [doc, id] = projectWithSprite();
    Setup s(doc, id);
    QTest::mouseClick(s.pane.playButton(), Qt::LeftButton);
    // With a single frame there is nothing to cycle, so the click leaves playback off and explains
    // why in a toast.
    QVERIFY(!s.pane.playing());
    QCOMPARE(s.ctx.toasts.last(), QStringLiteral("这个动作只有 1 帧，加一帧才能播放"));

    QTest::mouseClick(s.pane.addFrameButton(), Qt::LeftButton);
    // Adding a frame selects it, so frame 0 is chosen again. The 1 awaited below can then come
    // only from playback, and 0 is the frame to return to.
    s.pane.selectFrame(0);
    QTest::mouseClick(s.pane.playButton(), Qt::LeftButton);
    QVERIFY(s.pane.playing());
    QVERIFY(s.pane.pixelEditor()->locked());
    QVERIFY(!s.pane.addFrameButton()->isEnabled());
    // Polls for up to a second while the event loop runs, because the frame changes only as time
    // passes.
    QTRY_COMPARE_WITH_TIMEOUT(s.pane.selectedFrame(), 1, 1000);
    QTest::mouseClick(s.pane.playButton(), Qt::LeftButton);
    QVERIFY(!s.pane.playing());
    QCOMPARE(s.pane.selectedFrame(), 0);  // back to the frame shown before playing
    QVERIFY(!s.pane.pixelEditor()->locked());
  }

  void libraryButtonAddsMissingSprites() {
    auto [doc, id] = projectWithSprite();
    auto& list = doc.assets.sprites;
    // Removing exactly these two built-in sprites gives the button's label a known count of
    // missing ones.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const auto& sp) { return sp->id == "hero" || sp->id == "bat"; }),
               list.end());
    Setup s(doc, id);
    QCOMPARE(s.pane.libraryButton()->text(), QStringLiteral("＋ 内置库 (2)"));
    QTest::mouseClick(s.pane.libraryButton(), Qt::LeftButton);
    QVERIFY(tw::find_sprite(s.ctx.document(), "hero"));
    QVERIFY(tw::find_sprite(s.ctx.document(), "bat"));
    // The label is counted again after the import, and with nothing left to add the button is
    // disabled.
    QCOMPARE(s.pane.libraryButton()->text(), QStringLiteral("＋ 内置库 (0)"));
    QVERIFY(!s.pane.libraryButton()->isEnabled());
  }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(SpritesPaneTest)
#include "sprites_pane_test.moc"
