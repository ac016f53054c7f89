#pragma once
// The fixed tables of the player settings: actions (with their typed aliases), key presets,
// physics parameter rows and respawn modes. Shared by the play-test, the settings pages and
// the command language.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"

namespace tw {

struct PlayerActionInfo {
  std::string_view id, label, glyph;
  bool platformer, topdown;  // used in that game mode
};
// left, right, up, down, jump, action.
const std::vector<PlayerActionInfo>& player_actions();
// left/"左", right/"右", up/"上", down/"下", jump/"跳"/"跳跃"/a, action/"动作"/"攻击"/b,
// ignoring case. nullopt when the text names no action.
std::optional<std::string_view> resolve_player_action(std::string_view text);
// The key bound to an action id ("left" ... "action"); null for an unknown id.
const std::string* player_key(const PlayerKeys& keys, std::string_view action);
std::string* player_key(PlayerKeys& keys, std::string_view action);

struct KeyPreset {
  std::string_view id, label, hint;
  PlayerKeys keys;
};
// wasd, arrows, arrows-z, ijkl, numpad.
const std::vector<KeyPreset>& key_presets();
const KeyPreset* find_key_preset(std::string_view id);
// "A D W S · 跳跃 J · 动作 K": display names of left, right, up, down, then jump and action.
std::string key_summary(const PlayerKeys& keys);

struct PhysicsRow {
  std::string_view id, label;
  bool is_switch;
  double min, max, step;  // numbers only
  double fallback;        // the default (1/0 for switches)
  std::string_view unit;  // "帧" or empty
  std::string_view description;
};
// gravity, jumpPower, runSpeed, walkSpeed, maxFall, airControl, jumpCut, coyote, jumpBuffer,
// fallRespawn, autoRun (the order of the settings rows).
const std::vector<PhysicsRow>& physics_rows();
const PhysicsRow* find_physics_row(std::string_view id);
// A parameter by id (switches read as 1/0); nullopt for an unknown id.
std::optional<double> physics_value(const PhysicsSettings& physics, std::string_view id);
// Sets a parameter by id (clamped to its range; a switch is on for any non-zero value).
// False for an unknown id.
bool set_physics_value(PhysicsSettings& physics, std::string_view id, double value);

struct RespawnMode {
  std::string_view id, label, hint;
};
// start, current.
const std::vector<RespawnMode>& respawn_modes();
}  // namespace tw
