// The comparison fixtures: every trace still plays exactly as its expected file says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/cli_test_support.h"
#include "core/util/json.h"

namespace {
using tw::test::CliResult;
using tw::test::run_cli;
using tw::test::slurp;

// Replays each trace listed in traces.json through the play command and compares the output with
// its recorded .jsonl file. An entry supplies the project, frame count and keys, and its name
// selects the expected file.
const std::string kDir = std::string(TW_TEST_DATA) + "/fixtures/parity/";

TEST(ParityFixtures, EveryTracePlaysAsExpected) {
  tw::Json traces = tw::Json::parse(slurp(kDir + "traces.json"));
  ASSERT_GE(traces.size(), 15u);
  for (const auto& t : traces) {
    const std::string name = t["name"];
    std::vector<std::string> args = {"play",     kDir + t["project"].get<std::string>(),
                                     "--frames", std::to_string(t["frames"].get<int>()),
                                     "--keys",   t["keys"]};
    // The entities field may be left out of a trace, which then counts as false.
    if (t.value("entities", false)) args.push_back("--entities");
    CliResult r = run_cli(args);
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
    const std::string want = slurp(kDir + "expected/" + name + ".jsonl");
    // The whole text decides the result. The line-by-line pass below runs only after a mismatch,
    // to name the first frame that differs.
    if (r.out == want) continue;
    std::istringstream a(r.out), b(want);
    std::string la, lb;
    for (int line = 0; std::getline(b, lb); ++line) {
      std::getline(a, la);
      ASSERT_EQ(la, lb) << name << " frame " << line;
    }
    // Reached only when every expected line matched, so the difference lies after the last of
    // them.
    FAIL() << name << ": more lines than expected";
  }
}
}  // namespace
