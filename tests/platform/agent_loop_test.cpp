// The agent loop against a scripted model on 127.0.0.1: each model turn is one connection whose
// streamed answer asks for tools; the commands run on a real undo history. Covers the undo steps,
// the stop rules, the budgets (tile.set included), compaction and the image-less retry rule.
#include <gtest/gtest.h>

#include <optional>

#include "core/assistant/agent.h"
#include "core/assistant/command_harness.h"
#include "core/model/builders.h"
#include "platform/qt_http_client.h"
#include "platform/qt_system_font.h"
#include "script_http_server.h"

namespace tw {
namespace {
using test::Script;
using test::ScriptServer;

// One streamed model turn asking for the given tool calls (name, arguments JSON text).
Script tool_turn(const std::vector<std::pair<std::string, std::string>>& calls,
                 const std::string& thinking = "") {
  // The body is a server-sent event stream: each event is a "data: " line followed by a blank
  // line. The thinking text goes first, then one event for each call, then the end mark.
  QByteArray body;
  if (!thinking.empty())
    body += "data: " +
            QByteArray::fromStdString(dump_json(
                Json{{"choices", Json::array({Json{{"delta", Json{{"reasoning_content", thinking}}}}})}})) +
            "\n\n";
  // The ids restart at call_0 in every turn, so an id is unique only within its own turn; the
  // compaction test below has to allow for that.
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // The arguments travel as text inside the JSON, which lets a test send an empty string or
    // something that is not JSON at all.
    Json tc = Json{{"index", i},
                   {"id", "call_" + std::to_string(i)},
                   {"function", Json{{"name", calls[i].first}, {"arguments", calls[i].second}}}};
    body += "data: " +
            QByteArray::fromStdString(dump_json(
                Json{{"choices", Json::array({Json{{"delta", Json{{"tool_calls", Json::array({tc})}}}}})}})) +
            "\n\n";
  }
  body += "data: [DONE]\n\n";
  // The head is built last because it states the length of the finished body.
  return Script{{test::http_head(200, "text/event-stream", body.size()), body}, false};
}

// A turn with text and no tool calls, which is how the model ends a run; nearly every script that
// should finish normally closes with one.
Script text_turn(const std::string& text) {
  const QByteArray body = "data: " +
                          QByteArray::fromStdString(dump_json(
                              Json{{"choices", Json::array({Json{{"delta", Json{{"content", text}}}}})}})) +
                          "\n\ndata: [DONE]\n\n";
  return Script{{test::http_head(200, "text/event-stream", body.size()), body}, false};
}

std::string commands_args(const std::vector<std::string>& commands) {
  return dump_json(Json{{"commands", commands}});
}

// Returns the JSON after the blank line that ends the HTTP headers; the 4 skips the two line
// breaks themselves.
Json body_of(const QByteArray& request) {
  return parse_json(request.mid(request.indexOf("\r\n\r\n") + 4).toStdString());
}

// The document, the undo history and the recorded events belong to the fixture, so a test that
// asks twice continues on the state the first run left.
class AgentLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_gui_application();
    // The client is created here and not with the fixture, because the application object from the
    // line above has to exist first.
    http_.emplace();
    harness_.doc = create_project();
  }

  // Runs one request to its end and returns the result. The callbacks write to this function's
  // locals and to events_, so it must not return before the result has arrived; run_until keeps
  // the event loop turning until then.
  AgentResult ask(ScriptServer& server, const std::string& text, std::vector<std::string> images = {}) {
    AiSettings s;
    s.baseUrl = server.base().toStdString() + "/v1";
    s.model = "m-1";
    s.apiKey = "sk-agent-5ecret";
    AgentRequest r;
    r.text = text;
    r.images = std::move(images);
    AgentEvents ev;
    // Each callback adds one short line to events_, so a test can compare the whole order of a run
    // with a single list.
    ev.onRound = [this](int n) { events_.push_back("round " + std::to_string(n)); };
    ev.onDelta = [this](ChatDeltaKind k, const std::string& t) {
      events_.push_back((k == ChatDeltaKind::Reasoning ? "think " : "text ") + t);
    };
    ev.onToolStart = [this](const std::string& name, const Json&) { events_.push_back("start " + name); };
    ev.onToolEnd = [this](const AgentStep& s) {
      events_.push_back("end " + s.name + (s.ok ? " ok" : " failed"));
    };
    std::optional<AgentResult> got;
    ctx_ = harness_.context();
    // The handle is kept in a local until the wait below is over, so the run is not let go
    // halfway.
    auto run = run_agent(*http_, ctx_, s, r, ev, [&](const AgentResult& res) { got = res; });
    platform::run_until([&] { return got.has_value(); });
    return *got;
  }

  test::CommandHarness harness_;
  CommandContext ctx_;
  std::optional<platform::QtHttpClient> http_;  // after the application object
  std::vector<std::string> events_;
};

