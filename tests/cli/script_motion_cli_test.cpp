// tilwick-cli script ... and motion ... as a user runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_test_support.h"

namespace {
using tw::test::CliFolder;
using tw::test::CliResult;
using tw::test::run_cli;

// Tests two commands: script, on small files written for each case, and motion, on one shared
// project fixture. Script runs print each host call as it happens and the variables at the end, so
// a single string comparison covers both order and result. Motion output is split into a table of
// text fields, one row per frame, and the tests read columns by position.
class ScriptCli : public ::testing::Test {
 protected:
  CliFolder dir{"tw_script_cli_"};
  std::string write(const std::string& text) {
    // The counter gives each script its own file, so a test can hold several paths without one
    // overwriting another.
    return dir.write("s" + std::to_string(counter_++) + ".txt", text);
  }
  int counter_ = 0;
};

TEST_F(ScriptCli, CheckAndPrint) {
  std::string good = write("add $A 1\r\nif $A>=3{toast \"集齐 3 个了\"}\n");
  // Only top-level commands count: add and if make 2, and the toast inside the if is left out.
  EXPECT_EQ(run_cli({"script", "check", good}).out, "2 条顶层指令\n");
  CliResult p = run_cli({"script", "print", good});
  EXPECT_EQ(p.status, 0);
  // Printing gives one normal form: bare line feeds, parentheses around the condition, spaces
  // around the operator and two spaces of indent.
  EXPECT_EQ(p.out, "add $A 1\nif ($A >= 3) {\n  toast \"集齐 3 个了\"\n}\n");
  EXPECT_EQ(run_cli({"script", "check", write("")}).out, "空脚本\n");

  std::string bad = write("add $A 1\r\nif $A {\r\n  toast \"x\"\r\n");
  CliResult c = run_cli({"script", "check", bad});
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.err, "第 4 行：少了结尾的「}」\n");
  EXPECT_EQ(run_cli({"script", "print", bad}).status, 1);
  EXPECT_EQ(run_cli({"script", "check", "/no/such/file"}).status, 1);
  EXPECT_EQ(run_cli({"script", "frobnicate", good}).status, 1);
}

TEST_F(ScriptCli, RunRecordsHostCallsAndWaits) {
  // The pieces join into one line, so the commands are separated by spaces alone.
  std::string s = write(
      "set $A 3 add $A 1 sfx au_x popup ui_x \"text\" hide \"act\" goto 2 scene sc_x spawn \"bat\" 3 "
      "if $A >= 3 { toast \"集齐 3 个了\" } wait 1 wait 0 hide set $B $A * 10");
  CliResult r = run_cli({"script", "run", s, "--var", "C=7"});
  EXPECT_EQ(r.status, 0) << r.err;
  // A is 3 + 1 = 4, so the if runs its toast and B becomes 4 * 10 = 40. wait 1 is recorded as 60
  // frames and wait 0 still as 1. C comes first in the final list because --var set it before the
  // script ran.
  EXPECT_EQ(
      r.out,
      "set A 3\nadd A 1\nsfx au_x\npopup ui_x \"text\"\nhide act\ngoto 2\nscene sc_x\nspawn \"bat\" 3 0\n"
      "toast 集齐 3 个了\nwait 60\nwait 1\nhide\nset B 40\nC=7\nA=4\nB=40\n");
}

TEST_F(ScriptCli, RunClampsStoredValuesAndFailsOnTheStepLimit) {
  CliResult big = run_cli({"script", "run", write("set $A 5000000 add $B -200000")});
  // Host calls show the value as written, while the stored one is clamped: 5000000 becomes 999999
  // and -200000 becomes -99999.
  EXPECT_EQ(big.out, "set A 5000000\nadd B -200000\nA=999999\nB=-99999\n");
  // The loops ask for 99 * 99 = 9801 additions, far over the limit of 512 steps. Calls made before
  // the stop are still printed.
  CliResult loop = run_cli({"script", "run", write("repeat 99 { repeat 99 { add $A 1 } }")});
  EXPECT_EQ(loop.status, 1);
  EXPECT_EQ(loop.err, "脚本执行超过 512 步，可能有死循环\n");
  EXPECT_NE(loop.out.find("add A 1\n"), std::string::npos);
  CliResult bad_var = run_cli({"script", "run", write("stop"), "--var", "9x=1"});
  EXPECT_EQ(bad_var.status, 1);
  EXPECT_NE(bad_var.err.find("9x=1"), std::string::npos);
}

