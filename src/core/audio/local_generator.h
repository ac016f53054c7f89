#pragma once
// The local music and effect generator: a mood chosen from key words of a description, a
// scale, a motif varied by a seeded random walk and a chord progression give four tracks of
// note notation. Works without any service; the same description and kind always give the
// same piece.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"

namespace tw {

struct Mood {
  const char* id;
  std::vector<std::string_view> keys;  // lower case; any of them in the description matches
  const char* scale;
  int bpm;
  int root;   // MIDI
  int drums;  // 0 none, 1 kick and snare, 2 with hi-hats
};
// In search order; the fifth ("town") is the fallback.
const std::vector<Mood>& moods();
// The first mood with a key in the lower-cased description, else the town mood.
const Mood& find_mood(std::string_view description);

// Semitone offsets of a named scale; an unknown name gives the major scale.
const std::vector<int>& scale_steps(std::string_view scale);
// base + scale[k mod L] + 12 × floor(k / L), L the scale's length.
int scale_degree(int base, std::string_view scale, int k);
// Octaves down while above B5 (83), up while below C2 (36).
int fold_into_range(int midi);

inline constexpr int kEmptySlot = -1;
// Slots of MIDI notes (or kEmptySlot) as notation: a run of empty slots is one rest, a note
// repeated in the next slot lengthens its token ("C4:1 R:3 E4:2").
std::string to_notation(const std::vector<int>& slots);

// 32-bit FNV-1a over the UTF-16 code units of "{description}|{kind}".
std::uint32_t generator_seed(std::string_view description, std::string_view kind);

// xorshift32 (13, 17, 5); a zero seed starts from 1. Each draw is (state mod 100000) / 100000.
class GeneratorRandom {
 public:
  explicit GeneratorRandom(std::uint32_t seed) : state_(seed == 0 ? 1u : seed) {}
  double draw();

 private:
  std::uint32_t state_;
};

struct GeneratedMusic {
  std::string name;
  double bpm = 120;
  std::uint32_t seed = 0;
  AudioTracks tracks;
};

// kind "sfx" makes an effect (no random draws), anything else music of 64 steps. Without a seed
// the seed is generator_seed(description, kind).
GeneratedMusic generate_local(std::string_view description, std::string_view kind,
                              std::optional<std::uint32_t> seed = std::nullopt);

}  // namespace tw
