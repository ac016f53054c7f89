// The run window's player column on its own: key capture by real key events (swap, Escape,
// Tab taken), the "2P 没开" card and the key clash line.
#include "editor/settings/player_column.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/model/builders.h"
#include "editor/support/fake_context.h"

using namespace tw;
using namespace tw::editor;

// Tests the player column without its window, on a fake context holding a platformer project.
// Buttons are clicked and keys are sent to the column, then the result is read from the document
// and from widgets found by object name. The document is checked at once, while changes that reach
// the widgets later are awaited with QTRY_VERIFY.
class PlayerColumnTest : public QObject {
  Q_OBJECT

  static ProjectDocument platformer() {
    CreateOptions options;
    options.mode = "platformer";
    return create_project(options);
  }

 private slots:
  void captureSwapsEscapesAndTakesTab() {
    test::FakeContext ctx(platformer());
    PlayerColumn column(ctx, ctx.currentSceneId());
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    QPushButton* jump = column.keyButton(1, "jump");
    QVERIFY(jump);
    jump->click();
    QVERIFY(column.capturing());
    QCOMPARE(jump->text(), QStringLiteral("按键…"));
    QTest::keyClick(&column, Qt::Key_A);  // KeyA is 1P's left: left takes the old jump key
    // Looks the keys up afresh on each call, so checks after a binding or an undo read the present
    // document.
    const auto& keys = [&]() -> const PlayerKeys& { return ctx.document().meta->playerSetup.list[0].keys; };
    QCOMPARE(keys().jump, std::string("KeyA"));
    QCOMPARE(keys().left, std::string("KeyJ"));
    QTRY_VERIFY(!column.capturing());

    const ProjectDocument before = ctx.document();
    column.keyButton(1, "action")->click();
    // Escape ends the capture and is not bound as a key, so the settings must match the copy taken
    // before.
    QTest::keyClick(&column, Qt::Key_Escape);
    QVERIFY(ctx.document().meta.same(before.meta));
    QTRY_VERIFY(!column.capturing());

    column.keyButton(1, "action")->click();
    QTest::keyClick(&column, Qt::Key_Tab);  // taken before focus handling
    QCOMPARE(keys().action, std::string("Tab"));
    QTRY_VERIFY(column.keyButton(1, "action")->text().endsWith(QStringLiteral("Tab")));
    QVERIFY(ctx.undo());  // each binding is one step
    QCOMPARE(keys().action, std::string("KeyK"));
  }

  void secondPlayerCardAndClashes() {
    test::FakeContext ctx(platformer());
    PlayerColumn column(ctx, ctx.currentSceneId());
    column.show();
    QVERIFY(column.findChild<QWidget*>(QStringLiteral("twNo2P")));
    // There are no 2P key buttons until the second player is switched on.
    QVERIFY(!column.keyButton(2, "jump"));
    column.findChild<QPushButton*>(QStringLiteral("twTwoPlayers"))->click();
    QCOMPARE(ctx.document().meta->players, 2);
    QTRY_VERIFY(column.keyButton(2, "jump"));
    QVERIFY(!column.findChild<QLabel*>(QStringLiteral("twKeyClash")));
    auto* preset = column.findChild<QComboBox*>(QStringLiteral("twPreset2"));
    // Emitted by hand because QComboBox sends activated only for a user's choice, not for an index
    // set in code.
    emit preset->activated(preset->findData(QStringLiteral("wasd")));
    QTRY_VERIFY(column.findChild<QLabel*>(QStringLiteral("twKeyClash")));
    QCOMPARE(column.findChild<QLabel*>(QStringLiteral("twKeyClash"))->text(),
             QStringLiteral("⚠ 键位重复：6 处（两人按同一个键会一起动）"));
    QString line;
    connect(&column, &PlayerColumn::logLine, this, [&](const QString& text, const QString&) { line = text; });
    column.findChild<QPushButton*>(QStringLiteral("twPlayerReset2"))->click();
    QCOMPARE(line, QStringLiteral("2P 已恢复默认"));
    // Players count from 1 in keyButton and in the object names, but from 0 in the list, so 2P is
    // list[1].
    QCOMPARE(ctx.document().meta->playerSetup.list[1].keys.left, std::string("ArrowLeft"));
  }
};

QTEST_MAIN(PlayerColumnTest)
#include "player_column_test.moc"
