// Attaching reference files in the editor's chat panel: they are read by tilwick-cli in a child
// process, "◐ 读取中…" shows meanwhile, good files become chips and failures go to the note
// and show as failed chips with their error as tooltip.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "core/model/builders.h"
#include "core/util/clock.h"
#include "editor/assistant/assistant_panel.h"
#include "editor/assistant/attachment_chip.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/standard_views.h"

// After the shell headers it stands in for.
#include "../shell/shell_fakes.h"
#include "editor/support/window_fixture.h"

using namespace tw;
using namespace tw::editor;
using namespace tw::editor::testing;

class ReferenceAttachTest : public QObject, public WindowFixture {
  Q_OBJECT
 public:
  ReferenceAttachTest() : WindowFixture(1'767'139'200'123) {}

 private:
  AssistantPanel* panel() { return window_->findChild<AssistantPanel*>(); }
  static QString fixture(const char* name) {
    return QStringLiteral(TW_TEST_DATA "/platform/fixtures/reference/") + QString::fromUtf8(name);
  }

 private slots:
  void initTestCase() { installStandardViews(); }
  void init() {
    QVERIFY(showWindow());
    window_->openDocument(OpenRequest{create_project({}), {}});
    QVERIFY(panel());
  }
  void cleanup() { closeWindow(); }

  void filesAreReadInAChildProcess() {
    auto* chip = panel()->findChild<QWidget*>(QStringLiteral("referenceReading"));
    QVERIFY(chip);
    QVERIFY(chip->isHidden());
    panel()->addFiles({fixture("sheet.ods"), fixture("scan.pdf"), fixture("doc-1.pdf")});
    QVERIFY(!chip->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(panel()->attachments().size(), std::size_t(2), 20000);
    QTRY_VERIFY(chip->isHidden());
    QCOMPARE(QString::fromStdString(panel()->attachments()[0].name), QStringLiteral("sheet.ods"));
    QCOMPARE(QString::fromStdString(panel()->attachments()[1].name), QStringLiteral("doc-1.pdf"));
    const QString error = QStringLiteral("scan.pdf 里没有读到文字（多半是扫描件 / 图片版 PDF）。");
    QCOMPARE(panel()->note()->text(), error);
    // The failed file: a chip of its own, not attached, its error as tooltip; "✕" takes it away.
    QCOMPARE(panel()->failedChips().size(), std::size_t(1));
    AttachmentChip* failed = panel()->failedChips()[0];
    QVERIFY(failed->isVisible());
    QCOMPARE(failed->toolTip(), error);
    bool named = false;
    for (QLabel* l : failed->findChildren<QLabel*>())
      named = named || (l->text() == QStringLiteral("scan.pdf") && l->property("error").toBool());
    QVERIFY(named);
    failed->removeButton()->click();
    QVERIFY(panel()->failedChips().empty());
    QCOMPARE(panel()->attachments().size(), std::size_t(2));
    // A new batch starts without the old failures.
    panel()->addFiles({fixture("scan.pdf")});
    QTRY_COMPARE_WITH_TIMEOUT(panel()->failedChips().size(), std::size_t(1), 20000);
    panel()->addFiles({fixture("doc-1.pdf")});
    QVERIFY(panel()->failedChips().empty());
  }

  void theChipStopsTheReading() {
    auto* chip = panel()->findChild<QWidget*>(QStringLiteral("referenceReading"));
    panel()->addFiles({fixture("doc-45.pdf"), fixture("sheet.xls")});
    QVERIFY(!chip->isHidden());
    chip->findChild<QToolButton*>(QStringLiteral("referenceReadingStop"))->click();
    QVERIFY(chip->isHidden());
    QTest::qWait(300);
    QVERIFY(panel()->attachments().empty());
  }
};

QTEST_MAIN(ReferenceAttachTest)
#include "reference_attach_test.moc"
