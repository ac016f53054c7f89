/*
 * Turns the words of a command into indexes, ids or numbers, and throws CommandError when a name
 * matches nothing. Lookups of resources, entities and actions reduce their records to NamedRef
 * views and go through lookup_index, so they share one order of precedence. Those views point into
 * the document's strings and the indexes are positions in the vector searched, so neither outlives
 * a change to that vector. Motion and effect words are matched against the game module's fixed
 * lists instead, while the number readers turn bad text into 0.
 */
#include "core/assistant/command_lookup.h"

#include <cmath>

#include "core/assistant/command_error.h"
#include "core/game/motion_types.h"
#include "core/game/touch_effects.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
// Limits only the names printed in a refusal; matching still covers the entire list.
constexpr std::size_t kListedNames = 12;

template <class List, class Id, class Label>
std::string item_list(const List& list, Id id, Label label) {
  std::string out;
  for (const auto& item : list) {
    if (!out.empty()) out += " / ";
    out += std::string(id(item)) + "（" + std::string(label(item)) + "）";
  }
  return out;
}
}  // namespace

// A sign, a decimal point or a space makes this false, so "-1" and "1.5" are not taken as
// positions.
bool is_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Each rule scans the whole list before the next is tried, so a better match further down wins:
// with names "Hero" and "hero", the text "hero" gives index 1. A record named "3" likewise wins
// over the third position.
std::size_t lookup_index(const std::vector<NamedRef>& list, std::string_view wanted, std::string_view kind) {
  if (wanted.empty()) throw CommandError("要写出" + std::string(kind) + "（名称、id 或序号）");
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].id == wanted) return i;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].name == wanted) return i;
  const std::string lower = js::ascii_lower(wanted);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (js::ascii_lower(list[i].name) == lower) return i;
  if (is_digits(wanted)) {
    // Parsing to a double keeps a very long digit string merely out of range instead of
    // overflowing an integer. "2" gives index 1; "0" falls through to the refusal.
    const double n = js::parse_number(wanted).value_or(0);
    if (n >= 1 && n <= double(list.size())) return std::size_t(n) - 1;
  }
  std::string names;
  for (std::size_t i = 0; i < list.size() && i < kListedNames; ++i) {
    if (i) names += " / ";
    names += list[i].name;
  }
  throw CommandError("找不到" + std::string(kind) + "「" + std::string(wanted) + "」，可用：" + names);
}

int current_scene_index(const ProjectDocument& doc, const CommandContext& ctx) {
  if (doc.scenes.empty()) return -1;
  // The callback may be unset, may give no id, or may give an id that matches no scene; each case
  // falls through to activeSceneId.
  if (ctx.getSceneId)
    if (auto open = ctx.getSceneId())
      for (std::size_t i = 0; i < doc.scenes.size(); ++i)
        if (doc.scenes[i]->id == *open) return int(i);
  for (std::size_t i = 0; i < doc.scenes.size(); ++i)
    if (doc.scenes[i]->id == doc.activeSceneId) return int(i);
  return 0;
}

std::size_t lookup_scene(const ProjectDocument& doc, const CommandContext& ctx, std::string_view wanted) {
  if (wanted.empty()) {
    const int i = current_scene_index(doc, ctx);
    // Refusing here keeps -1 from wrapping to a huge index in the cast below.
    if (i < 0) throw CommandError("工程里还没有场景");
    return std::size_t(i);
  }
  return lookup_resource(doc.scenes, wanted, "场景");
}

std::size_t lookup_image(const ProjectDocument& doc, std::string_view wanted) {
  return lookup_resource(doc.assets.images, wanted, "图片");
}
std::size_t lookup_sprite(const ProjectDocument& doc, std::string_view wanted) {
  return lookup_resource(doc.assets.sprites, wanted, "精灵");
}
std::size_t lookup_animation(const ProjectDocument& doc, std::string_view wanted) {
  return lookup_resource(doc.assets.animations, wanted, "动画");
}
std::size_t lookup_window(const ProjectDocument& doc, std::string_view wanted) {
  return lookup_resource(doc.assets.ui, wanted, "界面");
}

