// tilwick-cli audio import / generate on real files made here, as a script would call them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"

namespace {
using tw::test::CliFolder;
using tw::test::CliResult;
using tw::test::run_cli;
using tw::test::slurp;

// Generates or imports pieces into a new project and reads the result back from the printed "key
// value" lines. The fixture creates the project before each test, and dir is declared ahead of
// project because the project's path is built from it. Pieces saved with --save are then rendered
// by id in a separate call, which shows that they reached the file; runs that fail or lack --save
// are checked against a copy of its earlier bytes.
class AudioCli : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(run_cli({"new", project}).status, 0); }
  void sh(const std::string& command) {
    // The cd lets commands use bare file names in the test's folder, and stdin comes from
    // /dev/null so that ffmpeg cannot read from the terminal.
    const std::string full = "cd '" + dir.path().string() + "' && " + command + " </dev/null >/dev/null 2>&1";
    ASSERT_EQ(std::system(full.c_str()), 0) << command;
  }
  // The value after "{key} " on its line of the output.
  static std::string line(const std::string& out, const std::string& key) {
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
      if (l.rfind(key + " ", 0) == 0) return l.substr(key.size() + 1);
    return "<none>";
  }
  CliFolder dir{"tw_audio_cli_"};
  std::string project = dir.file("p.tilwproj.json");
};

