/*
 * Builds the conditions and steps that the lesson scripts are written with, and answers questions
 * about the editor state held in a LessonContext. A condition is either an event pattern, made by
 * on_event, or a predicate on the present state, made by holds. The entity and tile tests go
 * through current_scene, so they see only the open scene and throw when there is none. The text
 * helpers at the end are used inside predicates that examine entity scripts.
 */
#include "core/lessons/lesson_tests.h"

#include <regex>
#include <stdexcept>

#include "core/game/script_parser.h"
#include "core/model/queries.h"

namespace tw::lessons {

// Leaves the check member unset; holds does the opposite and fills only the label and the check.
Condition on_event(std::string label, std::string cmd, std::vector<std::pair<std::string, std::string>> where,
                   int min, std::string text) {
  Condition c;
  c.label = std::move(label);
  c.cmd = std::move(cmd);
  c.where = std::move(where);
  c.min = min;
  c.text = std::move(text);
  return c;
}

Condition holds(std::string label, LessonTest test) {
  Condition c;
  c.label = std::move(label);
  c.check = std::move(test);
  return c;
}

Condition ran() {
  return on_event("运行过一次游戏", "run");
}

LessonStep step(std::string title, std::string text, std::vector<std::string> tabs,
                std::vector<Condition> conditions, std::string target) {
  LessonStep s;
  s.title = std::move(title);
  s.text = std::move(text);
  s.allowTabs = std::move(tabs);
  s.target = std::move(target);
  s.conditions = std::move(conditions);
  return s;
}

// A missing document and an unknown scene id end in the same exception, so callers can use the
// reference without a null check.
const SceneRecord& current_scene(const LessonContext& ctx) {
  const SceneRecord* s = ctx.document ? find_scene(*ctx.document, ctx.sceneId) : nullptr;
  if (!s) throw std::runtime_error("no current scene");
  return *s;
}

bool tab_is(const LessonContext& ctx, const std::string& tab) {
  return ctx.resourceTab == tab;
}

// Needs a document in the context, since it is dereferenced unchecked. The name is compared
// exactly and without the "$", so callers pass "A" for $A.
bool has_variable(const LessonContext& ctx, const std::string& name) {
  for (const auto& [n, v] : ctx.document->meta->vars)
    if (n == name) return true;
  return false;
}

bool scene_has_sprite(const LessonContext& ctx, const std::string& sprite) {
  for (const auto& e : current_scene(ctx).entities)
    if (e.spriteId == sprite) return true;
  return false;
}

int tile_count(const LessonContext& ctx, const std::string& tile) {
  const SceneStats stats = scene_stats(current_scene(ctx));
  // A tile that the statistics do not list counts as zero.
  auto it = stats.per_tile.find(tile);
  return it == stats.per_tile.end() ? 0 : it->second;
}

// Type and predicate must be met by the same effect; two effects that each meet one half do not
// count. One matching entity is enough.
bool entity_effect(const LessonContext& ctx, const std::string& sprite, const std::string& type,
                   const std::function<bool(const TriggerEffect&)>& ok) {
  for (const auto& e : current_scene(ctx).entities) {
    if (e.spriteId != sprite) continue;
    for (const auto& fx : e.effects)
      if (fx.type == type && ok(fx)) return true;
  }
  return false;
}

bool entity_script(const LessonContext& ctx, const std::string& sprite,
                   const std::function<bool(const std::string&)>& ok) {
  for (const auto& e : current_scene(ctx).entities)
    if ((sprite.empty() || e.spriteId == sprite) && ok(e.script)) return true;
  return false;
}

bool has_word(const std::string& text, const std::string& word) {
  // The parameter is unsigned char because std::isalnum is undefined for negative values, which
  // the bytes of UTF-8 text can have where char is signed.
  auto is_word = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
  // The search resumes one character after a rejected hit. For "if" in "gift if", the hit at 1
  // fails because of the "g" before it, and the hit at 5 stands alone and succeeds.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && is_word(static_cast<unsigned char>(text[at - 1]));
    const std::size_t end = at + word.size();
    const bool after = end < text.size() && is_word(static_cast<unsigned char>(text[end]));
    if (!before && !after) return true;
  }
  return false;
}

// The pattern may match anywhere in the text, so callers put their own boundaries into it. It is
// compiled on each call, and a malformed one throws std::regex_error.
bool matches(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex(pattern));
}

bool script_parses(const std::string& text) {
  return game::parse_script(text).ok;
}
}  // namespace tw::lessons
