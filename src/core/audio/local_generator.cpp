/*
 * Composes a short tune or effect from a text description without any network request. Keywords in
 * the description pick a mood, whose scale, root, tempo and drum level shape the notes, and a seed
 * hashed from description and kind drives the random choices, so equal input gives equal music.
 * Music is laid out as 64 slots per voice and then written as notation text; effects use a few
 * fixed patterns or three notes of the mood's scale.
 */
#include "core/audio/local_generator.h"

#include <algorithm>
#include <cmath>

#include "core/audio/pitch.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {

// Matches a key anywhere in the text; the caller lowers the text first, so ASCII keys must be
// lower case.
bool contains_any(std::string_view lowered, const std::vector<std::string_view>& keys) {
  return std::any_of(keys.begin(), keys.end(),
                     [&](std::string_view k) { return lowered.find(k) != std::string_view::npos; });
}

std::string note_token(int midi, int length) {
  return note_name(midi) + ":" + std::to_string(length);
}

}  // namespace

const std::vector<Mood>& moods() {
  static const std::vector<Mood> kMoods = {
      {"battle",
       {"战斗", "boss", "紧张", "热血", "battle", "fight", "action", "追击"},
       "phrygian",
       150,
       45,
       2},
      {"horror", {"恐怖", "阴森", "诡异", "horror", "dark", "地牢", "鬼"}, "minor", 92, 41, 1},
      {"sad", {"悲伤", "孤独", "安静", "sad", "lonely", "slow", "离别"}, "minor", 76, 48, 0},
      {"happy", {"轻快", "欢快", "开心", "happy", "joy", "可爱", "cute"}, "pentaMajor", 132, 50, 2},
      {"town", {"城镇", "村庄", "悠闲", "town", "village", "peace"}, "major", 108, 48, 1},
      {"sky", {"飞行", "天空", "海", "sky", "sea", "flight"}, "dorian", 118, 47, 1},
      {"victory", {"胜利", "win", "通关", "clear", "过关"}, "major", 140, 52, 2},
  };
  return kMoods;
}

// Table order decides between several matches: "boss clear" is battle, not victory. Without a
// match entry 4, town, is used, so reordering the table changes the fallback too.
const Mood& find_mood(std::string_view description) {
  const std::string lowered = js::ascii_lower(description);
  for (const Mood& m : moods()) {
    if (contains_any(lowered, m.keys)) return m;
  }
  return moods()[4];
}

const std::vector<int>& scale_steps(std::string_view scale) {
  static const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
  static const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
  static const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
  static const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
  static const std::vector<int> kPenta = {0, 3, 5, 7, 10};
  static const std::vector<int> kPentaMajor = {0, 2, 4, 7, 9};
  if (scale == "minor") return kMinor;
  if (scale == "dorian") return kDorian;
  if (scale == "phrygian") return kPhrygian;
  if (scale == "penta") return kPenta;
  if (scale == "pentaMajor") return kPentaMajor;
  // "major" has no test of its own and arrives here together with unknown names.
  return kMajor;
}

int scale_degree(int base, std::string_view scale, int k) {
  const auto& steps = scale_steps(scale);
  const int len = static_cast<int>(steps.size());
  // Division rounded down, so negative degrees descend: for k = -1 in a seven-step scale the
  // octave is -1 and the index 6, which in minor gives base + 10 - 12 = base - 2.
  int octave = k >= 0 ? k / len : -((-k + len - 1) / len);
  int index = k - octave * len;
  return base + steps[static_cast<std::size_t>(index)] + 12 * octave;
}

// Moves by whole octaves into 36..83, keeping the pitch class: 86 becomes 74 and 33 becomes 45.
int fold_into_range(int midi) {
  while (midi > 83) midi -= 12;
  while (midi < 36) midi += 12;
  return midi;
}

std::string to_notation(const std::vector<int>& slots) {
  struct Token {
    int note;  // kEmptySlot for a rest
    int length;
  };
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int s = slots[i];
    // Equal neighbours merge into one longer token, so a note followed by two empty slots gives a
    // length of 1 and then "R:2". The same pitch in adjacent slots would turn into one held note.
    const bool extends = i > 0 && slots[i - 1] == s && !tokens.empty();
    if (extends) {
      ++tokens.back().length;
    } else {
      tokens.push_back({s, 1});
    }
  }
  std::string out;
  for (const Token& t : tokens) {
    if (!out.empty()) out += ' ';
    out += t.note == kEmptySlot ? "R:" + std::to_string(t.length) : note_token(t.note, t.length);
  }
  return out;
}

std::uint32_t generator_seed(std::string_view description, std::string_view kind) {
  std::string text(description);
  text += '|';
  text += kind;
  std::uint32_t h = 2166136261u;
  // FNV-1a hashing over UTF-16 units instead of bytes; the multiplication relies on unsigned
  // wrap-around.
  for (char16_t unit : js::to_utf16(text)) {
    h ^= static_cast<std::uint32_t>(unit);
    h *= 16777619u;
  }
  return h;
}

// A xorshift step, which maps 0 to 0, so the state has to start non-zero. The result has five
// decimals and stays below 1: x = 250007 gives 0.50007.
double GeneratorRandom::draw() {
  std::uint32_t x = state_;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  state_ = x;
  return static_cast<double>(x % 100000u) / 100000.0;
}

