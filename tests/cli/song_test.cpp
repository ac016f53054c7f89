// tilwick-cli song compile / render, called as the command line calls them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/cli_test_support.h"
#include "core/util/json.h"

namespace fs = std::filesystem;

namespace {
using tw::test::CliFolder;
using tw::test::CliResult;
using tw::test::run_cli;
using tw::test::slurp;

// Compiles note texts to JSON rows and renders them to a WAV file, checking numbers that can be
// worked out from the input. Notes come either from track options or from an audio entry in a
// project file. Each test gets its own temporary folder through the fixture, where projects are
// written before the command reads them. Refused calls are checked by status and error text.
class SongCli : public ::testing::Test {
 protected:
  CliFolder dir{"tw_song_cli_"};
  std::string write(const std::string& name, const std::string& text) { return dir.write(name, text); }
};

TEST_F(SongCli, CompilesTrackTexts) {
  CliResult r = run_cli(
      {"song", "compile", "--p1", "C4:2 E4:2 G4:4 R:4", "--drum", "K:4 H:4", "--kind", "bgm", "--bpm", "20"});
  ASSERT_EQ(r.status, 0) << r.err;
  tw::Json j = tw::parse_json(r.out);
  // The longest track sets the length: 2 + 2 + 4 + 4 = 12 steps, while the drums fill only 8.
  EXPECT_EQ(j["steps"], 12);
  EXPECT_EQ(j["tempo"], 23);
  // The first column is p1 and the last the drum; tracks not given stay 0.
  EXPECT_EQ(j["rows"][0], tw::Json::parse("[26,0,0,2]"));
  // G4 starts at step 2 + 2 = 4, together with the H drum. Its 33 is seven semitones above the 26
  // of C4.
  EXPECT_EQ(j["rows"][4], tw::Json::parse("[33,0,0,4]"));

  r = run_cli({"song", "compile", "--p1", "C5:1 E5:1", "--p2", "C4:9", "--kind", "sfx"});
  ASSERT_EQ(r.status, 0) << r.err;
  j = tw::parse_json(r.out);
  EXPECT_EQ(j["kind"], "sfx");
  // An effect row has two columns, not the four of the music above.
  EXPECT_EQ(j["rows"][0].size(), 2u);
  EXPECT_EQ(j["loop"], false);
}

TEST_F(SongCli, CompilesFromProjectFile) {
  std::string with_audio = write("a.tilwproj.json", R"({"format":"tilwick/project","assets":{"audio":[
      {"id":"au_x","name":"长曲","tracks":{"p1":"C4:64 C4:64 C4:64 C4:8"}}]},"scenes":[{}]})");
  CliResult r = run_cli({"song", "compile", with_audio, "--audio", "au_x"});
  ASSERT_EQ(r.status, 0) << r.err;
  tw::Json j = tw::parse_json(r.out);
  // The notes ask for 64 × 3 + 8 = 200 steps; the result stops at 192 and reports both the request
  // and the cut.
  EXPECT_EQ(j["steps"], 192);
  EXPECT_EQ(j["asked"], 200);
  EXPECT_EQ(j["truncated"], true);

  // A project without audio has the default sounds.
  std::string without = write("b.tilwproj.json", R"({"scenes":[{}]})");
  r = run_cli({"song", "compile", without, "--audio", "au_demo_coin"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Counting semitones from C4 = 26, 49 is 23 higher, which is B5.
  EXPECT_EQ(tw::parse_json(r.out)["rows"][2][0], 49);

  struct Bad {
    std::vector<std::string> args;
    std::string message;
  };
  std::string broken = write("c.json", "{not json");
  std::string other = write("d.json", R"({"format":"other","scenes":[{}]})");
  for (const Bad& b : std::vector<Bad>{
           {{"song", "compile", with_audio, "--audio", "au_none"}, "工程里没有 ID 为「au_none」的音频"},
           {{"song", "compile", with_audio}, "请用 --audio 指定工程里的音频 ID"},
           {{"song", "compile", broken, "--audio", "x"}, "文件不是合法的 JSON，无法解析"},
           {{"song", "compile", other, "--audio", "x"}, "不是 Tilwick 工坊工程文件（format = other）"},
           {{"song", "compile", (dir / "missing.json").string(), "--audio", "x"}, "无法读取文件："},
           {{"song", "compile", "--audio", "x"}, "--audio 需要一个工程文件"},
       }) {
    CliResult e = run_cli(b.args);
    EXPECT_EQ(e.status, 1);
    // Searched as a substring, since the unreadable-file message goes on after the colon.
    EXPECT_NE(e.err.find(b.message), std::string::npos) << e.err;
  }
  EXPECT_EQ(run_cli({"song", "play"}).status, 1);
}

TEST_F(SongCli, RendersWav) {
  fs::path out = dir / "a4.wav";
  CliResult r = run_cli({"song", "render", "--p1", "A4:16", "--kind", "bgm", "--seconds", "0.5", "-o",
                         out.string(), "--rate", "22050"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string wav = slurp(out);
  // Half a second at 22050 Hz is 11025 samples of two bytes after a 44-byte header. This must hold
  // before the fixed offsets below are read.
  ASSERT_EQ(wav.size(), 44u + 2 * 11025);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  // WAV numbers are little-endian. The cast to an unsigned byte stops values from 0x80 up from
  // being sign-extended into the higher bits.
  auto u32 = [&](std::size_t at) {
    return std::uint32_t(std::uint8_t(wav[at])) | std::uint32_t(std::uint8_t(wav[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(wav[at + 2])) << 16 | std::uint32_t(std::uint8_t(wav[at + 3])) << 24;
  };
  // In this header the sample rate is at offset 24 and the size of the sample data at 40.
  EXPECT_EQ(u32(24), 22050u);
  EXPECT_EQ(u32(40), 2u * 11025);
  int peak = 0;
  for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
    peak = std::max(peak, std::abs(int(std::int16_t(std::uint8_t(wav[i]) | std::uint8_t(wav[i + 1]) << 8))));
  // The note must be clearly present, yet stay below the 16-bit maximum, where it would clip.
  EXPECT_GT(peak, 1000);
  EXPECT_LT(peak, 32767);

  // In turn: no output path, zero length, far too long, a fractional rate, and a length that is no
  // number.
  for (auto args : std::vector<std::vector<std::string>>{
           {"song", "render", "--p1", "C4", "--seconds", "1"},
           {"song", "render", "--p1", "C4", "--seconds", "0", "-o", out.string()},
           {"song", "render", "--p1", "C4", "--seconds", "1e9", "-o", out.string()},
           {"song", "render", "--p1", "C4", "--seconds", "1", "--rate", "12.5", "-o", out.string()},
           {"song", "render", "--p1", "C4", "--seconds", "abc", "-o", out.string()},
       }) {
    CliResult e = run_cli(args);
    EXPECT_EQ(e.status, 1);
    EXPECT_FALSE(e.err.empty());
  }
}
}  // namespace
