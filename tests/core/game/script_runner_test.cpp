// Running scripts: steps, waits, the step limit and a host that offers only some operations.
#include "core/game/script_runner.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game/script_parser.h"
#include "core/util/jsnum.h"

using namespace tw::game;

namespace {
// A host whose variables live in a map and whose calls land in one ordered log. The callbacks
// capture this, so the recorder must outlive the run and must not be moved while one is using it.
struct Recorder {
  std::map<std::string, double> vars;
  std::vector<std::string> calls;

  ScriptHost host() {
    ScriptHost h;
    // An unset variable is reported as nullopt, which keeps it distinct from one that holds 0.
    h.read_var = [this](const std::string& n) -> std::optional<double> {
      auto it = vars.find(n);
      if (it == vars.end()) return std::nullopt;
      return it->second;
    };
    h.set_var = [this](const std::string& n, double v) {
      vars[n] = v;
      calls.push_back("set " + n + " " + tw::js::format_number(v));
    };
    // Adds change the map without being logged, so tests check them through vars. An unknown name
    // starts at 0, since operator[] creates it.
    h.add_var = [this](const std::string& n, double v) { vars[n] += v; };
    h.play_sfx = [this](const std::string& id) { calls.push_back("sfx " + id); };
    h.open_popup = [this](const std::string& id, const std::string& t) {
      calls.push_back("popup " + id + " " + t);
    };
    h.hide = [this](const std::string& a) { calls.push_back("hide " + a); };
    h.goto_position = [this](int n) { calls.push_back("goto " + std::to_string(n)); };
    h.goto_scene = [this](const std::string& id) { calls.push_back("scene " + id); };
    h.spawn = [this](const std::string& id, double c, double r) {
      calls.push_back("spawn " + id + " " + tw::js::format_number(c) + " " + tw::js::format_number(r));
    };
    h.toast = [this](const std::string& t) { calls.push_back("toast " + t); };
    return h;
  }
};

std::shared_ptr<const ScriptProgram> program(const std::string& text) {
  ScriptParse p = parse_script(text);
  // EXPECT is used because ASSERT cannot return from a function that has a result; after a parse
  // error the program is still handed on.
  EXPECT_TRUE(p.ok) << p.message;
  return std::make_shared<const ScriptProgram>(p.program);
}

// Runs to the end, resuming after each wait; returns the yields.
std::vector<ScriptYield> run_all(ScriptRun& run) {
  std::vector<ScriptYield> out;
  // The bound keeps a run that never stops waiting from hanging the test. The final Done or Failed
  // yield is kept too, so the result is one longer than the number of waits.
  for (int guard = 0; guard < 10000; ++guard) {
    out.push_back(run.resume());
    if (out.back().status != ScriptYield::Status::Waiting) break;
  }
  return out;
}

TEST(ScriptRunner, RepeatCountIsRoundedAndClamped) {
  struct Case {
    const char* script;
    // How often the body should run: 200 is cut to 99, 2.5 becomes 3, and negative counts give 0,
    // whether literal or computed.
    double added;
  } cases[] = {{"repeat 200 { add $A 1 }", 99},
               {"repeat 2.5 { add $A 1 }", 3},
               {"repeat -5 { add $A 1 }", 0},
               {"repeat 0 - 3 { add $A 1 }", 0},
               {"repeat $B { add $A 1 }", 4}};
  for (const auto& c : cases) {
    Recorder r;
    r.vars["B"] = 4;
    ScriptRun run(program(c.script), r.host());
    EXPECT_EQ(run.resume().status, ScriptYield::Status::Done) << c.script;
    EXPECT_EQ(r.vars["A"], c.added) << c.script;
  }
}

TEST(ScriptRunner, NestedLoopsStopAtTheStepLimitKeepingWhatWasDone) {
  Recorder r;
  ScriptRun run(program("repeat 300 { repeat 300 { add $A 1 } }"), r.host());
  ScriptYield y = run.resume();
  EXPECT_EQ(y.status, ScriptYield::Status::Failed);
  EXPECT_EQ(y.message, "脚本执行超过 512 步，可能有死循环");
  // Both counts clamp to 99: one outer iteration takes 1 + 1 + 99 × 2 = 200 steps after the
  // first statement; the third one gets as far as its 54th add (step 511).
  EXPECT_EQ(r.vars["A"], 99 * 2 + 54);
  // The step that crosses the limit is counted as well: 512 is the 55th inner iteration, and 513
  // is its add, which is refused.
  EXPECT_EQ(run.steps(), 513);
  EXPECT_TRUE(run.finished());
  // The failure is reported once; resuming a finished run gives Done.
  EXPECT_EQ(run.resume().status, ScriptYield::Status::Done);
}

TEST(ScriptRunner, StepsCountStatementsAndIterations) {
  // 1 (repeat) + 99 × (iteration + 4 adds) = 496; then 16 statements fit, a 17th does not.
  std::string body = "repeat 99 { add $A 1 add $A 1 add $A 1 add $A 1 } ";
  std::string toasts;
  for (int i = 0; i < 16; ++i) toasts += "toast \"t\" ";
  Recorder a;
  ScriptRun fits(program(body + toasts), a.host());
  EXPECT_EQ(fits.resume().status, ScriptYield::Status::Done);
  // Exactly 512 steps are still allowed.
  EXPECT_EQ(fits.steps(), 512);
  EXPECT_EQ(a.calls.size(), 16u);
  Recorder b;
  ScriptRun over(program(body + toasts + "toast \"over\""), b.host());
  EXPECT_EQ(over.resume().status, ScriptYield::Status::Failed);
  // A step is counted before its statement acts, so the 17th toast never reaches the host,
  // although everything before it stays done.
  EXPECT_EQ(b.calls.size(), 16u);
  EXPECT_EQ(b.vars["A"], 396);
  // an empty body still counts its iterations
  Recorder c;
  // Each loop costs 1 + 99 = 100 steps, so five would fit with 500 and the sixth crosses 512.
  ScriptRun empty(
      program("repeat 99 { } repeat 99 { } repeat 99 { } repeat 99 { } repeat 99 { } repeat 99 {}"),
      c.host());
  EXPECT_EQ(empty.resume().status, ScriptYield::Status::Failed);
}

TEST(ScriptRunner, WaitYieldsFramesAndResumes) {
  struct Case {
    const char* script;
    // At 60 frames a second, waits are capped at 10 seconds, so 30 gives 600. They last at least
    // one frame, so 0 gives 1, and 1.0084 seconds is 60.504 frames, given as 61.
    int frames;
  } cases[] = {{"wait 0", 1},     {"wait 30", 600},    {"wait 0.5", 30},
               {"wait 0.001", 1}, {"wait 1.0084", 61}, {"wait 10", 600}};
  for (const auto& c : cases) {
    Recorder r;
    ScriptRun run(program(c.script), r.host());
    ScriptYield y = run.resume();
    EXPECT_EQ(y.status, ScriptYield::Status::Waiting) << c.script;
    EXPECT_EQ(y.frames, c.frames) << c.script;
    // The runner does not count the frames itself: the caller does the waiting, and the next
    // resume simply goes on.
    EXPECT_EQ(run.resume().status, ScriptYield::Status::Done) << c.script;
  }
}

TEST(ScriptRunner, WaitInsideBlocksContinuesWhereItStopped) {
  Recorder r;
  ScriptRun run(program("repeat 2 { if 1 { toast \"a\" wait 1 toast \"b\" } } toast \"end\""), r.host());
  auto yields = run_all(run);
  // One wait in each of the two iterations, then the final Done.
  ASSERT_EQ(yields.size(), 3u);
  EXPECT_EQ(yields[0].frames, 60);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"toast a", "toast b", "toast a", "toast b", "toast end"}));
}