namespace {

GeneratedMusic local_effect(std::string_view description, std::uint32_t seed) {
  static const std::vector<std::string_view> kHit = {"爆", "炸",   "explosion", "hit",
                                                     "打", "受伤", "hurt",      "撞击"};
  static const std::vector<std::string_view> kJump = {"跳",   "jump", "弹",   "bounce",
                                                      "coin", "金币", "拾取", "pick"};
  GeneratedMusic out;
  out.bpm = 240;
  out.seed = seed;
  const std::string lowered = js::ascii_lower(description);
  // Hit words are tested before jump words, so a text holding both gives the impact sound.
  if (contains_any(lowered, kHit)) {
    out.name = "音效 · 撞击";
    out.tracks.p1 = "C3:1 R:1 G2:1 R:1";
    out.tracks.drum = "S:1 R:1 K:1 R:1";
  } else if (contains_any(lowered, kJump)) {
    out.name = "音效 · 跳跃";
    out.tracks.p1 = "C5:1 E5:1 G5:1 C6:1";
  } else {
    const Mood& mood = find_mood(description);
    // For town the root 48 gives 60 and 64, followed by 72 held for two steps, four steps in all.
    const int r = scale_degree(mood.root + 12, mood.scale, 0);
    const int h = scale_degree(mood.root + 12, mood.scale, 2);
    out.name = "音效 · 提示";
    out.tracks.p1 = note_token(fold_into_range(r), 1) + " " + note_token(fold_into_range(h), 1) + " " +
                    note_token(fold_into_range(r + 12), 2);
  }
  return out;
}

GeneratedMusic local_music(std::string_view description, std::uint32_t seed) {
  constexpr int kSteps = 64;
  const Mood& mood = find_mood(description);
  // All random choices share this one sequence, so adding, removing or moving a draw changes
  // everything chosen after it for the same seed.
  GeneratorRandom rng(seed);
  GeneratedMusic out;
  out.seed = seed;
  // Shifts the mood's tempo by -6 to +6, so sad, at 76, lands in 70..82.
  out.bpm = js::clamp(mood.bpm + js::round_half((rng.draw() - 0.5) * 12), 60, 190);

  static constexpr int kBaseMotif[8] = {0, 2, 4, 2, 3, 1, 2, 0};
  int motif[8];
  for (int i = 0; i < 8; ++i) {
    int v = kBaseMotif[i];
    // The direction is drawn only when the first draw passes, so the number of draws varies. A 4
    // nudged up and then raised by 2 ends as 7.
    if (rng.draw() < 0.22) v += rng.draw() < 0.5 ? -1 : 1;
    if (rng.draw() < 0.2) v += 2;
    motif[i] = std::clamp(v, -2, 8);
  }

  static constexpr int kProgressions[3][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {0, 4, 5, 3}};
  const int choice = std::clamp(static_cast<int>(std::floor(rng.draw() * 3)), 0, 2);
  const int* progression = kProgressions[choice];

  std::vector<int> melody(kSteps, kEmptySlot);
  for (int b = 0; b < 4; ++b) {
    const int lift = b == 2 ? 2 : 0;
    for (int i = 0; i < 8; ++i) {
      // Only odd positions can drop out, and even ones use no draw. Notes sit on even slots, so a
      // rest always separates them and repeated pitches are not merged.
      if (i % 2 == 1 && rng.draw() < 0.25) continue;
      melody[static_cast<std::size_t>(16 * b + 2 * i)] =
          fold_into_range(scale_degree(mood.root + 12, mood.scale, motif[i] + lift + progression[b]));
    }
  }
  std::vector<int> harmony(kSteps, kEmptySlot);
  // Multiples of 4 match even motif positions, which are never dropped; the harmony lies three
  // semitones below, folded back when that falls under 36.
  for (std::size_t s = 0; s < harmony.size(); s += 4) {
    if (melody[s] != kEmptySlot) harmony[s] = fold_into_range(melody[s] - 3);
  }
  std::vector<int> bass(kSteps, kEmptySlot);
  for (int b = 0; b < 4; ++b) {
    bass[static_cast<std::size_t>(16 * b)] =
        fold_into_range(scale_degree(mood.root - 12, mood.scale, progression[b]));
    // The second half of each bar moves four scale degrees above the bar's first bass note.
    bass[static_cast<std::size_t>(16 * b + 8)] =
        fold_into_range(scale_degree(mood.root - 12, mood.scale, progression[b] + 4));
  }
  out.tracks.p1 = to_notation(melody);
  out.tracks.p2 = to_notation(harmony);
  out.tracks.tri = to_notation(bass);
  if (mood.drums > 0) {
    std::string& drum = out.tracks.drum;
    for (int step = 0; step < kSteps; ++step) {
      // Level 2 adds H on the even steps left free by K and S; level 0 leaves the track empty.
      const int p = step % 16;
      const char* hit = (p == 0 || p == 8)                  ? "K"
                        : (p == 4 || p == 12)               ? "S"
                        : (mood.drums > 1 && step % 2 == 0) ? "H"
                                                            : "R";
      if (step > 0) drum += ' ';
      drum += hit;
    }
  }
  out.name = description.empty() ? "AI · 小曲" : "AI · " + js::utf16_cut(description, 10);
  return out;
}

}  // namespace

GeneratedMusic generate_local(std::string_view description, std::string_view kind,
                              std::optional<std::uint32_t> seed) {
  // A given seed, even 0, takes precedence over the hash. Effects only record it, as their
  // patterns use no random draws.
  const std::uint32_t s = seed ? *seed : generator_seed(description, kind);
  return kind == "sfx" ? local_effect(description, s) : local_music(description, s);
}

}  // namespace tw
