// tilwick-cli ai settings / ai test against a scripted server on 127.0.0.1, with the settings of
// a fresh data folder and the TILWICK_AI_* overrides.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "../platform/script_http_server.h"
#include "cli_test_support.h"
#include "platform/qt_system_font.h"

namespace tw {
namespace {
// The tests search command output, and the store file, for this exact text to show that the key
// does not leak.
const char* kKey = "sk-cli-5ecret";

// Gives each test its own data folder and an environment without AI overrides, so a test sets just
// the variables it is about.
class AiCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ensure_gui_application();
    ::setenv("XDG_DATA_HOME", folder_.path().c_str(), 1);
    // Variables inherited from the developer's shell would otherwise replace the defaults that the
    // tests compare word for word.
    for (const char* v :
         {"TILWICK_AI_PROVIDER", "TILWICK_AI_BASE_URL", "TILWICK_AI_MODEL", "TILWICK_AI_KEY",
          "TILWICK_AI_VISION", "TILWICK_AI_TIMEOUT", "TILWICK_AI_IMAGE_MODEL", "TILWICK_AI_IMAGE_BASE_URL"})
      ::unsetenv(v);
  }
  // Overrides not listed here, such as the provider or the model, are cleared by the next SetUp.
  void TearDown() override {
    ::unsetenv("TILWICK_AI_KEY");
    ::unsetenv("TILWICK_AI_BASE_URL");
    ::unsetenv("XDG_DATA_HOME");
  }
  // As a member it is destroyed after TearDown, so XDG_DATA_HOME no longer points at the folder by
  // then.
  test::CliFolder folder_{"ai_cli_"};
};

