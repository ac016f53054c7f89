/*
 * Judges each condition of a lesson step, either by calling its test on the editor's state or by
 * counting the events that fit its pattern. evaluate_step returns the states in condition order,
 * and step_complete reduces them to one answer. Nothing is kept between calls, so the caller
 * passes all events since the step began every time.
 */
#include "core/lessons/evaluate_step.h"

#include "core/lessons/project_events.h"

namespace tw::lessons {
namespace {
// The texts an event offers to a `text` pattern: its text, value and action arguments (those
// that are texts) and its own text, joined by spaces.
std::string searchable(const LessonEvent& e) {
  std::string out;
  for (const char* key : {"text", "value", "action"}) {
    auto it = e.args.find(key);
    // Arguments that are not strings are left out: text "A", value 3 and action "hide" give "A
    // hide".
    if (it != e.args.end() && it->is_string()) out += (out.empty() ? "" : " ") + it->get<std::string>();
  }
  if (!e.text.empty()) out += (out.empty() ? "" : " ") + e.text;
  return out;
}

int count_matches(const Condition& c, std::span<const LessonEvent> events) {
  int total = 0;
  for (const auto& e : events) {
    if (e.name != c.cmd) continue;
    bool ok = true;
    for (const auto& [key, value] : c.where)
      if (arg_text(e.args, key) != value) {
        ok = false;
        break;
      }
    if (!ok) continue;
    if (!c.text.empty() && searchable(e).find(c.text) == std::string::npos) continue;
    auto count = e.args.find("count");
    // An event with a numeric count stands for that many: one with count 12 and one without add up
    // to 13.
    total += count != e.args.end() && count->is_number() ? count->get<int>() : 1;
  }
  return total;
}
}  // namespace

std::vector<ConditionState> evaluate_step(const LessonStep& step, std::span<const LessonEvent> events,
                                          const LessonContext& context) {
  std::vector<ConditionState> out;
  out.reserve(step.conditions.size());
  for (const auto& c : step.conditions) {
    ConditionState s;
    s.label = c.label;
    if (c.check) {
      try {
        // Without a document the test is not called at all, and the condition is not ok.
        s.ok = context.document && c.check(context);
      } catch (...) {
        s.ok = false;
      }
    } else {
      const int n = count_matches(c, events);
      s.ok = n >= c.min;
      // The shown count stops at the goal: 7 matches with a minimum of 5 read "5 / 5".
      if (c.min > 1) s.hint = std::to_string(std::min(n, c.min)) + " / " + std::to_string(c.min);
    }
    out.push_back(std::move(s));
  }
  return out;
}

bool step_complete(const std::vector<ConditionState>& states) {
  // The loop below would pass an empty list, completing a step that has no conditions.
  if (states.empty()) return false;
  for (const auto& s : states)
    if (!s.ok) return false;
  return true;
}
}  // namespace tw::lessons
