#pragma once
// The play-test's script executions: a first-in, first-out queue, at most one current, and the
// cache of parsed scripts (internal to the play-test).
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/game/play_test.h"
#include "core/game/script_runner.h"

namespace tw::game {

struct PlayTest::Pending {
  struct Execution {
    int entity = 0;
    std::string name;
    std::unique_ptr<ScriptRun> run;
    int wait = 0;
  };
  std::deque<Execution> queue;
  std::optional<Execution> current;
  struct Parsed {
    std::shared_ptr<const ScriptProgram> program;  // null when the text does not parse
    std::string message;
    int line = 0;
  };
  std::unordered_map<std::string, Parsed> cache;
};

}  // namespace tw::game