TEST_F(AudioCli, GeneratePrintsThePieceAndSavesIt) {
  CliResult r = run_cli({"audio", "generate", project, "--mood", "地牢 阴森"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(line(r.out, "name"), "AI · 地牢 阴森");
  EXPECT_EQ(line(r.out, "bpm"), "98");
  // No --seed was passed, so the fixed number requires the default seed to be the same on every
  // run.
  EXPECT_EQ(line(r.out, "seed"), "1299815861");
  EXPECT_EQ(line(r.out, "tri"), "F2:1 R:7 C2:1 R:7 C2:1 R:7 G2:1 R:7 C#2:1 R:7 G#2:1 R:7 A#2:1 R:7 F2:1 R:7");
  EXPECT_EQ(line(r.out, "id"), "<none>");

  r = run_cli({"audio", "generate", project, "--mood", "金币", "--kind", "sfx", "--seed", "5", "--save"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The id is taken from the output under test, so this pins every other line; the au_ check below
  // covers the id.
  EXPECT_EQ(r.out, "name 音效 · 跳跃\nbpm 240\nseed 5\np1 C5:1 E5:1 G5:1 C6:1\np2 \ntri \ndrum \nid " +
                       line(r.out, "id") + "\n");
  const std::string id = line(r.out, "id");
  EXPECT_EQ(id.rfind("au_", 0), 0u);
  // Saved: the song renders from the project, and a second piece gets a unique name.
  CliResult render =
      run_cli({"song", "render", project, "--audio", id, "--seconds", "0.5", "-o", dir.file("fx.wav")});
  EXPECT_EQ(render.status, 0) << render.err;
  r = run_cli({"audio", "generate", project, "--mood", "金币", "--kind", "sfx"});
  EXPECT_EQ(line(r.out, "name"), "音效 · 跳跃 2");

  // The first list spells out its type because the element type cannot be deduced from the bare
  // braces that follow.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"audio", "generate", project, "--mood", "x", "--seed", "-1"},
        {"audio", "generate", project, "--mood", "x", "--kind", "song"},
        {"audio", "generate", project},
        {"audio", "mix", project}}) {
    EXPECT_EQ(run_cli(bad).status, 1) << bad.back();
  }
}

TEST_F(AudioCli, ImportTranscribesAFileAndSavesIt) {
  // At 120 BPM a step is 60 / 120 / 4 = 0.125 s, so the three tones of 0.25 s become two steps
  // each and the last, 0.5 s, four: ten steps in all.
  sh("sox -D -n -r 44100 -c 2 melody.wav synth 0.25 sine 261.63 : synth 0.25 sine 329.63 : synth 0.25 "
     "sine 392.00 : synth 0.5 sine 523.25 vol 0.5");
  sh("ffmpeg -y -i melody.wav -c:a libmp3lame -b:a 192k 我的旋律.mp3");
  const std::string before = slurp(project);
  CliResult r = run_cli({"audio", "import", project, dir.file("我的旋律.mp3"), "--bpm", "120"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(line(r.out, "name"), "我的旋律");
  EXPECT_EQ(line(r.out, "bpm"), "120");
  EXPECT_EQ(line(r.out, "p1"), "C4:2 E4:2 G4:2 C5:4");
  EXPECT_EQ(line(r.out, "p2"), "");
  EXPECT_EQ(line(r.out, "tri"), "C2:4 G2:4 C3:4");
  EXPECT_EQ(line(r.out, "drum"), "S R R R R R R R R R");
  EXPECT_EQ(line(r.out, "stats").rfind("steps 10 notes 10 seconds 1.", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\n已转写 10 个音 · 1 秒 → 10 步\n"), std::string::npos);
  EXPECT_EQ(slurp(project), before);  // without --save nothing is written

  r = run_cli(
      {"audio", "import", project, dir.file("我的旋律.mp3"), "--kind", "sfx", "--bpm", "120", "--save"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(line(r.out, "drum"), "");
  // The import above was saved as 我的旋律, so this one gets a number even though it is not saved
  // itself.
  CliResult again = run_cli({"audio", "import", project, dir.file("我的旋律.mp3")});
  EXPECT_EQ(line(again.out, "name"), "我的旋律 2");
  CliResult render = run_cli({"song", "render", project, "--audio", line(r.out, "id"), "--seconds", "1", "-o",
                              dir.file("back.wav")});
  EXPECT_EQ(render.status, 0) << render.err;
}

TEST_F(AudioCli, ARenderedSongComesBackWithItsPitches) {
  // 112.5 BPM is exactly 8 display frames a step, so the render and the analysis share a grid.
  CliResult r = run_cli({"song", "render", "--p1", "C4:2 E4:2 G4:2 C5:2 A4:4 F4:2 D4:2", "--kind", "bgm",
                         "--bpm", "112.5", "--seconds", "2.2", "-o", dir.file("song.wav")});
  ASSERT_EQ(r.status, 0) << r.err;
  // A step is 60 / 112.5 / 4 ≈ 0.133 s and the tune has 16 of them, about 2.13 s, so the 2.2 s
  // rendered hold all of it.
  r = run_cli({"audio", "import", project, dir.file("song.wav"), "--bpm", "112.5"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The notes in order (each heard in at least one step; the synth starts its notes slightly late).
  std::istringstream tokens(line(r.out, "p1"));
  std::vector<std::string> heard;
  for (std::string t; tokens >> t;) {
    std::string name = t.substr(0, t.find(':'));
    // Repeats collapse even across a rest: "C4:1 R:1 C4:1 E4:2" gives C4, E4. That hides nothing
    // in this tune, where no two neighbouring notes are equal.
    if (name != "R" && name != "-" && (heard.empty() || heard.back() != name)) heard.push_back(name);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"C4", "E4", "G4", "C5", "A4", "F4", "D4"})) << r.out;
}

TEST_F(AudioCli, FailuresPrintTheMessageAndLeaveTheProjectAlone) {
  const std::string before = slurp(project);
  CliResult r = run_cli({"audio", "import", project, dir.file("nope.mp3"), "--save"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, std::string("解码失败（nope.mp3）：") + std::strerror(ENOENT) + "\n");
  dir.write("text.mp3", "not audio at all");
  r = run_cli({"audio", "import", project, dir.file("text.mp3"), "--save"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "解码失败（text.mp3）：格式不受支持\n");
  r = run_cli({"audio", "import", project, dir.file("text.mp3"), "--bpm", "fast"});
  EXPECT_EQ(r.status, 1);
  // One comparison after the last run covers all three failures, two of which asked for --save.
  EXPECT_EQ(slurp(project), before);
}

}  // namespace
