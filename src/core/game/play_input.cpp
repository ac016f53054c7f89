// Keyboard input of the play-test: key codes to (player, action) pairs, the held set, the jump
// buffer, and the warning for a key that drives nobody.
#include <algorithm>

#include "core/game/play_test.h"
#include "core/model/key_codes.h"
#include "core/model/player_tables.h"

namespace tw::game {
namespace {
// Pressing one of these while it is mapped to nobody brings up the key warning; other unmapped
// keys are ignored silently.
constexpr std::string_view kLayoutKeys[] = {"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "KeyW",
                                            "KeyA",      "KeyS",       "KeyD",    "KeyJ",      "KeyK",
                                            "KeyZ",      "KeyX",       "Space",   "Enter"};
}  // namespace

// Records the pair under the key that caused it, so that key_up can release what this key pressed
// without consulting the key map, which may have been rebuilt meanwhile.
void PlayTest::press_pair(PlayPair pair, const std::string& tag) {
  if (pair.player >= player_count()) return;
  auto& added = keys_down_[tag].pairs;
  if (std::find(added.begin(), added.end(), pair) == added.end()) added.push_back(pair);
  held_[pair.player] |= 1u << static_cast<int>(pair.action);
  if (pair.action == PlayAction::jump) {
    // The buffer starts at 1 or more, so a press registers even when the setting is 0.
    jump_buffer_[pair.player] = std::max(1.0, physics_.jumpBuffer);
    jump_held_[pair.player] = true;
  }
}

// Looks the key up by its code and also by the name its text gives, and merges the pairs without
// duplicates. Repeats are dropped first, so holding a key down does not refill the jump buffer.
void PlayTest::key_down(const std::string& code, const std::string& text, bool repeat) {
  if (repeat) return;
  std::vector<std::string> candidates = {code};
  if (!text.empty()) {
    std::string named = key_from_name(text);
    if (!named.empty() && named != code) candidates.push_back(named);
  }
  std::vector<PlayPair> pairs;
  for (const std::string& c : candidates) {
    auto it = key_map_.find(c);
    if (it == key_map_.end()) continue;
    for (const PlayPair& p : it->second)
      if (p.player < player_count() && std::find(pairs.begin(), pairs.end(), p) == pairs.end())
        pairs.push_back(p);
  }
  if (pairs.empty()) {
    if (!layout_warned_ &&
        std::find(std::begin(kLayoutKeys), std::end(kLayoutKeys), code) != std::end(kLayoutKeys)) {
      layout_warned_ = true;
      message(profiles_[0].name + " 现在的键位是 " + key_summary(profiles_[0].keys) +
                  "（按的不是它）——运行窗口左侧面板可以改回方向键",
              "warn");
    }
    return;
  }
  for (const PlayPair& p : pairs) press_pair(p, code);
}

void PlayTest::key_up(const std::string& code) {
  auto it = keys_down_.find(code);
  // A release without a recorded press, such as one arriving after blur, changes nothing.
  if (it == keys_down_.end()) return;
  for (const PlayPair& p : it->second.pairs) {
    held_[p.player] &= ~(1u << static_cast<int>(p.action));
    if (p.action == PlayAction::jump) jump_held_[p.player] = false;
  }
  keys_down_.erase(it);
}

// Drops all held keys at once, because their releases may never arrive after the focus is lost.
void PlayTest::blur() {
  keys_down_.clear();
  held_ = {0, 0};
  jump_held_ = {false, false};
}
}  // namespace tw::game
