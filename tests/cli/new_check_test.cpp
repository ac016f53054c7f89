// tilwick-cli new and check, called as the command line calls them, on files in a temp folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli_test_support.h"
#include "core/model/project_io.h"
#include "core/util/clock.h"
#include "core/util/json.h"

namespace fs = std::filesystem;

namespace {
using tw::test::CliFolder;
using tw::test::CliResult;
using tw::test::run_cli;
using tw::test::slurp;

// Runs new and check on files in a temp folder and pins their exact messages, status codes and
// effects on disk. Tests of new look for files that should not be there as well as the one that
// should, and tests of check compare its output with what load_project and serialize_project give.
// The application clock is replaced for the length of each test.
class NewCheckCli : public ::testing::Test {
 protected:
  CliFolder dir{"tw_new_cli_"};
  tw::FixedClock clock{1767139200000};
  // The application gets a pointer to this member, so TearDown must clear it before the fixture is
  // destroyed; otherwise later code would read a dead clock.
  void SetUp() override { tw::set_app_clock(&clock); }
  void TearDown() override { tw::set_app_clock(nullptr); }
};

TEST_F(NewCheckCli, CreatesAProjectWithTheOptions) {
  std::string path = (dir / "关卡.tilwproj.json").string();
  CliResult r = run_cli({"new", path, "--name", "跳跳乐", "--mode", "platformer", "--players", "2", "--size",
                         "wide", "--seed", "3"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, path + "\n");
  tw::ProjectDocument doc = tw::load_project(slurp(path));
  EXPECT_EQ(doc.meta->name, "跳跳乐");
  EXPECT_EQ(doc.meta->mode, "platformer");
  EXPECT_EQ(doc.meta->players, 2);
  // The preset "wide" is 64 columns.
  EXPECT_EQ(doc.scenes[0]->cols, 64);
  // The project must be the only entry in the folder, so a temporary file left behind by the write
  // would fail here.
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename(), "关卡.tilwproj.json");
}

TEST_F(NewCheckCli, NeverReplacesAFile) {
  std::string path = (dir / "mine.json").string();
  // The unnamed stream closes at the end of the statement, so the text is on disk before new looks
  // at the path.
  std::ofstream(path) << "my notes";
  CliResult r = run_cli({"new", path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "文件已存在，不会覆盖：" + path + "\n");
  EXPECT_EQ(slurp(path), "my notes");
  fs::create_directory(dir / "folder");
  // A folder at the path blocks new just as a file does.
  EXPECT_EQ(run_cli({"new", (dir / "folder").string()}).status, 1);
}

TEST_F(NewCheckCli, RefusesBadOptions) {
  std::string path = (dir / "p.json").string();
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // Each err is the expected start of the message. The usage text is given only in part, while the
  // others run up to their newline.
  const Case cases[] = {
      {{"new"}, "用法：tilwick-cli new 工程文件"},
      {{"new", path, "--mode", "racing"}, "未知的游戏模式：racing（可选 topdown、platformer）\n"},
      {{"new", path, "--players", "3"}, "玩家人数只能是 1 或 2：3\n"},
      {{"new", path, "--size", "huge"}, "未知的场景尺寸：huge（可选 screen、wide、long、tall、large）\n"},
      {{"new", path, "--seed", "1.5"}, "种子必须是整数：1.5\n"},
      {{"new", path, "extra"}, "多余的参数：extra\n"},
      {{"new", path, "--name"}, "选项 --name 缺少取值\n"},
      {{"new", (dir / "no" / "such" / "p.json").string()}, "写入失败: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    CliResult r = run_cli(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
  }
  // Most cases share this path, so one check after the loop shows that none of them created the
  // file before failing.
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(NewCheckCli, OptionLookingWordsAreNeverFileNames) {
  // "--help" / "-h" after a command print its usage; any other unknown option is refused with
  // nothing written. The working folder is the temp folder, so a stray file would show up there.
  const fs::path here = fs::current_path();
  // The working folder belongs to the whole process. It is set so that relative names such as
  // p.json and out.nes land in the temp folder, and it has to be put back at the end for later
  // tests.
  fs::current_path(dir.path());
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  };
  const std::string new_usage = "用法：tilwick-cli new 工程文件 [--name 名称]";
  // Help wins even after a valid file name, with status 0 and the text on standard output.
  // Misspelt or foreign options give status 1 and name the command whose help to read.
  const Case cases[] = {
      {{"new", "--help"}, 0, new_usage, ""},
      {{"new", "-h"}, 0, new_usage, ""},
      {{"new", "p.json", "--help"}, 0, new_usage, ""},
      {{"publish", "--help"}, 0, "用法：tilwick-cli publish 工程文件 [--scene ID] -o", ""},
      {{"new", "--nmae", "x"}, 1, "", "未知选项：--nmae（运行 tilwick-cli new --help 查看用法）\n"},
      {{"new", "-x"}, 1, "", "未知选项：-x（运行 tilwick-cli new --help 查看用法）\n"},
      {{"check", "--verbose"}, 1, "", "未知选项：--verbose（运行 tilwick-cli check --help 查看用法）\n"},
      {{"publish", "--nes", "-o", "out.nes"},
       1,
       "",
       "未知选项：--nes（运行 tilwick-cli publish --help 查看用法）\n"},
      {{"render", "-s", "-o", "out.png"}, 1, "", "未知选项：-s（运行 tilwick-cli render --help 查看用法）\n"},
  };
  for (const auto& c : cases) {
    CliResult r = run_cli(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    // Only the beginning of the usage is compared, so options can be added after it without
    // changing this table.
    EXPECT_EQ(r.out.rfind(c.out, 0), 0u) << r.out;
    // back() must not be called on an empty string, so the newline is checked only where usage
    // text is expected.
    if (!c.out.empty()) {
      EXPECT_EQ(r.out.back(), '\n');
    }
    EXPECT_EQ(r.err, c.err);
  }
  // Has to come before the next command, which does create p.json in this folder.
  EXPECT_TRUE(fs::is_empty(dir.path()));
  // "-" (standard input) and negative numbers are still values.
  EXPECT_EQ(run_cli({"new", "p.json", "--seed", "-3"}).status, 0);
  fs::current_path(here);
}

TEST_F(NewCheckCli, CheckPrintsTheRepairedFile) {
  std::string path = (dir / "p.json").string();
  ASSERT_EQ(run_cli({"new", path}).status, 0);
  CliResult r = run_cli({"check", path});
  ASSERT_EQ(r.status, 0) << r.err;
  // check prints the project as loaded and written again, not the raw bytes, plus one newline.
  EXPECT_EQ(r.out, tw::serialize_project(tw::load_project(slurp(path))) + "\n");

  std::string damaged = std::string(TW_TEST_DATA) + "/core/model/fixtures/load/wide_scene.json";
  CliResult repaired = run_cli({"check", damaged});
  ASSERT_EQ(repaired.status, 0) << repaired.err;
  tw::Json j = tw::Json::parse(repaired.out);
  EXPECT_EQ(j["scenes"][0]["cols"], 256);
  // The tile list must fit the repaired size: 256 columns by 4 rows is 1024 entries.
  EXPECT_EQ(j["scenes"][0]["tiles"].size(), 256u * 4);
}

TEST_F(NewCheckCli, CheckReportsTheLoadMessage) {
  struct Case {
    std::string file, err;
  };
  const std::string fixtures = std::string(TW_TEST_DATA) + "/core/model/fixtures/load/";
  const Case cases[] = {
      {fixtures + "empty_scenes.json", "工程文件缺少场景数据\n"},
      {fixtures + "truncated.json", "文件不是合法的 JSON，无法解析\n"},
      {fixtures + "foreign_format.json", "不是 Tilwick 工坊工程文件（format = pixelforge/map）\n"},
      {(dir / "missing.json").string(), "无法读取文件：" + (dir / "missing.json").string() + "\n"},
  };
  for (const auto& c : cases) {
    CliResult r = run_cli({"check", c.file});
    EXPECT_EQ(r.status, 1);
    // On failure nothing goes to standard output, so a redirected result never holds part of a
    // project.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}
}  // namespace