TEST_F(AgentLoop, ThreeCommandsAreThreeUndoStepsAndResultsGoBack) {
  ScriptServer server({tool_turn({{"run_commands", commands_args({"scene new 第二关", "project rename 新名字",
                                                                  "entity add 史莱姆 3 4"})}},
                                 "先建场景"),
                       text_turn("做好了")});
  // Setting up may already have left steps in the history, so the test compares against this size
  // and not against zero.
  const std::size_t before = harness_.history.undo_size();
  const AgentResult r = ask(server, "做一个第二关");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.reply, "做好了");
  EXPECT_EQ(r.thoughts, "先建场景");
  ASSERT_EQ(r.steps.size(), 1u);
  EXPECT_TRUE(r.steps[0].ok) << r.steps[0].output;
  EXPECT_EQ(step_commands(r.steps[0]).size(), 3u);
  // Pins the order seen by the user: thinking before the tool, the tool's end before the next
  // round, and no event for the individual commands.
  EXPECT_EQ(events_, (std::vector<std::string>{"round 1", "think 先建场景", "start run_commands",
                                               "end run_commands ok", "round 2", "text 做好了"}));
  // One tool call with three commands gives three undo steps, so the user can take back each
  // command by itself.
  EXPECT_EQ(harness_.history.undo_size(), before + 3);
  EXPECT_EQ(harness_.doc.meta->name, "新名字");
  // Three undos take all three back.
  for (int i = 0; i < 3; ++i) {
    // undo receives the current document and returns the earlier one, which has to be put back by
    // hand before the next undo.
    auto back = harness_.history.undo(harness_.doc);
    ASSERT_TRUE(back);
    harness_.doc = std::move(*back);
  }
  // A freshly created project serves as the reference for the state before the run.
  EXPECT_EQ(harness_.doc.meta->name, create_project().meta->name);
  EXPECT_EQ(harness_.doc.scenes.size(), create_project().scenes.size());

  // The first request: guide, user text with the language hint, both tools, streamed.
  const Json first = body_of(server.requests()[0]);
  EXPECT_EQ(first["stream"], true);
  EXPECT_EQ(first["tool_choice"], "auto");
  EXPECT_EQ(first["tools"].size(), 2u);
  EXPECT_EQ(first["messages"][0]["role"], "system");
  // The project's current data is part of the system message, under its own heading.
  EXPECT_NE(first["messages"][0]["content"].get<std::string>().find("## 当前工程\n{\n \"name\""),
            std::string::npos);
  // The language hint follows the user's text on a line of its own; Chinese text gets the Chinese
  // hint.
  EXPECT_EQ(first["messages"][1]["content"],
            "做一个第二关\n【回复语言：简体中文】进度说明和最终汇报都必须用简体中文。");
  // The second: the assistant's call and the tool's result with every command.
  const Json second = body_of(server.requests()[1]);
  const Json& msgs = second["messages"];
  // System, user, the assistant's call and the tool's result: 2 + 1 + 1 messages.
  ASSERT_EQ(msgs.size(), 4u);
  // The turn held only thinking and a call, so the content is null; the thinking text is not
  // passed off as an answer.
  EXPECT_EQ(msgs[2]["content"], nullptr);
  EXPECT_EQ(msgs[2]["tool_calls"][0]["function"]["name"], "run_commands");
  EXPECT_EQ(msgs[3]["role"], "tool");
  EXPECT_EQ(msgs[3]["tool_call_id"], "call_0");
  // The result is JSON text inside a JSON string, so it needs a second parse.
  const Json ran = parse_json(msgs[3]["content"].get<std::string>());
  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[2]["command"], "entity add 史莱姆 3 4");
  EXPECT_EQ(ran[2]["ok"], true);
}