TEST_F(ScriptCli, Eval) {
  // Division cuts towards zero, so -7 / 2 is -3, and the remainder keeps the sign of -7. A value
  // of 2.5 is taken as 3, giving 3 * 3 + 1 = 10, and --var accepts the name with or without $.
  // Dividing by zero gives 0.
  struct Case {
    std::vector<std::string> args;
    const char* out;
  } cases[] = {{{"script", "eval", "-7 / 2"}, "-3\n"},
               {{"script", "eval", "-7 % 2"}, "-1\n"},
               {{"script", "eval", "$A * $B + 1", "--var", "A=3", "--var", "$B=2.5"}, "10\n"},
               {{"script", "eval", "not 5"}, "0\n"},
               {{"script", "eval", "!5"}, "-5\n"},
               {{"script", "eval", "5 / 0"}, "0\n"}};
  for (const auto& c : cases) EXPECT_EQ(run_cli(c.args).out, c.out) << c.args[2];
  CliResult bad = run_cli({"script", "eval", "1 +"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err, "第 1 行：这里应该是一个数字或变量（例如 1 或 $A）\n");
}

std::string fixture() {
  return std::string(TW_TEST_DATA) + "/cli/fixtures/motion_project.tilwproj.json";
}

// Splits at white space, so an empty field would vanish and shift the columns after it; the row
// size check in the patrol test would show that.
std::vector<std::vector<std::string>> rows(const std::string& out) {
  std::vector<std::vector<std::string>> table;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> row;
    std::string f;
    while (fields >> f) row.push_back(f);
    table.push_back(row);
  }
  return table;
}

TEST(MotionCli, PatrolStaysOnItsPlatform) {
  CliResult r =
      run_cli({"motion", fixture(), "--scene", "sc_test", "--entity", "en_patrol", "--frames", "120"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto t = rows(r.out);
  // There is no row for frame 0: t[0] is frame 1, so 120 frames give 120 rows.
  ASSERT_EQ(t.size(), 120u);
  EXPECT_EQ(t[0], (std::vector<std::string>{"1", "33", "40", "1", "0", "0", "0", "act_walk", "0"}));
  for (const auto& row : t) {
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[2], "40");  // never falls off the platform (top y 48)
    double x = std::stod(row[1]);
    EXPECT_GE(x, 24);
    EXPECT_LE(x, 64);
  }
}

TEST(MotionCli, WalkerFallsToTheGround) {
  CliResult r =
      run_cli({"motion", fixture(), "--scene", "sc_test", "--entity", "en_walker", "--frames", "200"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto t = rows(r.out);
  // The third column is the top of the figure, 8 above the ground it stands on: 88 - 8 = 80.
  EXPECT_EQ(t.back()[2], "80");  // standing on the ground row (y 88)
  EXPECT_EQ(t.back()[5], "1");
}

TEST(MotionCli, RestingShowsTheDefaultAction) {
  CliResult r = run_cli({"motion", fixture(), "--scene", "sc_test", "--entity", "en_rest", "--frames", "12"});
  auto t = rows(r.out);
  ASSERT_EQ(t.size(), 12u);
  // Rows start at frame 1, so t[4] is the fifth frame, the last before the change.
  EXPECT_EQ(t[4][6], "0");
  EXPECT_EQ(t[4][7], "act_walk");
  EXPECT_EQ(t[5][6], "1");  // 0.1 s = 6 frames; the phase flips on the sixth count-down
  EXPECT_EQ(t[5][7], "act_idle");
}

TEST(MotionCli, Errors) {
  EXPECT_EQ(
      run_cli({"motion", fixture(), "--scene", "sc_none", "--entity", "en_walker", "--frames", "3"}).err,
      "工程里没有 ID 为「sc_none」的场景\n");
  // The scene exists here, so it is the unknown entity that makes the command fail.
  EXPECT_EQ(run_cli({"motion", fixture(), "--scene", "sc_test", "--entity", "en_x", "--frames", "3"}).status,
            1);
  EXPECT_EQ(
      run_cli({"motion", fixture(), "--scene", "sc_test", "--entity", "en_walker", "--frames", "-1"}).status,
      1);
  EXPECT_EQ(run_cli({"motion", fixture(), "--scene", "sc_test", "--entity", "en_walker", "--frames", "3",
                     "--player", "x"})
                .status,
            1);
  EXPECT_EQ(run_cli({"motion", fixture()}).status, 1);
}
}  // namespace
