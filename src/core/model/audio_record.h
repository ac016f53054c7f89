#pragma once
// Audio records: kinds and tracks with their labels, per-kind defaults, normalisation of a
// stored record, and new records.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/document.h"
#include "core/util/json.h"

namespace tw {

struct AudioKindInfo {
  const char* id;
  const char* label;
  const char* hint;
};
struct AudioTrackInfo {
  const char* id;
  const char* label;
  const char* glyph;
  const char* hint;
};
// bgm, sfx in this order.
const std::vector<AudioKindInfo>& audio_kinds();
// p1, p2, tri, drum in this order (also the byte order of a compiled row).
const std::vector<AudioTrackInfo>& audio_tracks();

struct AudioDefaults {
  double bpm;
  int duty1, duty2, vol1, vol2;
  bool loop;
  int step_limit;
};
// Anything other than "sfx" counts as music.
bool is_sfx(std::string_view kind);
const AudioDefaults& audio_defaults(std::string_view kind);
int step_limit(std::string_view kind);  // 192 for music, 24 for an effect

// Any stored value (also a non-object) -> a record in range. The id is kept as stored.
AudioRecord normalise_audio(const Json& raw);
// The same rules applied to a record held in memory.
AudioRecord normalise_audio(const AudioRecord& record);
// Normalises each entry; entries without an id (or that are not objects) are dropped.
std::vector<AudioRecord> normalise_audio_list(const Json& raw_list);

// A project's audio list as loaded from its stored `assets.audio` value: a non-empty array is
// normalised (id-less entries dropped); anything else gives the five default sounds.
std::vector<AudioRecord> load_audio_list(const Json& stored);

// A record with the kind's defaults and its starter tracks.
AudioRecord new_audio(const std::string& id, std::string_view kind,
                      const std::optional<std::string>& name = std::nullopt);
}  // namespace tw
