#pragma once
// The built-in library of ready-made songs and effects.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"

namespace tw {
struct MusicTemplate {
  std::string id, kind, name, hint;
  double bpm = 120;
  int duty = 2;              // becomes the record's duty1
  std::optional<bool> loop;  // set only where the template decides it
  AudioTracks tracks;
};

// Every entry, music first, in library order.
const std::vector<MusicTemplate>& music_templates();
std::vector<MusicTemplate> templates_of_kind(std::string_view kind);
// nullptr when there is no entry with that id.
const MusicTemplate* find_template(std::string_view id);

// A record of the template's kind with copies of its tracks, its tempo, duty and loop.
AudioRecord audio_from_template(const MusicTemplate& t, const std::string& id,
                                const std::optional<std::string>& name = std::nullopt);
}  // namespace tw
