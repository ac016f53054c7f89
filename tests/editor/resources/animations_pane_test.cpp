// The animations pane: frame editing edits the shared image, the frame strip, removing frames.
#include "editor/resources/animations_pane.h"

#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/model/builders.h"
#include "core/model/queries.h"
#include "editor/resources/pixel_editor.h"
#include "editor/resources/record_grid.h"
#include "editor/support/fake_context.h"

using tw::editor::AnimationsPane;

// Checks the pane against a FakeContext that holds the document and its undo history. Each slot
// selects an animation, acts through the pane's own widgets and then reads the document back.
// Frames are image ids and not pictures, which is behind most of the behaviour here: an edit
// reaches each user of an image, and removing a frame leaves its image alone.
class AnimationsPaneTest : public QObject {
  Q_OBJECT

  // Two animations and a scene cell that all use the image "shared".
  static tw::ProjectDocument sharedImageProject() {
    tw::ProjectDocument doc = tw::create_project({});
    tw::ImageRecord shared = tw::new_image(doc, "共用");
    shared.id = "img_shared";
    tw::ImageRecord other = tw::new_image(doc, "另一张");
    // Fixed ids replace the ones new_image() gave, so the slots can look the records up by name.
    other.id = "img_other";
    doc.assets.images.push_back(shared);
    doc.assets.images.push_back(other);
    tw::AnimationRecord a = tw::new_animation(doc, "甲", "img_shared");
    a.id = "an_a";
    // Frame 0 is img_other and frame 1 is img_shared; an_b has img_shared as its frame 0.
    a.frames = {"img_other", "img_shared"};
    tw::AnimationRecord b = tw::new_animation(doc, "乙", "img_shared");
    b.id = "an_b";
    // Placed at the front so that animations.front() is an_a, which two later slots rely on when
    // they change the record.
    doc.assets.animations.insert(doc.assets.animations.begin(), {a, b});
    doc.scenes.front().edit().tiles.set(0, 0, "img_shared");
    return doc;
  }

 private slots:
  void editingAFrameChangesEveryUserOfTheImage() {
    tw::test::FakeContext ctx(sharedImageProject());
    AnimationsPane pane(ctx);
    pane.show();
    pane.select("an_a");
    pane.selectFrame(1);
    auto* canvas = pane.pixelEditor()->canvas();
    // The click on cell 4,4 should set the fifth character of the fifth row, giving "....1...".
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->cellCentre(4, 4));
    const tw::ProjectDocument& doc = ctx.document();
    QCOMPARE(QString::fromStdString(tw::find_image(doc, "img_shared")->pixels[4]),
             QStringLiteral("....1..."));
    QCOMPARE(QString::fromStdString(tw::find_image(doc, "img_other")->pixels[4]), QStringLiteral("........"));
    // The other animation and the scene cell still name the same image, so they show the change.
    QCOMPARE(QString::fromStdString(tw::find_animation(doc, "an_b")->frames[0]),
             QStringLiteral("img_shared"));
    QCOMPARE(QString::fromStdString(doc.scenes.front()->tiles.at(0, 0)), QStringLiteral("img_shared"));
    // One click makes one undo step, however many places show the image.
    QCOMPARE(int(ctx.history().steps().undo_size()), 1);

