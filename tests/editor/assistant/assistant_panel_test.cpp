// The assistant panel in a real editor window: "/" messages run as command scripts on the
// open scene (even when activeSceneId names another), each command is one undo step, and the
// editor commands reach the scene editor.
#include "editor/assistant/assistant_panel.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "core/assistant/command_table.h"
#include "core/editing/save_state.h"
#include "core/model/builders.h"
#include "core/util/clock.h"
#include "editor/assistant/chat_input.h"
#include "editor/scene/scene_editor.h"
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

// Types messages into the panel of a real window and checks both the transcript lines they add and
// the document behind them. say returns just the new lines, so entry 0 is the echo of the message
// and entry 1 the reply, which starts with "AI" or, on failure, with "!". ctrlZ then takes steps
// back through the window's own shortcut. init opens the second scene while activeSceneId names
// the first, so a command that followed the wrong one would change the wrong entity count. No test
// here sets up a model.
class AssistantPanelTest : public QObject, public WindowFixture {
  Q_OBJECT
 public:
  AssistantPanelTest() : WindowFixture(1'767'139'200'123) {}

 private:
  AssistantPanel* panel() { return window_->findChild<AssistantPanel*>(); }
  const ProjectDocument& doc() { return session().document(); }

  // Types the message into the text box and presses Enter.
  QStringList say(const QString& text) {
    // The transcript is read right after the key press without waiting, so this works for messages
    // that are answered at once, as slash commands and the missing-model hint are.
    const int before = int(panel()->transcript().size());
    panel()->input()->setFocus();
    panel()->input()->setPlainText(text);
    QTest::keyClick(panel()->input(), Qt::Key_Return);
    return panel()->transcript().mid(before);
  }
  void ctrlZ() {
    // Focus has to leave the text box first, since a focused text box takes Ctrl+Z as its own text
    // undo.
    window_->editorView()->setFocus();
    QTest::keyClick(window_.get(), Qt::Key_Z, Qt::ControlModifier);
  }

 private slots:
  void initTestCase() { installStandardViews(); }
  void init() {
    QVERIFY(showWindow());
    ProjectDocument d = create_project({});
    d.scenes.emplace_back(new_scene(d, "第二关"));
    window_->openDocument(OpenRequest{std::move(d), {}});
    // Scene 2's tab is open while activeSceneId still names scene 1.
    session().openScene(doc().scenes[1]->id);
    QCOMPARE(session().currentSceneId(), doc().scenes[1]->id);
    QCOMPARE(doc().activeSceneId, doc().scenes[0]->id);
    QVERIFY(panel());
  }
  void cleanup() { closeWindow(); }

  void commandLandsInTheOpenSceneAndUndoes() {
    // The first scene's count is compared with itself before the command, so the test does not
    // depend on what a new project contains.
    const std::size_t first = doc().scenes[0]->entities.size();
    QCOMPARE(say(QStringLiteral("/entity add 史莱姆 3 3")),
             (QStringList{QStringLiteral("你 /entity add 史莱姆 3 3"),
                          QStringLiteral("AI 已放置「史莱姆」@(3,3) · 巡逻")}));
    QCOMPARE(doc().scenes[1]->entities.size(), std::size_t(1));
    QCOMPARE(doc().scenes[0]->entities.size(), first);
    QVERIFY(panel()->input()->toPlainText().isEmpty());
    ctrlZ();
    QCOMPARE(doc().scenes[1]->entities.size(), std::size_t(0));
  }

  void aFailingScriptStopsAndEachCommandUndoesAlone() {
    const QStringList out =
        say(QStringLiteral("/project rename 甲; project rename 乙; tile set 没有这块 1 1; project rename 丙; "
                           "project rename 丁"));
    // The five commands give one echo and one combined reply. The first two succeed, the third
    // fails on the unknown tile, and the last two do not run, which is why the name ends as 乙.
    QCOMPARE(out.size(), 2);
    QCOMPARE(
        out[1],
        QStringLiteral("! 工程已重命名为「甲」\n工程已重命名为「乙」\n✗ 找不到图块「没有这块」，可用：草地 / "
                       "草丛 / 野花 / 树 / 灌木 / 泥地 / 土路 / 木栅栏 / 砖墙 / 瓦屋顶 / 木门 / 木桥\n"
                       "（已停止：后面的命令未执行）"));
    QCOMPARE(doc().meta->name, std::string("乙"));
    // The failed tile command left no step behind: the first undo already goes from 乙 to 甲.
    ctrlZ();
    QCOMPARE(doc().meta->name, std::string("甲"));
    ctrlZ();
    QCOMPARE(doc().meta->name, std::string("未命名工程"));
  }

  void helpWithoutAModelAndPlainTextNeedsOne() {
    const QStringList help = say(QStringLiteral("/help"));
    QVERIFY(
        help[1].startsWith(QStringLiteral("AI 编辑器 CLI · 所有操作都可以写成命令（AI 走的是同一套）\n")));
    // The count fits a heading followed by one line per command with no newline at the end: 3
    // commands would give 3 newlines.
    QCOMPARE(help[1].count(QLatin1Char('\n')), qsizetype(command_table().size()));
    const QStringList plain = say(QStringLiteral("做一个横版关卡"));
    QCOMPARE(plain[1], QStringLiteral(
                           "! 还没有配置大模型。点右上角「模型设置」填 API Key，或先用 /help 看 CLI 命令。"));
    QCOMPARE(say(QStringLiteral("/# 只是注释"))[1], QStringLiteral("AI （无输出）"));
  }

  void editorCommandsReachTheSceneEditor() {
    auto* editor = window_->findChild<SceneEditor*>();
    QVERIFY(editor);
    say(QStringLiteral("/grid off"));
    QVERIFY(!session().gridShown());
    say(QStringLiteral("/tool fill"));
    QCOMPARE(editor->tool(), std::string("fill"));
    // The command takes the name shown to the user, while the scene editor holds the id.
    say(QStringLiteral("/brush 砖块"));
    QCOMPARE(editor->brush(), std::string("brick"));
  }

  void shiftEnterBreaksTheLineAndTheHeaderCollapses() {
    panel()->input()->setFocus();
    QTest::keyClicks(panel()->input(), QStringLiteral("a"));
    QTest::keyClick(panel()->input(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(panel()->input(), QStringLiteral("b"));
    // Had Shift+Enter sent the message, the "a" would be gone from the input by now.
    QCOMPARE(panel()->input()->toPlainText(), QStringLiteral("a\nb"));
    QSignalSpy collapsed(&session(), &EditorSession::assistantCollapsedChanged);
    auto* button = panel()->findChild<QToolButton*>(QStringLiteral("twAssistantCollapse"));
    QCOMPARE(button->toolTip(), QStringLiteral("收起 AI 对话框"));
    button->click();
    QVERIFY(session().assistantCollapsed());
    QCOMPARE(collapsed.count(), 1);
    QVERIFY(!panel()->input()->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("展开 AI 对话框"));
  }
};

QTEST_MAIN(AssistantPanelTest)
#include "assistant_panel_test.moc"
