// The chat client through the Qt HTTP client against a scripted server on 127.0.0.1.
#include "core/assistant/chat_client.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <optional>

#include "core/util/user_error.h"
#include "platform/qt_http_client.h"
#include "platform/qt_system_font.h"
#include "platform/vision_probe.h"
#include "script_http_server.h"

namespace tw {
namespace {
using test::answer;
using test::http_head;
using test::Script;
using test::ScriptServer;

// Runs the chat client over real local sockets. A test scripts what the server will answer, sends
// requests through the client, and checks the outcome and, in places, the raw request bytes the
// server recorded. settings_for() points the client at that server, and chat() turns the
// callback-driven request into a blocking call by running the event loop until the outcome
// arrives. The shared key is a distinctive string, so tests can look for it in headers and error
// texts.
const std::string kKey = "sk-test-5ecret-key";

// The base URL ends in a slash on purpose: the request line is expected to be
// /v1/chat/completions, with no doubled slash.
AiSettings settings_for(const ScriptServer& server) {
  AiSettings s;
  s.baseUrl = (server.base() + "/v1/").toStdString();
  s.model = "m-1";
  s.apiKey = kKey;
  return s;
}

// The event loop must exist before the test server's socket.
class ChatClientHttp : public ::testing::Test {
 protected:
  void SetUp() override { ensure_gui_application(); }
};

struct ChatRun {
  ChatOutcome outcome;
  std::string deltas;
};

// The callbacks write to locals by reference, so the function must not return before the final
// outcome is in. Setting onDelta is what asks for streaming here; without it the request body says
// "stream": false.
ChatRun chat(const AiSettings& s, bool stream, ChatOptions o = {}, bool cancelOnFirstDelta = false) {
  ensure_gui_application();
  platform::QtHttpClient http;
  ChatRun run;
  std::optional<ChatOutcome> got;
  // Declared before the lambda that captures it but assigned from chat_request's return value, so
  // cancelling from a delta relies on deltas arriving after that call has returned.
  std::shared_ptr<HttpCall> call;
  if (stream)
    o.onDelta = [&](ChatDeltaKind k, const std::string& t) {
      // Each callback adds one tagged piece, such as "R:嗯|", so a comparison shows the kind, the
      // order and the number of deltas.
      run.deltas += (k == ChatDeltaKind::Reasoning ? "R:" : "C:") + t + "|";
      if (cancelOnFirstDelta) call->cancel();
    };
  call = chat_request(http, s, Json::array({Json{{"role", "user"}, {"content", "你好"}}}), o,
                      [&](const ChatOutcome& out) { got = out; });
  platform::run_until([&] { return got.has_value(); });
  run.outcome = *got;
  return run;
}

TEST_F(ChatClientHttp, RequestAsReceivedAndPlainAnswer) {
  ScriptServer server({answer(
      200, "application/json",
      R"({"choices":[{"message":{"role":"assistant","content":"可用"}}],"usage":{"total_tokens":9}})")});
  ChatOptions o;
  o.tools = Json::array({Json{{"type", "function"}, {"function", Json{{"name", "get_project"}}}}});
  const ChatRun r = chat(settings_for(server), false, o);
  ASSERT_TRUE(r.outcome.reply) << r.outcome.error;
  EXPECT_EQ(r.outcome.reply->message["content"], "可用");
  EXPECT_EQ((*r.outcome.reply->usage)["total_tokens"], 9);
  ASSERT_EQ(server.requests().size(), 1u);
  const QByteArray req = server.requests()[0];
  EXPECT_TRUE(req.startsWith("POST /v1/chat/completions HTTP/1.1\r\n"));
  EXPECT_TRUE(req.contains("\r\nContent-Type: application/json\r\n"));
  EXPECT_TRUE(req.contains(QByteArray("\r\nAuthorization: Bearer ") + kKey.c_str() + "\r\n"));
  const Json body = parse_json(req.mid(req.indexOf("\r\n\r\n") + 4).toStdString());
  EXPECT_EQ(body["model"], "m-1");
  // The test sets neither the token limit nor the temperature, so 1200 and 0.3 pin the defaults.
  // tool_choice appears although the options carry just the tools.
  EXPECT_EQ(body["max_tokens"], 1200);
  EXPECT_EQ(body["stream"], false);
  EXPECT_EQ(body["tool_choice"], "auto");
  EXPECT_EQ(body["messages"][0]["content"], "你好");
  EXPECT_EQ(body["temperature"], 0.3);
}

// The comment line and the junk line must leave no trace. No blank line separates the content line
// from [DONE], so each data line has to be handled by itself and not joined into one event.
TEST_F(ChatClientHttp, StreamCutInsideCharactersAndDataLines) {
  // "你" is E4 BD A0: the pieces cut between its bytes and inside "data:".
  const QByteArray events =
      "da"
      "ta: {\"choices\":[{\"delta\":{\"reasoning_content\":\"嗯\"}}]}\r\n\r\n"
      ": comment\r\n"
      "data: {\"choices\":[{\"delta\":{\"content\":\"\xE4\xBD"
      "\xA0好\"}}]}\r\n"
      "junk\r\n"
      "data: [DONE]\r\n";
  std::vector<QByteArray> pieces{http_head(200, "text/event-stream")};
  // Seven-byte pieces ignore line and character boundaries, so the client has to hold an
  // unfinished line until the rest arrives.
  for (qsizetype i = 0; i < events.size(); i += 7) pieces.push_back(events.mid(i, 7));
  ScriptServer server({Script{pieces, false}});
  const ChatRun r = chat(settings_for(server), true);
  ASSERT_TRUE(r.outcome.reply) << r.outcome.error;
  EXPECT_EQ(r.outcome.reply->message["content"], "你好");
  EXPECT_EQ(r.outcome.reply->message["reasoning_content"], "嗯");
  // One delta per data line, however many pieces carried it.
  EXPECT_EQ(r.deltas, "R:嗯|C:你好|");
  EXPECT_EQ(
      parse_json(
          server.requests()[0].mid(server.requests()[0].indexOf("\r\n\r\n") + 4).toStdString())["stream"],
      true);
}

// A server may ignore the streaming request and send a plain JSON answer: its content then arrives
// as one delta. A stream holding nothing but [DONE] is an error, not an empty reply.
TEST_F(ChatClientHttp, StreamedRequestAnsweredWithJsonAndEmptyStream) {
  ScriptServer json({answer(200, "application/json; charset=utf-8",
                            R"({"choices":[{"message":{"role":"assistant","content":"一次"}}]})")});
  const ChatRun r = chat(settings_for(json), true);
  ASSERT_TRUE(r.outcome.reply);
  EXPECT_EQ(r.deltas, "C:一次|");

  ScriptServer empty({answer(200, "text/event-stream", "data: [DONE]\n\n")});
  EXPECT_EQ(chat(settings_for(empty), true).outcome.error, "模型没有返回内容（流式响应为空）");
}

TEST_F(ChatClientHttp, StatusesAndBadBodies) {
  struct Case {
    int status;
    QByteArray type;
    QByteArray body;
    std::string error;
  };
  // The error text depends on the status first. For 400 and 422 the body decides the ending: an
  // empty one adds nothing, a non-empty one follows a colon. The two 200 rows show that a good
  // status is not enough without usable JSON and a choice.
  const std::vector<Case> cases{
      {401, "application/json", "{}", "API Key 无效或已过期（401）"},
      {402, "application/json", "{}", "账户余额不足（402）"},
      {403, "application/json", "{}", "该密钥没有访问权限（403）"},
      {404, "text/html", "nope", "接口地址不存在（404），检查 Base URL 是否少了 /v1"},
      {429, "application/json", "{}", "请求过于频繁或额度用尽（429），稍后再试"},
      {503, "text/plain", "down", "模型服务暂时不可用（503）"},
      {400, "text/plain", "", "请求失败（400）"},
      // A body that repeats the key shows it as ***.
      {422, "text/plain", QByteArray("bad key ") + kKey.c_str(), "请求失败（422）：bad key ***"},
      {200, "application/json", "<html>", "模型返回的不是合法 JSON，可能被代理/网关改写了响应"},
      {200, "application/json", R"({"choices":[]})", "模型没有返回内容（choices 为空）"},
  };
  for (const Case& c : cases) {
    ScriptServer server({answer(c.status, c.type, c.body)});
    const ChatRun r = chat(settings_for(server), false);
    EXPECT_FALSE(r.outcome.reply) << c.status;
    EXPECT_EQ(r.outcome.error, c.error) << c.status;
    EXPECT_FALSE(r.outcome.cancelled);
  }
}

TEST_F(ChatClientHttp, CancelStallAndHugeBody) {
  const QByteArray first = "data: {\"choices\":[{\"delta\":{\"content\":\"一\"}}]}\n";
  // One complete data line, so a delta is sure to fire and trigger the cancel before the response
  // ends.
  ScriptServer cancel({Script{{http_head(200, "text/event-stream"), first}, true}});
  const ChatRun c = chat(settings_for(cancel), true, {}, true);
  EXPECT_TRUE(c.outcome.cancelled);
  EXPECT_EQ(c.outcome.error, "请求已取消");

  // Silent after the head: the inactivity limit ends it, told apart from a cancel.
  ScriptServer stall({Script{{http_head(200, "text/event-stream"), first}, true}});
  ChatOptions quick;
  // The limit is also the number shown in the message, and one second keeps the wait short.
  quick.timeoutSeconds = 1;
  const ChatRun s = chat(settings_for(stall), true, quick);
  EXPECT_FALSE(s.outcome.cancelled);
  EXPECT_EQ(s.outcome.error, "模型服务 1 秒没有响应，已中止，可以再试一次");

  // 3 << 20 is 3,145,728 bytes against a limit of 1,048,576. The body has no line break, so no
  // data line ever completes and the limit has to count raw bytes.
  ScriptServer huge({Script{{http_head(200, "text/event-stream"), QByteArray(3 << 20, 'x')}, true}});
  ChatOptions small;
  small.bodyLimit = std::int64_t(1) << 20;
  const ChatRun h = chat(settings_for(huge), true, small);
  EXPECT_EQ(h.outcome.error, "模型服务返回的数据超过 1 MB，已中止");
}

TEST_F(ChatClientHttp, KeyGuardRefusesBeforeConnectingAndRedirectStaysOnOrigin) {
  ensure_gui_application();
  ScriptServer server({answer(200, "application/json", "{}")});
  platform::QtHttpClient http;
  AiSettings s = settings_for(server);
  // The same server under a name that is not loopback: refused, nothing sent.
  s.baseUrl =
      "http://127.0.0.1.nip.example:" + std::to_string(QByteArray(server.base()).split(':').last().toInt());
  // The refusal is thrown by chat_request itself and does not come through the callback.
  try {
    chat_request(http, s, Json::array(), {}, [](const ChatOutcome&) {});
    FAIL();
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), kKeyNeedsHttpsText);
  }
  // Gives a connection that was wrongly started a chance to show up before the count is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(server.connections(), 0);

