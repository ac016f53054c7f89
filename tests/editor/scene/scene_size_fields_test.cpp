// The scene size fields: a scene taller than the sizes offered for new scenes is shown and kept as
// it is, leaving a field unchanged changes nothing, and a shrink is asked first.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include "editor/scene/scene_editor.h"
#include "editor/scene/scene_toolbar.h"
#include "editor/support/fake_context.h"

using namespace tw;
using namespace tw::editor;

namespace {
ProjectDocument tall_scene() {
  ProjectDocument doc;
  ImageRecord grass;
  grass.id = grass.name = "grass";
  grass.pixels = PixelGrid(8, "11112222");
  doc.assets.images.emplace_back(grass);
  SceneRecord s;
  s.id = "sc_1";
  s.name = "高场景";
  s.cols = 256;
  s.rows = 128;
  s.tiles = TileGrid(256, 128, "grass");
  s.tiles.set(3, 120, "");  // something in the bottom half
  doc.scenes.emplace_back(s);
  doc.activeSceneId = "sc_1";
  return doc;
}

// Answers the next message box with the given button.
void answerNextBox(QMessageBox::StandardButton button, bool* asked) {
  QTimer::singleShot(0, [button, asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return answerNextBox(button, asked);
    *asked = true;
    box->button(button)->click();
  });
}

void typeInto(QSpinBox* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, text);
  QTest::keyClick(field, Qt::Key_Return);
}
}  // namespace

class SceneSizeFieldsTest : public QObject {
  Q_OBJECT
 private slots:
  void tabbingThroughTheFieldsOfATallSceneChangesNothing() {
    test::FakeContext ctx(tall_scene());
    SceneEditor editor(ctx);
    editor.resize(1000, 700);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QSpinBox* rows = editor.toolbar()->rowsField();
    QSpinBox* cols = editor.toolbar()->colsField();
    QCOMPARE(rows->value(), 128);
    QCOMPARE(cols->value(), 256);
    rows->setFocus();
    QTest::mouseClick(rows, Qt::LeftButton);
    QTest::keyClick(rows, Qt::Key_Tab);
    cols->setFocus();
    QTest::keyClick(cols, Qt::Key_Tab);
    const SceneRecord& scene = *ctx.document().scenes.front();
    QCOMPARE(scene.rows, 128);
    QCOMPARE(scene.tiles.rows(), 128);
    QCOMPARE(ctx.history().steps().undo_size(), std::size_t(0));
    QVERIFY(ctx.notes.filter(QStringLiteral("场景尺寸")).isEmpty());
  }

  void changingOneSideKeepsTheOtherAndAShrinkIsAskedFirst() {
    test::FakeContext ctx(tall_scene());
    SceneEditor editor(ctx);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    SceneToolbar* bar = editor.toolbar();

    // Declined: nothing changes and the field shows the scene's size again.
    bool asked = false;
    answerNextBox(QMessageBox::No, &asked);
    typeInto(bar->colsField(), QStringLiteral("100"));
    QVERIFY(asked);
    QCOMPARE(ctx.document().scenes.front()->cols, 256);
    QCOMPARE(bar->colsField()->value(), 256);

    asked = false;
    answerNextBox(QMessageBox::Yes, &asked);
    typeInto(bar->colsField(), QStringLiteral("100"));
    QVERIFY(asked);
    const SceneRecord& scene = *ctx.document().scenes.front();
    QCOMPARE(scene.cols, 100);
    QCOMPARE(scene.rows, 128);  // the untouched side keeps what the file holds
    QCOMPARE(scene.tiles.at(3, 120), std::string(""));
    QCOMPARE(ctx.notes.last(), QStringLiteral("场景尺寸 → 100 × 128"));

    // Growing is not asked.
    asked = false;
    typeInto(bar->colsField(), QStringLiteral("120"));
    QVERIFY(!asked);
    QCOMPARE(ctx.document().scenes.front()->cols, 120);
  }
};

QTEST_MAIN(SceneSizeFieldsTest)
#include "scene_size_fields_test.moc"
