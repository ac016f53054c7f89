// The chat panel talking to a scripted model on 127.0.0.1 in a real editor window: streamed
// reasoning and text shown live (one repaint per frame, not per piece), steps while running and
// folded afterwards, three commands undone by three undos, "停止" ending a stalled request,
// "/help" without a key, a picture refused for a model that reads none (the input keeps its
// text), pasted paths and pasted commands, and leaving the editor ending the request.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/model/builders.h"
#include "core/util/clock.h"
#include "editor/assistant/ai_services.h"
#include "editor/assistant/assistant_panel.h"
#include "editor/assistant/chat_bubble.h"
#include "editor/assistant/chat_input.h"
#include "editor/assistant/live_reply.h"
#include "editor/shell/editor_session.h"
#include "editor/shell/editor_view.h"
#include "editor/shell/main_window.h"
#include "editor/shell/standard_views.h"
#include "platform/script_http_server.h"

// After the shell headers it stands in for.
#include "../shell/shell_fakes.h"
#include "editor/support/window_fixture.h"

using namespace tw;
using namespace tw::editor;
using namespace tw::editor::testing;

namespace {
// Plays whole conversations through the chat panel against a local server that answers from a
// script. The helpers sse, tool_call and streamed build one scripted answer for each expected
// request, so a turn that runs commands needs a second answer for the request that carries their
// results back. A test points the settings at the server with configure, fills the input with type
// or paste, sends, and then reads the transcript, the live reply, the document and the server's
// connection count. init installs the AI services before the window exists, and cleanup closes the
// window before removing them.
QByteArray sse(const Json& delta) {
  return "data: " +
         QByteArray::fromStdString(dump_json(Json{{"choices", Json::array({Json{{"delta", delta}}})}})) +
         "\n\n";
}

// A streamed turn sent as separate pieces (one per event-loop turn of the server).
test::Script streamed(const std::vector<QByteArray>& events, bool stall = false) {
  test::Script s;
  s.pieces.push_back("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n");
  for (const auto& e : events) s.pieces.push_back(e);
  // A stalled answer leaves out the end marker, so the client has no sign that the reply is
  // complete.
  if (!stall) s.pieces.push_back("data: [DONE]\n\n");
  s.stall = stall;
  return s;
}

// The whole call travels in one delta. Its arguments are dumped to text first, because the
// protocol carries them as a JSON string inside the JSON, not as a nested object.
QByteArray tool_call(const std::string& name, const Json& args) {
  return sse(Json{{"tool_calls",
                   Json::array({Json{{"index", 0},
                                     {"id", "c1"},
                                     {"function", Json{{"name", name}, {"arguments", dump_json(args)}}}}})}});
}
}  // namespace

class AssistantChatTest : public QObject, public WindowFixture {
  Q_OBJECT
 public:
  AssistantChatTest() : WindowFixture(1'767'139'200'123) {}

 private:
  MemoryPreferences aiPrefs_;
  SessionCredentialStore keys_;
  std::unique_ptr<AiServices> ai_;

  AssistantPanel* panel() { return window_->findChild<AssistantPanel*>(); }
  const ProjectDocument& doc() { return session().document(); }

  // Needs the ai_ that init made. The server gives its bare address and the /v1 prefix is added
  // here; the picture test expects to see the model name in the refusal.
  void configure(const QByteArray& base, const std::string& model = "m-1") {
    AiSettings s;
    s.provider = "custom";
    s.baseUrl = base.toStdString() + "/v1";
    s.model = model;
    s.apiKey = "sk-chat-5ecret";
    ai_->save(s);
  }
  void type(const QString& text) {
    panel()->input()->setFocus();
    panel()->input()->setPlainText(text);
  }
  // The clipboard takes ownership of data, so callers allocate it with new and must not delete it.
  void paste(QMimeData* data) {
    QApplication::clipboard()->setMimeData(data);
    panel()->input()->setFocus();
    panel()->input()->paste();
  }

 private slots:
  void initTestCase() { installStandardViews(); }
  void init() {
    // Settings and keys start empty for each test, which the check for a missing configuration in
    // the /help test relies on.
    aiPrefs_.values.clear();
    keys_ = SessionCredentialStore();
    ai_ = std::make_unique<AiServices>(aiPrefs_, keys_);
    ai_->setKeysReady();
    installAiServices(ai_.get());
    QVERIFY(showWindow());
    window_->openDocument(OpenRequest{create_project({}), {}});
    QVERIFY(panel());
  }
  void cleanup() {
    // The window goes first, while the services are still installed; the raw pointer is withdrawn
    // before the object behind it is destroyed.
    closeWindow();
    installAiServices(nullptr);
    ai_.reset();
  }

