/*
 * Turns a trace text into entries covering frame ranges and replays them as key presses and
 * releases. parse_key_trace splits the text at commas and parse_entry reads each piece.
 * apply_key_trace reacts only to exact frame matches, so it must be called for each frame in turn;
 * a skipped frame loses its presses and releases.
 */
#include "core/game/key_trace.h"

#include "core/game/play_test.h"
#include "core/model/key_codes.h"
#include "core/model/player_tables.h"
#include "core/util/user_error.h"

namespace tw::game {
namespace {
constexpr long long kMaxFrame = 1000000000LL;

std::optional<long long> whole_number(std::string_view s) {
  // Ten digits are enough for kMaxFrame and cannot overflow a long long, so the loop needs no
  // check of its own.
  if (s.empty() || s.size() > 10) return std::nullopt;
  long long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  if (v > kMaxFrame) return std::nullopt;
  return v;
}

std::optional<TraceEntry> parse_entry(std::string_view entry) {
  auto colon = entry.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view range = entry.substr(0, colon), target = entry.substr(colon + 1);
  TraceEntry e;
  auto dash = range.find('-');
  auto a = whole_number(range.substr(0, dash));
  // Without a dash the single number is both ends, so "5" means 5 to 5. A dash with nothing after
  // it, as in "5-", fails as an empty number.
  auto b = dash == std::string_view::npos ? a : whole_number(range.substr(dash + 1));
  if (!a || !b || *a < 1 || *b < *a) return std::nullopt;
  e.first = *a;
  e.last = *b;
  // Once the target starts with a player prefix, an unknown action rejects the entry; it is not
  // tried as a key code.
  if (target.size() > 2 && (target[0] == '1' || target[0] == '2') && target[1] == '.') {
    auto action = resolve_player_action(target.substr(2));
    if (!action) return std::nullopt;
    auto id = play_action_from_id(*action);
    if (!id) return std::nullopt;
    e.pair = PlayPair{target[0] - '1', *id};
    return e;
  }
  if (!is_known_key_code(target)) return std::nullopt;
  e.code = std::string(target);
  e.tag = e.code;
  return e;
}
}  // namespace

std::vector<TraceEntry> parse_key_trace(std::string_view text) {
  std::vector<TraceEntry> out;
  // Only a wholly empty text means no entries. An empty piece, such as the one after a trailing
  // comma, is an error.
  if (text.empty()) return out;
  std::size_t start = 0;
  for (int k = 1;; ++k) {
    std::size_t comma = text.find(',', start);
    std::string_view entry =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    auto e = parse_entry(entry);
    if (!e) throw UserError("按键轨迹第 " + std::to_string(k) + " 项看不懂：" + std::string(entry));
    // The entry number keeps tags apart, so two entries pressing the same pair are released
    // separately.
    if (e->pair) e->tag = "trace#" + std::to_string(k);
    out.push_back(std::move(*e));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

void apply_key_trace(const std::vector<TraceEntry>& trace, long long frame, PlayTest& test) {
  // With KeyW on 1-5 and again on 6-9, frame 6 sends key_up and then key_down; the other order
  // would end with the release.
  for (const TraceEntry& e : trace)
    if (e.last == frame - 1) test.key_up(e.tag);
  for (const TraceEntry& e : trace) {
    if (e.first != frame) continue;
    if (e.pair) {
      test.press_pair(*e.pair, e.tag);
    } else {
      test.key_down(e.code);
    }
  }
}
}  // namespace tw::game
