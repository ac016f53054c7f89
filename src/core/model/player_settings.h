#pragma once
// The player settings of the run window's column, shared with the command language: player
// count, hearts, start menu, start scene and position, respawn rule, physics, shooting and the
// two profiles (name, keys, sprite, mark). Each operation changes the document it is given and
// leaves meta.playerSetup / meta.playerShoot normalised; a refusal is a UserError and changes
// nothing. Players are counted from 1.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"

namespace tw {
struct KeyPreset;

// meta.players = 2 when n is 2, else 1; both profiles exist afterwards.
// "已设为双人（2P 默认方向键 + <>）" or "已设为单人".
std::string set_player_count(ProjectDocument& doc, int n);
// meta.lives = n clamped to 0..9 (none = not a number = 0).
// "红心生命 → 每人 {n} 颗" or "红心生命已关闭".
std::string set_hearts(ProjectDocument& doc, std::optional<double> n);
// meta.startMenu = id (empty = none). "开场菜单 → 「{window name or id}」" or "开场菜单已关闭".
std::string set_start_menu(ProjectDocument& doc, const std::string& windowId);

// The stored setup and gun normalised as loading would (names cut to 12, marks, keys through the
// key-name rule, a start scene that names no scene cleared, ranges clamped, art checked).
void set_player_setup(ProjectDocument& doc, const PlayerSetup& setup);
void set_player_gun(ProjectDocument& doc, const ShootSettings& gun);

// Word lookups with the command language's refusals.
// "未知动作「{word}」，可用：left（左） / …"
std::string_view require_player_action(std::string_view word);
// "认不出这个键「{word}」，可以试：z / 空格 / 左 / Enter / KeyJ / ArrowLeft"
std::string require_key(std::string_view word);
// By id or label, ignoring case. "未知键位方案「{word}」，可用：wasd（WASD + JK） / …"
const KeyPreset& require_key_preset(std::string_view word);
// By id ignoring case, or label. "未知逻辑参数「{word}」，可用：gravity（重力） / …"
std::string_view require_physics_key(std::string_view word);

// "{name}：{key summary}" of a player.
std::string player_key_line(const ProjectDocument& doc, int player);

struct KeySwap {
  std::string action;  // the action of the same player that took the old key, or empty
  std::string key;     // the key it took
};
// Binds the action (an id: left ... action) to the key code. When another action of the same
// player already used that key it receives the bound action's previous key (the two swap).
KeySwap bind_player_key(ProjectDocument& doc, int player, std::string_view action, const std::string& code);
// Replaces all six keys by a preset's.
void apply_key_preset(ProjectDocument& doc, int player, const KeyPreset& preset);
// Name "{n}P", default sprite, default mark and the wasd (1P) / arrows (2P) keys.
// Returns the run log's "{n}P 已恢复默认".
std::string reset_player(ProjectDocument& doc, int player);
// Cut to 12 characters; an empty name becomes "{n}P".
void set_player_name(ProjectDocument& doc, int player, const std::string& name);
// A non-blank sprite's id, or none for the default player sprite. Unknown: "找不到精灵「{id}」".
void set_player_sprite(ProjectDocument& doc, int player, const std::optional<std::string>& spriteId);
// "#rrggbb", stored in lower case; else "颜色要写成 #rrggbb，例如 #ffab3c".
void set_player_mark(ProjectDocument& doc, int player, const std::string& mark);

// Empty = follow the scene the run starts in. Also resets the start position to 0.
// Unknown id: "找不到场景「{id}」".
void set_start_scene(ProjectDocument& doc, const std::string& sceneId);
// 0..9, else "位置编号写 0（场景默认出生格）或 1–9（实体页给实体设的编号）".
void set_start_position(ProjectDocument& doc, int spawn);
// "start" or "current", else "写 start（起始位置）或 current（当前位置）".
void set_respawn(ProjectDocument& doc, const std::string& mode);
// A physics parameter by id, clamped to its range (a switch: non-zero is on).
void set_physics(ProjectDocument& doc, std::string_view key, double value);

// Pairs (action of 1P, action of 2P) bound to the same key; 0 with one player.
int key_clash_count(const ProjectDocument& doc);
// "⚠ 键位重复：{n} 处（两人按同一个键会一起动）", or empty without clashes.
std::string key_clash_line(const ProjectDocument& doc);

struct SettingChoice {
  std::string value, label;
};
// "跟随当前场景" (empty value), then every scene by name.
std::vector<SettingChoice> start_scene_choices(const ProjectDocument& doc);
// "场景默认出生格" (0) and "位置 #{n} · {entity name}" for every entity with a position number of
// the start scene (else the scene the run opens with, else the first), ascending by number; a
// stored number above 0 that no entity has adds "位置 #{n}（该场景里没有）".
std::vector<SettingChoice> start_position_choices(const ProjectDocument& doc, const std::string& openSceneId);
// "不弹" (empty value), then every pop-up window by name.
std::vector<SettingChoice> start_menu_choices(const ProjectDocument& doc);
// The scene whose entities the start positions come from (see above), or null without scenes.
const SceneRecord* start_position_scene(const ProjectDocument& doc, const std::string& openSceneId);
}  // namespace tw
