// tilwick-cli play: the headless play-test, frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "cli/cli_test_support.h"
#include "core/util/json.h"

namespace {
using tw::test::CliResult;
using tw::test::run_cli;

// Plays new projects without a window and reads the output as one JSON object per frame, or checks
// the message when the arguments are refused. Each test makes its project with the new command
// first, since play needs a file on disk. The path of a run is arguments, then output text, then
// parsed lines indexed by frame number.
struct Folder : tw::test::CliFolder {
  Folder() : CliFolder("tw-cli-play-") {}
};

std::vector<tw::Json> lines(const std::string& out) {
  std::vector<tw::Json> v;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) v.push_back(tw::Json::parse(line));
  return v;
}

TEST(CliPlay, OneLinePerFrameWithKeysInOrder) {
  Folder dir;
  const std::string project = dir.file("p.json");
  ASSERT_EQ(run_cli({"new", project, "--mode", "platformer", "--seed", "3"}).status, 0);
  // The key trace holds 1.right from frame 1 to 30 and presses KeyJ on frame 5 only, so the two
  // overlap there.
  CliResult r = run_cli({"play", project, "--frames", "40", "--keys", "1-30:1.right,5:KeyJ", "--entities",
                         "--report", "--png", dir.file("last.png")});
  ASSERT_EQ(r.status, 0) << r.err;
  auto v = lines(r.out);
  ASSERT_EQ(v.size(), 41u);
  // Collects the keys as iterated, so the check depends on tw::Json keeping the order of the text
  // instead of sorting.
  std::vector<std::string> keys;
  for (auto it = v[0].begin(); it != v[0].end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"f", "scene", "t", "players", "vars", "cam", "popup", "ents",
                                            "bullets", "sounds", "log", "report", "header", "footer"}));
  EXPECT_EQ(v[0]["t"], 0);
  EXPECT_EQ(v[0]["log"].back()["text"].get<std::string>().rfind("已启动「", 0), 0u);
  EXPECT_EQ(v[40]["t"], 40);
  EXPECT_GT(v[30]["players"][0]["x"].get<double>(), v[1]["players"][0]["x"].get<double>());
  // Negative vy is upward.
  EXPECT_LT(v[6]["players"][0]["vy"].get<double>(), 0);  // KeyJ jumped on frame 5
  EXPECT_EQ(v[40]["report"]["fps"], 60);
  EXPECT_TRUE(std::filesystem::exists(dir.file("last.png")));
}

TEST(CliPlay, Errors) {
  Folder dir;
  const std::string project = dir.file("p.json");
  ASSERT_EQ(run_cli({"new", project}).status, 0);
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // Trace items are counted from 1, so the reversed range 3-1 after a good first item is item 2.
  // Frame 0 cannot take keys, 3.jump is no known key, and the lower-case keyw is refused.
  const Case cases[] = {
      {{"play", project, "--frames", "-1"}, "帧数应为 0 到 1000000 的整数：-1\n"},
      {{"play", project, "--frames", "2.5"}, "帧数应为 0 到 1000000 的整数：2.5\n"},
      {{"play", project, "--frames", "2", "--scene", "sc_nope"}, "工程里没有 ID 为「sc_nope」的场景\n"},
      {{"play", project, "--frames", "2", "--keys", "1-3:1.right,3-1:1.left"},
       "按键轨迹第 2 项看不懂：3-1:1.left\n"},
      {{"play", project, "--frames", "2", "--keys", "0:KeyW"}, "按键轨迹第 1 项看不懂：0:KeyW\n"},
      {{"play", project, "--frames", "2", "--keys", "1:3.jump"}, "按键轨迹第 1 项看不懂：1:3.jump\n"},
      {{"play", project, "--frames", "2", "--keys", "1:keyw"}, "按键轨迹第 1 项看不懂：1:keyw\n"},
      {{"play", project, "--frames", "1", "--png", dir.file("no/such/dir/x.png")},
       "无法写入文件：" + dir.file("no/such/dir/x.png") + "\n"},
  };
  for (const Case& c : cases) {
    CliResult r = run_cli(c.args);
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
  }
  // Leaving out --frames prints the usage instead of picking a default count.
  CliResult usage = run_cli({"play", project});
  EXPECT_EQ(usage.status, 1);
  EXPECT_NE(usage.err.find("用法：tilwick-cli play"), std::string::npos);
}
}  // namespace
