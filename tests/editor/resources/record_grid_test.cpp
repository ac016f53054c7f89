// The record grid of the picture panes, drawn offscreen: the selected thumbnail keeps its true
// colours (the selection is an outline), names break between whole characters, the player's
// sprite carries a badge instead of a prefix.
#include "editor/resources/record_grid.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

#include "core/model/builders.h"
#include "editor/resources/sprites_pane.h"
#include "editor/shell/theme.h"
#include "editor/support/fake_context.h"

using namespace tw;
using namespace tw::editor;

namespace {
QIcon solid(QColor c) {
  QPixmap pm(40, 40);
  pm.fill(c);
  return QIcon(pm);
}
}  // namespace

class RecordGridTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { applyTheme(Theme::Light); }

  // An orange tile stays exactly orange when selected, in both themes.
  void selectedThumbnailKeepsItsColours() {
    for (Theme theme : {Theme::Light, Theme::Dark}) {
      applyTheme(theme);
      RecordGrid grid;
      grid.resize(360, 200);
      const QColor orange(0xf8, 0x78, 0x58);
      grid.setEntries({{"a", QStringLiteral("草皮地面"), {}, solid(orange), false, {}},
                       {"b", QStringLiteral("砖"), {}, solid(QColor(0x00, 0x78, 0xf8)), false, {}}},
                      "a");
      grid.show();
      QVERIFY(QTest::qWaitForWindowExposed(&grid));
      QVERIFY(grid.itemFor("a")->isSelected());
      const QRect cell = grid.visualItemRect(grid.itemFor("a"));
      const QImage img = grid.viewport()->grab().toImage();
      const QColor seen = img.pixelColor(cell.center().x(), cell.top() + 20);
      QCOMPARE(seen.name(), orange.name());
    }
    applyTheme(Theme::Light);
  }

  // Names break between whole characters; the second line ends in "…" when it is too long;
  // a character made of two UTF-16 units is never split.
  void namesBreakBetweenWholeCharacters() {
    const QFontMetrics fm(QApplication::font());
    const int w = fm.horizontalAdvance(QStringLiteral("草皮地")) + 1;
    QCOMPARE(gridLabelLines(QStringLiteral("草皮"), fm, w), QStringList{QStringLiteral("草皮")});
    QCOMPARE(gridLabelLines(QStringLiteral("草皮地面"), fm, w),
             (QStringList{QStringLiteral("草皮地"), QStringLiteral("面")}));
    const QStringList longName = gridLabelLines(QStringLiteral("一个名字特别特别长的精灵"), fm, w);
    QCOMPARE(longName.size(), 2);
    QCOMPARE(longName[0], QStringLiteral("一个名"));
    QVERIFY(longName[1].endsWith(QChar(0x2026)));
    QVERIFY(fm.horizontalAdvance(longName[1]) <= w);
    const QString emoji = QStringLiteral("草\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600");
    const QStringList split =
        gridLabelLines(emoji, fm, fm.horizontalAdvance(QStringLiteral("草\U0001F600")) + 1);
    QVERIFY(!split[0].isEmpty() && !split[0].back().isHighSurrogate());
  }

  // The player's sprite shows the name alone, with the "主角" badge on its thumbnail.
  void playerSpriteCarriesABadge() {
    test::FakeContext ctx(create_project({}));
    SpritesPane pane(ctx);
    pane.resize(380, 800);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    auto* grid = pane.findChild<RecordGrid*>();
    QVERIFY(grid);
    bool badge = false;
    for (int i = 0; i < grid->count(); ++i) {
      QVERIFY(!grid->item(i)->text().contains(QStringLiteral("[主角]")));
      badge = badge || grid->item(i)->data(Qt::UserRole + 1).toString() == QStringLiteral("主角");
    }
    QVERIFY(badge);
  }
};

QTEST_MAIN(RecordGridTest)
#include "record_grid_test.moc"