  void streamsLiveThenFoldsStepsAndUndoesEachCommand() {
    std::vector<QByteArray> thinking;
    for (int i = 0; i < 40; ++i) thinking.push_back(sse(Json{{"reasoning_content", "想"}}));
    thinking.push_back(tool_call(
        "run_commands", Json{{"commands", {"project rename 甲", "project rename 乙", "project rename 丙"}}}));
    // The second answer contains tags on purpose: they have to reach the transcript and the label
    // unchanged, and a label reading rich text would swallow them.
    test::ScriptServer server({streamed(thinking), streamed({sse(Json{{"content", "<b>好</b>了"}})})});
    configure(server.base());
    type(QStringLiteral("改三次名字"));
    QTest::keyClick(panel()->input(), Qt::Key_Return);
    QVERIFY(panel()->running());
    QVERIFY(panel()->stopButton()->isVisible());
    QVERIFY(!panel()->sendButton()->isVisible());
    QVERIFY(!panel()->input()->isEnabled());
    QCOMPARE(panel()->input()->placeholderText(), QStringLiteral("正在执行，可点「停止」中断…"));
    // live() can be null, so it is tested before use. Ten of the forty characters are enough to
    // show text appearing during the stream.
    QTRY_VERIFY(panel()->live() && panel()->live()->liveText().size() >= 10);
    QVERIFY(panel()->live()->status().startsWith(QStringLiteral("第 1 轮")));
    // 40 pieces a few milliseconds apart: far fewer repaints than pieces.
    QTRY_VERIFY(!panel()->live() || panel()->live()->stepTexts().size() == 1);
    QTRY_VERIFY(!panel()->running());
    const QStringList t = panel()->transcript();
    QCOMPARE(t.last(), QStringLiteral("AI <b>好</b>了"));
    auto bubbles = window_->findChildren<ChatBubble*>();
    ChatBubble* reply = bubbles.last();
    QCOMPARE(reply->textLabel()->textFormat(), Qt::PlainText);
    QVERIFY(reply->thoughtsToggle());
    QCOMPARE(reply->thoughtsToggle()->text(), QStringLiteral("▸ 思考过程 · 40 字"));
    QVERIFY(reply->stepsToggle());
    QCOMPARE(reply->stepsToggle()->text(), QStringLiteral("▸ 执行了 3 条命令"));
    QCOMPARE(doc().meta->name, std::string("丙"));
    QVERIFY(panel()->input()->isEnabled());
    // The renames ran as 甲, 乙, 丙, so undoing walks back over 乙 and 甲 to the name a new project
    // has.
    for (const char* name : {"乙", "甲", "未命名工程"}) {
      QVERIFY(session().undo());
      QCOMPARE(doc().meta->name, std::string(name));
    }
    // The second request carried the call and its result.
    QVERIFY(server.requests()[1].contains("\"role\":\"tool\""));
  }

  void deltasAreCoalescedPerFrame() {
    LiveReply live;
    for (int i = 0; i < 500; ++i) live.addDelta(ChatDeltaKind::Reasoning, "字");
    live.addDelta(ChatDeltaKind::Content, "答");
    // The event loop has not run since the first delta, so the 501 pieces are still waiting for
    // their one repaint.
    QCOMPARE(live.repaints(), 0);
    QTRY_COMPARE(live.repaints(), 1);
    // Both kinds count towards the length: 500 characters of reasoning and 1 of content.
    QCOMPARE(live.lengthText(), QStringLiteral("501 字"));
    QVERIFY(live.liveText().endsWith(QStringLiteral("字\n\n答")));
    QCOMPARE(live.toggle()->text(), QStringLiteral("收起"));
    live.show();
    QTest::mouseClick(live.toggle(), Qt::LeftButton);
    QCOMPARE(live.toggle()->text(), QStringLiteral("展开"));
  }