  // This server listens on another port, which makes it another origin. A 307 asks for the same
  // POST to be repeated there; following it would produce a valid reply and a connection, and both
  // are ruled out below.
  ScriptServer other({answer(200, "application/json", R"({"choices":[{"message":{"content":"leak"}}]})")});
  ScriptServer redirecting({Script{{"HTTP/1.1 307 Temporary Redirect\r\nLocation: " + other.base() +
                                    "/v1/chat/completions\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"},
                                   false}});
  const ChatRun r = chat(settings_for(redirecting), false);
  EXPECT_FALSE(r.outcome.reply);
  EXPECT_EQ(other.connections(), 0);
  EXPECT_EQ(r.outcome.error.find(kKey), std::string::npos);
}
}  // namespace
}  // namespace tw

namespace tw {
namespace {
// The image test: the red picture travels as an image part; the reply decides; a refused
// request gets the page's text for models that take no pictures.
TEST_F(ChatClientHttp, VisionTestSendsRedPictureAndJudgesReply) {
  // The text is pasted into the JSON unescaped, so it must not contain quotes or backslashes.
  const auto reply = [](const char* text, int status = 200) {
    return answer(status, "application/json",
                  QByteArray(R"({"choices":[{"message":{"content":")") + text + R"("}}]})");
  };
  // The answers are used in order, one for each pass of the loop below.
  ScriptServer server({reply(" 红色 "), reply("Blue"),
                       answer(400, "application/json", R"({"error":"image_url is not supported"})"),
                       answer(503, "text/plain", "")});
  const std::optional<std::string> picture = platform::red_probe_data_url();
  // The prefix is 22 characters long, which is why the base64 data is read from offset 22.
  ASSERT_TRUE(picture && picture->rfind("data:image/png;base64,", 0) == 0);
  const QImage decoded =
      QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(picture->substr(22))), "PNG");
  ASSERT_EQ(decoded.size(), QSize(16, 16));
  EXPECT_EQ(decoded.pixelColor(7, 9), QColor(0xe0, 0x20, 0x20));

