// The run window in a real (offscreen) editor window: opening it, keys, texts, scale, the log,
// muting across a scene jump, saving and closing.
#include "editor/play/run_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/audio/offline_output.h"
#include "core/audio/preview_synth.h"
#include "core/model/asset_edits.h"
#include "core/model/scene_ops.h"
#include "core/util/clock.h"
#include "editor/play/play_screen.h"
#include "editor/settings/player_column.h"
#include "editor/shell/action_registry.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/shell_fakes.h"
#include "editor/shell/standard_views.h"
#include "editor/support/window_fixture.h"

using namespace tw;
using namespace tw::editor;
using namespace tw::editor::testing;

namespace {
// A platformer scene with a floor, a door to the second scene and a pop-up sign.
ProjectDocument runDocument(const std::string& location) {
  ProjectDocument doc = sampleDocument(location);
  doc.meta.edit().mode = "platformer";
  for (auto& s : doc.scenes) {
    SceneRecord& r = s.edit();
    r.view = "platformer";
    r.tiles = TileGrid(32, 30, "sky");
    // Row 28 is the floor in both directions of travel, so a player or door on row 27 stands
    // directly on it.
    for (int c = 0; c < 32; ++c) r.tiles.set(c, 28, "ground");
    r.spawn = {2, 27};
  }
  doc.assets.images.push_back(ImageRecord{"sky", "sky", "天空", 3, false, false, PixelGrid(8, "........")});
  doc.assets.images.push_back(
      ImageRecord{"ground", "ground", "地面", 0, true, false, PixelGrid(8, "11111111")});
  EntityRecord door;
  door.id = "en_door";
  door.name = "门";
  door.c = 10;
  door.r = 27;
  door.solid = false;
  TriggerEffect go;
  go.type = "spawn";
  go.spawn = 1;
  // The effect names the scene and the spawn number together; en_target in sc_b answers to it with
  // spawn = 1.
  go.sceneId = "sc_b";
  door.effects = {go};
  doc.scenes[0].edit().entities = {door};
  // The copy keeps the row, name and non-solid state of the door, so the lines below change only
  // what differs.
  EntityRecord target = door;
  target.id = "en_target";
  target.spawn = 1;
  // Without this the arrival point would keep the copied door effect and could fire it again.
  target.effects.clear();
  target.c = 4;
  doc.scenes[1].edit().entities = {target};
  doc.activeSceneId = "sc_a";
  return doc;
}

// Puts the scan code into the event as its native code, which the QTest key helpers do not let a
// caller set. The native virtual key and native modifiers stay 0.
QKeyEvent nativeKey(QEvent::Type type, Qt::Key key, quint32 scan, const QString& text) {
  return QKeyEvent(type, key, Qt::NoModifier, scan, 0, 0, text);
}
}  // namespace

// Opens a fresh platformer document for each slot, starts the run window from the editor and
// drives the game by hand. Time advances through steps(), which calls tick() with a fixed
// interval, so positions can be compared exactly and do not depend on the speed of the machine.
// Keys go to the run window as Qt events and edits go through the editor session, while results
// are read from the running game, its log and its widgets. run() asks for the window again on each
// call, so it follows a window that was closed and reopened.
class RunWindowTest : public QObject, public WindowFixture {
  Q_OBJECT
  QTemporaryDir dir_;

  RunWindow* run() { return RunWindow::of(session()); }
  void steps(int n) {
    // Each tick is one sixtieth of a second in milliseconds, so steps(60) is one second of game
    // time.
    for (int i = 0; i < n; ++i) run()->tick(1000.0 / 60);
  }
  // How far above its start the player gets while jump is held for a second (then lands).
  double jumpHeight() {
    RunWindow* w = run();
    const double y0 = w->play().test()->players()[0].y;
    // y grows downwards, so the highest point is the smallest y and the height is y0 - top.
    double top = y0;
    QTest::keyPress(w, Qt::Key_J);
    for (int i = 0; i < 60; ++i) {
      // One step at a time, because the peak lies somewhere inside the second and a single reading
      // at the end would miss it.
      steps(1);
      top = std::min(top, w->play().test()->players()[0].y);
    }
    QTest::keyRelease(w, Qt::Key_J);
    // Two more seconds of game time let the player land, so a second call starts from the floor
    // again.
    steps(120);
    return y0 - top;
  }

