#pragma once
// Live state of a running play-test: players, entities, bullets, pop-ups, the camera and the
// messages it reports. Plain structs; the rules that change them are in play_test.h.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game/motion.h"
#include "core/model/document.h"

namespace tw::game {

// Player hit box: 6 pixels wide from 1 pixel right of x, 8 pixels high from y.
inline constexpr double kHitOffset = 1, kHitWidth = 6, kHitHeight = 8;
inline constexpr double kEdgeTolerance = 0.001;
inline constexpr int kScreenW = 256, kScreenH = 240;
inline constexpr int kBulletSlots = 8;
inline constexpr std::size_t kSpawnCap = 32;
inline constexpr int kHurtFrames = 90;

enum class PlayAction : std::uint8_t { left, right, up, down, jump, action };
inline constexpr int kActionCount = 6;
// "left" ... "action"; nullopt for anything else.
std::optional<PlayAction> play_action_from_id(std::string_view id);
std::string_view play_action_id(PlayAction a);

struct PlayPair {
  int player = 0;  // 0 or 1
  PlayAction action = PlayAction::left;
  bool operator==(const PlayPair&) const = default;
};

struct PlayMessage {
  std::string text;
  std::string kind;  // ok, info, warn, error
};

struct PlayerState {
  int index = 0;
  double x = 0, y = 0;
  double safe_x = 0, safe_y = 0;
  double vx = 0, vy = 0;
  bool ground = false;
  int facing = 1;
  int deaths = 0;
  int hearts = 0;
  int hurt = 0;
  int cooldown = 0;
  long long anim = 0;
  double coyote = 0;
  bool cut = false;
  std::string name, mark;
  const SpriteRecord* sprite = nullptr;
};

struct LiveEntity {
  EntityRecord rec;  // the record as it was copied (refresh updates some fields)
  EntityState st;
  std::vector<TriggerEffect> effects;
  std::vector<bool> fired;
  bool latch = false;
  int cooldown = 0;  // gun
  const SpriteRecord* sprite = nullptr;
};

struct Bullet {
  bool active = false;
  int owner_entity = -1;  // index into the entity list, or -1 for a player bullet
  int owner_player = -1;  // 0 or 1 for a player bullet
  std::string owner_id;   // entity id, "1P" or "2P"
  double x = 0, y = 0, vx = 0, vy = 0;
  int life = 0;
  bool gravity = false;
  bool hurt = true;
  std::string look_kind = "sprite";  // "sprite" or "image"
  std::string look_id = "bullet";
};

struct OpenPopup {
  std::string ui_id;
  std::string text;                   // override; empty = the window's text
  std::vector<ChoiceRecord> choices;  // those the dialog draws
  int selection = 0;
};

struct ScrollState {
  bool active = false;
  std::string dir;
  char axis = 'x';
  double speed = 0;
  double accumulator = 0;
  double max = 0;
};

struct SceneJump {
  std::string scene_id;
  int c = 0, r = 0;
  bool operator==(const SceneJump&) const = default;
};

struct FrameReport {
  std::string scene, mode;
  int players = 1;
  int entities = 0;
  int fps = 60;
  int cell_c = 0, cell_r = 0;
  double px = 0, py = 0;
  int deaths = 0;
  int hearts = 0;                // hearts per player setting (0 = off)
  std::vector<int> hearts_left;  // empty when hearts are off
  std::vector<std::pair<std::string, int>> vars;
  std::optional<std::string> popup;
  std::optional<ScrollState> scroll;
  double scroll_pos = 0;
};

}  // namespace tw::game