TileRef lookup_tile(const ProjectDocument& doc, std::string_view wanted) {
  std::vector<NamedRef> refs = named_refs(doc.assets.images);
  // The image count is the boundary between the two kinds: with 3 images, "4" selects the first
  // animation. An image also wins over an animation of the same name.
  const std::size_t images = refs.size();
  for (const auto& a : doc.assets.animations) refs.push_back({a->id, a->name});
  const std::size_t i = lookup_index(refs, wanted, "图块");
  return {std::string(refs[i].id), std::string(refs[i].name), i >= images};
}

std::size_t lookup_entity(const SceneRecord& scene, std::string_view wanted) {
  if (scene.entities.empty()) throw CommandError("当前场景还没有实体，先用 entity.add 放一个");
  std::vector<NamedRef> refs;
  for (const auto& e : scene.entities) refs.push_back({e.id, e.name});
  return lookup_index(refs, wanted, "实体");
}

std::size_t lookup_action(const SpriteRecord& sprite, std::string_view wanted) {
  std::vector<NamedRef> refs;
  for (const auto& a : sprite.actions) refs.push_back({a.id, a.name});
  // A sprite without stored actions still answers to its default action, and the result is then 0
  // although sprite.actions is empty. Callers must check for that before indexing.
  if (refs.empty()) refs.push_back({"act_default", "默认动作"});
  return lookup_index(refs, wanted, "「" + sprite.name + "」的动作");
}

bool is_default_action_word(std::string_view word) {
  return word.empty() || word == "-" || word == "默认" || js::ascii_lower(word) == "default";
}

std::string lookup_motion(std::string_view word) {
  const std::string lower = js::ascii_lower(word);
  // Id, label and aliases of one type are tested before the next type, so an earlier type's alias
  // wins over a later type's id.
  for (const auto& m : game::motion_types()) {
    if (js::ascii_lower(m.id) == lower || m.label == word) return m.id;
    for (const auto& alias : m.aliases)
      if (alias == word || js::ascii_lower(alias) == lower) return m.id;
  }
  throw CommandError(
      "未知运动算法「" + std::string(word) + "」，可用：" +
      item_list(
          game::motion_types(), [](auto& m) { return m.id; }, [](auto& m) { return m.label; }));
}

std::string lookup_effect_type(std::string_view word) {
  const std::string lower = js::ascii_lower(word);
  for (const auto& t : game::effect_types())
    if (js::ascii_lower(t.id) == lower || t.label == word) return t.id;
  throw CommandError(
      "未知触发类型「" + std::string(word) + "」，可用：" +
      item_list(
          game::effect_types(), [](auto& t) { return t.id; }, [](auto& t) { return t.label; }));
}

int lookup_player(std::string_view word) {
  if (word == "1") return 0;
  if (word == "2") return 1;
  throw CommandError("用 1 或 2 指定是哪位玩家，例如：player keys 1 jump z");
}

bool is_number_text(std::string_view text) {
  return js::parse_number(text).has_value();
}

double read_number(std::string_view text) {
  const double v = js::parse_number(text).value_or(0);
  // Truncation goes toward zero, so -2.7 becomes -2.
  return std::isfinite(v) ? std::trunc(v) : v;
}

int read_int(std::string_view text, int lo, int hi) {
  // The clamp must come before the cast, because converting an out-of-range double to int is
  // undefined. With limits 1 and 255, "1e12" gives 255 and "abc" gives 1.
  return int(js::clamp(read_number(text), lo, hi));
}

bool is_blank_sprite_record(const SpriteRecord& sprite) {
  return sprite.id == "blank" || sprite.key == "blank";
}
}  // namespace tw
