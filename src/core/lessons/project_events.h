#pragma once
// The lesson events that describe what changed between two documents. Records that are the very
// same (Cow identity) are skipped without looking inside, so one painted cell of a large project
// costs a row comparison, not a scan.
#include <vector>

#include "core/lessons/lesson.h"

namespace tw::lessons {
std::vector<LessonEvent> project_events(const ProjectDocument& before, const ProjectDocument& after);

// "{name} {arg}={value}… · {text}": the event as one line (arguments as texts, line breaks as "⏎").
std::string event_line(const LessonEvent& event);
// An argument as text: strings as they are, numbers in their shortest form, true/false; empty
// when missing or null.
std::string arg_text(const Json& args, const std::string& key);
}  // namespace tw::lessons
