// tilwick-cli asm and encode, called as the command line would call them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cli/cli.h"
#include "core/util/json.h"

namespace {
namespace fs = std::filesystem;

struct Folder {
  fs::path path = fs::temp_directory_path() /
                  ("tw-cli-asm-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Folder() { fs::create_directories(path); }
  ~Folder() { fs::remove_all(path); }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int cli(const tw::cli::Args& args, std::string* out = nullptr, std::string* err = nullptr) {
  std::ostringstream o, e;
  int rc = tw::cli::run(args, o, e);
  if (out) *out = o.str();
  if (err) *err = e.str();
  return rc;
}

TEST(CliAsm, WritesBytesAndSortedSymbols) {
  Folder dir;
  std::ofstream(dir.file("game.s")) << "ptr2 = $58\nstart: sta ptr2+1\nbeq start\n";
  std::string out;
  ASSERT_EQ(cli({"asm", dir.file("game.s"), "--org", "$C000", "-o", dir.file("game.bin"), "--symbols"}, &out),
            0);
  EXPECT_EQ(slurp(dir.file("game.bin")), std::string("\x8D\x59\x00\xF0\xFB", 5));
  EXPECT_EQ(out, "ptr2 = $0058\nstart = $C000\n");
}

TEST(CliAsm, FailurePrintsTheMessage) {
  Folder dir;
  std::ofstream(dir.file("bad.s")) << "nop\njmp nowhere\n";
  std::string out, err;
  EXPECT_EQ(cli({"asm", dir.file("bad.s"), "-o", dir.file("bad.bin")}, &out, &err), 1);
  EXPECT_EQ(err, "未定义符号：nowhere\n");
  EXPECT_FALSE(fs::exists(dir.file("bad.bin")));
  EXPECT_EQ(cli({"asm", dir.file("bad.s")}, &out, &err), 1);  // no -o
}

TEST(CliEncode, EveryTableOfANewProject) {
  Folder dir;
  const std::string project = dir.file("p.json");
  ASSERT_EQ(cli({"new", project, "--mode", "platformer"}), 0);
  struct Want {
    const char* what;
    std::size_t size;
  } wants[] = {{"chr", 8192}, {"palettes", 32}, {"animations", 64}};
  for (const Want& w : wants) {
    ASSERT_EQ(cli({"encode", project, "--what", w.what, "-o", dir.file(w.what)}), 0) << w.what;
    EXPECT_EQ(fs::file_size(dir.file(w.what)), w.size) << w.what;
  }
  ASSERT_EQ(cli({"encode", project, "--what", "map", "-o", dir.file("map.json")}), 0);
  tw::Json map = tw::parse_json(slurp(dir.file("map.json")));
  for (const char* key :
       {"tiles", "palettes", "colIndex", "dictCols", "dict", "mapData", "mapLen", "attrCols", "attrRows",
        "attributes", "pages", "pageAttributes", "solidBpr", "solid", "solidCount", "conflicts", "rowBase"})
    EXPECT_TRUE(map.contains(key)) << key;
  const int cols = map["cols"], rows = map["rows"];
  EXPECT_EQ(map["tiles"].size(), static_cast<std::size_t>(cols * rows));
  EXPECT_EQ(map["mapData"].size(), map["mapLen"].get<std::size_t>());
  EXPECT_GT(map["solidCount"].get<int>(), 0);  // the generated level has ground

  std::string err;
  EXPECT_EQ(
      cli({"encode", project, "--scene", "sc_none", "--what", "map", "-o", dir.file("x")}, nullptr, &err), 1);
  EXPECT_EQ(err, "找不到场景：sc_none\n");
}

}  // namespace
