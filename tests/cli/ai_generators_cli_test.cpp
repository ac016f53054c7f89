// tilwick-cli ai script / music / cover against a scripted server on 127.0.0.1, with the
// settings of a fresh data folder and the TILWICK_AI_* overrides; Ctrl+C during any ai request.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QBuffer>
#include <QImage>
#include <QTimer>
#include <csignal>
#include <filesystem>

#include "../platform/script_http_server.h"
#include "cli_test_support.h"
#include "core/model/project_io.h"
#include "platform/qt_system_font.h"

namespace tw {
namespace {
// A chat completion body with one assistant message. Building it through Json escapes the quotes
// and line breaks in content, which the script and music answers contain.
QByteArray chat_answer(const std::string& content) {
  return QByteArray::fromStdString(dump_json(Json{
      {"choices", Json::array({Json{{"message", Json{{"role", "assistant"}, {"content", content}}}}})}}));
}

// Like a fresh installation with one new project on disk. The AI service stays unconfigured until
// a test calls point_at, so tests can first check what happens without a key.
class AiGeneratorsCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_gui_application();
    ::setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
    for (const char* v :
         {"TILWICK_AI_PROVIDER", "TILWICK_AI_BASE_URL", "TILWICK_AI_MODEL", "TILWICK_AI_KEY",
          "TILWICK_AI_VISION", "TILWICK_AI_TIMEOUT", "TILWICK_AI_IMAGE_MODEL", "TILWICK_AI_IMAGE_BASE_URL"})
      ::unsetenv(v);
    project_ = folder_.file("p.tilwproj.json");
    // Runs after the environment is set up, so the command already uses the fresh data folder.
    EXPECT_EQ(test::run_cli({"new", project_, "--name", "森林"}).status, 0);
  }
  void TearDown() override {
    // TILWICK_AI_TIMEOUT is not in this list; the test that sets it clears it itself.
    for (const char* v : {"TILWICK_AI_KEY", "TILWICK_AI_BASE_URL", "TILWICK_AI_IMAGE_MODEL", "XDG_DATA_HOME"})
      ::unsetenv(v);
  }
  // Call it after the checks for missing settings, as it supplies both the address and the key.
  // Both stay set until TearDown.
  void point_at(const test::ScriptServer& server) {
    ::setenv("TILWICK_AI_BASE_URL", (server.base() + "/v1").constData(), 1);
    ::setenv("TILWICK_AI_KEY", "sk-cli-gen", 1);
  }
  // The first entity of the first scene (a new project places some).
  std::pair<std::string, std::string> first_entity() {
    // Loads the project from disk and returns the scene id and entity id, or two empty strings
    // when no scene has an entity.
    const ProjectDocument doc = load_project(test::slurp(project_));
    for (const auto& s : doc.scenes)
      if (!s->entities.empty()) return {s->id, s->entities[0].id};
    return {};
  }
  test::CliFolder folder_{"ai_gen_cli_"};
  std::string project_;
};

