// The pixel editor inside the images pane, driven with the mouse as a user would.
#include "editor/resources/pixel_editor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "core/model/builders.h"
#include "editor/resources/images_pane.h"
#include "editor/support/fake_context.h"

using tw::editor::ImagesPane;
using tw::editor::PixelEditor;

// Each test opens an ImagesPane on a project whose first image is blank, sends mouse or key events
// to the pixel editor's canvas, and reads the outcome from the document. A picture is a list of
// row strings with one character per pixel: '.' is empty and a digit is an ink, so pixels[y][x] is
// the cell at column x, row y. Edits reach the document through the shared context, whose history
// shows how many undo steps they made.
class PixelEditorTest : public QObject {
  Q_OBJECT

  static tw::ProjectDocument blankImageProject() {
    // The blank image goes to the front because the tests never select one: they rely on the pane
    // opening on the first image.
    tw::ProjectDocument doc = tw::create_project({});
    tw::ImageRecord img = tw::new_image(doc, "画布");
    doc.assets.images.insert(doc.assets.images.begin(), img);
    return doc;
  }

  // The list must not be empty, since front() has no valid result then.
  static const tw::ImageRecord& first(const tw::test::FakeContext& ctx) {
    return *ctx.document().assets.images.front();
  }

 private slots:
  void dragOverTenPixelsIsOneUndoStep() {
    tw::test::FakeContext ctx(blankImageProject());
    ImagesPane pane(ctx);
    pane.show();
    auto* canvas = pane.pixelEditor()->canvas();
    QTest::mousePress(canvas, Qt::LeftButton, {}, canvas->cellCentre(0, 2));
    // The picture is eight pixels wide, so the second bound ends the loop at x = 7. The press
    // painted column 0 and the moves paint columns 1 to 7, which fills row 2.
    for (int x = 1; x < 10 && x < 8; ++x) {
      // The event is built by hand to say that the left button is held: no button caused the move,
      // but the left one is in the set of pressed buttons.
      QMouseEvent move(QEvent::MouseMove, canvas->cellCentre(x, 2),
                       canvas->mapToGlobal(canvas->cellCentre(x, 2)), Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(canvas, &move);
    }
    // Two more pixels down the last column make ten.
    for (int y = 3; y <= 4; ++y) {
      QMouseEvent move(QEvent::MouseMove, canvas->cellCentre(7, y),
                       canvas->mapToGlobal(canvas->cellCentre(7, y)), Qt::NoButton, Qt::LeftButton, {});
      QApplication::sendEvent(canvas, &move);
    }
    // The release ends the stroke, and all ten pixels then count as a single step.
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, canvas->cellCentre(7, 4));
    QCOMPARE(QString::fromStdString(first(ctx).pixels[2]), QStringLiteral("11111111"));
    QCOMPARE(QString::fromStdString(first(ctx).pixels[4]), QStringLiteral(".......1"));
    QCOMPARE(int(ctx.history().steps().undo_size()), 1);
    QVERIFY(ctx.undo());
    QCOMPARE(QString::fromStdString(first(ctx).pixels[2]), QStringLiteral("........"));
    // The editor keeps its own picture, which has to follow the document after an undo.
    QCOMPARE(QString::fromStdString(pane.pixelEditor()->picture()[2]), QStringLiteral("........"));
  }

  void clickWithTheSameInkOrClearingEmptyChangesNothing() {
    tw::test::FakeContext ctx(blankImageProject());
    ImagesPane pane(ctx);
    pane.show();
    auto* canvas = pane.pixelEditor()->canvas();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->cellCentre(3, 3));
    QCOMPARE(int(ctx.history().steps().undo_size()), 1);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->cellCentre(3, 3));  // already colour 1
    QCOMPARE(int(ctx.history().steps().undo_size()), 1);

    // Clear: once with something to clear, then on the empty picture.
    auto* clear = pane.pixelEditor()->findChild<QToolButton*>("clear");
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(int(ctx.history().steps().undo_size()), 2);
    QCOMPARE(QString::fromStdString(first(ctx).pixels[3]), QStringLiteral("........"));
    // The second clear finds nothing to remove, so it must add no step, replace no document and
    // leave no gesture open.
    int replaced = ctx.replaced;
    QTest::mouseClick(clear, Qt::LeftButton);
    QCOMPARE(int(ctx.history().steps().undo_size()), 2);
    QCOMPARE(ctx.replaced, replaced);
    QVERIFY(!ctx.inGesture());
  }

  void fillEraserAndInkChoice() {
    tw::test::FakeContext ctx(blankImageProject());
    ImagesPane pane(ctx);
    pane.show();
    PixelEditor* ed = pane.pixelEditor();
    auto* canvas = ed->canvas();
    ed->setInk(2);
    ed->setTool(PixelEditor::Tool::Fill);
    // On a blank picture all cells are connected, so filling from the corner reaches all 64 of
    // them in one step.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->cellCentre(0, 0));
    for (const auto& row : first(ctx).pixels)
      QCOMPARE(QString::fromStdString(row), QStringLiteral("22222222"));
    QCOMPARE(int(ctx.history().steps().undo_size()), 1);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->cellCentre(5, 5));  // same value: nothing
    QCOMPARE(int(ctx.history().steps().undo_size()), 1);

    ed->setTool(PixelEditor::Tool::Eraser);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->cellCentre(1, 0));
    QCOMPARE(QString::fromStdString(first(ctx).pixels[0]), QStringLiteral("2.222222"));
    ed->setInk(3);  // choosing an ink while erasing returns to the pencil
    QCOMPARE(ed->tool(), PixelEditor::Tool::Pencil);

    ed->setLocked(true);
    // The pencil now holds ink 3, so without the lock this click would turn the row into
    // "23222222".
    QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->cellCentre(1, 0));
    QCOMPARE(QString::fromStdString(first(ctx).pixels[0]), QStringLiteral("2.222222"));
    QVERIFY(!ed->findChild<QToolButton*>("clear")->isEnabled());
  }

  void keyboardPaintsAtTheCursor() {
    tw::test::FakeContext ctx(blankImageProject());
    ImagesPane pane(ctx);
    pane.show();
    auto* canvas = pane.pixelEditor()->canvas();
    canvas->setFocus();
    // The cursor starts at column 0, row 0; one step right and one down put it at column 1, row 1,
    // where Space paints with the starting ink.
    QTest::keyClick(canvas, Qt::Key_Right);
    QTest::keyClick(canvas, Qt::Key_Down);
    QTest::keyClick(canvas, Qt::Key_Space);
    QCOMPARE(QString::fromStdString(first(ctx).pixels[1]), QStringLiteral(".1......"));
  }

  void deletingAnImageCanBeUndone() {
    tw::test::FakeContext ctx(blankImageProject());
    ImagesPane pane(ctx);
    pane.show();
    std::size_t before = ctx.document().assets.images.size();
    std::string gone = pane.selectedId();
    QTest::mouseClick(pane.deleteButton(), Qt::LeftButton);
    QCOMPARE(ctx.document().assets.images.size(), before - 1);
    // The deleted image was the first, so the selection moves to the one that takes its place.
    QCOMPARE(pane.selectedId(), ctx.document().assets.images.front()->id);
    QVERIFY(ctx.undo());
    // Undo puts the image back at its old position in front, not at the end of the list.
    QCOMPARE(ctx.document().assets.images.front()->id, gone);
  }
};

QTEST_MAIN(PixelEditorTest)
#include "pixel_editor_test.moc"
