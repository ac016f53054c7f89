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

class CreatePageTest : public QObject {
  Q_OBJECT
  FixedClock clock_{1'700'000'000'000};
  FileStorage storage_;
  MemoryPreferences prefs_;
  ManualTimer timer_;
  std::unique_ptr<MainWindow> window_;

 private slots:
  void initTestCase() { installStandardViews(); }
  void init() {
    set_app_clock(&clock_);
    window_ = std::make_unique<MainWindow>(storage_, prefs_);
    window_->setAutosaveTimer(&timer_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() {
    window_.reset();
    set_app_clock(nullptr);
  }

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
