#pragma once
// Running a touch script: one resumable execution per touch. Each resume runs statements until
// the script waits (yielding frames), ends, or fails (only the step limit fails at run time).
// The host supplies the effects; an operation it leaves empty is skipped.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game/script_ast.h"
#include "core/game/script_eval.h"

namespace tw::game {

struct ScriptHost {
  VarReader read_var;
  std::function<void(const std::string& name, double value)> set_var;
  std::function<void(const std::string& name, double amount)> add_var;
  std::function<void(const std::string& audio_id)> play_sfx;
  std::function<void(const std::string& ui_id, const std::string& text)> open_popup;
  std::function<void(const std::string& action_id)> hide;  // empty = disappear at once
  std::function<void(int position)> goto_position;
  std::function<void(const std::string& scene_id)> goto_scene;
  std::function<void(const std::string& entity, double dc, double dr)> spawn;
  std::function<void(const std::string& text)> toast;
};

struct ScriptYield {
  enum class Status { Waiting, Done, Failed };
  Status status = Status::Done;
  int frames = 0;       // Waiting: frames until the next resume
  std::string message;  // Failed: the error text
};

// Frames a "wait" of that many seconds yields: seconds clamped to 0..10, then at least one frame.
int wait_frames(double seconds);
// The count a "repeat" runs: rounded and clamped to 0..99.
int repeat_count(double value);

class ScriptRun {
 public:
  ScriptRun(std::shared_ptr<const ScriptProgram> program, ScriptHost host);
  ScriptYield resume();
  bool finished() const { return finished_; }
  int steps() const { return steps_; }

 private:
  struct Frame {
    const std::vector<ScriptStmt>* list;
    std::size_t index;
    int iterations_left;  // a repeat body: iterations still to start; -1 for a plain list
  };
  double eval(const ExprPtr& e) const;
  bool count_step();

  std::shared_ptr<const ScriptProgram> program_;
  ScriptHost host_;
  std::vector<Frame> stack_;
  int steps_ = 0;
  bool finished_ = false;
};

}  // namespace tw::game
