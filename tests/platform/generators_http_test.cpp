// The script, music and cover generators through the Qt HTTP client against a scripted server
// on 127.0.0.1 that records every request.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <optional>

#include "core/assistant/chat_client.h"
#include "core/assistant/cover_generator.h"
#include "core/assistant/model_music.h"
#include "core/assistant/script_writer.h"
#include "core/model/builders.h"
#include "core/util/base64.h"
#include "core/util/user_error.h"
#include "platform/cover_image_probe.h"
#include "platform/qt_http_client.h"
#include "platform/qt_system_font.h"
#include "script_http_server.h"

namespace tw {
namespace {
using test::answer;
using test::http_head;
using test::Script;
using test::ScriptServer;

// Checks what the generators send and what they make of good, useless and failed replies. A
// typical test queues replies in a ScriptServer, points the settings at it and calls a fixture
// helper, which starts the asynchronous call and runs the event loop until the callback has stored
// a result. Replies are used up in order, so the order of helper calls in a test decides which
// reply each one meets. The connection count then shows which calls stayed off the network.
const std::string kKey = "sk-gen-5ecret";

// The /v1 suffix belongs to the base address, which is why the image request arrives as
// /v1/images/generations. An empty imageModel is passed on as it is, and CoverFailures depends on
// that.
AiSettings settings_for(const ScriptServer& server, const std::string& imageModel = "gpt-image-1") {
  AiSettings s;
  s.baseUrl = (server.base() + "/v1").toStdString();
  s.model = "m-1";
  s.apiKey = kKey;
  s.imageModel = imageModel;
  return s;
}

// Puts content where a chat reply carries it, at choices[0].message.content. dump_json does the
// escaping, so content may hold line breaks and quotes, as the fenced script and the music JSON
// do.
QByteArray chat_answer(const std::string& content) {
  return QByteArray::fromStdString(dump_json(Json{
      {"choices", Json::array({Json{{"message", Json{{"role", "assistant"}, {"content", content}}}}})}}));
}

// The body starts four bytes after the blank line's position. Without that separator indexOf gives
// -1 and the slice would start at byte 3, so this needs a complete request.
Json body_of(const QByteArray& request) {
  return parse_json(request.mid(request.indexOf("\r\n\r\n") + 4).toStdString());
}

// Encodes a real picture, so the tests exercise true dimensions: 4097 by 2 and 5000 by 1 are
// expected to be refused although they hold few pixels.
QByteArray png(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(0xE02020);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Each test gets a new fixture, and so a new project with one coin entity in its first scene.
class GeneratorsHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because Qt networking and its event loop need an application object.
    ensure_gui_application();
    doc_ = create_project({});
    SceneRecord& scene = doc_.scenes[0].edit();
    EntityRecord coin;
    coin.id = "en_coin";
    coin.name = "金币";
    scene.entities = {coin};
    scene_ = scene.id;
  }

  // Turns the callback into a return value. A UserError thrown for a bad request passes straight
  // through to the test.
  ScriptResult script(const AiSettings& s, const std::string& request) {
    platform::QtHttpClient http;
    std::optional<ScriptResult> got;
    // The callback writes to a local by reference, so the function must stay here until it has
    // run. The named handle and the client live through the wait as well.
    auto call =
        write_script(http, s, doc_, scene_, "en_coin", request, [&](const ScriptResult& r) { got = r; });
    platform::run_until([&] { return got.has_value(); });
    return *got;
  }

  // The topic is fixed so that tests can call generate_local with the same words and compare the
  // tracks.
  MusicResult music(const AiSettings& s, const std::string& kind) {
    platform::QtHttpClient http;
    std::optional<MusicResult> got;
    auto call = write_music(http, s, "森林冒险", kind, [&](const MusicResult& m) { got = m; });
    platform::run_until([&] { return got.has_value(); });
    return *got;
  }

