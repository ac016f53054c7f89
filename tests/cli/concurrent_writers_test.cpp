// Several tilwick-cli processes writing at once: a read-change-write of one project waits for the
// other, and parallel saves into the key-value store all stay in its recent list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "cli/cli_test_support.h"
#include "core/model/builders.h"
#include "core/model/project_io.h"
#include "host/temp_home.h"

using namespace tw;
using namespace tw::test;

namespace {
// Starts real tilwick-cli processes from a generated shell script, because calls to run_cli in one
// process would only run one after another. Each script puts its jobs in the background and ends
// with wait, so run_script returns once they have all finished. Only then does the test read the
// project or the store and look for every change that should be there.
const std::string kCli = std::string(TW_BIN_DIR) + "/tilwick-cli";

// Single quotes keep spaces and $ literal for the shell; the text must not contain a single quote
// itself.
std::string sh_quoted(const std::string& text) {
  return "'" + text + "'";
}

// Runs a shell script from a file (the script quotes its own paths).
int run_script(const fs::path& folder, const std::string& script) {
  const fs::path file = folder / "run.sh";
  write_file(file, script + "\n");
  return std::system(("sh " + file.string()).c_str());
}

std::set<std::string> lines_of(const fs::path& file) {
  std::set<std::string> out;
  std::istringstream in(read_file(file));
  for (std::string line; std::getline(in, line);) out.insert(line);
  return out;
}

TEST(ConcurrentWriters, TwoProgramsImportingIntoOneProjectBothKeepEveryChange) {
  TempHome home;
  const fs::path project = home.root() / "game.tilwproj.json";
  write_file(project, serialize_project(create_project({})));
  const std::string picture =
      read_file(std::string(TW_TEST_DATA) + "/core/model/fixtures/import/white_drawing.png");
  constexpr int kRuns = 40;
  for (char who : {'a', 'b'})
    for (int i = 0; i < kRuns; ++i) write_file(home.root() / (who + std::to_string(i) + ".png"), picture);

  // Two loops at once, each importing its own pictures one by one and noting every success.
  std::string script;
  for (char who : {'a', 'b'}) {
    // The $i stays outside the single quotes so that the shell expands it, and the && notes a name
    // such as a7 only after its import exited with 0.
    script += "(i=0; while [ $i -lt " + std::to_string(kRuns) + " ]; do " + sh_quoted(kCli) +
              " import-image " + sh_quoted(project.string()) + " " + sh_quoted(home.root().string()) + "/" +
              who + "$i.png --kind bg --save >/dev/null 2>>" + sh_quoted((home.root() / "errors").string()) +
              " && echo " + who + "$i >> " + sh_quoted((home.root() / "ok").string()) +
              "; i=$((i+1)); done) & ";
  }
  script += "wait";
  // A bare wait returns 0 whatever its jobs returned, so this shows only that the script ran; the
  // ok file tells which imports succeeded.
  ASSERT_EQ(run_script(home.root(), script), 0);

  ProjectDocument doc = load_project(read_file(project));
  std::set<std::string> names;
  for (const auto& image : doc.assets.images) names.insert(image->name);
  const std::set<std::string> succeeded = lines_of(home.root() / "ok");
  // Two loops of 40 make 80: an import that meets the other loop's must wait for it, not give up.
  EXPECT_EQ(succeeded.size(), 2u * kRuns) << read_file(home.root() / "errors");
  // If an import saved a project it had read before the other's save, that other picture would
  // vanish: its name would be in ok but not in the project.
  for (const auto& name : succeeded)
    EXPECT_TRUE(names.count(name)) << name << " reported success but is lost";
}

TEST(ConcurrentWriters, SixParallelKeyValueSavesAllStayInTheRecentList) {
  TempHome home;
  std::vector<std::string> files, ids;
  for (int i = 0; i < 6; ++i) {
    CreateOptions options;
    options.name = "并行" + std::to_string(i);
    ProjectDocument doc = create_project(options);
    ids.push_back(doc.id);
    files.push_back((home.root() / ("p" + std::to_string(i) + ".tilwproj.json")).string());
    write_file(files.back(), serialize_project(doc));
  }
  for (int round = 0; round < 20; ++round) {
    // A fresh store each round, so creating it happens in parallel too.
    const fs::path data = home.root() / ("data" + std::to_string(round));
    // Set in this process, so the shell's children inherit it and the store list call below reads
    // the same store.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    std::string script;
    for (const auto& file : files)
      script += sh_quoted(kCli) + " store save --kv-storage " + sh_quoted(file) + " >/dev/null & ";
    script += "wait";
    ASSERT_EQ(run_script(home.root(), script), 0);
    CliResult listed = run_cli({"store", "list", "--kv-storage"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    std::set<std::string> keys;
    for (const auto& entry : parse_json(listed.out)) keys.insert(entry["key"].get<std::string>());
    // Entries are keyed by project id, so each of the six parallel saves can be looked up on its
    // own.
    for (const auto& id : ids) EXPECT_TRUE(keys.count(id)) << "round " << round << " lost " << id;
  }
}
}  // namespace
