// tilwick-cli asm and encode, called as the command line would call them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/cli_test_support.h"
#include "core/util/json.h"

namespace {
namespace fs = std::filesystem;

using tw::test::CliResult;
using tw::test::run_cli;
using tw::test::slurp;

// Assembles small sources and encodes a freshly created project, then compares the files and
// messages the command leaves behind. Each test owns a Folder, so a file that must not exist after
// a failure cannot be left over from another test. The encode test has to run new first, because
// its later calls read that project file.
struct Folder : tw::test::CliFolder {
  Folder() : CliFolder("tw-cli-asm-") {}
};

TEST(CliAsm, WritesBytesAndSortedSymbols) {
  Folder dir;
  std::ofstream(dir.file("game.s")) << "ptr2 = $58\nstart: sta ptr2+1\nbeq start\n";
  CliResult r =
      run_cli({"asm", dir.file("game.s"), "--org", "$C000", "-o", dir.file("game.bin"), "--symbols"});
  ASSERT_EQ(r.status, 0);
  // STA takes its three-byte absolute form even for $59, so beq sits at $C003 and the instruction
  // after it would be at $C005; $C000 - $C005 = -5, which is $FB. The explicit length 5 is needed
  // because the literal contains a zero byte.
  EXPECT_EQ(slurp(dir.file("game.bin")), std::string("\x8D\x59\x00\xF0\xFB", 5));
  EXPECT_EQ(r.out, "ptr2 = $0058\nstart = $C000\n");
}

TEST(CliAsm, FailurePrintsTheMessage) {
  Folder dir;
  std::ofstream(dir.file("bad.s")) << "nop\njmp nowhere\n";
  CliResult r = run_cli({"asm", dir.file("bad.s"), "-o", dir.file("bad.bin")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "未定义符号：nowhere\n");
  EXPECT_FALSE(fs::exists(dir.file("bad.bin")));
  EXPECT_EQ(run_cli({"asm", dir.file("bad.s")}).status, 1);  // no -o
}

TEST(CliEncode, EveryTableOfANewProject) {
  Folder dir;
  const std::string project = dir.file("p.json");
  ASSERT_EQ(run_cli({"new", project, "--mode", "platformer"}).status, 0);
  struct Want {
    const char* what;
    std::size_t size;
  } wants[] = {{"chr", 8192}, {"palettes", 32}, {"animations", 64}};
  for (const Want& w : wants) {
    // The table's name doubles as its file name, so no run overwrites another's output.
    ASSERT_EQ(run_cli({"encode", project, "--what", w.what, "-o", dir.file(w.what)}).status, 0) << w.what;
    EXPECT_EQ(fs::file_size(dir.file(w.what)), w.size) << w.what;
  }
  ASSERT_EQ(run_cli({"encode", project, "--what", "map", "-o", dir.file("map.json")}).status, 0);
  tw::Json map = tw::parse_json(slurp(dir.file("map.json")));
  for (const char* key :
       {"tiles", "palettes", "colIndex", "dictCols", "dict", "mapData", "mapLen", "attrCols", "attrRows",
        "attributes", "pages", "pageAttributes", "solidBpr", "solid", "solidCount", "conflicts", "rowBase"})
    EXPECT_TRUE(map.contains(key)) << key;
  const int cols = map["cols"], rows = map["rows"];
  // The map is flat: one tile entry for each of the cols × rows cells.
  EXPECT_EQ(map["tiles"].size(), static_cast<std::size_t>(cols * rows));
  EXPECT_EQ(map["mapData"].size(), map["mapLen"].get<std::size_t>());
  EXPECT_GT(map["solidCount"].get<int>(), 0);  // the generated level has ground

  CliResult missing =
      run_cli({"encode", project, "--scene", "sc_none", "--what", "map", "-o", dir.file("x")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "工程里没有 ID 为「sc_none」的场景\n");
}

}  // namespace
