#pragma once
// The audio area of a published game, from $F800: the period tables, the music header, the
// effect table and the step data.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/document.h"

namespace tw {

inline constexpr int kAudioBase = 0xF800;
inline constexpr int kAudioEnd = 0xFF00;  // the palette block
inline constexpr int kAudioHeader = kAudioBase + 120;
inline constexpr int kAudioEffects = kAudioHeader + 11;
inline constexpr int kAudioSteps = kAudioEffects + 48;
inline constexpr int kAudioDataSize = kAudioEnd - kAudioSteps;  // room for step data

struct MusicSummary {
  std::string id, name;
  int steps = 0, asked = 0, tempo = 1;
  bool loop = false;
};

struct EffectSummary {
  std::string id, name;
  int number = 0, steps = 0;
  bool stored = false;  // false: did not fit, its record stays zero
};

struct AudioEncoding {
  bool hasAudio = false;
  std::vector<std::uint8_t> bytes;  // the area from $F800 (empty without audio)
  std::optional<MusicSummary> music;
  std::vector<EffectSummary> effects;
  std::map<std::string, int> numbers;  // effect audio id -> number
  std::vector<std::string> notes;
};

AudioEncoding encode_audio(const ProjectDocument& project, const SceneRecord& scene);

}  // namespace tw
