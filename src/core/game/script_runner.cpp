/*
 * Interprets a parsed script with a stack of statement lists, so a run can stop at a wait and go
 * on with the following statement at a later resume. Each turn of the loop looks at the top frame:
 * it takes the next statement, pushes a frame for a branch or repeat body, or pops a list that has
 * run out. The step count carries over from one resume to the next, so waiting does not renew the
 * limit. A finished run answers further resumes with Done and causes no effects.
 */
#include "core/game/script_runner.h"

#include <algorithm>
#include <cmath>

#include "core/util/jsnum.h"

namespace tw::game {

int wait_frames(double seconds) {
  double s = js::clamp(seconds, 0, 10);
  // Zero seconds would give 0 frames and is raised to 1; 0.5 gives 30, and 20 is first cut to 10
  // and gives 600.
  return std::max(1, static_cast<int>(js::round_half(s * 60)));
}

int repeat_count(double value) {
  return static_cast<int>(js::clamp(js::round_half(value), 0, 99));
}

ScriptRun::ScriptRun(std::shared_ptr<const ScriptProgram> program, ScriptHost host)
    : program_(std::move(program)), host_(std::move(host)) {
  // Frames point into the program's own vectors; program_ shares ownership so that they stay valid
  // for the whole run.
  if (program_) stack_.push_back({&program_->statements, 0, -1});
  finished_ = stack_.empty();
}

double ScriptRun::eval(const ExprPtr& e) const {
  return e ? evaluate_expression(*e, host_.read_var) : 0;
}

bool ScriptRun::count_step() {
  return ++steps_ <= kScriptMaxSteps;
}

ScriptYield ScriptRun::resume() {
  using SK = ScriptStmt::Kind;
  ScriptYield out;
  if (finished_) return out;
  auto fail = [&]() {
    finished_ = true;
    stack_.clear();
    out.status = ScriptYield::Status::Failed;
    out.message = "脚本执行超过 512 步，可能有死循环";
    return out;
  };
  while (!stack_.empty()) {
    // This reference may dangle once a case below pushes a frame, so it must not be used after the
    // push.
    Frame& f = stack_.back();
    if (f.index >= f.list->size()) {
      if (f.iterations_left > 0) {
        --f.iterations_left;
        f.index = 0;
        if (!count_step()) return fail();
        continue;
      }
      stack_.pop_back();
      continue;
    }
    // The index moves on before the statement runs, so a resume after a wait does not meet the
    // same wait again.
    const ScriptStmt& s = (*f.list)[f.index++];
    if (!count_step()) return fail();
    switch (s.kind) {
      case SK::Set:
        if (host_.set_var) host_.set_var(s.name, eval(s.expr));
        break;
      case SK::Add:
        if (host_.add_var) host_.add_var(s.name, eval(s.expr));
        break;
      case SK::If:
        if (eval(s.expr) != 0) {
          stack_.push_back({&s.body, 0, -1});
        } else if (s.has_else) {
          stack_.push_back({&s.else_body, 0, -1});
        }
        break;
      case SK::Repeat: {
        int n = repeat_count(eval(s.expr));
        // Starts "after the end" so that every iteration, the first included, counts its step.
        if (n > 0) stack_.push_back({&s.body, s.body.size(), n});
        break;
      }
      case SK::Sfx:
        if (host_.play_sfx) host_.play_sfx(s.name);
        break;
      case SK::Popup:
        if (host_.open_popup) host_.open_popup(s.name, s.text);
        break;
      case SK::Hide:
        if (host_.hide) host_.hide(s.name);
        break;
      case SK::Goto:
        if (host_.goto_position)
          host_.goto_position(static_cast<int>(js::clamp(s.number, -2147483648.0, 2147483647.0)));
        break;
      case SK::Scene:
        if (host_.goto_scene) host_.goto_scene(s.name);
        break;
      case SK::Spawn: {
        double dc = eval(s.expr);
        double dr = eval(s.expr2);
        if (host_.spawn) host_.spawn(s.name, dc, dr);
        break;
      }
      case SK::Toast:
        if (host_.toast) host_.toast(s.name);
        break;
      case SK::Wait:
        out.status = ScriptYield::Status::Waiting;
        out.frames = wait_frames(s.number);
        return out;
      case SK::Stop:
        // Dropping all frames also ends the repeats around the stop, and the run reports Done.
        stack_.clear();
        break;
    }
  }
  finished_ = true;
  out.status = ScriptYield::Status::Done;
  return out;
}

}  // namespace tw::game
