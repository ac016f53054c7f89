// tilwick-cli's help and its common wording: the size presets are listed, the usage lines name
// their arguments in one language, and every subcommand words an unknown scene the same way.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "core/model/queries.h"

namespace {
using tw::test::CliFolder;
using tw::test::run_cli;

TEST(HelpTexts, ListsTheSizePresets) {
  const std::string help = run_cli({"help"}).out;
  for (const auto& p : tw::size_presets()) {
    EXPECT_NE(help.find(p.id + " " + p.label + " " + std::to_string(p.cols) + "×" + std::to_string(p.rows)),
              std::string::npos)
        << p.id;
  }
}

// Argument names are Chinese; only option names (--scene), fixed words (chr, topdown) and
// ID / N-style value letters inside option values stay Latin.
TEST(HelpTexts, UsageLinesNameArgumentsInChinese) {
  const std::string help = run_cli({"help"}).out;
  const std::regex english(R"(\b(PATH|FILE|OUT|TEXT|TRACE|PRESET|SCRIPT|OLD|NEW|ARG|OP)\b)");
  std::smatch m;
  EXPECT_FALSE(std::regex_search(help, m, english)) << "found " << m.str();
  const std::string ui = run_cli({"ui"}).err;
  EXPECT_FALSE(std::regex_search(ui, m, english)) << "found " << m.str();
}

TEST(HelpTexts, AnUnknownSceneReadsTheSameEverywhere) {
  CliFolder dir("tw_help_texts_");
  const std::string project = dir.file("p.tilwproj.json");
  ASSERT_EQ(run_cli({"new", project}).status, 0);
  const std::string out = dir.file("out.bin");
  const std::vector<std::vector<std::string>> commands = {
      {"render", project, "--scene", "sc_nope", "-o", dir.file("x.png")},
      {"encode", project, "--scene", "sc_nope", "--what", "map", "-o", out},
      {"engine", project, "--scene", "sc_nope", "-o", dir.file("x.s")},
      {"publish", project, "--scene", "sc_nope", "-o", dir.file("x.nes")},
      {"play", project, "--scene", "sc_nope", "--frames", "1"},
      {"motion", project, "--scene", "sc_nope", "--entity", "en_x", "--frames", "1"},
      {"ui", "list", project, "--scene", "sc_nope"},
      {"settings", "set", project, "start-scene", "sc_nope"},
  };
  for (const auto& args : commands) {
    const auto r = run_cli(args);
    EXPECT_EQ(r.status, 1) << args[0];
    EXPECT_EQ(r.err, "工程里没有 ID 为「sc_nope」的场景\n") << args[0];
  }
}
}  // namespace