 private slots:
  void initTestCase() {
    installStandardViews();
    // Must be set before the first run window opens; the game's sound then goes to an offline
    // output and needs no sound device.
    RunWindow::setAudioOpenerForTests([] { return std::make_shared<OfflineAudioOutput>(); });
  }
  void init() {
    // A new storage object sets the save counter back to zero, which ctrlSSavesEscapeCloses counts
    // on.
    storage_ = FileStorage();
    QVERIFY(showWindow());
    // The document gets a location inside the temporary directory, so saving has a file to refer
    // to.
    window_->openDocument(OpenRequest{runDocument(dir_.filePath("run.tilwproj.json").toStdString()), {}});
  }
  void cleanup() { closeWindow(); }

  void f5AndTheRunButtonOpenOneWindow() {
    QVERIFY(!run());
    QTest::keyClick(window_.get(), Qt::Key_F5);
    QVERIFY(run());
    // QPointer becomes null when the window is destroyed. Waiting for that makes sure the button
    // below opens a new window and does not find the old one.
    QPointer<RunWindow> first = run();
    first->close();
    QTRY_VERIFY(!first);
    QAbstractButton* button = nullptr;
    // The run button is found by its visible label, so a changed label also has to be changed
    // here.
    for (auto* b : window_->findChildren<QAbstractButton*>())
      if (b->text() == QStringLiteral("▶ 运行")) button = b;
    QVERIFY(button);
    button->click();
    QVERIFY(run());
    button->click();  // a second click raises the open window
    QCOMPARE(window_->findChildren<RunWindow*>().size(), 1);
    QCOMPARE(run()->play().test()->scene().id, std::string("sc_a"));
  }

  void nativeKeysMoveThePlayer() {
    actions().trigger("run.play");
    RunWindow* w = run();
    const double x0 = w->play().test()->players()[0].x;
    // D by its X11 key code, whatever the layout; a key without a native code by its Qt key.
    auto down = nativeKey(QEvent::KeyPress, Qt::Key_D, 40, QStringLiteral("d"));
    QApplication::sendEvent(w, &down);
    steps(10);
    const double x1 = w->play().test()->players()[0].x;
    QVERIFY(x1 > x0);
    auto up = nativeKey(QEvent::KeyRelease, Qt::Key_D, 40, QStringLiteral("d"));
    QApplication::sendEvent(w, &up);
    steps(10);
    // x1 was read before the release and no tick ran in between, so equality means the player
    // stops at once, without sliding.
    QCOMPARE(w->play().test()->players()[0].x, x1);
    // This press has no native code, so it takes the path that goes by the Qt key.
    QTest::keyPress(w, Qt::Key_A);
    steps(10);
    QVERIFY(w->play().test()->players()[0].x < x1);
    QTest::keyRelease(w, Qt::Key_A);
  }

  void headerFooterAndScale() {
    actions().trigger("run.play");
    RunWindow* w = run();
    // One tick first, so the labels are read from a game that has already advanced.
    steps(1);
    auto* header = w->findChild<QLabel*>(QStringLiteral("twRunHeader"));
    auto* footer = w->findChild<QLabel*>(QStringLiteral("twRunFooter"));
    QVERIFY(header->text().startsWith(QStringLiteral("运行中 · 场景 sc_a")));
    QVERIFY(header->text().contains(QStringLiteral("横版跳跃 · 单人")));
    // The cell shown is the spawn point set by runDocument, column 2 and row 27.
    QVERIFY(header->text().contains(QStringLiteral("坐标 2,27")));
    QCOMPARE(footer->text(), QStringLiteral("1P：A D 移动 · J 跳跃    键位在左侧面板里改，改完立刻生效"));
    w->resize(1400, 900);
    QCOMPARE(w->screen()->scale(), 2);
    w->resize(800, 560);
    QCOMPARE(w->screen()->scale(), 1);
  }