  // Uses the platform's own image probe instead of a stub, so broken or oversized pictures meet
  // the real check.
  CoverOutcome cover(const AiSettings& s) {
    platform::QtHttpClient http;
    std::optional<CoverOutcome> got;
    auto call =
        generate_cover(http, doc_, s, platform::probe_cover_image, [&](const CoverOutcome& o) { got = o; });
    platform::run_until([&] { return got.has_value(); });
    return *got;
  }

  ProjectDocument doc_;
  std::string scene_;
};

TEST_F(GeneratorsHttp, ScriptRequestAndReplies) {
  ScriptServer server({answer(200, "application/json", chat_answer("好的：\n```js\nadd $A 1\nhide\n```")),
                       answer(200, "application/json", chat_answer("抱歉，我不太明白。")),
                       answer(401, "application/json", "{}")});
  const ScriptResult ok = script(settings_for(server), "  捡到就加分并消失 ");
  ASSERT_TRUE(ok.ok) << ok.error;
  EXPECT_EQ(ok.code, "add $A 1\nhide");
  const Json body = body_of(server.requests()[0]);
  EXPECT_EQ(body["max_tokens"], 700);
  EXPECT_EQ(body["stream"], false);
  EXPECT_FALSE(body.contains("tools"));
  EXPECT_EQ(body["messages"][0]["content"], script_system_prompt());
  const std::string user = body["messages"][1]["content"];
  // rfind from position 0 can match only at the start, which makes this a prefix check.
  EXPECT_EQ(user.rfind("实体：「金币」\n", 0), 0u);
  // Compares a tail as long as the expected text. The request was given two leading spaces and one
  // trailing space, so a match also proves the trimming.
  EXPECT_EQ(user.substr(user.size() - std::string("\n用户需求：捡到就加分并消失").size()),
            "\n用户需求：捡到就加分并消失");

  EXPECT_EQ(script(settings_for(server), "开门").error, "AI 没有返回脚本，换个说法再试一次");
  EXPECT_EQ(script(settings_for(server), "开门").error, "API Key 无效或已过期（401）");
  // A blank request is refused by an exception instead of a result, and before connecting: the
  // count below stays at three.
  EXPECT_THROW(script(settings_for(server), " "), UserError);
  EXPECT_EQ(server.connections(), 3);
}

TEST_F(GeneratorsHttp, MusicFromTheServiceOrLocal) {
  ScriptServer server(
      {answer(200, "application/json",
              chat_answer(
                  "{\"name\":\"森林\",\"bpm\":132,\"tracks\":{\"p1\":\"C4:4 E4:4\",\"drum\":\"K:4 S:4\"}}")),
       answer(200, "application/json", chat_answer("{\"tracks\":{\"p1\":\"C4 X9\"}}")),
       answer(503, "text/plain", "busy")});
  const MusicResult ai = music(settings_for(server), "bgm");
  EXPECT_EQ(ai.source, "ai");
  EXPECT_EQ(ai.name, "森林");
  EXPECT_EQ(ai.bpm, 132);
  EXPECT_EQ(ai.tracks.p1, "C4:4 E4:4");
  EXPECT_EQ(body_of(server.requests()[0])["max_tokens"], 900);
  EXPECT_EQ(body_of(server.requests()[0])["messages"][1]["content"],
            "写一段背景音乐：森林冒险。4 小节，能无缝循环。");
  // The second and third replies, unusable tracks and a 503, must both end in this local tune
  // without an error.
  const GeneratedMusic local = generate_local("森林冒险", "bgm");
  EXPECT_EQ(music(settings_for(server), "bgm").tracks, local.tracks);
  EXPECT_EQ(music(settings_for(server), "bgm").source, "local");
  EXPECT_EQ(server.connections(), 3);
  // Effects never reach the service, and neither does an unconfigured writer.
  EXPECT_EQ(music(settings_for(server), "sfx").tracks, generate_local("森林冒险", "sfx").tracks);
  // Clearing the key alone is enough to count as unconfigured; the address and model stay filled
  // in.
  AiSettings none = settings_for(server);
  none.apiKey.clear();
  EXPECT_EQ(music(none, "bgm").source, "local");
  EXPECT_EQ(server.connections(), 3);
}

TEST_F(GeneratorsHttp, CoverAsBase64) {
  const QByteArray picture = png(64, 48);
  ScriptServer server(
      {answer(400, "application/json", "{\"error\":\"response_format\"}"),
       answer(200, "application/json", "{\"data\":[{\"b64_json\":\"" + picture.toBase64() + "\"}]}")});
  const CoverOutcome o = cover(settings_for(server));
  ASSERT_TRUE(o.cover) << o.error;
  // The cover keeps the received bytes exactly; a picture encoded again could differ from this
  // base64 text.
  EXPECT_EQ(o.cover->url, "data:image/png;base64," + picture.toBase64().toStdString());
  EXPECT_EQ(o.cover->width, 64);
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_TRUE(server.requests()[0].startsWith("POST /v1/images/generations HTTP/1.1\r\n"));
  EXPECT_EQ(body_of(server.requests()[0])["response_format"], "b64_json");
  EXPECT_EQ(body_of(server.requests()[0])["prompt"], cover_prompt(doc_));
  EXPECT_FALSE(body_of(server.requests()[1]).contains("response_format"));  // the one retry after 400
}

TEST_F(GeneratorsHttp, CoverDownloadedFromTheCoverHost) {
  const QByteArray picture = png(32, 32);
  // The first reply must contain the server's own address, which is known only once the server
  // exists, so the replies are set afterwards.
  ScriptServer server({});
  server.set_scripts(
      {answer(200, "application/json", "{\"data\":[{\"url\":\"" + server.base() + "/img/1.png\"}]}"),
       answer(200, "image/png", picture)});
  // This model name makes the first request ask for a url at size 2K, where gpt-image-1 asked for
  // b64_json.
  const CoverOutcome o = cover(settings_for(server, "doubao-seedream-5-0-260128"));
  ASSERT_TRUE(o.cover) << o.error;
  EXPECT_EQ(o.cover->url, "data:image/png;base64," + picture.toBase64().toStdString());
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(body_of(server.requests()[0])["response_format"], "url");
  EXPECT_EQ(body_of(server.requests()[0])["size"], "2K");
  const QByteArray get = server.requests()[1];
  EXPECT_TRUE(get.startsWith("GET /img/1.png HTTP/1.1\r\n"));
  EXPECT_FALSE(get.toLower().contains("authorization"));  // the key never goes with the picture
  EXPECT_FALSE(get.toLower().contains("cookie"));
}

TEST_F(GeneratorsHttp, CoverDownloadsRefused) {
  struct Case {
    // {base} is replaced by the server's address in each round; other addresses are used as
    // written.
    QByteArray url;
    // Left empty where the address itself must be refused, since no download should ask for it.
    Script picture;
    std::string error;
  } cases[] = {
      {"file:///etc/passwd", {}, kCoverHttpsOnlyText},
      {"http://localhost:1/x.png", {}, kCoverHttpsOnlyText},  // http to another host
      {"{base}/x.png", answer(404, "text/plain", "no"), "封面图下载失败（404）"},
      {"{base}/x.png", answer(200, "image/png", "not a picture"), "封面图读取失败"},
      {"{base}/x.png", answer(200, "image/png", png(4097, 2)), "封面图读取失败"},
      {"{base}/x.png",
       Script{{"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.2:9/x.png\r\nContent-Length: 0\r\n\r\n"}},
       "封面图下载失败：重定向到了不允许的地址（图片地址可能不允许跨域）"},
  };
  for (const Case& c : cases) {
    // A new server for each case keeps a picture reply that was not fetched from answering the
    // next case.
    ScriptServer server({});
    QByteArray url = c.url;
    url.replace("{base}", server.base());
    server.set_scripts(
        {answer(200, "application/json", "{\"data\":[{\"url\":\"" + url + "\"}]}"), c.picture});
    const CoverOutcome o = cover(settings_for(server));
    EXPECT_FALSE(o.cover) << url.toStdString();
    EXPECT_EQ(o.error, c.error) << url.toStdString();
  }
}

TEST_F(GeneratorsHttp, SeedreamFallsBackToBase64AfterAFailedDownload) {
  const QByteArray picture = png(16, 16);
  // The file address is refused without a connection, so the second reply answers a second
  // generation request, not a download.
  ScriptServer server(
      {answer(200, "application/json", "{\"data\":[{\"url\":\"file:///x.png\"}]}"),
       answer(200, "application/json", "{\"data\":[{\"b64_json\":\"" + picture.toBase64() + "\"}]}")});
  const CoverOutcome o = cover(settings_for(server, "doubao-seedream-5-0-260128"));
  ASSERT_TRUE(o.cover) << o.error;
  EXPECT_EQ(body_of(server.requests()[1])["response_format"], "b64_json");
  // When the second answer is no good either, the download's error stands.
  ScriptServer bad({answer(200, "application/json", "{\"data\":[{\"url\":\"file:///x.png\"}]}"),
                    answer(200, "application/json", "{\"data\":[{\"b64_json\":\"!!\"}]}")});
  EXPECT_EQ(cover(settings_for(bad, "doubao-seedream-5-0-260128")).error, kCoverHttpsOnlyText);
}

TEST_F(GeneratorsHttp, CoverFailures) {
  ScriptServer server(
      {answer(200, "application/json", "{\"data\":[]}"), answer(500, "text/plain", ""),
       answer(200, "application/json", "{\"data\":[{\"b64_json\":\"" + png(5000, 1).toBase64() + "\"}]}")});
  EXPECT_EQ(cover(settings_for(server)).error, "图片接口没有返回图片（data 为空），检查「封面模型」是否填对");
  EXPECT_EQ(cover(settings_for(server)).error, "模型服务暂时不可用（500）");
  EXPECT_EQ(cover(settings_for(server)).error, "封面图读取失败");
  AiSettings noModel = settings_for(server, "");
  noModel.provider = "deepseek";
  // With no image model and this provider the call throws at once instead of delivering an
  // outcome.
  EXPECT_THROW(cover(noModel), UserError);
  AiSettings plain = settings_for(server);
  // Only the image address changes. Plain http with a key is accepted for the loopback server in
  // the other tests, but must be refused for this host.
  plain.imageBaseUrl = "http://images.example/v1";
  try {
    cover(plain);
    // Reached only if nothing was thrown; ADD_FAILURE records that and lets the last check still
    // run.
    ADD_FAILURE() << "the key went to a plain http address";
  } catch (const UserError& e) {
    EXPECT_STREQ(e.what(), kKeyNeedsHttpsText);
  }
  EXPECT_EQ(server.connections(), 3);
}

TEST_F(GeneratorsHttp, CancelWhileTheServiceIsSilent) {
  ScriptServer server({Script{{}, true}});
  // Written out instead of calling cover(), which keeps the handle to itself and waits for the
  // end.
  platform::QtHttpClient http;
  std::optional<CoverOutcome> got;
  auto call = generate_cover(http, doc_, settings_for(server), platform::probe_cover_image,
                             [&](const CoverOutcome& o) { got = o; });
  // Cancelling only after the server has recorded the request makes sure it hits one in flight.
  platform::run_until([&] { return server.requests().size() == 1; });
  call->cancel();
  // Cancelling still ends in the callback, with both the flag and an error text set.
  platform::run_until([&] { return got.has_value(); });
  EXPECT_TRUE(got->cancelled);
  EXPECT_EQ(got->error, "请求已取消");
}
}  // namespace
}  // namespace tw
