// tilwick-cli engine and encode's ROM tables: what they print and write, and that a failure
// writes no file.
#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "core/util/json.h"

namespace tw::test {
namespace {

// Builds a platformer project and checks the engine command's assembly text and ROM, then the JSON
// that encode gives for the tables that go into a ROM. The first run prints the text and serves as
// the reference for the second, which writes it to a file together with the ROM and must print
// nothing. The encode test pins the shape of each table by its keys and few of the values, so
// changes to the generated level rarely matter.
TEST(EngineCli, TextRomAndFailures) {
  CliFolder dir("tw_engine_cli_");
  const std::string project = dir.file("p.json");
  ASSERT_EQ(run_cli({"new", project, "--mode", "platformer"}).status, 0);

  CliResult text = run_cli({"engine", project});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\nreset:\n"), std::string::npos);
  EXPECT_NE(text.out.find("\nnmi:\n"), std::string::npos);

  CliResult both = run_cli({"engine", project, "-o", dir.file("e.s"), "--nes", dir.file("g.nes")});
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_TRUE(both.out.empty());
  EXPECT_EQ(slurp(dir / "e.s"), text.out);
  const std::string rom = slurp(dir / "g.nes");
  // The size is a 16-byte iNES header plus 32768 bytes, and the header opens with the four bytes
  // checked next.
  ASSERT_EQ(rom.size(), 32784u);
  EXPECT_EQ(rom.substr(0, 4), "NES\x1A");

  // Both outputs are requested, so the two checks below show that neither is written once the
  // scene is not found.
  CliResult missing =
      run_cli({"engine", project, "--scene", "sc_none", "-o", dir.file("x.s"), "--nes", dir.file("x.nes")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "工程里没有 ID 为「sc_none」的场景\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "x.s"));
  EXPECT_FALSE(std::filesystem::exists(dir / "x.nes"));
}

TEST(EngineCli, EncodeRomTablesAsJson) {
  CliFolder dir("tw_encode_rom_");
  const std::string project = dir.file("p.json");
  ASSERT_EQ(run_cli({"new", project, "--mode", "platformer"}).status, 0);
  // Each inner list is in output order and is compared whole, so a key that is added, dropped or
  // moved fails the test.
  const std::map<std::string, std::vector<std::string>> keys = {
      {"entities", {"count", "ids", "tables", "behaviours", "localTeleports", "crossSceneTeleports"}},
      {"shooters", {"records", "skipped", "bursts", "playerShot"}},
      {"popups", {"count", "numbers", "items", "textColour", "notes", "bytes"}},
      {"audio", {"hasAudio", "bytes", "music", "effects", "numbers", "notes"}},
      {"hud",
       {"window", "form", "columns", "rows", "slots", "spriteSlots", "glyphs", "digitBase", "variable",
        "digits", "palette", "tileBase", "notes", "strip"}},
  };
  for (const auto& [what, want] : keys) {
    // "-" as the output name sends the JSON to stdout, where run_cli captures it.
    CliResult r = run_cli({"encode", project, "--what", what, "-o", "-"});
    ASSERT_EQ(r.status, 0) << what << r.err;
    const Json j = Json::parse(r.out);
    std::vector<std::string> got;
    for (auto it = j.begin(); it != j.end(); ++it) got.push_back(it.key());
    EXPECT_EQ(got, want) << what;
  }
  const Json entities = Json::parse(run_cli({"encode", project, "--what", "entities", "-o", "-"}).out);
  EXPECT_EQ(entities["tables"].size(), 22u);
  // entxl holds one value for each entity, so its length must equal count.
  EXPECT_EQ(entities["tables"]["entxl"].size(), entities["count"].get<std::size_t>());

  CliResult bad = run_cli({"encode", project, "--what", "sprites", "-o", "-"});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err,
            "未知的数据种类：sprites（可选 "
            "chr、palettes、animations、map、entities、shooters、hud、popups、audio）\n");
}

}  // namespace
}  // namespace tw::test