    // Selecting the other animation loads the picture from the document, so the pixel drawn
    // through an_a has to be there.
    pane.select("an_b");
    QCOMPARE(QString::fromStdString(pane.pixelEditor()->picture()[4]), QStringLiteral("....1..."));
  }

  void plusCopiesTheCurrentFrameIntoANewImage() {
    tw::test::FakeContext ctx(sharedImageProject());
    AnimationsPane pane(ctx);
    pane.show();
    pane.select("an_a");
    pane.selectFrame(1);
    auto* canvas = pane.pixelEditor()->canvas();
    // Draws a pixel before adding the frame, so the copy can be told apart from a blank image.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->cellCentre(0, 0));
    QTest::mouseClick(pane.addFrameButton(), Qt::LeftButton);
    const tw::AnimationRecord* a = tw::find_animation(ctx.document(), "an_a");
    QCOMPARE(int(a->frames.size()), 3);
    // The new frame goes to the end, index 2, and is selected. Its name counts from one, hence 帧3.
    QCOMPARE(pane.selectedFrame(), 2);
    const tw::ImageRecord* copy = tw::find_image(ctx.document(), a->frames[2]);
    QVERIFY(copy);
    QCOMPARE(QString::fromStdString(copy->name), QStringLiteral("甲 帧3"));
    QCOMPARE(QString::fromStdString(copy->pixels[0]), QStringLiteral("1......."));
  }

  void removingTheFirstFrameKeepsTheSelectionInRange() {
    tw::test::FakeContext ctx(sharedImageProject());
    AnimationsPane pane(ctx);
    pane.show();
    pane.select("an_a");
    pane.selectFrame(0);
    QVERIFY(pane.removeFrameButton()->isEnabled());
    QTest::mouseClick(pane.removeFrameButton(), Qt::LeftButton);
    const tw::AnimationRecord* a = tw::find_animation(ctx.document(), "an_a");
    QCOMPARE(int(a->frames.size()), 1);
    QCOMPARE(QString::fromStdString(a->frames[0]), QStringLiteral("img_shared"));
    // Index 0 stays selected but now means the former frame 1, as the list has moved up.
    QCOMPARE(pane.selectedFrame(), 0);
    QVERIFY(tw::find_image(ctx.document(), "img_other"));  // the image itself stays
    // With one frame left the button is off, so it cannot empty an animation.
    QVERIFY(!pane.removeFrameButton()->isEnabled());
  }

  void deletedFrameImageShowsTheHintInsteadOfTheEditor() {
    tw::ProjectDocument doc = sharedImageProject();
    // No image has the id img_gone, which gives the same state as a frame whose image was deleted.
    // It is set before the pane exists, so the pane meets it on loading.
    doc.assets.animations.front().edit().frames = {"img_gone", "img_shared"};
    tw::test::FakeContext ctx(doc);
    AnimationsPane pane(ctx);
    pane.show();
    pane.select("an_a");
    QVERIFY(!pane.pixelEditor()->isVisible());
    auto* first = pane.findChild<QToolButton*>("twFrame0");
    QCOMPARE(first->text(), QStringLiteral("?"));
    QCOMPARE(first->toolTip(), QStringLiteral("图块已删除"));
  }

  void previewsCycleAtTheirFrameRate() {
    tw::ProjectDocument doc = sharedImageProject();
    // Fills the shared image so that the two frames look different; with two blank frames the
    // check for a change could not pass.
    for (auto& img : doc.assets.images)
      if (img->id == "img_shared") img.edit().pixels = tw::PixelGrid(8, "22222222");
    doc.assets.animations.front().edit().fps = 4;  // a new frame every 250 ms
    tw::test::FakeContext ctx(doc);
    AnimationsPane pane(ctx);
    pane.show();
    // Hands the pane a time in milliseconds instead of waiting for a real timer, then takes the
    // icon the grid shows.
    auto shown = [&](qint64 ms) {
      pane.tick(ms);
      return pane.grid()->itemFor("an_a")->icon().pixmap(40).toImage();
    };
    // In spans of 250 ms, 1000 and 1240 fall into span 4, 1250 into span 5 and 1500 into span 6.
    // With two frames, spans 4 and 6 show the same one and span 5 the other. The calls run from
    // left to right, so time only moves forward.
    QImage first = shown(1000), same = shown(1240), second = shown(1250), again = shown(1500);
    QCOMPARE(first, same);
    QVERIFY(first != second);
    QCOMPARE(first, again);
  }

  void deletingAnAnimationCanBeUndone() {
    tw::test::FakeContext ctx(sharedImageProject());
    AnimationsPane pane(ctx);
    pane.show();
    pane.select("an_b");
    QTest::mouseClick(pane.deleteButton(), Qt::LeftButton);
    QVERIFY(!tw::find_animation(ctx.document(), "an_b"));
    QVERIFY(ctx.undo());
    // Looked up again by id, because undo has to bring the record back into the document under the
    // same id.
    QVERIFY(tw::find_animation(ctx.document(), "an_b"));
  }
};

QTEST_MAIN(AnimationsPaneTest)
#include "animations_pane_test.moc"
