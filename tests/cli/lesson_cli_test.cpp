// tilwick-cli lesson: the catalogue, new practice files, events between two files, and every
// lesson replayed from its fixture to the end (tests/cli/fixtures/lessons/<id>/).
#include "cli_test_support.h"

namespace tw::test {
namespace {
// Checks the lesson command by comparing its text output with fixed strings and with recorded
// files under this folder. Listing, creating and event reporting are tested directly, while replay
// runs each named lesson's script.txt from its base.json and compares the result with
// expected.txt. A new lesson needs its id in the replay test and a folder with those three files.
const std::string kLessons = std::string(TW_TEST_DATA) + "/cli/fixtures/lessons/";

TEST(LessonCli, ListNewAndEvents) {
  const CliResult list = run_cli({"lesson", "list"});
  ASSERT_EQ(list.status, 0);
  // rfind with position 0 can match only at the start, so this asks for the first line without
  // fixing the rest of the list.
  EXPECT_EQ(list.out.rfind("第 1 课 · runner · 像素跑酷 · 简单 · 横版跳跃 · ≡ 4 步\n", 0), 0u) << list.out;
  EXPECT_NE(list.out.find("第 12 课 · gate · 脚本密码门 · 挑战 · 俯视冒险 · ≡ 6 步\n"), std::string::npos);

  CliFolder dir("tw_lesson_");
  const std::string path = dir.file("lesson.tilwproj.json");
  EXPECT_EQ(run_cli({"lesson", "new", "gate", "-o", path}).out, path + "\n");
  // The same path a second time must be refused, since the file now exists.
  const CliResult again = run_cli({"lesson", "new", "gate", "-o", path});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "文件已存在，不会覆盖：" + path + "\n");
  EXPECT_EQ(run_cli({"lesson", "new", "nope", "-o", dir.file("x.json")}).err, "找不到向导课程：nope\n");
  const CliResult shown = run_cli({"settings", "show", path});
  EXPECT_NE(shown.out.find("工程名称：向导 · 脚本密码门\n"), std::string::npos) << shown.out;

  // The two files are stages of one lesson, and the output describes what changed from the first
  // to the second.
  const CliResult events =
      run_cli({"lesson", "events", kLessons + "runner/01-fill.json", kLessons + "runner/03-goblin.json"});
  EXPECT_EQ(events.out,
            "tile paint tile=ground count=2\n"
            "entity add sprite=goblin c=5 r=27 behavior=static · 实体「哥布林」\n");
}

TEST(LessonCli, EveryLessonReplaysToTheEnd) {
  for (const char* id : {"runner", "score", "actor", "walker", "dialog", "portal", "audio", "coop", "boss",
                         "script", "feel", "gate"}) {
    const std::string folder = kLessons + id + "/";
    const CliResult r =
        run_cli({"lesson", "replay", id, folder + "script.txt", "--base", folder + "base.json"});
    EXPECT_EQ(r.status, 0) << id << r.err;
    EXPECT_EQ(r.out, slurp(folder + "expected.txt")) << id;
    // Guards the fixture itself: an expected.txt recorded from an unfinished replay would pass the
    // comparison above but fail here.
    EXPECT_NE(r.out.find("→ 已完成\n"), std::string::npos) << id;
  }
}

TEST(LessonCli, ABadLineStopsTheReplay) {
  CliFolder dir("tw_lesson_");
  const std::string script = dir.write("bad.txt", "status\n\nrun\nfly away\nrun\n");
  const CliResult r = run_cli({"lesson", "replay", "runner", script});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "第 4 行：不认识的动作「fly」\n");
  // Equal first and last positions mean that "+ run" does not appear twice.
  EXPECT_EQ(r.out.find("+ run"), r.out.rfind("+ run"));  // the line after it never ran
  EXPECT_EQ(run_cli({"lesson", "replay", "runner", dir.write("w.txt", "wait soon\n")}).err,
            "第 1 行：wait 后面要写毫秒数\n");
}
}  // namespace
}  // namespace tw::test
