/*
 * Turns an audio record into a grid of bytes with one row per step. The length is settled first,
 * because each track is rendered to that same step count before the rows are put together; the
 * kind then decides the columns, the source of the tempo and whether the song may loop.
 */
#include "core/audio/compiled_song.h"

#include <algorithm>
#include <cmath>

#include "core/audio/notation.h"
#include "core/audio/tempo.h"
#include "core/model/audio_record.h"
#include "core/model/document.h"
#include "core/util/jsnum.h"

namespace tw {

CompiledSong compile_song(const AudioRecord& given) {
  // Records in a document are already normalised; this keeps a hand-made one in range too.
  const AudioRecord record = normalise_audio(given);
  CompiledSong song;
  bool sfx = is_sfx(record.kind);
  song.kind = sfx ? "sfx" : "bgm";
  int limit = step_limit(song.kind);
  song.asked = song_length(record);
  // An asked length of 0 still gives one row, while asked stays unclamped for the truncation test.
  song.steps = std::clamp(song.asked, 1, limit);
  song.truncated = song.asked > limit;

  const AudioTracks& t = record.tracks;
  auto p1 = render_track(t.p1, song.steps, TrackId::p1);
  auto drum = render_track(t.drum, song.steps, TrackId::drum);
  song.rows.reserve(static_cast<std::size_t>(song.steps));
  if (sfx) {
    for (int i = 0; i < song.steps; ++i) song.rows.push_back({p1[i], drum[i]});
  } else {
    auto p2 = render_track(t.p2, song.steps, TrackId::p2);
    auto tri = render_track(t.tri, song.steps, TrackId::tri);
    for (int i = 0; i < song.steps; ++i) song.rows.push_back({p1[i], p2[i], tri[i], drum[i]});
  }

  if (sfx) {
    // NaN or 0 becomes 3 before the clamp, which would otherwise turn 0 into 1.
    double speed = (std::isnan(record.speed) || record.speed == 0) ? 3 : record.speed;
    song.tempo = js::clamp(speed, 1, 20);
  } else {
    song.tempo = bgm_frames_per_step(record);
  }
  song.loop = sfx ? false : record.loop;
  song.duty1 = record.duty1;
  song.duty2 = record.duty2;
  song.vol1 = record.vol1;
  song.vol2 = record.vol2;
  return song;
}

}  // namespace tw
