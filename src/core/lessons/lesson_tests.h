#pragma once
// Building blocks of the lessons' steps and conditions: event patterns and tests on the editor's state.
// A test that finds no current scene throws, which counts as not ok.
#include <string>

#include "core/lessons/lesson.h"

namespace tw::lessons {
Condition on_event(std::string label, std::string cmd,
                   std::vector<std::pair<std::string, std::string>> where = {}, int min = 1,
                   std::string text = {});
Condition holds(std::string label, LessonTest test);
// The user ran the game once ("运行过一次游戏").
Condition ran();

// One step: what it says, the tabs it leaves open, what completes it, the control it points at.
LessonStep step(std::string title, std::string text, std::vector<std::string> tabs,
                std::vector<Condition> conditions, std::string target = {});

const SceneRecord& current_scene(const LessonContext& ctx);  // throws without one
bool tab_is(const LessonContext& ctx, const std::string& tab);
bool has_variable(const LessonContext& ctx, const std::string& name);
// An entity of the sprite in the current scene.
bool scene_has_sprite(const LessonContext& ctx, const std::string& sprite);
int tile_count(const LessonContext& ctx, const std::string& tile);
// An entity of the sprite in the current scene with an effect of the type meeting `ok`.
bool entity_effect(const LessonContext& ctx, const std::string& sprite, const std::string& type,
                   const std::function<bool(const TriggerEffect&)>& ok);
// The script of an entity (of the sprite, or any when empty) in the current scene meets `ok`.
bool entity_script(const LessonContext& ctx, const std::string& sprite,
                   const std::function<bool(const std::string&)>& ok);
// The text has the word (letters, digits and "_" around it count as part of a word).
bool has_word(const std::string& text, const std::string& word);
// Regex search (ECMAScript).
bool matches(const std::string& text, const std::string& pattern);
bool script_parses(const std::string& text);
}  // namespace tw::lessons