  void stopEndsAStalledRequestAndKeepsDoneCommands() {
    test::ScriptServer server(
        {streamed({tool_call("run_commands", Json{{"commands", {"project rename 已改"}}})}),
         streamed({sse(Json{{"reasoning_content", "还在想"}})}, true)});
    configure(server.base());
    type(QStringLiteral("改名然后想很久"));
    panel()->send();
    // The second connection shows that the command has run and the follow-up request has begun, so
    // the stop hits the stalled request and not the first one.
    QTRY_COMPARE(server.connections(), 2);
    QTRY_VERIFY(panel()->live() && panel()->live()->liveText().contains(QStringLiteral("还在想")));
    // value(0) gives an empty string when there is no step, so a missing step fails the check
    // instead of reading past the list.
    QVERIFY(panel()->live()->stepTexts().value(0).startsWith(QStringLiteral("1. project rename 已改")));
    QTest::mouseClick(panel()->stopButton(), Qt::LeftButton);
    QTRY_VERIFY(!panel()->running());
    QCOMPARE(panel()->transcript().last(), QStringLiteral("AI 已停止。"));
    QCOMPARE(doc().meta->name, std::string("已改"));
  }

  void helpWithoutKeyAndPicturesRefusedForATextModel() {
    QVERIFY(!ai_configured(ai_->load()));
    type(QStringLiteral("/help"));
    panel()->send();
    QVERIFY(panel()->transcript().last().startsWith(QStringLiteral("AI 编辑器 CLI")));

    // This answer must never be fetched. It is there so that a request sent by mistake would be
    // served and show up as a connection.
    test::ScriptServer server({streamed({sse(Json{{"content", "不该到这里"}})})});
    configure(server.base(), "text-only");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    auto* data = new QMimeData;
    data->setImageData(red);
    paste(data);
    QCOMPARE(panel()->attachments().size(), std::size_t(1));
    QVERIFY(panel()->findChild<QLabel*>(QString(), Qt::FindChildrenRecursively));
    type(QStringLiteral("照着这张图做"));
    panel()->send();
    QVERIFY(panel()->transcript().last().startsWith(QStringLiteral("! 当前模型 text-only 读不了图片")));
    QCOMPARE(panel()->input()->toPlainText(), QStringLiteral("照着这张图做"));
    // The refusal is decided before a connection is opened, and the attachment had been accepted
    // until the message was sent.
    QCOMPARE(server.connections(), 0);
    QVERIFY(!panel()->running());
  }

  void pastedPathsAndPastedCommands() {
    type(QString());
    auto* path = new QMimeData;
    path->setText(QStringLiteral("C:\\Users\\me\\地图.png"));
    paste(path);
    QCOMPARE(panel()->input()->toPlainText(), QString());
    QCOMPARE(panel()->note()->text(),
             QStringLiteral("粘贴进来的是文件路径文字，读不到内容。请在文件管理器里选中文件后 "
                            "Ctrl+C 再粘贴，或点 📎 选文件。"));
    // A Unix path begins with a slash just as a command does, so pasting has to tell
    // /home/me/map.png from /help.
    auto* unix = new QMimeData;
    unix->setText(QStringLiteral("/home/me/map.png"));
    paste(unix);
    QCOMPARE(panel()->input()->toPlainText(), QString());
    auto* command = new QMimeData;
    command->setText(QStringLiteral("/help"));
    paste(command);
    QCOMPARE(panel()->input()->toPlainText(), QStringLiteral("/help"));
    auto* rich = new QMimeData;
    rich->setHtml(QStringLiteral("<b>粗体</b>"));
    rich->setText(QStringLiteral("粗体"));
    // Clears the /help left by the paste before, which would otherwise be part of the text
    // compared below.
    type(QString());
    paste(rich);
    QCOMPARE(panel()->input()->toPlainText(), QStringLiteral("粗体"));
  }

  void leavingTheEditorEndsTheRequest() {
    test::ScriptServer server({streamed({sse(Json{{"reasoning_content", "……"}})}, true)});
    configure(server.base());
    type(QStringLiteral("想一想"));
    panel()->send();
    QTRY_COMPARE(server.connections(), 1);
    QVERIFY(panel()->running());
    // Resetting the document may destroy the panel. QPointer then turns null, where a plain
    // pointer would dangle, and both a gone panel and an idle one count as ended.
    QPointer<AssistantPanel> before = panel();
    session().resetDocument(create_project({}));  // a lesson moving on
    QTRY_VERIFY(!before || !before->running());
  }
};

QTEST_MAIN(AssistantChatTest)
#include "assistant_chat_test.moc"
