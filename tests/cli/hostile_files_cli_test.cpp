// tilwick-cli on files made to hurt: a small file of a million records, a link to an endless
// device, a FIFO. Each run is a child process with its address space capped at 2 GB, so a
// regression fails the test instead of taking the machine down.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "cli/cli_test_support.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"

namespace fs = std::filesystem;
using tw::test::CliFolder;

namespace {
struct ChildRun {
  int status = -1;
  std::string err;
};

// tilwick-cli ARGS in a child limited to 2 GB of address space; standard output is dropped.
ChildRun run_limited(const std::vector<std::string>& args, const fs::path& err_file) {
  pid_t pid = ::fork();
  if (pid == 0) {
    rlimit limit{2ull << 30, 2ull << 30};
    ::setrlimit(RLIMIT_AS, &limit);
    std::freopen("/dev/null", "w", stdout);
    std::freopen(err_file.c_str(), "w", stderr);
    std::string program = std::string(TW_BIN_DIR) + "/tilwick-cli";
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus), tw::test::slurp(err_file)};
}

TEST(HostileFiles, SmallFilesOfManyRecordsAndEndlessFilesEndInAClearMessage) {
  CliFolder dir("tw_hostile_");
  std::string scenes = "{\"format\":\"tilwick/project\",\"scenes\":[{}";
  for (int i = 1; i < 1000000; ++i) scenes += ",{}";
  scenes += "]}";
  const std::string million = dir.write("million.tilwproj.json", scenes);
  fs::create_symlink("/dev/zero", dir / "zero.tilwproj.json");
  ASSERT_EQ(::mkfifo(dir.file("pipe.tilwproj.json").c_str(), 0600), 0);
  const fs::path err = dir / "err.txt";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"check", million}, "工程里的场景太多（1000000 个，最多 4096 个）\n"},
      {{"render", million, "-o", dir.file("out.png")}, "工程里的场景太多（1000000 个，最多 4096 个）\n"},
      {{"check", dir.file("zero.tilwproj.json")},
       "无法读取文件：" + dir.file("zero.tilwproj.json") + "（不是普通文件）\n"},
      {{"check", dir.file("pipe.tilwproj.json")},
       "无法读取文件：" + dir.file("pipe.tilwproj.json") + "（不是普通文件）\n"},
      {{"host", "read_text_file", "{\"path\":\"" + dir.file("zero.tilwproj.json") + "\"}"},
       "读取失败: 不是普通文件\n"},
  };
  for (const auto& c : cases) {
    ChildRun r = run_limited(c.args, err);
    EXPECT_EQ(r.status, 1) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err, c.message);
  }
  EXPECT_FALSE(fs::exists(dir / "out.png"));
}

// Every list at its limit at once, scenes of the largest size: loads, checks and renders.
TEST(HostileFiles, AProjectAtEveryLimitStillLoadsWithinTheMemoryCap) {
  CliFolder dir("tw_hostile_");
  tw::Json doc = tw::parse_json(tw::serialize_project(tw::create_project({})));
  tw::Json& assets = doc["assets"];
  for (const char* list : {"images", "animations", "ui", "audio", "sprites"}) {
    assets[list] = tw::Json::array();
    for (int i = 0; i < 4096; ++i)
      assets[list].push_back(tw::Json{{"id", std::string(list) + std::to_string(i)}});
  }
  doc["scenes"] = tw::Json::array();
  for (int s = 0; s < 256; ++s) {
    tw::Json scene{
        {"id", "sc" + std::to_string(s)}, {"cols", 256}, {"rows", 128}, {"entities", tw::Json::array()}};
    for (int e = 0; e < 64; ++e) scene["entities"].push_back(tw::Json{{"spriteId", "blank"}});
    doc["scenes"].push_back(std::move(scene));
  }
  const std::string file = dir.write("limits.tilwproj.json", tw::dump_json(doc));
  const fs::path err = dir / "err.txt";
  ChildRun checked = run_limited({"check", file}, err);
  EXPECT_EQ(checked.status, 0) << checked.err;
  ChildRun rendered = run_limited({"render", file, "--scene", "sc255", "-o", dir.file("out.png")}, err);
  EXPECT_EQ(rendered.status, 0) << rendered.err;

  // One record more in any list is refused with the list's name.
  doc["scenes"][0]["entities"].push_back(tw::Json{{"spriteId", "blank"}});
  ChildRun over = run_limited({"check", dir.write("over.tilwproj.json", tw::dump_json(doc))}, err);
  EXPECT_EQ(over.err, "工程里的实体太多（16385 个，最多 16384 个）\n");
}
}  // namespace