  void logKeepsTwoHundredAndClears() {
    actions().trigger("run.play");
    RunWindow* w = run();
    session().toast(QStringLiteral("来自编辑器"), ToastKind::Info);  // toasts go to the log
    for (int i = 0; i < 250; ++i) w->play().add_log("第 " + std::to_string(i) + " 条", "info");
    steps(1);
    auto* list = w->findChild<QListWidget*>(QStringLiteral("twRunLog"));
    QCOMPARE(list->count(), 200);
    // The time is taken from the log entry itself, so the comparison does not depend on the clock.
    QCOMPARE(list->item(199)->text(),
             QStringLiteral("%1  第 249 条").arg(QString::fromStdString(w->play().log().back().time)));
    w->findChild<QPushButton*>(QStringLiteral("twRunLogClear"))->click();
    QCOMPARE(list->count(), 0);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("twRunLogCount"))->text(), QStringLiteral("0 条"));
  }

  void muteLastsAcrossASceneJump() {
    actions().trigger("run.play");
    RunWindow* w = run();
    w->findChild<QPushButton*>(QStringLiteral("twRunMute"))->click();
    QCOMPARE(w->findChild<QPushButton*>(QStringLiteral("twRunMute"))->text(), QStringLiteral("🔇 静音"));
    QVERIFY(w->play().test()->synth()->muted());
    QTest::keyPress(w, Qt::Key_D);
    // The door is 8 columns from the spawn, 64 pixels at 8 per cell. The limit of 200 steps ends
    // the loop if the jump never comes, and the comparison below then fails instead of the test
    // hanging.
    for (int i = 0; i < 200 && w->play().test()->scene().id == "sc_a"; ++i) steps(1);
    QTest::keyRelease(w, Qt::Key_D);
    QCOMPARE(w->play().test()->scene().id, std::string("sc_b"));
    // The synth is asked for again through the running game, so this also holds the mute to
    // account if the jump brought in a new one.
    QVERIFY(w->play().test()->synth()->muted());
  }

  void ctrlSSavesEscapeCloses() {
    actions().trigger("run.play");
    QPointer<RunWindow> w = run();
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);  // other shortcuts rest
    QCOMPARE(storage_.saves, 0);
    QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(storage_.saves, 1);
    QTest::keyClick(w, Qt::Key_Escape);
    QTRY_VERIFY(!w);
    // Sent after the window is gone, so toasts must no longer be routed to its log.
    session().toast(QStringLiteral("回到编辑器"), ToastKind::Info);  // toasts are shown again
  }

  void paintingWhileRunningReachesTheGame() {
    actions().trigger("run.play");
    RunWindow* w = run();
    steps(2);
    // The cell lies on row 27, the row the player walks on, so it becomes a wall in front of the
    // spawn while the game is running.
    session().apply(QStringLiteral("铅笔"), [](ProjectDocument& d) {
      edit_scene(d, "sc_a", [](SceneRecord& s) { return paint_cell(s, 5, 27, "ground"); });
    });
    QTest::keyPress(w, Qt::Key_D);
    steps(60);
    QTest::keyRelease(w, Qt::Key_D);
    // The wall's left edge is at 5 * 8 = 40, and the player stops 7 pixels short of it, at x = 33.
    QCOMPARE(w->play().test()->players()[0].x, 5 * 8 - 7.0);
  }

  void thePlayerColumnTunesTheRunningGame() {
    actions().trigger("run.play");
    RunWindow* w = run();
    auto* column = w->findChild<PlayerColumn*>();
    QVERIFY(column);
    steps(30);  // settle on the floor
    const double before = jumpHeight();
    // More than 8 pixels means the jump clears at least one cell, so the comparison further down
    // starts from a real jump.
    QVERIFY(before > 8);
    w->findChild<QPushButton*>(QStringLiteral("twPhysicsFold"))->click();
    QDoubleSpinBox* power = nullptr;
    // The field is searched for again on each retry, because it may appear only after the fold has
    // opened. The extra parentheses mark the assignment as intended.
    QTRY_VERIFY((power = w->findChild<QDoubleSpinBox*>(QStringLiteral("twPhysics_jumpPower"))));
    power->setValue(8);
    QCOMPARE(session().document().meta->playerSetup.physics.jumpPower, 8.0);
    // The same window is still running, so the new power has to reach the game without a restart
    // and add over one cell of height.
    QVERIFY(jumpHeight() > before + 8);

    // A key being taken by the column never reaches the game.
    const double x0 = w->play().test()->players()[0].x;
    column->keyButton(1, "jump")->click();
    QVERIFY(column->capturing());
    // D also moves the player right, so an unchanged x shows that the column took the press.
    QTest::keyPress(w, Qt::Key_D);
    steps(20);
    QTest::keyRelease(w, Qt::Key_D);
    QCOMPARE(w->play().test()->players()[0].x, x0);
    QTRY_VERIFY(!column->capturing());
    // Players count from 1 in keyButton() and from 0 in the list, so both lines mean the first
    // player.
    QCOMPARE(session().document().meta->playerSetup.list[0].keys.jump, std::string("KeyD"));
  }
};

QTEST_MAIN(RunWindowTest)
#include "run_window_test.moc"