// One turn with three calls, each wrong in its own way: a list whose second command fails, a tool
// that does not exist, and arguments that cannot be parsed. Each gets an answer as its own step.
TEST_F(AgentLoop, FailingCommandStopsItsListAndUnknownToolsAnswer) {
  ScriptServer server({tool_turn({{"run_commands", commands_args({"project rename 甲", "scene select 不存在",
                                                                  "project rename 乙"})},
                                  {"fly", "{}"},
                                  {"run_commands", "not json"}}),
                       text_turn("  ")});
  const AgentResult r = ask(server, "hello");
  // Failed tools do not fail the run: their output goes back to the model, which then ends the run
  // itself.
  ASSERT_TRUE(r.ok);
  // The model's last text was two spaces, which counts as no reply and is replaced by this notice.
  EXPECT_EQ(r.reply, "（模型没有返回文字）");
  ASSERT_EQ(r.steps.size(), 3u);
  EXPECT_FALSE(r.steps[0].ok);
  const Json ran = parse_json(r.steps[0].output);
  ASSERT_EQ(ran.size(), 2u);  // the third never ran
  EXPECT_EQ(ran[1]["ok"], false);
  EXPECT_EQ(ran[1]["output"].get<std::string>().rfind("✗ ", 0), 0u);
  // The rename before the failure stays in effect; a failing command stops the list but does not
  // roll it back.
  EXPECT_EQ(harness_.doc.meta->name, "甲");
  EXPECT_EQ(r.steps[1].output, "未知工具：fly");
  // Arguments that are not JSON are treated as an empty command list and not as a crash or a
  // broken run.
  EXPECT_EQ(r.steps[2].output, "没有收到命令");
  EXPECT_EQ(body_of(server.requests()[0])["messages"][1]["content"],
            "hello\n【Language: reply in the same language as this message, including progress notes.】");
}

TEST_F(AgentLoop, RepeatsStopTheRequest) {
  // Two identical calls, another, the first again: no stop; then three in a row: stop.
  ScriptServer server({tool_turn({{"get_project", "{}"}, {"get_project", ""}}),
                       tool_turn({{"run_commands", commands_args({"project info"})}}),
                       tool_turn({{"get_project", "{ }"}, {"get_project", "{}"}, {"get_project", "{}"}}),
                       text_turn("不该到这里")});
  const AgentResult r = ask(server, "看看");
  ASSERT_TRUE(r.ok);
  // "{}", "{ }" and an empty argument text all count as the same call, shown here as
  // get_project:{}; otherwise the differently written first call of the third turn would hide the
  // repeat.
  EXPECT_EQ(r.reply,
            "检测到模型连续用完全相同的参数调用工具（get_project:{}"
            "），已自动停止，避免死循环。工程里已经执行的改动都保留着；"
            "换一种说法、或换个模型再试即可。");
  // The stop comes during the third turn, so the fourth script is never requested.
  EXPECT_EQ(server.connections(), 3);
  // 2 + 1 + 3 calls. The refused one is recorded as a step too.
  ASSERT_EQ(r.steps.size(), 6u);
  // Index 4 is the second call in a row and still runs; index 5 is the third and is refused. The
  // two calls in the first turn do not count towards this, because another call came between.
  EXPECT_TRUE(r.steps[4].ok);
  EXPECT_TRUE(r.steps[5].refused);
  EXPECT_EQ(r.steps[5].output, "重复调用，已中止");
}

TEST_F(AgentLoop, EighthSameCommandListStopsEvenWithOthersBetween) {
  std::vector<Script> turns;
  // The two calls alternate, so no call ever repeats directly and the three-in-a-row rule cannot
  // be what stops this run.
  for (int i = 0; i < 8; ++i)
    turns.push_back(tool_turn({{"run_commands", commands_args({"project info"})}, {"get_project", "{}"}}));
  turns.push_back(text_turn("不该到这里"));
  ScriptServer server(turns);
  const AgentResult r = ask(server, "看看");
  EXPECT_EQ(server.connections(), 8);
  // The eighth run_commands is refused and is also the last step: the get_project behind it in the
  // same turn no longer runs.
  EXPECT_EQ(r.steps.back().output, "重复调用，已中止");
  EXPECT_NE(r.reply.find("（run_commands:{\"commands\":[\"project info\"]}）"), std::string::npos) << r.reply;
}

