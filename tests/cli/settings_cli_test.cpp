// tilwick-cli settings: the page and the player column as text, and one change per call.
#include "cli_test_support.h"

namespace tw::test {
namespace {
// Runs the settings commands in process and compares their printed text with exact strings. A
// project is created on disk, a chain of set calls changes it, and show or players reads it back.
// Every link between calls is the saved file, so a change needs --save to be seen by the next
// call, and the order of the calls matters.
std::string new_project(const CliFolder& dir, const std::string& mode = "topdown") {
  const std::string path = dir.file("p.tilwproj.json");
  EXPECT_EQ(run_cli({"new", path, "--mode", mode, "--name", "设置试验"}).status, 0);
  return path;
}

TEST(SettingsCli, ShowListsFiguresVariablesPalettesAndScenes) {
  CliFolder dir("tw_settings_");
  const std::string path = new_project(dir, "platformer");
  EXPECT_EQ(run_cli({"settings", "set", path, "var", "new", "--save"}).out,
            "已新建变量 $A = 0（界面文字里写 $A 就显示它）\n");
  // 2.5 is rounded to the whole number 3, which show must later read back from the file.
  EXPECT_EQ(run_cli({"settings", "set", path, "var", "value", "A", "2.5", "--save"}).out, "$A 初始值 → 3\n");
  // The place counts from one: colour 1 is the first of the four printed by show.
  EXPECT_EQ(run_cli({"settings", "set", path, "colour", "bg", "3", "1", "$21", "--save"}).status, 0);
  const CliResult r = run_cli({"settings", "show", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("工程名称：设置试验\n备注：\n场景：1 个\n图块总数：3,840\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n$A = 3\n调色板 1 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("：$21 $1A $0A $29\n"), std::string::npos)
      << r.out;  // the backdrop of every bg palette
  // 128 × 30 = 3,840 tiles, equal to the project total above because there is one scene.
  EXPECT_NE(r.out.find("\n启动 第一关 · 128×30 · 3,840 · "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" · 长横屏\n"), std::string::npos) << r.out;
}

TEST(SettingsCli, PlayersBindingSwapClashAndRefusals) {
  CliFolder dir("tw_settings_");
  const std::string path = new_project(dir);
  // Jump takes A and left ends up on J, so the two actions trade keys instead of sharing one.
  EXPECT_EQ(run_cli({"settings", "set", path, "bind", "1", "跳", "a", "--save"}).out,
            "1P：J D W S · 跳跃 A · 动作 K\n");
  EXPECT_EQ(run_cli({"settings", "set", path, "players", "2", "--save"}).out,
            "已设为双人（2P 默认方向键 + <>）\n");
  EXPECT_EQ(run_cli({"settings", "set", path, "preset", "2", "ijkl", "--save"}).out,
            "2P：J L I K · 跳跃 U · 动作 O\n");
  EXPECT_EQ(run_cli({"settings", "set", path, "hearts", "x", "--save"}).out, "红心生命已关闭\n");
  EXPECT_EQ(run_cli({"settings", "set", path, "physics", "coyote", "12", "--save"}).out, "土狼时间 → 12帧\n");
  const CliResult r = run_cli({"settings", "players", path});
  EXPECT_NE(r.out.find("玩家 1：1P · J D W S · 跳跃 A · 动作 K · 精灵 默认 · 标记 #f8f8f8\n玩家 2：2P · J L"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("谁在玩：双人\n红心：关\n射击：关\n开场菜单：不弹\n初始场景：跟随当前场景\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(" · 土狼时间 12帧 · "), std::string::npos) << r.out;
  // 1P left J = 2P left J; 1P action K = 2P down K.
  EXPECT_NE(r.out.find("\n⚠ 键位重复：2 处（两人按同一个键会一起动）\n"), std::string::npos) << r.out;

  const std::string before = slurp(path);
  const CliResult bad = run_cli({"settings", "set", path, "bind", "1", "fly", "KeyA", "--save"});
  EXPECT_EQ(bad.status, 1);
  // rfind with position 0 tests for a prefix, so the list of actions may go on after these two.
  EXPECT_EQ(bad.err.rfind("未知动作「fly」，可用：left（左） / right（右）", 0), 0u) << bad.err;
  EXPECT_EQ(run_cli({"settings", "set", path, "bind", "1", "jump", "??"}).status, 1);
  // Fills the table to its limit of 20, so that the next call is the one refused.
  for (int i = 0; i < 20; ++i) run_cli({"settings", "set", path, "var", "new", "--save"});
  const CliResult full = run_cli({"settings", "set", path, "var", "new", "--save"});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "变量最多 20 个，先 var delete 掉不用的\n");
  // The file differs because the new variables were saved.
  EXPECT_NE(before, slurp(path));
}
}  // namespace
}  // namespace tw::test
