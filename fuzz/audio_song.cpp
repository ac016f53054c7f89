// Any stored audio record (JSON) or any track text must normalise, compile and play without
// crashing: the input is tried as a record and as the text of all four tracks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/audio/compiled_song.h"
#include "core/audio/notation.h"
#include "core/audio/offline_render.h"
#include "core/audio/tempo.h"
#include "core/model/audio_record.h"
#include "core/util/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  tw::Json raw = tw::try_parse_json(text);
  tw::AudioRecord record =
      raw.is_discarded() ? tw::normalise_audio(tw::Json::object()) : tw::normalise_audio(raw);
  if (raw.is_discarded()) {
    std::string t(text);
    record.tracks = {t, t, t, t};
    record.kind = size % 2 ? "sfx" : "bgm";
  }
  tw::CompiledSong song = tw::compile_song(record);
  if (song.steps < 1 || song.rows.size() != static_cast<std::size_t>(song.steps)) __builtin_trap();
  for (const auto& row : song.rows)
    for (std::uint8_t c : row)
      if (c > 49) __builtin_trap();
  (void)tw::duration_label(record);
  (void)tw::render_song_offline(song, 0.25, 8000);
  return 0;
}
