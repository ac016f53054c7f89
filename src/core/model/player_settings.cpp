/*
 * Changes and describes the player settings stored in the document's meta record. Operations on
 * one player share a path: profile_copy checks the player number and returns a detached profile,
 * the operation alters it, and store_profile writes it back. Setters generally compare before
 * calling edit(), so an equal value leaves the record alone, and refusals are thrown before
 * anything is written. Word lookups turn user words into ids or throw with suggestions, and the
 * last functions build choice lists and warning text for display.
 */
#include "core/model/player_settings.h"

#include <algorithm>
#include <cctype>

#include "core/model/key_codes.h"
#include "core/model/load_rules.h"
#include "core/model/player_tables.h"
#include "core/model/project_io.h"
#include "core/model/queries.h"
#include "core/util/jsnum.h"
#include "core/util/user_error.h"

namespace tw {
namespace {
int index_of(int player) {
  if (player != 1 && player != 2) throw UserError("玩家编号只能是 1 或 2");
  return player - 1;
}

// The setup with two profiles, for editing.
PlayerSetup& setup_of(ProjectDocument& doc) {
  // edit() runs here even when the list is already complete, so callers come here only once a
  // change is certain. A missing second profile is filled with defaults(1), matching the
  // zero-based index.
  PlayerSetup& setup = doc.meta.edit().playerSetup;
  while (setup.list.size() < 2) setup.list.push_back(PlayerRecord::defaults(int(setup.list.size())));
  return setup;
}

PlayerRecord profile_copy(const ProjectDocument& doc, int player) {
  const auto& list = doc.meta->playerSetup.list;
  const int i = index_of(player);
  // A short list yields the defaults without storing them, so reading a player leaves the document
  // alone.
  return static_cast<std::size_t>(i) < list.size() ? list[std::size_t(i)] : PlayerRecord::defaults(i);
}

void store_profile(ProjectDocument& doc, int player, const PlayerRecord& record) {
  const int i = index_of(player);
  const auto& list = doc.meta->playerSetup.list;
  // With fewer than two profiles the comparison is skipped, so even an unchanged profile is
  // written and the pair is completed. The comparison names each field: one added to PlayerRecord
  // must be added here too, or a change to it alone would be lost.
  if (list.size() >= 2) {
    const PlayerRecord& old = list[std::size_t(i)];
    if (old.name == record.name && old.spriteId == record.spriteId && old.mark == record.mark &&
        old.keys.left == record.keys.left && old.keys.right == record.keys.right &&
        old.keys.up == record.keys.up && old.keys.down == record.keys.down &&
        old.keys.jump == record.keys.jump && old.keys.action == record.keys.action)
      return;
  }
  setup_of(doc).list[std::size_t(i)] = record;
}

std::string list_of_choices(const std::vector<std::pair<std::string, std::string>>& items) {
  std::string out;
  for (const auto& [id, label] : items) out += (out.empty() ? "" : " / ") + id + "（" + label + "）";
  return out;
}

bool is_mark(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  // isxdigit needs a non-negative argument, hence the cast: bytes of UTF-8 text can be negative as
  // plain char.
  return std::all_of(s.begin() + 1, s.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}
}  // namespace

std::string set_player_count(ProjectDocument& doc, int n) {
  const int players = n == 2 ? 2 : 1;
  if (doc.meta->players != players) doc.meta.edit().players = players;
  // Checked separately because the player count may already match while profiles are still
  // missing.
  if (doc.meta->playerSetup.list.size() < 2) setup_of(doc);
  return players == 2 ? "已设为双人（2P 默认方向键 + <>）" : "已设为单人";
}

std::string set_hearts(ProjectDocument& doc, std::optional<double> n) {
  const int lives = n ? js::clamp_int(*n, 0, 9) : 0;
  if (doc.meta->lives != lives) doc.meta.edit().lives = lives;
  return lives > 0 ? "红心生命 → 每人 " + std::to_string(lives) + " 颗" : std::string("红心生命已关闭");
}

std::string set_start_menu(ProjectDocument& doc, const std::string& windowId) {
  if (doc.meta->startMenu != windowId) doc.meta.edit().startMenu = windowId;
  if (windowId.empty()) return "开场菜单已关闭";
  const UiWindowRecord* w = find_ui_window(doc, windowId);
  return "开场菜单 → 「" + (w ? w->name : windowId) + "」";
}

void set_player_setup(ProjectDocument& doc, const PlayerSetup& setup) {
  // Going out to JSON and back through the loader applies the loading rules to values set while
  // editing. The loader is handed the sprites but not the scenes, so the start scene is checked on
  // the next line.
  PlayerSetup next = load::load_player_setup(player_setup_to_json(setup), doc.assets.sprites);
  if (!next.start.sceneId.empty() && !find_scene(doc, next.start.sceneId)) next.start.sceneId.clear();
  if (player_setup_to_json(next) != player_setup_to_json(doc.meta->playerSetup))
    doc.meta.edit().playerSetup = std::move(next);
}

void set_player_gun(ProjectDocument& doc, const ShootSettings& gun) {
  load::KnownIds known;
  for (const auto& i : doc.assets.images) known.images.insert(i->id);
  for (const auto& s : doc.assets.sprites) known.sprites.insert(s->id);
  ShootSettings next = load::load_shoot(shoot_to_json(gun), known);
  if (shoot_to_json(next) != shoot_to_json(doc.meta->playerShoot))
    doc.meta.edit().playerShoot = std::move(next);
}

std::string_view require_player_action(std::string_view word) {
  if (auto id = resolve_player_action(word)) return *id;
  std::vector<std::pair<std::string, std::string>> items;
  for (const auto& a : player_actions()) items.emplace_back(a.id, a.label);
  throw UserError("未知动作「" + std::string(word) + "」，可用：" + list_of_choices(items));
}

std::string require_key(std::string_view word) {
  std::string code = key_from_name(word);
  if (code.empty())
    throw UserError("认不出这个键「" + std::string(word) +
                    "」，可以试：z / 空格 / 左 / Enter / KeyJ / ArrowLeft");
  return code;
}

const KeyPreset& require_key_preset(std::string_view word) {
  const std::string low = js::ascii_lower(word);
  for (const auto& p : key_presets())
    if (js::ascii_lower(p.id) == low || js::ascii_lower(p.label) == low) return p;
  std::vector<std::pair<std::string, std::string>> items;
  for (const auto& p : key_presets()) items.emplace_back(p.id, p.label);
  throw UserError("未知键位方案「" + std::string(word) + "」，可用：" + list_of_choices(items));
}

std::string_view require_physics_key(std::string_view word) {
  const std::string low = js::ascii_lower(word);
  // Ids match in any letter case, labels only exactly.
  for (const auto& r : physics_rows())
    if (js::ascii_lower(r.id) == low || r.label == word) return r.id;
  std::vector<std::pair<std::string, std::string>> items;
  for (const auto& r : physics_rows()) items.emplace_back(r.id, r.label);
  throw UserError("未知逻辑参数「" + std::string(word) + "」，可用：" + list_of_choices(items));
}

std::string player_key_line(const ProjectDocument& doc, int player) {
  const PlayerRecord p = profile_copy(doc, player);
  return p.name + "：" + key_summary(p.keys);
}

KeySwap bind_player_key(ProjectDocument& doc, int player, std::string_view action, const std::string& code) {
  PlayerRecord p = profile_copy(doc, player);
  // target points into the copy p, so a throw further down leaves the document unchanged.
  std::string* target = player_key(p.keys, action);
  if (!target) (void)require_player_action(action);  // throws the refusal
  if (!is_known_key_code(code)) (void)require_key(code);
  KeySwap swap;
  // Saved before the overwrite so the displaced action can take it. With left on KeyA and right on
  // KeyD, binding left to KeyD puts right on KeyA and returns {right, KeyA}.
  const std::string previous = *target;
  for (const auto& a : player_actions()) {
    if (a.id == action) continue;
    std::string* other = player_key(p.keys, a.id);
    if (*other == code) {
      *other = previous;
      swap = {std::string(a.id), previous};
      break;
    }
  }
  *target = code;
  store_profile(doc, player, p);
  return swap;
}

void apply_key_preset(ProjectDocument& doc, int player, const KeyPreset& preset) {
  PlayerRecord p = profile_copy(doc, player);
  p.keys = preset.keys;
  store_profile(doc, player, p);
}

std::string reset_player(ProjectDocument& doc, int player) {
  store_profile(doc, player, PlayerRecord::defaults(index_of(player)));
  return std::to_string(player) + "P 已恢复默认";
}

void set_player_name(ProjectDocument& doc, int player, const std::string& name) {
  PlayerRecord p = profile_copy(doc, player);
  // Cut before the blank test, so twelve spaces followed by text count as blank. The trim serves
  // only the test: spaces around a real name stay.
  p.name = js::utf16_cut(name, 12);
  if (js::trim(p.name).empty()) p.name = std::to_string(player) + "P";
  store_profile(doc, player, p);
}

void set_player_sprite(ProjectDocument& doc, int player, const std::optional<std::string>& spriteId) {
  PlayerRecord p = profile_copy(doc, player);
  // The id "blank" is refused even when a sprite has it; an absent id passes and clears the
  // choice.
  if (spriteId && (*spriteId == "blank" || !find_sprite(doc, *spriteId)))
    throw UserError("找不到精灵「" + *spriteId + "」");
  p.spriteId = spriteId;
  store_profile(doc, player, p);
}

void set_player_mark(ProjectDocument& doc, int player, const std::string& mark) {
  if (!is_mark(mark)) throw UserError("颜色要写成 #rrggbb，例如 #ffab3c");
  PlayerRecord p = profile_copy(doc, player);
  // Lower case is set first so that #FFAB3C over a stored #ffab3c compares equal in store_profile.
  p.mark = js::ascii_lower(mark);
  store_profile(doc, player, p);
}

void set_start_scene(ProjectDocument& doc, const std::string& sceneId) {
  if (!sceneId.empty() && !find_scene(doc, sceneId)) throw UserError("找不到场景「" + sceneId + "」");
  const PlayerStart& now = doc.meta->playerSetup.start;
  // Position numbers belong to a scene's entities, so choosing the same scene again still resets a
  // non-zero position.
  if (now.sceneId == sceneId && now.spawn == 0) return;
  PlayerStart& start = setup_of(doc).start;
  start.sceneId = sceneId;
  start.spawn = 0;
}

void set_start_position(ProjectDocument& doc, int spawn) {
  // Only the range is checked; a number that no entity carries is accepted, and
  // start_position_choices lists it as missing.
  if (spawn < 0 || spawn > 9) throw UserError("位置编号写 0（场景默认出生格）或 1–9（实体页给实体设的编号）");
  if (doc.meta->playerSetup.start.spawn != spawn) setup_of(doc).start.spawn = spawn;
}

void set_respawn(ProjectDocument& doc, const std::string& mode) {
  if (mode != "start" && mode != "current") throw UserError("写 start（起始位置）或 current（当前位置）");
  if (doc.meta->playerSetup.respawn != mode) setup_of(doc).respawn = mode;
}

void set_physics(ProjectDocument& doc, std::string_view key, double value) {
  const std::string_view id = require_physics_key(key);
  PhysicsSettings next = doc.meta->playerSetup.physics;
  set_physics_value(next, id, value);
  // Compared after set_physics_value has clamped the value, so asking beyond a limit already
  // reached writes nothing.
  if (physics_value(next, id) != physics_value(doc.meta->playerSetup.physics, id))
    setup_of(doc).physics = next;
}

int key_clash_count(const ProjectDocument& doc) {
  if (doc.meta->players != 2) return 0;
  const PlayerRecord a = profile_copy(doc, 1), b = profile_copy(doc, 2);
  int n = 0;
  for (const auto& x : player_actions())
    for (const auto& y : player_actions()) {
      // player_key is dereferenced directly, so each id in player_actions() must name a key field.
      // Pairs are counted, not keys: a key on two actions of 1P and one of 2P adds 2.
      const std::string& k = *player_key(a.keys, x.id);
      if (!k.empty() && k == *player_key(b.keys, y.id)) ++n;
    }
  return n;
}

std::string key_clash_line(const ProjectDocument& doc) {
  const int n = key_clash_count(doc);
  if (n == 0) return {};
  return "⚠ 键位重复：" + std::to_string(n) + " 处（两人按同一个键会一起动）";
}

std::vector<SettingChoice> start_scene_choices(const ProjectDocument& doc) {
  std::vector<SettingChoice> out{{"", "跟随当前场景"}};
  for (const auto& s : doc.scenes) out.push_back({s->id, s->name});
  return out;
}

const SceneRecord* start_position_scene(const ProjectDocument& doc, const std::string& openSceneId) {
  // A stored scene that is not found falls through to the open scene, then to the first. The
  // result points into doc, so it must not outlive that scene record.
  if (const SceneRecord* s = find_scene(doc, doc.meta->playerSetup.start.sceneId)) return s;
  if (const SceneRecord* s = find_scene(doc, openSceneId)) return s;
  return doc.scenes.empty() ? nullptr : &*doc.scenes.front();
}

std::vector<SettingChoice> start_position_choices(const ProjectDocument& doc,
                                                  const std::string& openSceneId) {
  std::vector<SettingChoice> out{{"0", "场景默认出生格"}};
  std::vector<const EntityRecord*> marked;
  if (const SceneRecord* scene = start_position_scene(doc, openSceneId))
    for (const auto& e : scene->entities)
      if (e.spawn > 0) marked.push_back(&e);
  // The stable sort keeps entities that share a number in scene order, and each gets its own row.
  std::stable_sort(marked.begin(), marked.end(), [](auto* a, auto* b) { return a->spawn < b->spawn; });
  const int stored = doc.meta->playerSetup.start.spawn;
  bool found = stored == 0;
  for (const EntityRecord* e : marked) {
    out.push_back({std::to_string(e->spawn), "位置 #" + std::to_string(e->spawn) + " · " + e->name});
    found = found || e->spawn == stored;
  }
  // Keeps the stored value among the choices: with entities at 2 and 3 and 5 stored, the values
  // are 0, 2, 3, 5.
  if (!found) out.push_back({std::to_string(stored), "位置 #" + std::to_string(stored) + "（该场景里没有）"});
  return out;
}

std::vector<SettingChoice> start_menu_choices(const ProjectDocument& doc) {
  std::vector<SettingChoice> out{{"", "不弹"}};
  for (const auto& w : doc.assets.ui)
    if (w->popup) out.push_back({w->id, w->name});
  return out;
}
}  // namespace tw