TEST_F(AiCli, SettingsShowDefaultsAndOverrides) {
  auto r = test::run_cli({"ai", "settings"});
  EXPECT_EQ(r.status, 0) << r.err;
  // With nothing configured, the cover address equals the API address although there is no cover
  // model.
  EXPECT_EQ(
      r.out,
      "服务商：deepseek（DeepSeek）\nAPI 地址：https://api.deepseek.com\n模型：deepseek-chat\nAPI "
      "Key：未设置\n"
      "读图：自动判断：不能读图（只能读文字附件）\n封面模型：（无）\n封面地址：https://api.deepseek.com\n");
  ::setenv("TILWICK_AI_PROVIDER", "glm", 1);
  ::setenv("TILWICK_AI_KEY", kKey, 1);
  ::setenv("TILWICK_AI_VISION", "off", 1);
  ::setenv("TILWICK_AI_MODEL", "", 1);
  // Switching the provider brings its own address and cover model along. The model variable is set
  // but empty, which counts as an override: the line says it is not filled in instead of naming a
  // default.
  r = test::run_cli({"ai", "settings"});
  EXPECT_EQ(r.out,
            "服务商：glm（智谱 GLM）\nAPI 地址：https://open.bigmodel.cn/api/paas/v4\n模型：（未填写）\nAPI "
            "Key：已设置（环境变量）\n"
            "读图：手动设定：不能读图\n封面模型：cogview-3-flash\n封面地址：https://open.bigmodel.cn/api/"
            "paas/v4\n");
  EXPECT_EQ(r.out.find(kKey), std::string::npos);
  ::setenv("TILWICK_AI_VISION", "maybe", 1);
  // An unknown value is an error, not a fallback to automatic detection.
  r = test::run_cli({"ai", "settings"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "TILWICK_AI_VISION 只能是 on 或 off\n");
}

TEST_F(AiCli, TestConnectionDryRunAndFailures) {
  // One answer is scripted, and the connection counts below show that only the real test uses it.
  // The reply has spaces around it, which the printed line must not have.
  test::ScriptServer server(
      {test::answer(200, "application/json",
                    R"({"choices":[{"message":{"content":" 可用 "}}],"usage":{"total_tokens":12}})")});
  ::setenv("TILWICK_AI_BASE_URL", (server.base() + "/v1").constData(), 1);
  // The missing key is noticed before any connection is made.
  auto r = test::run_cli({"ai", "test"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "还没有配置 API Key（系统设置 → AI 大模型）\n");
  EXPECT_EQ(server.connections(), 0);

  ::setenv("TILWICK_AI_KEY", kKey, 1);
  // A dry run prints the request line and body without connecting, and the key must not show up in
  // them.
  r = test::run_cli({"ai", "test", "--dry-run"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "POST " + (server.base() + "/v1/chat/completions").toStdString());
  EXPECT_NE(r.out.find("\n  \"max_tokens\": 16,\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(kKey), std::string::npos);
  EXPECT_EQ(server.connections(), 0);

  r = test::run_cli({"ai", "test"});
  EXPECT_EQ(r.status, 0) << r.err;
  // rfind with position 0 asks whether the text starts with the prefix. The measured time varies,
  // so the line is matched on either side of it.
  EXPECT_EQ(r.out.rfind("连接成功 · ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("ms · 模型回复「可用」 · 12 tokens\n"), std::string::npos) << r.out;

  ::setenv("TILWICK_AI_BASE_URL", "http://api.example.com/v1", 1);
  // Plain http is refused for a remote host; the runs above could use it because the scripted
  // server is on 127.0.0.1.
  r = test::run_cli({"ai", "test"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "API Key 只能发往 https:// 地址（本机 localhost / 127.0.0.1 可以用 http://），请检查 API 地址\n");
  // Nothing of the key reached the store.
  EXPECT_EQ(test::slurp(folder_.path() / "tilwick" / "store.sqlite3").find(kKey), std::string::npos);
}

// ai ask: rounds, commands with their output, the reply, and --save writing the changes.
TEST_F(AiCli, AskRunsCommandsPrintsRoundsAndSaves) {
  const std::string project = folder_.file("p.tilwproj.json");
  ASSERT_EQ(test::run_cli({"new", project}).status, 0);
  // Wraps one chunk as an event stream: the data event, then the [DONE] event, with the head given
  // the size of both together.
  const auto turn = [](const std::string& data) {
    const QByteArray body = QByteArray::fromStdString("data: " + data + "\n\ndata: [DONE]\n\n");
    return test::Script{{test::http_head(200, "text/event-stream", body.size()), body}, false};
  };
  // The first turn asks for two tools at once, get_project with empty arguments and run_commands
  // with two commands; the second turn is plain text. One full ask therefore takes two
  // connections.
  test::ScriptServer server(
      {turn(
           R"({"choices":[{"delta":{"tool_calls":[{"index":0,"id":"a","function":{"name":"get_project","arguments":""}},)"
           R"({"index":1,"id":"b","function":{"name":"run_commands","arguments":"{\"commands\":[\"project rename 新名字\",\"scene select 无\"]}"}}]}}]})"),
       turn(R"({"choices":[{"delta":{"content":"改好了"}}]})")});
  ::setenv("TILWICK_AI_BASE_URL", server.base().constData(), 1);
  ::setenv("TILWICK_AI_KEY", kKey, 1);

  // Must leave the server untouched, since the --save run below needs both scripted turns.
  auto r = test::run_cli({"ai", "ask", project, "改名", "--dry-run"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("POST " + server.base().toStdString() + "/chat/completions\n{\n  \"model\"", 0), 0u);
  EXPECT_NE(r.out.find("\"name\": \"run_commands\""), std::string::npos);
  EXPECT_EQ(server.connections(), 0);

  r = test::run_cli({"ai", "ask", project, "改名", "--save"});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string out = r.out;
  // Text up to the first command is fixed: the round heading, then the tool with index 0.
  EXPECT_EQ(out.substr(0, out.find("› project rename")), "第 1 轮\n› get_project\n");
  // The second command fails, yet the next round still follows and the rename before it is still
  // saved.
  EXPECT_NE(out.find("› scene select 无\n✗ "), std::string::npos) << out;
  EXPECT_NE(out.find("\n第 2 轮\nAI：改好了\n"), std::string::npos) << out;
  EXPECT_EQ(out.find(kKey), std::string::npos);
  EXPECT_NE(test::slurp(project).find("新名字"), std::string::npos);

  // "/…" runs without any model.
  r = test::run_cli({"ai", "ask", project, "/project info"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("新名字"), std::string::npos) << r.out;
  EXPECT_EQ(server.connections(), 2);

  // Attachments: a text file's text reaches the model; a picture for a model that reads none is
  // refused before anything is sent; a missing file is reported and the others still go.
  const std::string notes = folder_.write("notes.txt", "第一关要有三个坑");
  // Only the PNG signature, with no pixels behind it: the refusal expected below is about the
  // model, not the picture.
  const std::string picture = folder_.write("shot.png", std::string("\x89PNG\r\n\x1a\n", 8));
  // Both scripted turns are used up by now, so this checks what was sent and reported, not the
  // exit status.
  r = test::run_cli({"ai", "ask", project, "照着做", "--attach", notes, "--attach", folder_.file("missing.txt")});
  EXPECT_EQ(server.connections(), 3);
  EXPECT_NE(r.err.find("missing.txt"), std::string::npos) << r.err;
  // Index 2 is the third request. The body is JSON, so the line break after the file name appears
  // as a backslash and an n.
  EXPECT_NE(server.requests()[2].indexOf("【notes.txt】\\n第一关要有三个坑"), -1);
  r = test::run_cli({"ai", "ask", project, "照着做", "--attach", picture});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("当前模型 deepseek-chat 读不了图片", 0), 0u) << r.err;
  r = test::run_cli({"ai", "ask", project, "/project info", "--attach", notes});
  EXPECT_EQ(r.err, "「/命令」是本地执行，不会读附件。要么去掉附件，要么直接说话让 AI 读它。\n");
  // Still 3: neither the refused picture nor the refused slash command reached the server.
  EXPECT_EQ(server.connections(), 3);
}

TEST_F(AiCli, VisionTestLine) {
  // A single answer is enough because the second run is a dry run.
  test::ScriptServer server(
      {test::answer(200, "application/json", R"({"choices":[{"message":{"content":"Red"}}]})")});
  ::setenv("TILWICK_AI_BASE_URL", server.base().constData(), 1);
  ::setenv("TILWICK_AI_KEY", kKey, 1);
  auto r = test::run_cli({"ai", "test", "--vision"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("能读图 · ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("ms · 它看到「Red」\n"), std::string::npos) << r.out;
  // Shows that the picture travels inside the request as a data URL.
  r = test::run_cli({"ai", "test", "--vision", "--dry-run"});
  EXPECT_NE(r.out.find("\"url\": \"data:image/png;base64,"), std::string::npos) << r.out;
}
}  // namespace
}  // namespace tw
