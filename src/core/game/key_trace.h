#pragma once
// Key traces for headless play: "RANGE:TARGET" entries joined by ",". RANGE is "a" or "a-b"
// (1 ≤ a ≤ b, frames counted from 1); TARGET is "P.ACTION" (player 1 or 2, any action alias:
// "1.jump", "2.左", "1.b") or an exact key code ("KeyW"). A target is held on its frames.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/play_types.h"

namespace tw::game {
class PlayTest;

struct TraceEntry {
  long long first = 1, last = 1;
  std::optional<PlayPair> pair;  // else a key code
  std::string code;
  std::string tag;  // the key name this entry presses (its code, or a name unique to the entry)
};

// Throws UserError "按键轨迹第 {k} 项看不懂：{entry}" for the first entry it cannot read.
std::vector<TraceEntry> parse_key_trace(std::string_view text);

// Before step `frame`: releases the entries that ended on the frame before, then presses the
// entries that start on this frame, in trace order.
void apply_key_trace(const std::vector<TraceEntry>& trace, long long frame, PlayTest& test);
}  // namespace tw::game
