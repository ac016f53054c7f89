// The start screen in the real window (offscreen): the brand reads "Tilwick · 像素游戏工坊" on
// the start screen and in the editor's title bar, and the create page shows and sets the first
// level's game mode before anything is created.
#include "editor/start/create_page.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/util/clock.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/shell_fakes.h"
#include "editor/shell/standard_views.h"
#include "editor/start/start_screen.h"
#include "editor/support/window_fixture.h"

using namespace tw;
using namespace tw::editor;
using namespace tw::editor::testing;

namespace {
QStringList labelTexts(QWidget* root) {
  QStringList out;
  for (QLabel* l : root->findChildren<QLabel*>())
    if (l->isVisible()) out << l->text();
  return out;
}
}  // namespace

class CreatePageTest : public QObject, public WindowFixture {
  Q_OBJECT
 private slots:
  void initTestCase() { installStandardViews(); }
  void init() { QVERIFY(showWindow()); }
  void cleanup() { closeWindow(); }

  void theBrandReadsTheSameEverywhere() {
    const QStringList start = labelTexts(window_->startScreen());
    QVERIFY(start.filter(QStringLiteral("Tilwick 工坊")).isEmpty());
    QVERIFY(!start.filter(QStringLiteral("像素游戏工坊")).isEmpty());
    window_->openDocument(OpenRequest{sampleDocument(), {}});
    QVERIFY(window_->editorView());
    const QStringList editor = labelTexts(window_->editorView());
    QVERIFY(editor.contains(QStringLiteral("Tilwick · 像素游戏工坊")));
    QVERIFY(editor.filter(QStringLiteral("Tilwick 工坊")).isEmpty());
  }

  // Both modes are on the page; the checked one is what gets created, and its hint says what
  // the first level will be.
  void theChosenModeIsShownBeforeCreating() {
    CreatePage* page = window_->startScreen()->createPage();
    QVERIFY(page);
    auto* topdown = page->findChild<QPushButton*>(QStringLiteral("twNewMode_topdown"));
    auto* platformer = page->findChild<QPushButton*>(QStringLiteral("twNewMode_platformer"));
    QVERIFY(topdown && platformer && topdown->isVisible());
    QVERIFY(topdown->isChecked());
    QCOMPARE(page->mode(), std::string("topdown"));
    QVERIFY(labelTexts(page).join('\n').contains(QStringLiteral("32 × 30")));
    QTest::mouseClick(platformer, Qt::LeftButton);
    QVERIFY(platformer->isChecked() && !topdown->isChecked());
    QCOMPARE(page->mode(), std::string("platformer"));
    QVERIFY(labelTexts(page).join('\n').contains(QStringLiteral("128 × 30")));
  }
};

QTEST_MAIN(CreatePageTest)
#include "create_page_test.moc"
