// tilwick-cli host and store, called as the program would be, on a real temporary home.
#include <gtest/gtest.h>

#include "cli/cli_test_support.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "host/temp_home.h"

using namespace tw;
using namespace tw::test;

namespace {
// Runs the host and store commands through run_cli and checks exit status, standard output and
// standard error separately. The fixture is built anew for each test, so both tests start with
// their own TempHome. The store test passes one project file through save, list, open and delete,
// first without a flag and then with --kv-storage, and the key printed by save links those steps.
class CliStorage : public ::testing::Test {
 protected:
  TempHome home;
};

TEST_F(CliStorage, HostPrintsTheResultAsJsonOrTheErrorWithStatusOne) {
  CliResult dir = run_cli({"host", "project_dir"});
  EXPECT_EQ(dir.status, 0);
  EXPECT_EQ(dir.out, "\"" + text_of(home.project_folder()) + "\"\n");

  std::string rom = text_of(home.root() / "out" / "a.nes");
  // The numbers 78, 69, 83 and 26 are the bytes N, E, S and 0x1a, so the file must hold exactly
  // these four with no text conversion. A command without a result prints null.
  EXPECT_EQ(
      run_cli({"host", "export_binary", "{\"path\": \"" + rom + "\", \"bytes\": [78, 69, 83, 26]}"}).out,
      "null\n");
  EXPECT_EQ(read_file(u8(rom)), "NES\x1a");

  // Messages are compared whole, newline included. A path of one space counts as empty, and "[1]",
  // valid JSON but no object, gets the same message as text that does not parse.
  const std::vector<std::pair<cli::Args, std::string>> failures = {
      {{"host", "reveal_file", R"({"path": "/no/such"})"}, "文件不存在：/no/such\n"},
      {{"host", "read_text_file", R"({"path": " "})"}, "文件路径为空\n"},
      {{"host", "read_text_file", "[1]"}, "参数必须是一个 JSON 对象：[1]\n"},
      {{"host", "read_text_file", "{oops"}, "参数必须是一个 JSON 对象：{oops\n"},
      {{"host", "launch"}, "未知的本机命令: launch\n"},
  };
  for (const auto& [args, message] : failures) {
    CliResult r = run_cli(args);
    EXPECT_EQ(r.status, 1) << args[1];
    EXPECT_EQ(r.err, message);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(CliStorage, StoreSavesListsOpensAndDeletesOnBothBackEnds) {
  CreateOptions options;
  options.name = "命令行";
  std::string file = text_of(home.root() / "in.tilwproj.json");
  write_file(u8(file), serialize_project(create_project(options)));
  for (std::string backend : {"", "--kv-storage"}) {
    // args is taken by value, so adding the flag changes only this call's copy.
    auto with = [&](cli::Args args) {
      if (!backend.empty()) args.push_back(backend);
      return run_cli(args);
    };
    CliResult saved = with({"store", "save", file});
    // Stops here on failure, because the next line needs the JSON that a successful save prints.
    ASSERT_EQ(saved.status, 0) << backend << saved.err;
    std::string key = parse_json(saved.out)["key"].get<std::string>();
    Json list = parse_json(with({"store", "list"}).out);
    ASSERT_EQ(list.size(), 1u) << backend;
    EXPECT_EQ(list[0]["key"], key);
    EXPECT_EQ(list[0]["name"], "命令行");

    CliResult opened = with({"store", "open", key});
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(load_project(opened.out).meta->name, "命令行");

    EXPECT_EQ(with({"store", "delete", key}).status, 0);
    EXPECT_EQ(parse_json(with({"store", "list"}).out), Json::array());
    // A deleted key must fail with some message; the wording is left open.
    CliResult missing = with({"store", "open", key});
    EXPECT_EQ(missing.status, 1);
    EXPECT_FALSE(missing.err.empty());
    EXPECT_EQ(with({"store", "frobnicate"}).status, 1);
  }
}
}  // namespace