TEST(ScriptRunner, EveryCommandReachesTheHost) {
  Recorder r;
  r.vars["A"] = 2;
  ScriptRun run(program("set $B $A * 2 sfx au_x popup ui_x \"hi\" hide \"act\" goto 2 scene sc_x "
                        "spawn \"bat\" $A -1 toast \"done\" if $B == 4 { stop } toast \"never\""),
                r.host());
  EXPECT_EQ(run.resume().status, ScriptYield::Status::Done);
  // The stop inside the if ends the whole script, so "never" is missing. The condition sees $B as
  // 4 because it is read back from the host after the set.
  EXPECT_EQ(r.calls, (std::vector<std::string>{"set B 4", "sfx au_x", "popup ui_x hi", "hide act", "goto 2",
                                               "scene sc_x", "spawn bat 2 -1", "toast done"}));
}

TEST(ScriptRunner, MissingHostOperationsAreSkipped) {
  int toasts = 0;
  ScriptHost h;
  // All other callbacks stay empty. Calling an empty std::function throws, so the runner has to
  // test each one before use.
  h.toast = [&](const std::string&) { ++toasts; };
  ScriptRun run(program("set $A 1 add $A 1 sfx x popup y hide goto 1 scene z spawn q 1 1 toast \"t\" "
                        "if $A == 0 { toast \"unset reads 0\" }"),
                h);
  EXPECT_EQ(run.resume().status, ScriptYield::Status::Done);
  // The second toast depends on $A reading 0: without a host to store it, neither the set nor the
  // add has any effect.
  EXPECT_EQ(toasts, 2);
}

TEST(ScriptRunner, EmptyProgramEndsAtOnce) {
  ScriptRun run(program(""), ScriptHost{});
  EXPECT_EQ(run.resume().status, ScriptYield::Status::Done);
  // A null program counts as finished before the first resume.
  ScriptRun none(nullptr, ScriptHost{});
  EXPECT_TRUE(none.finished());
}
}  // namespace
