#pragma once
// The JSON form of a compiled song, as printed by the command line.
#include "core/audio/compiled_song.h"
#include "core/util/json.h"

namespace tw {
// {"kind", "steps", "asked", "truncated", "rows": [[...], ...], "tempo", "loop", "duty1", ...}
Json compiled_song_to_json(const CompiledSong& song);
}  // namespace tw