TEST_F(AiGeneratorsCli, ScriptPrintedAndSaved) {
  auto [scene, entity] = first_entity();
  ASSERT_FALSE(entity.empty());
  // The first answer wraps the script in a code fence, which must be gone from the output and the
  // saved project. The second has no fence and must count as no script.
  test::ScriptServer server({test::answer(200, "application/json", chat_answer("```\nadd $A 1\n```")),
                             test::answer(200, "application/json", chat_answer("做不到"))});
  // Runs before point_at, so it fails on the missing configuration and leaves both answers for
  // later.
  auto r = test::run_cli({"ai", "script", project_, "--entity", entity, "--scene", scene, "加一分"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "还没有配置 AI 大模型：先在右侧 AI 面板选服务商并填 API Key\n");
  point_at(server);
  r = test::run_cli({"ai", "script", project_, "--entity", entity, "--scene", scene, "加一分", "--save"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "add $A 1\n");
  const ProjectDocument saved = load_project(test::slurp(project_));
  for (const auto& s : saved.scenes) {
    if (s->id == scene) {
      // Index 0 is right because first_entity returned the first entity of this scene.
      EXPECT_EQ(s->entities[0].script, "add $A 1");
    }
  }
  r = test::run_cli({"ai", "script", project_, "--entity", entity, "--scene", scene, "加一分"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "AI 没有返回脚本，换个说法再试一次\n");
  // An unknown entity is rejected before any request, which the count of 2 below confirms.
  r = test::run_cli({"ai", "script", project_, "--entity", "不存在", "--scene", scene, "加一分"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("里没有实体「不存在」"), std::string::npos) << r.err;
  EXPECT_EQ(server.connections(), 2);
}

TEST_F(AiGeneratorsCli, MusicOneJsonLine) {
  // Without a configured service the command still succeeds and marks its result as made locally.
  auto r = test::run_cli({"ai", "music", "森林冒险", "--kind", "sfx"});
  EXPECT_EQ(r.status, 0) << r.err;
  const Json local = parse_json(r.out);
  EXPECT_EQ(local["source"], "local");
  // The single line break is the one ending the output, so scripts can read the result as one
  // line.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
  // The answer leaves out p2 and tri; the expected output has both as empty strings, in a fixed
  // track order.
  test::ScriptServer server({test::answer(
      200, "application/json",
      chat_answer("{\"name\":\"林\",\"bpm\":90,\"tracks\":{\"p1\":\"C4:4\",\"drum\":\"K:4\"}}"))});
  point_at(server);
  r = test::run_cli({"ai", "music", "森林冒险"});
  EXPECT_EQ(
      r.out,
      "{\"name\":\"林\",\"bpm\":90,\"tracks\":{\"p1\":\"C4:4\",\"p2\":\"\",\"tri\":\"\",\"drum\":\"K:4\"},"
      "\"source\":\"ai\"}\n");
  EXPECT_EQ(test::run_cli({"ai", "music", "x", "--kind", "song"}).err, "--kind 只能是 bgm 或 sfx\n");
}

TEST_F(AiGeneratorsCli, CoverSavedAsPng) {
  const std::string out = folder_.file("cover.png");
  auto r = test::run_cli({"ai", "cover", project_, "-o", out});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "先配置 AI 大模型（系统设置 → AI 大模型）\n");
  // The service delivers a JPEG while the command must write a PNG, so the file has to be encoded
  // anew.
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(0x3060c0);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG");
  // Started without answers because the first one must contain the server's own address, known
  // only once it exists.
  test::ScriptServer server({});
  // In order: the picture's address, the picture itself, and a refusal for the last run.
  server.set_scripts(
      {test::answer(200, "application/json", "{\"data\":[{\"url\":\"" + server.base() + "/c.jpg\"}]}"),
       test::answer(200, "image/jpeg", jpeg), test::answer(403, "application/json", "{}")});
  point_at(server);
  // With no cover model set, this fails without using up an answer; the next successful run needs
  // the first two.
  r = test::run_cli({"ai", "cover", project_, "-o", out});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.err,
      "封面生成失败：当前服务商没有文生图接口：请切到豆包 / OpenAI / 智谱，或在 AI 设置里填「封面模型」\n");
  ::setenv("TILWICK_AI_IMAGE_MODEL", "doubao-seedream-5-0-260128", 1);
  r = test::run_cli({"ai", "cover", project_, "-o", out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "封面已保存：" + out + "（40×30）\n");
  QImage saved;
  // Naming the format makes the load fail if the JPEG bytes were merely copied.
  EXPECT_TRUE(saved.load(QString::fromStdString(out), "PNG"));
  EXPECT_EQ(saved.size(), QSize(40, 30));
  // Takes the third answer, the 403, and expects it as a readable message.
  r = test::run_cli({"ai", "cover", project_, "-o", out});
  EXPECT_EQ(r.err, "封面生成失败：该密钥没有访问权限（403）\n");
}
// Ctrl+C while the service is silent: every request stops at once with the stop message, and
// nothing is written (no project change with --save, no picture).
TEST_F(AiGeneratorsCli, CtrlCStopsEveryRequest) {
  test::ScriptServer server({test::Script{{}, true}});
  point_at(server);
  ::setenv("TILWICK_AI_IMAGE_MODEL", "gpt-image-1", 1);
  ::setenv("TILWICK_AI_TIMEOUT", "60", 1);  // a missed Ctrl+C fails the test instead of hanging it
  // Kept as text so the comparison at the end catches any change to the file.
  const std::string before = test::slurp(project_);
  const std::string entity = load_project(before).scenes[0]->entities[0].id;
  const std::string cover = folder_.file("cover.png");
  // The interrupt is raised again and again until the command returns; one raised before the
  // command listens goes to this handler.
  auto previous = std::signal(SIGINT, [](int) {});
  // A QTimer fires only while this thread runs an event loop, so the signal is raised from within
  // a waiting command.
  QTimer ctrlC;
  QObject::connect(&ctrlC, &QTimer::timeout, [] { std::raise(SIGINT); });
  ctrlC.start(150);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"ai", "ask", project_, "做一个关卡", "--save"},
           {"ai", "script", project_, "--entity", entity, "碰到加一分", "--save"},
           {"ai", "music", "森林探险"},
           {"ai", "cover", project_, "-o", cover}}) {
    const auto r = test::run_cli(args);
    EXPECT_EQ(r.status, 1) << args[1];
    // The stop message must be the whole error output, with no network error beside it.
    EXPECT_EQ(r.err, "已停止。\n") << args[1];
  }
  // Stopped before the old handler returns; a late interrupt could otherwise end the test process.
  ctrlC.stop();
  std::signal(SIGINT, previous);
  ::unsetenv("TILWICK_AI_TIMEOUT");
  // One connection for each of the four commands: each was interrupted during its request, not
  // refused beforehand.
  EXPECT_EQ(server.connections(), 4);
  EXPECT_EQ(test::slurp(project_), before);
  EXPECT_FALSE(std::filesystem::exists(cover));
}
}  // namespace
}  // namespace tw
