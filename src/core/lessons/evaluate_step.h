#pragma once
// Checking a step's conditions against the events since the step began and the editor's state.
#include <span>
#include <string>
#include <vector>

#include "core/lessons/lesson.h"

namespace tw::lessons {
struct ConditionState {
  std::string label;
  bool ok = false;
  std::string hint;  // "{count} / {min}" for counted patterns, else empty
};

// Per condition, in order. A test that throws counts as not ok. Event patterns match the name,
// every `where` argument as text (missing = empty) and, with `text`, the joined texts.
std::vector<ConditionState> evaluate_step(const LessonStep& step, std::span<const LessonEvent> events,
                                          const LessonContext& context);
// At least one condition, all ok.
bool step_complete(const std::vector<ConditionState>& states);
}  // namespace tw::lessons