TEST_F(AgentLoop, BudgetsRefuseAWholeCallIncludingDottedTileSet) {
  std::vector<std::string> seventy(70, "project info");
  std::vector<std::string> hundred(100, "project info");
  // Each note is different, so the document shows afterwards how far the list got.
  for (int i = 0; i < 70; ++i) seventy[std::size_t(i)] = "project note n" + std::to_string(i);
  ScriptServer server({tool_turn({{"run_commands", commands_args(seventy)}}),
                       tool_turn({{"run_commands", commands_args(hundred)}}), text_turn("不该到这里")});
  AgentResult r = ask(server, "铺");
  // 70 + 100 would make 170 commands, above the limit of 160. The message counts only the 70 that
  // ran, since the second list is refused before any of it starts.
  EXPECT_EQ(r.reply,
            "这一轮已经执行了 70 条命令（其中 tile set 0 条），再往下会非常慢，已先停下。整片地形请改用 "
            "scene fill / tile "
            "rect / tile line 一次铺一大块，确认场景尺寸和布局后再让我继续。");
  EXPECT_EQ(r.steps.back().output, "超出单轮命令预算，已中止");
  // The last note of the first list is still there: stopping on a budget keeps the work already
  // done.
  EXPECT_EQ(harness_.doc.meta->note, "n69");

  // 121 tile sets, some written with the dotted name, the total far below 160.
  std::vector<std::string> sixty, sixtyOne;
  // Repeats the columns 0 to 29 twice in one row; these are plain commands in the ordinary
  // spelling.
  for (int i = 0; i < 60; ++i) sixty.push_back("tile set 1 " + std::to_string(i % 30) + " 1");
  // Alternates between the dotted and the upper-case spelling, so counting only the exact text
  // "tile set" would miss all 61. With the 60 before them they make 121.
  for (int i = 0; i < 61; ++i)
    sixtyOne.push_back((i % 2 ? "tile.set 1 " : "TILE SET 1 ") + std::to_string(i % 30) +
                       " 2");  // the second form fails when run, but counts
  ScriptServer tiles({tool_turn({{"run_commands", commands_args(sixty)}}),
                      tool_turn({{"run_commands", commands_args(sixtyOne)}}), text_turn("不该到这里")});
  events_.clear();
  r = ask(tiles, "铺");
  // All 60 counted commands are tile sets, which shows that the tile budget stopped the run and
  // not the general one.
  EXPECT_NE(r.reply.find("已经执行了 60 条命令（其中 tile set 60 条）"), std::string::npos) << r.reply;
  EXPECT_EQ(r.steps.size(), 2u);
  EXPECT_TRUE(r.steps[1].refused);
}

TEST_F(AgentLoop, CompactionNeverOrphansAToolResult) {
  // Each turn asks for three calls: after compaction the cut would land inside a group.
  std::vector<Script> turns;
  // Each turn adds four messages, one from the assistant and three results, so without compaction
  // the last request would hold 2 + 16 * 4 = 66. The number in the arguments changes every turn,
  // which keeps the repeat rules from ending the run early.
  for (int i = 0; i < 16; ++i)
    turns.push_back(tool_turn({{"run_commands", commands_args({"project note a" + std::to_string(i)})},
                               {"run_commands", commands_args({"project note b" + std::to_string(i)})},
                               {"get_project", "{\"n\":" + std::to_string(i) + "}"}}));
  turns.push_back(text_turn("完"));
  ScriptServer server(turns);
  const AgentResult r = ask(server, "很多轮");
  ASSERT_TRUE(r.ok) << r.error;
  bool compacted = false;
  std::size_t previous = 0;
  for (const QByteArray& req : server.requests()) {
    const Json msgs = body_of(req)["messages"];
    ASSERT_EQ(msgs[0]["role"], "system");
    ASSERT_EQ(msgs[1]["role"], "user");
    EXPECT_LE(msgs.size(), 44u);
    // Messages are otherwise only added, so a request shorter than the one before it proves that
    // compaction took place.
    compacted = compacted || msgs.size() < previous;
    previous = msgs.size();
    for (std::size_t i = 2; i < msgs.size(); ++i) {
      if (msgs[i]["role"] == "tool") {
        // The assistant message that asked is kept before it.
        bool found = false;
        // Walks back from the result to the nearest assistant message and looks only there. Going
        // further would find the same id in an older turn and hide an orphan.
        for (std::size_t j = i; j-- > 2;)
          if (msgs[j]["role"] == "assistant") {
            for (const auto& c : msgs[j]["tool_calls"]) found = found || c["id"] == msgs[i]["tool_call_id"];
            break;
          }
        EXPECT_TRUE(found) << "orphaned tool result at " << i;
      }
    }
    // The first request holds just the system and user messages, so there is no third one to look
    // at.
    if (msgs.size() > 2) {
      EXPECT_NE(msgs[2]["role"], "tool");
    }
  }
  EXPECT_TRUE(compacted);
}