  std::vector<std::string> lines;
  for (int i = 0; i < 4; ++i) {
    platform::QtHttpClient http;
    std::optional<AiTestResult> got;
    auto call = test_vision(http, settings_for(server), picture, [&](const AiTestResult& r) { got = r; });
    platform::run_until([&] { return got.has_value(); });
    lines.push_back((got->ok ? "ok " : "no ") + got->text);
  }
  // 16 counts bytes: 3 for "ok ", 9 for the three Chinese characters, 1 for a space, 2 for the dot
  // and 1 for the last space. The elapsed time after it varies, so it is not compared.
  EXPECT_EQ(lines[0].substr(0, 16), "ok 能读图 · ");
  EXPECT_NE(lines[0].find("ms · 它看到「红色」"), std::string::npos) << lines[0];
  // "Blue" is a well-formed answer, yet it fails: the model has to name the right colour.
  EXPECT_EQ(lines[1],
            "no 读图失败：模型接受了请求但没看出颜色，可能是不支持图片（换一个带「看图」标记的服务商）");
  // A 400 is taken as a refusal of the picture and wraps the original error, while the 503 after
  // it keeps its ordinary text.
  EXPECT_EQ(lines[2],
            "no 这个模型不接受图片输入（请求失败（400）：{\"error\":\"image_url is not "
            "supported\"}）——换成带「看图」标记的服务商");
  EXPECT_EQ(lines[3], "no 模型服务暂时不可用（503）");

  const std::string body = server.requests()[0].toStdString();
  const Json sent = parse_json(body.substr(body.find("\r\n\r\n") + 4));
  EXPECT_EQ(sent["max_tokens"], 16);
  EXPECT_EQ(sent["stream"], false);
  EXPECT_EQ(sent["messages"][0]["content"][0]["text"], "这张图是什么颜色？只回颜色名。");
  EXPECT_EQ(sent["messages"][0]["content"][1]["image_url"]["url"], *picture);

  platform::QtHttpClient http;
  // With no picture the call throws at once, before any event loop runs.
  EXPECT_THROW(test_vision(http, settings_for(server), std::nullopt, [](const AiTestResult&) {}), UserError);
}
}  // namespace
}  // namespace tw
