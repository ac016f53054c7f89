// The viewport's window layer draws the windows as the game shows them, once per document or
// scene, and again only when one of them changes.
#include "editor/scene/window_layer.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include "core/model/builders.h"
#include "core/model/window_edits.h"

using namespace tw;
using namespace tw::editor;

class WindowLayerTest : public QObject {
  Q_OBJECT
 private slots:
  void drawsOncePerDocumentAndScene() {
    ProjectDocument doc = create_project();
    WindowLayer layer;
    QImage target(256, 240, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    auto paint = [&](const ProjectDocument& d) {
      QPainter p(&target);
      layer.paint(p, d, *d.scenes[0]);
    };
    doc = place_window(doc, doc.scenes[0]->id, "ui_title", "tc");  // 20 x 3 at column 6, row 1
    paint(doc);
    paint(doc);
    QCOMPARE(layer.draws(), 1);
    QCOMPARE(qAlpha(target.pixel(100, 20)), 255);
    QCOMPARE(qAlpha(target.pixel(100, 120)), 0);

    const ProjectDocument moved = place_window(doc, doc.scenes[0]->id, "ui_title", "bl");  // column 1, row 26
    target.fill(Qt::transparent);
    paint(moved);
    paint(moved);
    QCOMPARE(layer.draws(), 2);
    QCOMPARE(qAlpha(target.pixel(100, 30)), 0);
    QCOMPARE(qAlpha(target.pixel(100, 220)), 255);
  }
};

QTEST_MAIN(WindowLayerTest)
#include "window_layer_test.moc"
