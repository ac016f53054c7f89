#pragma once
// Finding what a command names: resources by id, name or position, the current scene, and the
// fixed word lists (motion types, effect types, window kinds, fonts, anchors, players). Every
// miss is refused with the message the command line shows.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editing/command_context.h"
#include "core/model/document.h"

namespace tw {
struct CellSize;

struct NamedRef {
  std::string_view id, name;
};
// The first record whose id equals the text, else whose name equals it, else whose name equals
// it ignoring case, else (all digits) the one at that 1-based position; refused otherwise with
// "找不到{kind}「{text}」，可用：{the first 12 names}". An empty text is refused as missing.
std::size_t lookup_index(const std::vector<NamedRef>& list, std::string_view wanted, std::string_view kind);

template <class T>
std::vector<NamedRef> named_refs(const std::vector<Cow<T>>& list) {
  std::vector<NamedRef> refs;
  refs.reserve(list.size());
  for (const auto& r : list) refs.push_back({r->id, r->name});
  return refs;
}
template <class T>
std::size_t lookup_resource(const std::vector<Cow<T>>& list, std::string_view wanted, std::string_view kind) {
  return lookup_index(named_refs(list), wanted, kind);
}

// The scene the commands act on: the one open in the editor, else activeSceneId, else the first.
// -1 when the project has no scene.
int current_scene_index(const ProjectDocument& doc, const CommandContext& ctx);
// A scene by the lookup; without a wanted text, the current scene.
std::size_t lookup_scene(const ProjectDocument& doc, const CommandContext& ctx, std::string_view wanted);

std::size_t lookup_image(const ProjectDocument& doc, std::string_view wanted);
std::size_t lookup_sprite(const ProjectDocument& doc, std::string_view wanted);
std::size_t lookup_animation(const ProjectDocument& doc, std::string_view wanted);
std::size_t lookup_window(const ProjectDocument& doc, std::string_view wanted);

struct TileRef {
  std::string id, name;
  bool animation = false;
};
// Images followed by animations.
TileRef lookup_tile(const ProjectDocument& doc, std::string_view wanted);
// The current scene's entities ("当前场景还没有实体，先用 entity.add 放一个" when empty).
std::size_t lookup_entity(const SceneRecord& scene, std::string_view wanted);
// An action of the sprite.
std::size_t lookup_action(const SpriteRecord& sprite, std::string_view wanted);
// "", "-", "默认", "default".
bool is_default_action_word(std::string_view word);

// Fixed lists: the id ignoring case or the label exactly.
std::string lookup_motion(std::string_view word);       // id
std::string lookup_effect_type(std::string_view word);  // id
// 1 or 2 → 0 or 1.
int lookup_player(std::string_view word);

// Numbers: Number(text) truncated toward zero (a non-number is 0), clamped as a double first.
double read_number(std::string_view text);
int read_int(std::string_view text, int lo, int hi);
// Whether the text reads as a number at all.
bool is_number_text(std::string_view text);
// All ASCII digits (and not empty).
bool is_digits(std::string_view text);

bool is_blank_sprite_record(const SpriteRecord& sprite);
}  // namespace tw