// Tests the compaction by itself with a list whose cut is known to fall inside a group.
TEST(AgentCompaction, KeepsSystemLastUserAndWholeGroups) {
  Json m = Json::array({Json{{"role", "system"}}, Json{{"role", "user"}, {"content", "old"}},
                        Json{{"role", "assistant"}}, Json{{"role", "user"}, {"content", "now"}}});
  // 12 groups of four messages after the first four give 52, and group i starts at index 4 + 4 *
  // i.
  for (int i = 0; i < 12; ++i) {
    m.push_back(Json{{"role", "assistant"}, {"content", i}});
    for (int k = 0; k < 3; ++k) m.push_back(Json{{"role", "tool"}, {"content", i * 10 + k}});
  }
  const Json c = compact_messages(m);  // 52 messages
  // The older user message is dropped and the latest one moves up to directly follow the system
  // message.
  ASSERT_EQ(c[1]["content"], "now");
  EXPECT_EQ(c[2]["role"], "assistant");
  // The last 30 of 52 start at index 22, inside the group that starts at 20. The cut moves back to
  // 20 so the group stays whole, which keeps 32 messages besides the first two.
  EXPECT_EQ(c.size(), 2u + 32u);  // the last 30 began with two tool results of one group
  EXPECT_EQ(c.back(), m.back());
}

TEST_F(AgentLoop, RetryWithoutImagesOnlyWhenTheFirstRequestFailed) {
  const std::string png = "data:image/png;base64,iVBORw0KGgo=";
  ScriptServer refused({test::answer(400, "application/json", R"({"error":"image input invalid"})")});
  // The second picture is a web address and not picture data, so it must be left out of the
  // request.
  AgentResult r = ask(refused, "照着画", {png, "https://example.com/x.png"});
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.failedAtFirstRequest());
  // The result is the same in both calls; only the second argument decides, and with false there
  // is no retry.
  EXPECT_TRUE(retry_without_images(r, true));
  EXPECT_FALSE(retry_without_images(r, false));
  // Only data addresses of pictures travel.
  const Json content = body_of(refused.requests()[0])["messages"][1]["content"];
  // One text part and one picture, so the web address was left out.
  ASSERT_EQ(content.size(), 2u);
  EXPECT_EQ(content[1]["image_url"]["url"], png);

  // The same refusal after a command ran: no retry, or the command would run twice.
  ScriptServer late({tool_turn({{"run_commands", commands_args({"project note 一次"})}}),
                     test::answer(400, "application/json", R"({"error":"image input invalid"})")});
  r = ask(late, "照着画", {png});
  EXPECT_FALSE(r.ok);
  // The refusal is the same as before, but it came on the second request, after a command had
  // already changed the document.
  EXPECT_FALSE(r.failedAtFirstRequest());
  EXPECT_FALSE(retry_without_images(r, true));

  // This also fails at the first request, which shows that the kind of error matters as well as
  // its position.
  ScriptServer down({test::answer(503, "text/plain", "")});
  r = ask(down, "照着画", {png});
  EXPECT_FALSE(retry_without_images(r, true));  // not a refused picture
  EXPECT_EQ(r.error, "模型服务暂时不可用（503）");
}

TEST_F(AgentLoop, UnconfiguredAndCancelled) {
  // The script sends nothing, so a request that reaches this server stays unanswered until it is
  // cancelled.
  ScriptServer server({Script{{}, true}});
  AiSettings s;
  std::optional<AgentResult> got;
  ctx_ = harness_.context();
  // The settings are still empty, so the result must arrive before run_agent returns: the check
  // below does not run the event loop.
  run_agent(*http_, ctx_, s, AgentRequest{}, {}, [&](const AgentResult& r) { got = r; });
  ASSERT_TRUE(got);
  EXPECT_EQ(got->error, "还没有配置大模型（系统设置 → AI 大模型 → API Key）");
  EXPECT_EQ(server.connections(), 0);

  s.baseUrl = server.base().toStdString();
  s.apiKey = "k";
  // Clears the first result; otherwise the wait further down would end at once on the old one.
  got.reset();
  AgentRequest req;
  req.text = "x";
  auto run = run_agent(*http_, ctx_, s, req, {}, [&](const AgentResult& r) { got = r; });
  // Waits until the request has reached the server, so that the cancel hits a request in progress
  // and not one yet to start.
  platform::run_until([&] { return server.connections() == 1; });
  run->cancel();
  // Cancelling still reports through the same callback, so a caller waiting for a result is not
  // left hanging.
  platform::run_until([&] { return got.has_value(); });
  EXPECT_TRUE(got->cancelled);
  EXPECT_EQ(got->error, "请求已取消");
}
}  // namespace
}  // namespace tw
