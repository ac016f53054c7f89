#pragma once
// The steps of each lesson (internal to the catalogue).
#include "core/lessons/lesson.h"

namespace tw::lessons {
std::vector<LessonStep> runner_steps();
std::vector<LessonStep> score_steps();
std::vector<LessonStep> actor_steps();
std::vector<LessonStep> walker_steps();
std::vector<LessonStep> dialog_steps();
std::vector<LessonStep> portal_steps();
std::vector<LessonStep> audio_steps();
std::vector<LessonStep> coop_steps();
std::vector<LessonStep> boss_steps();
std::vector<LessonStep> script_steps();
std::vector<LessonStep> feel_steps();
std::vector<LessonStep> gate_steps();
}  // namespace tw::lessons
