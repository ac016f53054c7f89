/*
 * Turns a record's bpm and written length into a frame count per step, a duration in seconds and a
 * text label, all reading bpm through one helper so that they agree on the default of 120.
 */
#include "core/audio/tempo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/audio/notation.h"
#include "core/model/document.h"
#include "core/util/jsnum.h"

namespace tw {
namespace {
double beats_per_minute(const AudioRecord& r) {
  return (std::isnan(r.bpm) || r.bpm == 0) ? 120.0 : r.bpm;
}
}  // namespace

int bgm_frames_per_step(const AudioRecord& record) {
  // A bpm of 150 gives 900 / 150 = 6 frames; a negative one is raised to 40 first.
  double b = js::clamp(beats_per_minute(record), 40, 300);
  return static_cast<int>(js::clamp(js::round_half(900.0 / b), 2, 60));
}

double song_duration(const AudioRecord& record) {
  return song_length(record) * 15.0 / beats_per_minute(record);
}

std::string duration_label(const AudioRecord& record) {
  int steps = song_length(record);
  // Rounded to whole seconds first so that 59.6 s reads "1:00", never "0:60".
  double total = js::round_half(song_duration(record));
  // Casting NaN or infinity to an integer is undefined, and a negative bpm gives a negative time.
  if (!std::isfinite(total) || total < 0) total = 0;
  auto whole = static_cast<long long>(total);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%lld:%02lld · %d 步", whole / 60, whole % 60, steps);
  return buf;
}
}  // namespace tw
